/*
 * Splits target file names into prefix and asset, maps known prefixes to handle names and corrects
 * the poses of two models by fixed child paths. The bundle and object pools live in one shared
 * holder: StartRun makes it, AssetPool and GoPool hand out its maps by reference, and Clean
 * empties both.
 */
#include "game/loading/Target_Missing.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/Core/Math.h"
#include "engine/Core/Transform.h"
#include "game/core/Singleton.h"

namespace KT::Missing {

namespace {
struct Pools : Singleton<Pools> {
  std::map<std::string, engine::Ref<engine::AssetBundle>> bundles;
  std::map<std::string, engine::Ref<engine::GameObject>> objects;
};

// "<prefix>@<asset>" split at the first at sign; no at sign gives an empty prefix.
std::pair<std::string, std::string> Split(const std::string& file) {
  // "CmsPlate@A@B" gives "CmsPlate" and "A@B", since later at signs stay in the asset name; "A"
  // alone gives "" and "A".
  const std::size_t at = file.find('@');
  if (at == std::string::npos) return {std::string(), file};
  return {file.substr(0, at), file.substr(at + 1)};
}
}  // namespace

void Target_Missing::StartRun() { Singleton<Pools>::Make(); }

std::map<std::string, engine::Ref<engine::AssetBundle>>& Target_Missing::AssetPool() {
  return Singleton<Pools>::Instance().bundles;
}
std::map<std::string, engine::Ref<engine::GameObject>>& Target_Missing::GoPool() {
  return Singleton<Pools>::Instance().objects;
}

std::string Target_Missing::getHandler(const std::string& assetName, const std::string& prefixName) {
  // Prefixes are compared whole and case-sensitively, and a known one wins over whatever the asset
  // is called.
  if (prefixName == "CmsDistancesign") return "Distance";
  if (prefixName == "CmsEtc") return "DollWoodman";
  if (prefixName == "CmsBarrel") return "Barrel";
  if (prefixName == "CmsPlate") return "PlateBig_Blue";
  if (prefixName == "CmsMatryoshka") return "Matryoshka_1";
  return assetName;
}

void Target_Missing::MakeUpMesh(const std::string& targetAssetFileName) {
  if (targetAssetFileName.empty()) return;
  const auto [prefix, asset] = Split(targetAssetFileName);
  (void)getHandler(asset, prefix);
}

void Target_Missing::MakeUpShader(const std::string& targetAssetFileName, engine::GameObject* object) {
  if (targetAssetFileName.empty() || !object) return;
  const auto [prefix, asset] = Split(targetAssetFileName);
  (void)getHandler(asset, prefix);
}

// Chooses the fix by the asset part alone, so the prefix has no influence. Each child is looked up
// and checked separately: a model lacking one part still gets the other corrections, and any other
// asset is left untouched.
void Target_Missing::setTransform(const std::string& targetAssetFileName, engine::GameObject* object) {
  if (!object) return;
  engine::Transform* root = object->GetTransform();
  const std::string asset = Split(targetAssetFileName).second;
  if (asset == "MoveTargetCircleWave") {
    if (engine::Transform* dummy = root->Find("move_target_B03/Dummy001")) {
      // glm takes w first, so this is the identity rotation. It clears the parent's turn, leaving
      // the child's -90 degrees below as the only one of the two.
      dummy->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
      if (engine::Transform* s = dummy->Find("move target_B_S")) {
        s->SetLocalRotation(engine::math::Euler(-90.0f, 0.0f, 0.0f));
        s->SetLocalPosition(glm::vec3(0.0f));
      }
    }
    if (engine::Transform* b = root->Find("move_target_B03/move target_B")) b->SetLocalPosition(glm::vec3(0, 9, 0));
  } else if (asset == "StageMoveTargeWaveLeftRight") {
    // After the rename this path no longer matches, so a repeated call skips this step and sets
    // the same pose again.
    if (engine::Transform* c = root->Find("move target_B04/target_B_moving04/target_C_moving"))
      c->GetGameObject()->SetName("target_B_moving");
    if (engine::Transform* m = root->Find("move target_B04/target_B_moving04")) {
      m->SetLocalRotation(engine::math::Euler(-90.0f, 90.0f, 0.0f));
      // The negative y scale mirrors the model along that axis instead of resizing it.
      m->SetLocalScale(glm::vec3(1.0f, -1.0f, 1.0f));
      m->SetLocalPosition(glm::vec3(-9.0f, 2.5f, 9.65f));
    }
  }
}

void Target_Missing::Clean() {
  for (auto& [name, bundle] : AssetPool()) {
    // Bundles are unloaded before the maps are cleared, because the map is what reaches them here;
    // an empty reference is skipped.
    if (engine::AssetBundle* b = bundle.Get()) b->Unload(false);
  }
  AssetPool().clear();
  GoPool().clear();
}

}  // namespace KT::Missing
