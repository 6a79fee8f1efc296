/*
 * Splits the level list into map pages and fills the page cells with level cells. BuildMapPages
 * deals levels onto the layouts in turn and records where the played, next and passed levels
 * landed. Each page cell later receives its own PageData through dataObject, sets its background
 * and calls the shared LayOut, which reuses the level cells it already has. Awake must have loaded
 * the cell prefab before LayOut can add any.
 */
#include "game/menus/MapPage.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Resources/Instantiate.h"
#include "engine/UI/RectTransform.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/scrolllist/areas/ScrollableAreaController.h"

BOLTMERE_REGISTER_COMPONENT_BASE(MapPage, "MapPage", ScrollableCell)
BOLTMERE_REGISTER_COMPONENT_BASE(MapPage1, "MapPage1", ScrollableCell)

MapBuild BuildMapPages(const std::vector<std::vector<glm::vec2>>& layouts, const std::vector<StageWrapperData>& levels,
                       int maxLevel, int currLevel, int showMore) {
  MapBuild out;
  const std::size_t count = levels.size();
  std::size_t b = 0;
  std::size_t roundStart = 0;
  int pageCount = 0;
  for (std::size_t k = 0; b < count && !layouts.empty(); k = (k + 1) % layouts.size()) {
    // The limit is tested only where a page starts, so the last page is still filled whole. With
    // six positions per layout, maxLevel 4 and showMore 10, pages start at 0, 6 and 12; 18 is past
    // 14 and stops the loop, giving 18 levels if the list has them. The wide type keeps the sum
    // from overflowing.
    if (static_cast<long long>(b) >= static_cast<long long>(maxLevel) + showMore) break;
    if (k == 0) {
      // A whole round of layouts without a position would never place a level.
      if (pageCount > 0 && b == roundStart) break;
      roundStart = b;
    }
    MapBuild::Page page;
    // With three layouts that hold positions, the road appears on pages 3, 6 and so on, counted
    // from 0.
    page.showRoad = b != 0 && k == 0;
    page.bgIndex = static_cast<int>(k);
    const std::vector<glm::vec2>& positions = layouts[k];
    for (std::size_t j = 0; j < positions.size() && b + j < count; ++j) {
      const StageWrapperData& level = levels[b + j];
      page.items.push_back({positions[j], level});
      // A level without challenge data still takes up its position but has no ID, so it cannot be
      // marked.
      if (!level.challengeData) continue;
      const int id = level.challengeData->ID;
      if (currLevel != 0 && id == currLevel) out.played = {positions[j], pageCount};
      if (id == maxLevel + 1) out.next = {positions[j], pageCount};
      if (id == maxLevel) out.passed = {positions[j], pageCount};
    }
    // Must come before the move below, which empties the page's item list.
    b += page.items.size();
    out.pages.push_back(std::move(page));
    ++pageCount;
  }
  return out;
}

void MapPageBase::Awake() {
  currencyAniCtrl = engine::GameObject::FindObjectOfType<CurrencyAniCtrl>();
  itemPrefab = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>("UnPack/MapItem", "",
                                                                             KT::Loader::ResCacheMode(5));
  if (!itemPrefab) engine::Log::Error("MapPage: the level cell \"UnPack/MapItem\" did not load; pages stay empty");
}

void MapPageBase::LayOut(bool showRoad, const std::vector<MapItemData>& data) {
  if (Road) Road->SetActive(showRoad);
  // Running to the larger count covers both cases: with 5 cells and 3 items, cells 3 and 4 are
  // hidden; with 3 cells and 5 items, two are created.
  const std::size_t n = std::max(items.size(), data.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (i >= items.size()) {
      engine::GameObject* copy = itemPrefab ? engine::Instantiate(itemPrefab.Get(), GetTransform(), false) : nullptr;
      ChallengeItem* cell = copy ? copy->GetComponent<ChallengeItem>() : nullptr;
      // Stopping here keeps cell i matched to item i; the remaining items are not shown.
      if (!cell) break;
      items.emplace_back(cell);
    }
    ChallengeItem* cell = items[i].Get();
    if (!cell) continue;
    if (i < data.size()) {
      cell->ConfigureCellData(data[i].Cfg, currencyAniCtrl.Get());
      cell->GetGameObject()->SetActive(true);
      if (auto* rect = dynamic_cast<engine::RectTransform*>(cell->GetTransform())) rect->SetAnchoredPosition(data[i].Pos);
      if (ScrollableAreaController* area = controller.Get()) cell->itemworker(area->itemworker);
    } else {
      cell->GetGameObject()->SetActive(false);
    }
  }
}

void MapPage::ConfigureCellData() {
  // The pointer form of any_cast gives null for another type, including MapPage1::PageData, and
  // the page then keeps its previous look.
  const auto* d = std::any_cast<PageData>(&dataObject);
  if (!d) return;
  ShowBoats(d->BgIndex);
  LayOut(d->ShowRoad, d->ItemsData);
}

void MapPage::ShowBoats(int bgIndex) {
  // An index out of range leaves the current variant showing instead of hiding them all.
  if (bgIndex < 0 || bgIndex >= static_cast<int>(mContent.size())) return;
  for (int i = 0; i < static_cast<int>(mContent.size()); ++i)
    if (engine::Transform* t = mContent[static_cast<std::size_t>(i)].Get()) t->GetGameObject()->SetActive(i == bgIndex);
}

void MapPage1::ConfigureCellData() {
  const auto* d = std::any_cast<PageData>(&dataObject);
  if (!d) return;
  if (Bg) Bg->sprite = d->Bg;
  LayOut(d->ShowRoad, d->ItemsData);
}
