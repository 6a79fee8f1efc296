/*
 * Turns a "<Folder>#<clip>" text into a clip from the asset cache, refusing malformed texts and
 * folders that are not plain names before the cache is asked.
 */
#include "game/targets/TargetEventAnimClip.h"

#include "engine/Animation/AnimationClip.h"
#include "engine/Core/Log.h"
#include "engine/Resources/ContentPath.h"
#include "game/core/OrrinUtils.h"
#include "game/data/CommonDefines.h"
#include "game/loading/EquipPrefabLoader.h"
#include "game/targets/TargetText.h"

engine::AnimationClip* TargetEventAnimClip::load(CachedManager* targetMgr, const std::string& SpecOne) {
  if (KT::Data::CommonDefines::IsEmptyString(SpecOne) || !targetMgr) return nullptr;
  const std::optional<std::string> handle = OrrinUtils::findDefaultHandle(SpecOne, '#');
  const std::optional<std::string> asset = OrrinUtils::findAssetName(SpecOne, '#');
  if (!handle || !asset) return nullptr;
  // Only the folder is lowered: "Birds#Fly" asks for the asset "Fly" in "TargetsEtc/birds".
  const std::string file = Eff_Base + "/" + targettext::ToLower(*handle);
  std::string why;
  // The slash test also refuses nested folders that stay inside the root. In that case why is
  // normally empty, hence the substitute text in the log.
  if (!engine::ContentPath::IsConfined(file, &why) || handle->find('/') != std::string::npos) {
    engine::Log::Error("TargetEventAnimClip: event clip folder \"" + *handle + "\" refused: " +
                       (why.empty() ? std::string("not a plain name") : why));
    return nullptr;
  }
  return dynamic_cast<engine::AnimationClip*>(targetMgr->loadAsset(file, *asset));
}
