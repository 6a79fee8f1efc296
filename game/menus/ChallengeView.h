#pragma once
// The paged form of the level map: the levels cut in order into pages of columns x rows level
// cells (ChallengePage, a cell of the page view PageView), opened on the page of the next level
// to play; the arrow buttons turn one page. Same contract as the scrolling map views:
// showChallenge(levels, entry action). A component on the map's object.
#include <vector>

#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "game/menus/ChallengeItem.h"
#include "game/menus/CurrencyAniCtrl.h"
#include "game/menus/StageWrapperData.h"
#include "game/scrolllist/areas/ScrollableCell.h"

class PageView;

// One page of level cells: made once (columns x rows cells from ItemPrefab under Content),
// filled from its list of levels; cells beyond the list are hidden.
class ChallengePage : public ScrollableCell {
 public:
  engine::Ref<engine::Image> Bg;
  engine::Ref<engine::Transform> Content;
  engine::Ref<engine::GameObject> ItemPrefab;
  int NUMBER_OF_COLUMNS = 1;
  int NUMBER_OF_ROWS = 1;
  std::vector<engine::Ref<ChallengeItem>> items;
  engine::Ref<CurrencyAniCtrl> currencyAniCtrl;

  template <class V>
  void Visit(V& v) {
    ScrollableCell::Visit(v);
    v("Bg", Bg);
    v("Content", Content);
    v("ItemPrefab", ItemPrefab);
    v("NUMBER_OF_COLUMNS", NUMBER_OF_COLUMNS);
    v("NUMBER_OF_ROWS", NUMBER_OF_ROWS);
  }

  void Awake() override;
  // The data object is the page's list of levels (a std::vector<StageWrapperData>).
  void ConfigureCellData() override;
  void setCell(const std::vector<StageWrapperData>* list);
};

class ChallengeView : public engine::Component {
 public:
  engine::Ref<engine::Button> BtnRight, BtnLeft;
  engine::Ref<PageView> scrollMgr;

  template <class V>
  void Visit(V& v) {
    v("BtnRight", BtnRight);
    v("BtnLeft", BtnLeft);
    v("scrollMgr", scrollMgr);
  }

  void Start() override;
  void showChallenge(const std::vector<StageWrapperData>& levels, const engine::Action<StageWrapperData*>& worker);
  void goToNext();
  void goToPrev();
};
