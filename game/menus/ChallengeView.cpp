/*
 * Cuts the level list into page-sized vectors for a PageView, whose page cells unpack one vector
 * each into level cells. showChallenge takes the page size from the same template fields that
 * ChallengePage::Awake uses to make its cells, so the two must stay in step. The entry action is
 * stored on the page view, and setCell copies it from the page's controller to the level cells.
 */
#include "game/menus/ChallengeView.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Resources/Instantiate.h"
#include "game/data/DataCore.h"
#include "game/data/PlayerProxy.h"
#include "game/scrolllist/areas/PageView.h"

BOLTMERE_REGISTER_COMPONENT(ChallengeView, "ChallengeView")
BOLTMERE_REGISTER_COMPONENT_BASE(ChallengePage, "ChallengePage", ScrollableCell)

void ChallengePage::Awake() {
  currencyAniCtrl = engine::GameObject::FindObjectOfType<CurrencyAniCtrl>();
  if (!ItemPrefab) {
    engine::Log::Error("ChallengePage: no level cell template; the page stays empty");
    return;
  }
  engine::Transform* parent = Content ? Content.Get() : GetTransform();
  // Each factor is clamped before multiplying; otherwise -2 columns and -3 rows would give 6
  // cells.
  const int count = std::max(NUMBER_OF_COLUMNS, 0) * std::max(NUMBER_OF_ROWS, 0);
  for (int i = 0; i < count; ++i) {
    engine::GameObject* copy = engine::Instantiate(ItemPrefab.Get(), parent, false);
    // The order of this list is the order of the levels on the page, since setCell matches both by
    // index.
    if (ChallengeItem* cell = copy ? copy->GetComponent<ChallengeItem>() : nullptr) items.emplace_back(cell);
  }
}

// The pointer form of any_cast gives null instead of throwing when dataObject is empty or holds
// another type; setCell then leaves the page as it is.
void ChallengePage::ConfigureCellData() { setCell(std::any_cast<std::vector<StageWrapperData>>(&dataObject)); }

void ChallengePage::setCell(const std::vector<StageWrapperData>* list) {
  if (!list) return;
  // Walks the cells, not the levels: with 12 cells and 5 levels, cells 0 to 4 are filled and 5 to
  // 11 hidden.
  for (std::size_t i = 0; i < items.size(); ++i) {
    ChallengeItem* cell = items[i].Get();
    if (!cell) continue;
    if (i < list->size()) {
      // Configured before it is switched on, so a reused cell does not appear with its former
      // level.
      cell->ConfigureCellData((*list)[i], currencyAniCtrl.Get());
      cell->GetGameObject()->SetActive(true);
    } else {
      cell->GetGameObject()->SetActive(false);
    }
    if (ScrollableAreaController* area = controller.Get()) cell->itemworker(area->itemworker);
  }
}

void ChallengeView::Start() {
  if (engine::Button* b = BtnRight.Get()) b->onClick.AddListener(engine::Action<>(this, &ChallengeView::goToNext));
  if (engine::Button* b = BtnLeft.Get()) b->onClick.AddListener(engine::Action<>(this, &ChallengeView::goToPrev));
}

void ChallengeView::showChallenge(const std::vector<StageWrapperData>& levels,
                                  const engine::Action<StageWrapperData*>& worker) {
  if (!scrollMgr) scrollMgr = GetGameObject()->GetComponentInChildren<PageView>(true);
  PageView* pages = scrollMgr.Get();
  if (!pages) {
    engine::Log::Error("ChallengeView: no page view under \"" + GetGameObject()->GetName() + "\"; no levels shown");
    return;
  }
  int columns = 1, rows = 1;
  if (ScrollableCell* cell = pages->cellPrefab.Get())
    if (auto* page = cell->GetGameObject()->GetComponent<ChallengePage>()) {
      // At least 1, because perPage is the loop step and a divisor below; 0 would never advance
      // the loop.
      columns = std::max(page->NUMBER_OF_COLUMNS, 1);
      rows = std::max(page->NUMBER_OF_ROWS, 1);
    }
  const std::size_t perPage = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
  // Each entry must be exactly a std::vector<StageWrapperData>, the type the page's any_cast asks
  // for.
  PageView::DataList data;
  // The min shortens the last page: 25 levels at 12 per page give 12, 12 and 1.
  for (std::size_t at = 0; at < levels.size(); at += perPage)
    data.emplace_back(std::vector<StageWrapperData>(levels.begin() + static_cast<std::ptrdiff_t>(at),
                                                    levels.begin() + static_cast<std::ptrdiff_t>(std::min(at + perPage, levels.size()))));
  // Set before the data, so that pages filled during initialisation already find the action.
  pages->itemworker = worker;
  pages->InitializeWithData(data);
  KT::Data::PlayerProxy* proxy = KT::Data::DataCore::Instance().getNetworkProxy<KT::Data::PlayerProxy>();
  // Without a player proxy the highest level counts as 0, which makes level 1 the next.
  const int next = (proxy ? proxy->GetMaxlevel() : 0) + 1;
  pages->SetPage(next / static_cast<int>(perPage));
}

// Does nothing until scrollMgr is set, either by the template or by the first showChallenge.
void ChallengeView::goToNext() {
  if (PageView* pages = scrollMgr.Get()) pages->PageTo(pages->currentPageIndex + 1);
}

void ChallengeView::goToPrev() {
  if (PageView* pages = scrollMgr.Get()) pages->PageTo(pages->currentPageIndex - 1);
}
