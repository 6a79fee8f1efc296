/*
 * Turns a medal into lit widgets for one wheel cell. Each medal call gives ShowStars a star count
 * and a crown flag, and ShowStars sets all four objects, so a recycled cell keeps nothing of its
 * former medal.
 */
#include "game/menus/LevelStarts.h"

#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"

BOLTMERE_REGISTER_COMPONENT(LevelStarts, "LevelStarts")

void LevelStarts::SetActiveIfChanged(engine::GameObject* go, bool active) {
  if (go && go->GetActiveSelf() != active) go->SetActive(active);
}

void LevelStarts::ShowStars(int count, bool withCrown) {
  SetActiveIfChanged(crown.Get(), withCrown);
  // The stars fill in order: a count of 2 lights start1 and start2 and turns start3 off.
  SetActiveIfChanged(start1.Get(), count >= 1);
  SetActiveIfChanged(start2.Get(), count >= 2);
  SetActiveIfChanged(start3.Get(), count >= 3);
}

void LevelStarts::ShowCrown() { ShowStars(3, true); }
void LevelStarts::ShowGold() { ShowStars(3, false); }
void LevelStarts::ShowSilver() { ShowStars(2, false); }
void LevelStarts::ShowCopper() { ShowStars(1, false); }

void LevelStarts::Hid() {
  ShowStars(0, false);
  if (engine::GameObject* row = starts.Get()) row->GetTransform()->SetLocalPosition({0.0f, -85.5f, 0.0f});
}
