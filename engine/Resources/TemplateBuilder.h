#pragma once
// Builds detached object trees from the JSON of templates and scenes (see content/README.md
// for the format): objects with their transform, components and fields, children, nested
// templates with overrides, and references inside the same file. Nothing is called on the
// built objects; on any error nothing is returned and every error names the file, the
// object, the component and the field.
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Reflect/FieldContext.h"
#include "engine/Reflect/JsonDocument.h"

namespace engine {

class TemplateBuilder {
 public:
  // One template file: its root object. `file` names the source in errors.
  static std::unique_ptr<GameObject> BuildTemplate(JsonIn root, const std::string& file,
                                                   const std::string& defaultName,
                                                   std::vector<std::string>& errors);
  // One scene file: {"name": ..., "objects": [...]}; the roots in file order.
  static bool BuildScene(JsonIn scene, const std::string& file, const std::string& sceneName,
                         std::vector<std::unique_ptr<GameObject>>& roots, std::vector<std::string>& errors);

  // A reader for an object's "rect" block, set by the UI area (which owns RectTransform).
  using RectReader = void (*)(GameObject& obj, JsonIn rect, FieldContext& ctx);
  static void SetRectReader(RectReader reader);
};

}  // namespace engine
