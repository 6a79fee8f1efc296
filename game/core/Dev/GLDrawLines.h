#pragma once
// Screen-space line recorder of developer builds, on a camera: points added at screen
// positions are kept as world points on the main camera's near plane and drawn each frame as
// red segments joining consecutive points (through the developer-GUI recorder).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Render/Material.h"

class GLDrawLines : public engine::Component {
 public:
  engine::Ref<engine::Material> lineMat;  // of the shader "Lines/Colored_Blended"
  std::vector<glm::vec3> points;          // world points
  std::vector<glm::vec3> gizmosPoints;    // the same points in screen coordinates

  template <class V>
  void Visit(V& v) {
    v("lineMat", lineMat);
  }

  void Awake() override;
  void OnGUI() override;

  // Ignores positions of length 0.01 or less, and everything without a main camera.
  void addPoint(glm::vec3 screenPosition);
  // Empties both lists 3 s (scaled time) later.
  void clearPoint();

 private:
  void ClearNow();
};
