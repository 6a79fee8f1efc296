/*
 * Pairs one cell's widgets and sprites with its level data and a click action.
 * ChallengePage::setCell drives it: ConfigureCellData brings the level, then the itemworker setter
 * brings the action, again on each layout of the page. Cells are therefore reused for other
 * levels, and nothing about the previous level may linger after a new configuration.
 */
#pragma once
// One level cell of the level map (a component on "UnPack/MapItem"): draws a level as passed,
// current or later, ordinary or time-limited, with its medal or crown, or a weapon stage; a
// click opens the level-entry pop-up (or the rating prompt on the rating level). Configured by
// its map page each time the page is laid out.
#include <cstdint>
#include <string>

#include "engine/Animation/Animation.h"
#include "engine/Core/Action.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/IEventSystemHandler.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Sprite.h"
#include "engine/UI/Text.h"
#include "game/data/ChallengeDataDefine.h"
#include "game/menus/StageWrapperData.h"

// A forward declaration is enough here, because the type appears only as a pointer parameter.
class CurrencyAniCtrl;

class ChallengeItem : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  engine::Ref<engine::Text> text, text_Common, text_Time, text_time_open, text_Crown;
  engine::Ref<engine::Button> btn;
  engine::Ref<engine::Image> Bg, bg_Common, bg_Time, Medal;
  engine::Ref<engine::Transform> startPos;
  engine::Ref<engine::Component> OnClicklight;  // switched on while pressed
  engine::Ref<engine::Sprite> copper, silver, gold;
  StageWrapperData wrapperData;
  engine::Ref<engine::Sprite> btn_Pass, btn_curr, btn_later, btn_Pass_time, btn_curr_time, btn_later_time;
  engine::Ref<engine::Sprite> weapon_common, weapon_common_black, weapon_sprayer, weapon_sprayer_black, weapon_time,
      weapon_time_black;
  engine::Ref<engine::Sprite> riflt_crown, shotGun_crown;
  engine::Ref<engine::Image> levelInfoImg, levelInfoCrown;
  engine::Ref<engine::GameObject> go_Common, go_Time, go_Crown, go_Gun;
  engine::Ref<engine::GameObject> gun_normal, gun_gray;
  // Starts at 0 and is not visited, so it has no value from the template.
  std::int32_t id = 0;
  engine::Ref<engine::Animation> ani;

  template <class V>
  void Visit(V& v) {
    // The keys repeat the member names exactly. wrapperData, id and itemworker_ are left out,
    // since they belong to the running page and not to the template.
    v("text", text);
    v("text_Common", text_Common);
    v("text_Time", text_Time);
    v("text_time_open", text_time_open);
    v("text_Crown", text_Crown);
    v("btn", btn);
    v("Bg", Bg);
    v("bg_Common", bg_Common);
    v("bg_Time", bg_Time);
    v("Medal", Medal);
    v("startPos", startPos);
    v("OnClicklight", OnClicklight);
    v("copper", copper);
    v("silver", silver);
    v("gold", gold);
    v("btn_Pass", btn_Pass);
    v("btn_curr", btn_curr);
    v("btn_later", btn_later);
    v("btn_Pass_time", btn_Pass_time);
    v("btn_curr_time", btn_curr_time);
    v("btn_later_time", btn_later_time);
    v("weapon_common", weapon_common);
    v("weapon_common_black", weapon_common_black);
    v("weapon_sprayer", weapon_sprayer);
    v("weapon_sprayer_black", weapon_sprayer_black);
    v("weapon_time", weapon_time);
    v("weapon_time_black", weapon_time_black);
    v("riflt_crown", riflt_crown);
    v("shotGun_crown", shotGun_crown);
    v("levelInfoImg", levelInfoImg);
    v("levelInfoCrown", levelInfoCrown);
    v("go_Common", go_Common);
    v("go_Time", go_Time);
    v("go_Crown", go_Crown);
    v("go_Gun", go_Gun);
    v("gun_normal", gun_normal);
    v("gun_gray", gun_gray);
    v("ani", ani);
  }

  // Returns a borrowed pointer reached through wrapperData, so do not keep it across a change of
  // wrapperData. It is null when the cell has no challenge row, and callers must check for that.
  const kelvo::ChallengeDataDefine* challengeCfg() const {
    return wrapperData.challengeData ? &*wrapperData.challengeData : nullptr;
  }
  // The getter returns a reference to the stored action; copy it if it must outlive this cell or
  // the next call of the setter.
  const engine::Action<StageWrapperData*>& itemworker() const { return itemworker_; }
  // Takes the action by value and moves it in, so the page can hand the same action to many cells
  // and keep its own.
  void itemworker(engine::Action<StageWrapperData*> worker) { itemworker_ = std::move(worker); }

  void Start() override;
  // coinAni can be null, because the page passes on the result of a lookup that may find nothing.
  // On the first call the click action is not set yet: setCell assigns it after this returns.
  void ConfigureCellData(const StageWrapperData& w, CurrencyAniCtrl* coinAni);
  void SetLevelType(const kelvo::ChallengeDataDefine& row, std::int32_t maxLevel);
  void OnClick();
  void OnLevelEnter();
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

  // The fitted weapon of a level's Level row; -1 without a row.
  static std::int32_t FittedWeapon(std::int32_t levelId);

 private:
  void SetBackground(engine::Sprite* sprite);
  void PlayAni(const std::string& clip);

  // Empty until setCell copies the controller's action in; a page without a controller leaves it
  // as it was.
  engine::Action<StageWrapperData*> itemworker_;
};
