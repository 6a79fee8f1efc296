#pragma once
// Projects a material onto the scene along its forward axis (perspective or orthographic),
// skipping the layers in ignoreLayers. State only.
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Render/Material.h"

namespace engine {

class Projector : public Component {
 public:
  float nearClipPlane = 0.1f;
  float farClipPlane = 100.0f;
  float fieldOfView = 60.0f;
  float aspectRatio = 1.0f;
  bool orthographic = false;
  float orthographicSize = 10.0f;
  int ignoreLayers = 0;  // layer mask

  Material* GetMaterial() const { return material_.Get(); }
  void SetMaterial(Material* m) { material_ = m; }

  template <class V>
  void Visit(V& v) {
    v("nearClipPlane", nearClipPlane);
    v("farClipPlane", farClipPlane);
    v("fieldOfView", fieldOfView);
    v("aspectRatio", aspectRatio);
    v("orthographic", orthographic);
    v("orthographicSize", orthographicSize);
    v("ignoreLayers", ignoreLayers);
    v("material", material_);
  }

 private:
  Ref<Material> material_;
};

}  // namespace engine
