#pragma once
// Material fix-ups for loaded equipment. RendererGather sits on an equipment template's child;
// its renderer's material is named kind + "_" + the feature's asset name ("Arm_PBR",
// "Arm_MOBILEGLOSS" for MOBILESPEC, "Arm_MOBILEDIFF"), and ApplyMaterial swaps it for the kind's
// variant of another feature from the kind's folder.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Render/Renderer.h"
#include "game/loading/EquipType.h"

class IBaseField;

enum class Material_Feature : std::int32_t { PBR = 1, MOBILESPEC = 2, MOBILEDIFF = 4 };

const char* Material_FeatureName(Material_Feature f);
std::optional<Material_Feature> Material_FeatureFromName(const std::string& name);
const char* EquipTypeName(EquipType t);
std::optional<EquipType> EquipTypeFromName(const std::string& name);

class RendererGather : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("Fit_Renderer", Fit_Renderer);
  }

  // Reads kind and feature from the renderer's material name. False (logged "The formular of
  // the name of material is not supported.") when the name does not follow the rule.
  bool init();
  // Loads and applies the kind's material of `feature` unless the renderer has it already;
  // nothing when init fails. MOBILESPEC turns GRAY_OFF and METALLIC_ON on.
  void ApplyMaterial(Material_Feature feature);
  // Lights a MOBILESPEC material like the battlefield: "_LightColor" = the sun colour,
  // "_LightDir" = the sun direction with y negated (w 0). Nothing for other features.
  void ApplyMaterial(const IBaseField* battlefield);

  engine::Ref<engine::Renderer> Fit_Renderer;
  std::string default_mat_name;
  Material_Feature default_mat_type = Material_Feature::PBR;
  Material_Feature cur_mat_type = Material_Feature::PBR;
  EquipType default_equip_type = EquipType::Arm;
};
