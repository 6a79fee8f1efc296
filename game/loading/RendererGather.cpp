/*
 * Reads an equipment renderer's kind and feature from its material's name and swaps in the same
 * kind's material for another feature. ApplyMaterial(feature) runs init, builds the asset path and
 * loads through ResLoaderMgr, whose callback sets the material later. The battlefield overload
 * only writes light values to the material the renderer holds at that moment, so it belongs after
 * the swap has been delivered.
 */
#include "game/loading/RendererGather.h"

#include <array>
#include <utility>

#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Render/Material.h"
#include "game/loading/EquipPrefabLoader.h"
#include "game/loading/IBaseField.h"
#include "game/loading/ResLoaderMgr.h"

BOLTMERE_REGISTER_COMPONENT(RendererGather, "RendererGather")

namespace {
// The second column is the spelling used in asset names, which for MOBILESPEC differs from the
// enumerator. The lookups compare exactly, including case.
constexpr std::array<std::pair<Material_Feature, const char*>, 3> kFeatures{{
    {Material_Feature::PBR, "PBR"}, {Material_Feature::MOBILESPEC, "MOBILEGLOSS"}, {Material_Feature::MOBILEDIFF, "MOBILEDIFF"}}};
constexpr std::array<std::pair<EquipType, const char*>, 4> kKinds{{
    {EquipType::Arm, "Arm"}, {EquipType::Bow, "Bow"}, {EquipType::Arrow, "Arrow"}, {EquipType::Crosshair, "Crosshair"}}};

template <class E, std::size_t N>
const char* NameOf(const std::array<std::pair<E, const char*>, N>& table, E value) {
  for (const auto& [v, n] : table)
    if (v == value) return n;
  return "";
}
template <class E, std::size_t N>
std::optional<E> ValueOf(const std::array<std::pair<E, const char*>, N>& table, const std::string& name) {
  for (const auto& [v, n] : table)
    if (name == n) return v;
  return std::nullopt;
}
}  // namespace

const char* Material_FeatureName(Material_Feature f) { return NameOf(kFeatures, f); }
std::optional<Material_Feature> Material_FeatureFromName(const std::string& n) { return ValueOf(kFeatures, n); }
const char* EquipTypeName(EquipType t) { return NameOf(kKinds, t); }
std::optional<EquipType> EquipTypeFromName(const std::string& n) { return ValueOf(kKinds, n); }

bool RendererGather::init() {
  engine::Renderer* r = Fit_Renderer.Get();
  if (!r) return false;
  engine::Material* m = r->GetSharedMaterial();
  // A renderer without a material gives an empty name, which is rejected below like any other name
  // that breaks the rule.
  default_mat_name = m ? m->GetName() : std::string();
  const std::size_t cut = default_mat_name.find('_');
  // Exactly one "_" is accepted: "Arm_PBR" splits into "Arm" and "PBR", while "Arm" and
  // "Arm_PBR_2" are refused.
  const bool twoParts = cut != std::string::npos && default_mat_name.find('_', cut + 1) == std::string::npos;
  std::optional<EquipType> kind;
  std::optional<Material_Feature> feature;
  if (twoParts) {
    kind = EquipTypeFromName(default_mat_name.substr(0, cut));
    feature = Material_FeatureFromName(default_mat_name.substr(cut + 1));
  }
  if (!kind || !feature) {
    cur_mat_type = default_mat_type;
    engine::Log::Error("RendererGather: \"" + default_mat_name +
                       "\": The formular of the name of material is not supported.");
    return false;
  }
  default_equip_type = *kind;
  default_mat_type = cur_mat_type = *feature;
  return true;
}

void RendererGather::ApplyMaterial(Material_Feature feature) {
  // init reads the material anew on each call, so default_mat_type is the feature the renderer has
  // now, not the one it began with.
  if (!init() || default_mat_type == feature) return;
  // Set before the load finishes, so for a while it can name a feature whose material is not on
  // the renderer yet.
  cur_mat_type = feature;
  const std::string asset = std::string(EquipTypeName(default_equip_type)) + "_" + Material_FeatureName(feature);
  const std::string path = EquipPathTable().at(default_equip_type)->assetPath(asset);
  engine::Ref<engine::Renderer> target = Fit_Renderer;
  // The callback holds a Ref to the renderer and not this component, so it does not depend on the
  // component still existing when the load ends.
  auto done = [target, feature](engine::Object* obj, const std::string&, const std::string&) {
    engine::Renderer* r = target.Get();
    if (!r) return;
    auto* mat = dynamic_cast<engine::Material*>(obj);
    r->SetSharedMaterial(mat);
    if (mat && feature == Material_Feature::MOBILESPEC) {
      mat->DisableKeyword("GRAY_ON");
      mat->DisableKeyword("METALLIC_OFF");
      mat->EnableKeyword("GRAY_OFF");
      mat->EnableKeyword("METALLIC_ON");
    }
  };
  // Mode 5 is No_Cache (1) plus Prefab (4): a built-in resource load that neither reads nor fills
  // the loader's cache.
  KT::Loader::ResLoaderMgr::Instance().LoadAsync(path, "", static_cast<KT::Loader::ResCacheMode>(5), nullptr, done,
                                                 typeid(engine::Material));
}

void RendererGather::ApplyMaterial(const IBaseField* battlefield) {
  engine::Renderer* r = Fit_Renderer.Get();
  engine::Material* m = r ? r->GetSharedMaterial() : nullptr;
  // cur_mat_type starts as PBR, so nothing happens here until init or the other overload has set
  // MOBILESPEC.
  if (!m || !battlefield || cur_mat_type != Material_Feature::MOBILESPEC) return;
  m->SetColor("_LightColor", battlefield->sunColor());
  const glm::vec3 sun = battlefield->sunDirection();
  // A sun shining down with (0.3, -0.9, 0.1) is stored as (0.3, 0.9, 0.1, 0).
  m->SetVector("_LightDir", glm::vec4(sun.x, -sun.y, sun.z, 0.0f));
}
