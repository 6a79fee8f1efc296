#pragma once
// The pages of the level map (cells of its grid scroll area): each page places level cells at
// the positions of one page layout, shows the road on pages after the first round of layouts
// and a background, and grows its level cells on demand ("UnPack/MapItem"; hidden, never
// destroyed, when unused). MapPage picks one of its background variants, MapPage1 takes a
// picture. The page building both map views share lives here too.
#include <any>
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/UI/Image.h"
#include "engine/UI/Sprite.h"
#include "game/menus/ChallengeItem.h"
#include "game/menus/CurrencyAniCtrl.h"
#include "game/menus/StageWrapperData.h"
#include "game/scrolllist/areas/ScrollableCell.h"

struct MapItemData {
  glm::vec2 Pos{0.0f};
  StageWrapperData Cfg;
};

// Where a level of interest was placed: position in its page and page number (0 when none).
struct MapMark {
  glm::vec2 pos{0.0f};
  int page = 0;
};

// Pages built from the layouts for the levels L: up to the page that starts at or beyond
// maxLevel + showMore, the layouts taken in turn.
struct MapBuild {
  struct Page {
    bool showRoad = false;
    int bgIndex = 0;
    std::vector<MapItemData> items;
  };
  std::vector<Page> pages;
  MapMark played;  // the level C
  MapMark next;    // the level M + 1
  MapMark passed;  // the level M
};
MapBuild BuildMapPages(const std::vector<std::vector<glm::vec2>>& layouts, const std::vector<StageWrapperData>& levels,
                       int maxLevel, int currLevel, int showMore);

// Shared body of the two page cells.
class MapPageBase : public ScrollableCell {
 public:
  engine::Ref<engine::Image> Bg;
  engine::Ref<engine::GameObject> Road;
  engine::Ref<engine::GameObject> itemPrefab;
  std::vector<engine::Ref<ChallengeItem>> items;
  engine::Ref<CurrencyAniCtrl> currencyAniCtrl;

  void Awake() override;

 protected:
  template <class V>
  void VisitPage(V& v) {
    ScrollableCell::Visit(v);
    v("Bg", Bg);
    v("Road", Road);
  }
  void LayOut(bool showRoad, const std::vector<MapItemData>& data);
};

class MapPage : public MapPageBase {
 public:
  struct PageData {
    bool ShowRoad = false;
    std::vector<MapItemData> ItemsData;
    int BgIndex = 0;
  };
  using ItemData = MapItemData;

  std::vector<engine::Ref<engine::Transform>> mContent;

  template <class V>
  void Visit(V& v) {
    VisitPage(v);
    v("mContent", mContent);
  }

  void ConfigureCellData() override;
  void ShowBoats(int bgIndex);
};

class MapPage1 : public MapPageBase {
 public:
  struct PageData {
    bool ShowRoad = false;
    engine::Ref<engine::Sprite> Bg;
    std::vector<MapItemData> ItemsData;
  };
  using ItemData = MapItemData;

  template <class V>
  void Visit(V& v) {
    VisitPage(v);
  }

  void ConfigureCellData() override;
};
