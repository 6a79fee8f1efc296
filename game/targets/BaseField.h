#pragma once
// The field plug-in base on a battlefield root: takes the scene's sun light and skybox when
// it is created and answers IBaseField from them, falling back on the plug-in's defaults.
// Every plug-in (FieldPlugins.h) supplies Default_Main_Light and Default_Shadow_Color; the
// base's versions are a programming error.
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Render/Light.h"
#include "engine/Render/Material.h"
#include "game/loading/IBaseField.h"

class BaseField : public engine::Component, public IBaseField {
 public:
  template <class V>
  void Visit(V&) {}

  static constexpr float MAX_WIND = 2.0f;
  static constexpr float MAX_SKYBOX_ROTATE = 0.2f;

  // Throws std::logic_error ("not implemented") on the base.
  virtual glm::vec3 Default_Main_Light() const;
  virtual engine::Color Default_Shadow_Color() const;

  void Awake() override;
  // Skybox "_AngleSpeed" = min(|wind|^2, MAX_WIND) * MAX_SKYBOX_ROTATE * 0.5, or 0.1 when
  // that is not above 0.
  void windTakeEffect(glm::vec3 wind) override;
  glm::vec3 sunDirection() const override;
  engine::Color shadowColor() const override { return Default_Shadow_Color(); }
  engine::Color sunColor() const override;

  engine::Ref<engine::Light> sun;
  engine::Ref<engine::Material> sky_mat;
};

// A scene component with nothing of its own.
class MirrorReflection : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}
};
