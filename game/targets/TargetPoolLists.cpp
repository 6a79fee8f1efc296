/*
 * Pairs each of four statuses with the member text that belongs to it, once for sounds and once
 * for effects, and hands the non-empty texts to the matching pool. The texts are passed on
 * unparsed, so their format is left to the pools' load calls.
 */
#include "game/targets/TargetPoolLists.h"

#include <string>
#include <utility>

#include "engine/Reflect/ComponentFactory.h"
#include "game/targets/TargetAudioPool.h"
#include "game/targets/TargetFx.h"

BOLTMERE_REGISTER_COMPONENT(TargetPoolLists, "TargetPoolLists")

void TargetPoolLists::LoadInto(TargetManager* manager, TargetAudioPool& audio, TargetFx& fx) const {
  // The rows hold addresses of this component's own strings, so building the table copies no text.
  // A further status would need a row here and in the effects table.
  const std::pair<TargetEffStatus, const std::string*> sounds[] = {{TargetEffStatus::Active, &activeSound},
                                                                   {TargetEffStatus::Hit, &hitSound},
                                                                   {TargetEffStatus::HitBase, &hitBaseSound},
                                                                   {TargetEffStatus::Death, &deathSound}};
  for (const auto& [status, text] : sounds)
    if (!text->empty()) audio.load(manager, status, *text);
  const std::pair<TargetEffStatus, const std::string*> effects[] = {{TargetEffStatus::Active, &activeFx},
                                                                    {TargetEffStatus::Hit, &hitFx},
                                                                    {TargetEffStatus::HitBase, &hitBaseFx},
                                                                    {TargetEffStatus::Death, &deathFx}};
  // Effects follow after the sounds are done; an empty text makes no load call for its status.
  for (const auto& [status, text] : effects)
    if (!text->empty()) fx.load(manager, status, *text);
}
