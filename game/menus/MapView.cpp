/*
 * Builds the level map from the player's progress, scrolls it to the marked level and keeps a
 * cloud over the gap above the content. Each showChallenge calls Build for the pages and marks,
 * wraps the pages in the PageData type of its own page cell, passes them to Show and then places
 * the sign. Build has to come first because it reads the layouts and PAGE_HEIGHT, which the scroll
 * and sign positions depend on. Update then resizes the cloud from the scroll position and the
 * contentHeight stored by Show.
 */
#include "game/menus/MapView.h"

#include <algorithm>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Tween/Tween.h"
#include "engine/Tween/Tweener.h"
#include "game/core/Startup/Global.h"
#include "game/data/DataCore.h"
#include "game/data/PlayerProxy.h"

BOLTMERE_REGISTER_COMPONENT(MapView, "MapView")
BOLTMERE_REGISTER_COMPONENT(MapView1, "MapView1")

namespace {

// Without a player proxy the progress counts as 0, so the map is built as for a new player.
int MaxLevel() {
  KT::Data::PlayerProxy* proxy = KT::Data::DataCore::Instance().getNetworkProxy<KT::Data::PlayerProxy>();
  return proxy ? proxy->GetMaxlevel() : 0;
}

}  // namespace

void MapViewBase::InitItemsPos() {
  engine::RectTransform* root = MapItsmsPosRoot.Get();
  // The root is cleared after the first read, so a later build returns here and keeps the stored
  // layouts and page height.
  if (!root) return;
  PAGE_HEIGHT = root->GetRect().height;
  itemsPos.clear();
  for (int i = 0; i < root->GetChildCount(); ++i) {
    std::vector<glm::vec2> layout;
    engine::Transform* page = root->GetChild(i);
    for (int j = 0; j < page->GetChildCount(); ++j)
      if (auto* marker = dynamic_cast<engine::RectTransform*>(page->GetChild(j)))
        layout.push_back(marker->GetAnchoredPosition());
    // A page without markers still adds an empty layout, which keeps layout numbers in step with
    // the background numbers.
    itemsPos.push_back(std::move(layout));
  }
  engine::Object::Destroy(root->GetGameObject());
  MapItsmsPosRoot = nullptr;
}

MapBuild MapViewBase::Build(const std::vector<StageWrapperData>& levels, int& maxLevel, int& currLevel) {
  InitItemsPos();
  if (engine::Image* image = currLevel_Sign.Get()) {
    image->sprite = sign;
    image->SetNativeSize();
  }
  maxLevel = MaxLevel();
  currLevel = Global::currLevel();
  if (itemsPos.empty()) engine::Log::Error("MapView " + GetName() + ": no page layouts; the map stays empty");
  return BuildMapPages(itemsPos, levels, maxLevel, currLevel, SHOW_MORE_COUNT);
}

// Turns a position within a page into one on the whole map. With PAGE_HEIGHT 1000, a mark at (100,
// 200) on page 2 gives (95, 2202).
glm::vec2 MapViewBase::SignPosition(const MapMark& mark) const {
  return {mark.pos.x - 5.0f, mark.pos.y + PAGE_HEIGHT * static_cast<float>(mark.page) + 2.0f};
}

void MapViewBase::Show(const std::vector<std::any>& pages, const engine::Action<StageWrapperData*>& worker,
                       const MapBuild& build, int currLevel) {
  ScrollableAreaController* area = scroller.Get();
  if (!area) {
    engine::Log::Error("MapView " + GetName() + " has no scroll area; the pages are not shown");
    return;
  }
  // Set before the pages are handed over, because LayOut copies this worker into the level cells
  // as it configures them.
  area->itemworker = worker;
  // The pool is built once per view; a second build reuses it.
  if (!area->content) area->Init();
  area->InitializeWithData(pages);

  engine::Animation* signAnim = CurLevelSign ? CurLevelSign->GetGameObject()->GetComponent<engine::Animation>() : nullptr;
  if (signAnim) {
    float f = 0.0f;
    if (engine::AnimationState* s = signAnim->GetState("CurLevelSignShow")) f = s->GetLength();
    signAnim->Play("CurLevelSignShow");
    engine::Ref<engine::Animation> anim(signAnim);
    // The jump clip starts 0.2 seconds after the show clip's length, or after 0.2 seconds if that
    // clip has no state. The reference is tested again because the sign may be gone by then.
    engine::Tween::DelayedCall(f + 0.2f, engine::Action<>(signAnim, [anim] {
                                 if (anim) anim->Play("CurLevelSignJump");
                               }));
  }

  float screenHeight = ScreenSizeNode ? ScreenSizeNode->GetRect().height : 0.0f;
  const MapMark& next = build.next;
  // With a screen height of 1500, a ratio of one third and the next level at 200 on page 2 of
  // height 1000, h is 2200 - 500 = 1700 and the content moves to -1700. A level low on the first
  // page gives h of 0 or less, and no scroll position is set. An unplaced next level does the
  // same, as its mark is all zeros.
  float h = next.pos.y + PAGE_HEIGHT * static_cast<float>(next.page) - screenHeight * CUR_LEVEL_IN_SCREEN_RATIO;
  if (h > 0.0f) {
    const MapMark& played = build.played;
    float y = currLevel != 0 ? screenHeight / 3.0f - (played.pos.y + PAGE_HEIGHT * static_cast<float>(played.page) -
                                                       screenHeight * CUR_LEVEL_IN_SCREEN_RATIO)
                             : -h;
    area->setContentAnchoredPosition({0.0f, y, 0.0f});
  }
  contentHeight = area->GetContentSize().y;
}

float MapViewBase::CloudGap() const {
  ScrollableAreaController* area = scroller.Get();
  if (!area || !area->content || !ScreenSizeNode) return 0.0f;
  float y = area->getContentAnchoredPosition().y;
  // With a screen of 1500, a scroll of -4000 and content of 5000, the gap is 500. Once the content
  // reaches the top of the screen the result is held at 0.
  return std::max(ScreenSizeNode->GetRect().height - y - contentHeight, 0.0f);
}

void MapViewBase::Update() {
  engine::RectTransform* cloud = Cloud.Get();
  if (!cloud) return;
  float gap = CloudGap();
  cloud->SetAnchoredPosition({cloud->GetAnchoredPosition().x, -gap});
  cloud->SetSizeDelta({cloud->GetSizeDelta().x, gap});
}

void MapView::Update() {
  if (engine::RectTransform* cloud = Cloud.Get()) {
    bool show = CloudGap() > 0.0f;
    // Switches the cloud only when its state changes, since this runs every frame.
    if (cloud->GetGameObject()->GetActiveSelf() != show) cloud->GetGameObject()->SetActive(show);
  }
  MapViewBase::Update();
}

void MapView::showChallenge(const std::vector<StageWrapperData>& levels, engine::Action<StageWrapperData*> worker) {
  int m = 0, c = 0;
  MapBuild build = Build(levels, m, c);
  std::vector<std::any> pages;
  // Moving the items out leaves the marks in build intact, and those are all that Show reads from
  // it.
  for (MapBuild::Page& p : build.pages) pages.emplace_back(MapPage::PageData{p.showRoad, std::move(p.items), p.bgIndex});
  if (engine::Text* text = mLevelText.Get()) text->SetText(std::to_string(m + 1));
  Show(pages, worker, build, c);
  if (CurLevelSign) CurLevelSign->SetAnchoredPosition(SignPosition(build.next));
}

engine::Sprite* MapView1::BgImage(std::size_t k) const {
  // Returning early also protects the clamp below, where size() - 1 would wrap around on an empty
  // list.
  if (BgImages.empty()) {
    engine::Log::Error("MapView1 " + GetName() + ": no page pictures");
    return nullptr;
  }
  if (k >= BgImages.size()) {
    std::string message = "MapView1 ";
    message += GetName();
    message += ": no picture for page layout ";
    message += std::to_string(k);
    message += "; the last one is used";
    engine::Log::Error(message);
    k = BgImages.size() - 1;
  }
  return BgImages[k].Get();
}

void MapView1::showChallenge(const std::vector<StageWrapperData>& levels, engine::Action<StageWrapperData*> worker) {
  int m = 0, c = 0;
  MapBuild build = Build(levels, m, c);
  std::vector<std::any> pages;
  for (MapBuild::Page& p : build.pages)
    pages.emplace_back(MapPage1::PageData{p.showRoad, BgImage(static_cast<std::size_t>(p.bgIndex)), std::move(p.items)});
  // The picture continues the cycle after the last page: 5 pages and 3 pictures give index 2.
  if (NextPageBg && !BgImages.empty()) NextPageBg->sprite = BgImages[build.pages.size() % BgImages.size()];
  Show(pages, worker, build, c);
  if (engine::RectTransform* signRect = CurLevelSign.Get()) {
    glm::vec2 to = SignPosition(build.next);
    // With m at 6 and c at 7, the sign starts on level 6, waits for the currency animation plus
    // 0.1 seconds, then slides to level 7 in half a second. In other cases it is put on the next
    // level at once.
    if (c != 0 && c == m + 1) {
      signRect->SetAnchoredPosition(SignPosition(build.passed));
      float wait = (currencyAniCtrl ? currencyAniCtrl->GetAniLength() : 0.0f) + 0.1f;
      engine::Ref<engine::RectTransform> target(signRect);
      engine::Tween::DelayedCall(wait, engine::Action<>(signRect, [target, to] {
                                   if (target) engine::Tween::AnchoredMove(target.Get(), to, 0.5f)->SetEase(engine::Ease::Linear);
                                 }));
    } else {
      signRect->SetAnchoredPosition(to);
    }
    signRect->SetAsLastSibling();
  }
}
