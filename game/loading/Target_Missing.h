#pragma once
// Repairs for target models taken from asset bundles ("<prefix>@<asset>" file names): the
// default handle name of a prefix, the pose fixes of two moving-target models, and the pool of
// bundles and objects such repairs keep (owned by the run). Main thread.
#include <cstdint>
#include <map>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Resources/AssetBundle.h"

namespace KT::Missing {

enum class Render_Enum : std::int32_t { Mesh_Render = 0, Skinned_Mesh_Render = 1 };

struct Target_Missing_Shader {
  std::string go_Hierarchy;
  std::string shader_name;
  Render_Enum mode = Render_Enum::Mesh_Render;
  Render_Enum RenderMode() const { return mode; }
};

struct Target_Missing_Mesh {
  std::string mesh_asset_file;
  std::string mesh_asset_name;
};

class Target_Missing {
 public:
  // The handle name of a target kind's prefix; the asset name for an unknown prefix.
  static std::string getHandler(const std::string& assetName, const std::string& prefixName);
  // Look up the handle of a target file; nothing more is repaired for meshes and shaders.
  static void MakeUpMesh(const std::string& targetAssetFileName);
  static void MakeUpShader(const std::string& targetAssetFileName, engine::GameObject* object);
  static void MakeUpAnimation() {}
  // Fixes the pose of the two moving-target models whose bundles carry them turned.
  static void setTransform(const std::string& targetAssetFileName, engine::GameObject* object);
  // Unloads every pooled bundle (loaded objects stay) and empties both pools.
  static void Clean();

  // Makes the run's pools; called by the run's start.
  static void StartRun();
  static std::map<std::string, engine::Ref<engine::AssetBundle>>& AssetPool();
  static std::map<std::string, engine::Ref<engine::GameObject>>& GoPool();
};

}  // namespace KT::Missing
