#pragma once
// A light sweep over an image or raw image: when created it makes the graphic's own copy of
// the sweep material ("(Copy)" added to the name, owned by this component) with the sweep's
// colour, power, scale, angle, duration, interval and offset; an override texture replaces the
// graphic's own picture. A sweep longer than its interval gets interval = duration + 0.5.
#include <memory>

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Render/Material.h"
#include "engine/Render/Texture.h"
#include "engine/UI/Graphic.h"

class ImageFlashEffect : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("Material", Material);
    v("OverrideTexture", OverrideTexture);
    v("Scale", Scale);
    v("Angle", Angle);
    v("Duration", Duration);
    v("Interval", Interval);
    v("Color", Color);
    v("Power", Power);
    v("OffSet", OffSet);
  }

  void Awake() override { UpdateParam(); }
  void UpdateParam();

  engine::Material* DynaMaterial() const { return mDynaMaterial.get(); }

  engine::Ref<engine::Material> Material;
  engine::Ref<engine::Texture> OverrideTexture;
  float Scale = 1.0f;
  float Angle = 45.0f;
  float Duration = 1.0f;
  float Interval = 3.0f;
  engine::Color Color = engine::Color::White();
  float Power = 1.0f;
  float OffSet = 0.0f;

 private:
  std::unique_ptr<engine::Material> mDynaMaterial;
  engine::Ref<engine::Graphic> mGraphic;
};
