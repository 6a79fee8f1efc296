#pragma once
// Authoring record on a template: the shader names and materials a repair would need. No
// behaviour; kept so templates that carry it load.
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Render/Material.h"

class Find_Missing_Shader : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("Shader_Names", Shader_Names);
    v("Miss_Mats", Miss_Mats);
  }
  std::vector<std::string> Shader_Names;
  std::vector<engine::Ref<engine::Material>> Miss_Mats;
};
