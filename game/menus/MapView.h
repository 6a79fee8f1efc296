#pragma once
// The level map of the menu scene "Game": a vertical grid scroll area of pages climbing from
// level 1, built to about ten levels beyond the player's progress, with the next level marked
// by a sign, scrolled so the marked level sits at a fixed screen height, and a cloud over the
// empty space above the last page. MapView chooses a background variant per page; MapView1
// gives each page a picture and walks its sign from the level just passed to the next one.
// Components on "UnPack/Challenge_Map"; the layout markers are read once and then destroyed.
#include <any>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/Animation/Animation.h"
#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Sprite.h"
#include "engine/UI/Text.h"
#include "game/menus/MapPage.h"
#include "game/menus/CurrencyAniCtrl.h"
#include "game/menus/StageWrapperData.h"
#include "game/scrolllist/areas/ScrollableAreaController.h"

class MapViewBase : public engine::Component {
 public:
  float PAGE_HEIGHT = 0.0f;
  int SHOW_MORE_COUNT = 10;
  float CUR_LEVEL_IN_SCREEN_RATIO = 0.33333334f;
  engine::Ref<ScrollableAreaController> scroller;
  engine::Ref<engine::RectTransform> ScreenSizeNode;
  engine::Ref<engine::RectTransform> MapItsmsPosRoot;
  engine::Ref<engine::RectTransform> CurLevelSign;
  engine::Ref<engine::Image> currLevel_Sign;
  engine::Ref<engine::Sprite> sign;
  engine::Ref<engine::RectTransform> Cloud;
  engine::Ref<engine::Image> NextPageBg;
  std::vector<std::vector<glm::vec2>> itemsPos;
  float contentHeight = 0.0f;
  engine::Ref<engine::Animation> ani;
  engine::Ref<CurrencyAniCtrl> currencyAniCtrl;

  void InitItemsPos();
  void Update() override;

 protected:
  template <class V>
  void VisitView(V& v) {
    v("SHOW_MORE_COUNT", SHOW_MORE_COUNT);
    v("CUR_LEVEL_IN_SCREEN_RATIO", CUR_LEVEL_IN_SCREEN_RATIO);
    v("scroller", scroller);
    v("ScreenSizeNode", ScreenSizeNode);
    v("MapItsmsPosRoot", MapItsmsPosRoot);
    v("CurLevelSign", CurLevelSign);
    v("currLevel_Sign", currLevel_Sign);
    v("sign", sign);
    v("Cloud", Cloud);
    v("NextPageBg", NextPageBg);
    v("ani", ani);
    v("currencyAniCtrl", currencyAniCtrl);
  }

  // Steps common to both views: reads the layout, sets the sign picture, builds the pages.
  MapBuild Build(const std::vector<StageWrapperData>& levels, int& maxLevel, int& currLevel);
  // Hands the pages to the scroll area, plays the sign clips and scrolls to the marked level.
  void Show(const std::vector<std::any>& pages, const engine::Action<StageWrapperData*>& worker, const MapBuild& build,
            int currLevel);
  glm::vec2 SignPosition(const MapMark& mark) const;
  // Cloud height above the content for this frame.
  float CloudGap() const;
};

class MapView : public MapViewBase {
 public:
  engine::Ref<engine::Text> mLevelText;

  template <class V>
  void Visit(V& v) {
    VisitView(v);
    v("mLevelText", mLevelText);
  }

  void showChallenge(const std::vector<StageWrapperData>& levels, engine::Action<StageWrapperData*> worker);
  void Update() override;
};

class MapView1 : public MapViewBase {
 public:
  std::vector<engine::Ref<engine::Sprite>> BgImages;

  template <class V>
  void Visit(V& v) {
    VisitView(v);
    v("BgImages", BgImages);
  }

  void showChallenge(const std::vector<StageWrapperData>& levels, engine::Action<StageWrapperData*> worker);
  // The picture of page layout k; out of range is clamped with a logged error (none without
  // pictures).
  engine::Sprite* BgImage(std::size_t k) const;
};
