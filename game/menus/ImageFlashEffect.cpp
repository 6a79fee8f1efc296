/*
 * Gives a UI image a light effect by feeding the settings to this component's own copy of a
 * material. UpdateParam does all the work: it checks the graphic, makes the copy once, picks the
 * main texture and writes the shader values. It must be called again after a setting changes,
 * since nothing else here passes the fields on.
 */
#include "game/menus/ImageFlashEffect.h"

#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/UI/Image.h"
#include "engine/UI/RawImage.h"
#include "engine/UI/Text.h"

BOLTMERE_REGISTER_COMPONENT(ImageFlashEffect, "ImageFlashEffect")

void ImageFlashEffect::UpdateParam() {
  engine::Material* source = Material.Get();
  if (!source) {
    engine::Log::Warning("Metarial is miss");
    return;
  }
  engine::Graphic* graphic = GetComponent<engine::Graphic>();
  if (dynamic_cast<engine::Text*>(graphic)) {
    engine::Log::Error("FlashEffec need component type of Image、RawImage");
    return;
  }
  auto* raw = dynamic_cast<engine::RawImage*>(graphic);
  auto* image = dynamic_cast<engine::Image*>(graphic);
  if (!raw && !image) {
    engine::Log::Error("FlashEffec need component type of Image、RawImage");
    return;
  }
  mGraphic = graphic;
  // The source material stays untouched, so other graphics using it keep their look. Later calls
  // refresh this same copy.
  if (!mDynaMaterial) {
    mDynaMaterial = engine::Material::Copy(*source);
    mDynaMaterial->SetName(source->GetName() + "(Copy)");
  }
  // The override takes the place of the graphic's own picture, whose reference is cleared and not
  // restored by a later call.
  if (engine::Texture* tex = OverrideTexture.Get()) {
    mDynaMaterial->SetMainTexture(tex);
    if (raw) {
      raw->texture.clear();
      raw->textureObject = nullptr;
    }
    if (image) image->sprite = nullptr;
  } else if (raw) {
    // A raw image's texture object is its main texture; named textures stay the material's.
    if (auto* tex = dynamic_cast<engine::Texture*>(raw->textureObject.Get())) mDynaMaterial->SetMainTexture(tex);
  }
  // A flash must fit into its interval: Duration 2 with Interval 1 changes the Interval field
  // itself to 2.5, while equal values pass.
  if (Duration > Interval) {
    engine::Log::Warning("ImageFlashEffect.UpdateParam:Duration need less Interval");
    Interval = Duration + 0.5f;
  }
  mDynaMaterial->SetColor("_LightColor", Color);
  mDynaMaterial->SetFloat("_LightPower", Power);
  mDynaMaterial->SetFloat("_LightScale", Scale);
  mDynaMaterial->SetFloat("_LightAngle", Angle);
  mDynaMaterial->SetFloat("_LightDuration", Duration);
  mDynaMaterial->SetFloat("_LightInterval", Interval);
  mDynaMaterial->SetFloat("_LightOffSetX", OffSet);
  // UI graphics name their material by resource path; the copy stays with this component,
  // where a render back end reads it (DynaMaterial).
  graphic->SetAllDirty();
}
