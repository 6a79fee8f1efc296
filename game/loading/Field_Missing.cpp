/*
 * Rebinds shaders by name on objects listed for known battlefields and weather effects. Both
 * halves lowercase the name, pick a list of path and shader pairs, and count the successful
 * results of Rebind. Field_Missing searches the scene and repairs mesh renderers, while
 * Env_Missing_Rebuild searches below a given object and repairs particle renderers. The objects
 * must already exist when MakeUp runs, since a path that is not found is passed over and not
 * retried.
 */
#include "game/loading/Field_Missing.h"

#include <algorithm>
#include <cctype>

#include "engine/Core/Transform.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ParticleSystemRenderer.h"
#include "engine/Render/Shader.h"

namespace KT::Missing {

namespace {
constexpr const char* kCutout = "ETC+Alpha/Unlit/Transparent Cutout";
constexpr const char* kTransparent = "ETC+Alpha/Unlit/Transparent";

std::string Lower(std::string s) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF, which a signed char above 127 would produce.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Changes the shared material, so other renderers using the same material change with it. The
// result tells whether there was a material to set, not whether the shader name was found.
bool Rebind(engine::Renderer* renderer, const std::string& shaderName) {
  engine::Material* m = renderer ? renderer->GetSharedMaterial() : nullptr;
  if (!m) return false;
  m->SetShader(engine::Shader::Find(shaderName));
  return true;
}
}  // namespace

Archery_Field_Missing::Archery_Field_Missing() : SuitList(std::vector<MissingFieldSuit>{{"Archery/Archery/Archery_alpha", kCutout}}) {}
City_Field_Missing::City_Field_Missing() : SuitList(std::vector<MissingFieldSuit>{{"back03/Object001", kTransparent}}) {}
Citynight_Field_Missing::Citynight_Field_Missing() : SuitList(std::vector<MissingFieldSuit>{{"citynight/Object990", kTransparent}}) {}
Field_Field_Missing::Field_Field_Missing() : SuitList(std::vector<MissingFieldSuit>{{"field/Object1070", kTransparent}}) {}
// This battlefield lists two objects, so its repair count can reach 2; the other battlefields list
// one each.
Forest_Field_Missing::Forest_Field_Missing()
    : SuitList(std::vector<MissingFieldSuit>{{"huntingzone/Dummy_huntingzone/Cylinder023", kTransparent},
                {"huntingzone/Dummy_huntingzone/Object1004", kTransparent}}) {}
London_Field_Missing::London_Field_Missing() : SuitList(std::vector<MissingFieldSuit>{{"London/London/Object043", kTransparent}}) {}
Multiply::Multiply() : SuitList(std::vector<MissingFieldSuit>{{"rain_drop", "Mobile/Particles/Multiply"}}) {}
ParticleSoft::ParticleSoft() : SuitList(std::vector<MissingFieldSuit>{{"rain/fog", "Particles/Additive (Soft)"}}) {}

// The lists are returned by value, so they stay valid after the temporary that supplied them is
// gone.
std::optional<std::vector<MissingFieldSuit>> Field_Missing::getMissing(const std::string& fieldName) {
  const std::string name = Lower(fieldName);
  if (name == "archery") return Archery_Field_Missing().getMissing();
  if (name == "city") return City_Field_Missing().getMissing();
  if (name == "citynight") return Citynight_Field_Missing().getMissing();
  if (name == "field") return Field_Field_Missing().getMissing();
  if (name == "forest") return Forest_Field_Missing().getMissing();
  if (name == "london") return London_Field_Missing().getMissing();
  return std::nullopt;
}

int Field_Missing::MakeUp(const std::string& fieldName) {
  int repaired = 0;
  // An unknown battlefield becomes an empty list and a count of 0. value_or yields its own vector,
  // which the loop keeps alive although the optional is a temporary. For "Forest" with one of its
  // two objects present, the result is 1.
  for (const MissingFieldSuit& suit : getMissing(fieldName).value_or(std::vector<MissingFieldSuit>{})) {
    engine::GameObject* go = engine::GameObject::Find(suit.GoInHierarchy);
    if (go && Rebind(go->GetComponent<engine::MeshRenderer>(), suit.ShaderName)) ++repaired;
  }
  return repaired;
}

// Makes a new handler on each call and passes its ownership to the caller.
std::unique_ptr<IEnvironment_Missing_Rebuild> Env_Missing_Rebuild::getHandler(const std::string& environmentName) {
  if (environmentName.empty()) return nullptr;
  const std::string name = Lower(environmentName);
  if (name == "environment_effect_raindrop") return std::make_unique<Multiply>();
  if (name == "environment_effect_rainstorm") return std::make_unique<ParticleSoft>();
  return nullptr;
}

int Env_Missing_Rebuild::MakeUp(const std::string& environmentName, engine::GameObject* object) {
  auto handler = getHandler(environmentName);
  if (!handler || !object) return 0;
  int repaired = 0;
  for (const MissingFieldSuit& suit : handler->getMissing()) {
    // The path is relative to the effect object: "rain/fog" means the child "fog" of its child
    // "rain".
    engine::Transform* child = object->GetTransform()->Find(suit.GoInHierarchy);
    if (child && Rebind(child->GetGameObject()->GetComponent<engine::ParticleSystemRenderer>(), suit.ShaderName))
      ++repaired;
  }
  return repaired;
}

}  // namespace KT::Missing
