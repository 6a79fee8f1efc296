/*
 * Runs a guide bubble as a chain of stages gated by two flags: isInDelayTime holds everything back
 * during the entrance, then isFinish tells whether typing is over. FixedUpdate drives the typing
 * up to FinishTyping, which reveals the close button; its click runs OnClose, and that ends in
 * OnComplete, directly or after the heart's tweens. OnInit and SetWordsContent supply the step
 * number, the callback and the text, so they have to run before the entrance delay is over.
 */
#include "game/menus/UIGuidePanel.h"

#include <cmath>
#include <stdexcept>

#include "engine/Animation/AnimationState.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/App/Application.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Resources/Instantiate.h"
#include "engine/Tween/Tween.h"
#include "engine/Util/Utf8.h"
#include "game/menus/UIManager.h"
#include "game/core/KT/Util/Utils.h"
#include "game/data/Player.h"
#include "game/data/PlayerInfo.h"
#include "game/loading/ResLoaderMgr.h"
#include "game/menus/GuideModelCtrl.h"
#include "game/loading/MenuSound.h"
#include "game/shooting/DragProcessor.h"
#include "game/shooting/ShootMediator.h"
#include "game/shooting/ShootView.h"

BOLTMERE_REGISTER_COMPONENT(UIGuidePanel, "UIGuidePanel")

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

// The first `count` characters (code points) of a UTF-8 text.
std::string Prefix(const std::string& text, std::size_t count) {
  // Cutting by code points keeps a multi-byte character whole. A count at or past the end returns
  // the full text, which lets the comparison with MWords in TypeStep succeed.
  std::u32string chars = engine::util::Utf8::Decode(text);
  if (count >= chars.size()) return text;
  chars.resize(count);
  return engine::util::Utf8::Encode(chars);
}

std::size_t Length(const std::string& text) { return engine::util::Utf8::Decode(text).size(); }

}  // namespace

void UIGuidePanel::Awake() {
  Show(heart, false);
  if (engine::Image* img = heartImg.Get()) img->sprite = UIManager::isNewCrownSettle() ? targetSprite : heartSprite;
  if (engine::Text* t = words.Get()) t->SetText("");
  if (engine::Button* b = btnClose.Get()) {
    // Hidden until FinishTyping, so a click cannot close the guide while it is still typing.
    b->GetGameObject()->SetActive(false);
    b->onClick.AddListener(engine::Action<>(this, &UIGuidePanel::OnClose));
  }
}

void UIGuidePanel::Start() {
  engine::Animation* anim = mAni.Get();
  engine::AnimationState* state = anim ? anim->GetState(ENTER_CLIP) : nullptr;
  // Without the animation or its clip the delay is 0, and typing starts in the first fixed step.
  delayTime = state ? state->GetLength() : 0.0f;
  if (state) anim->Play(ENTER_CLIP);
}

void UIGuidePanel::FixedUpdate() {
  const float step = engine::Time::GetFixedDeltaTime();
  if (isInDelayTime) {
    mTime += step;
    if (mTime < delayTime) return;
    isInDelayTime = false;
    if (IsArabic()) {
      // Typing would show the letters unshaped: the whole text shows at once.
      if (engine::Text* t = words.Get()) t->SetText(MWords);
      FinishTyping();
      return;
    }
    // isFinish starts as true, which keeps TypeStep idle until here. The first typing step follows
    // in this same fixed step.
    isFinish = false;
  }
  TypeStep(step);
}

void UIGuidePanel::TypeStep(float step) {
  if (isFinish || isInDelayTime) return;
  engine::Text* t = words.Get();
  if (!t) return;
  // playSound stays true from here on, so the sound is started once and not again in each step.
  if (!playSound) {
    playSound = true;
    KT::Sound::SoundManager::Instance().Play(TYPE_SOUND, KT::Sound::MuteType::SoundEff, true, 1.0f);
  }
  if (t->GetText() != MWords) {
    // The count comes from the elapsed time, not from the number of steps: Timer 0.26 at Speed 20
    // gives 5.2, so five characters show. Timer grows afterwards, so the first step shows none.
    t->SetText(Prefix(MWords, static_cast<std::size_t>(std::floor(Timer * Speed))));
    Timer += step;
  }
  // Compared again after the update, so typing ends in the step that shows the last character. An
  // empty MWords ends at once if the label is empty too.
  if (t->GetText() == MWords) FinishTyping();
}

void UIGuidePanel::FinishTyping() {
  isFinish = true;
  KT::Sound::SoundManager::Instance().Stop(TYPE_SOUND, KT::Sound::MuteType::SoundEff);
  engine::GameObject* h = heart.Get();
  // Only step 3 shows the heart, placed near the end of the text and shifted right by 0.04.
  if (wordOrder == 3 && h) {
    engine::Transform* parent = GetTransform()->GetParent();
    h->GetTransform()->SetParent(parent, true);
    const engine::Canvas* canvas = parent ? parent->GetGameObject()->GetComponentInParent<engine::Canvas>() : nullptr;
    glm::vec3 pos = GetPosAtText(canvas, words.Get(), static_cast<int>(Length(MWords)) - 1);
    pos.x += 0.04f;
    h->GetTransform()->SetPosition(pos);
    h->SetActive(true);
  }
  Show(goFingerGuide, true);
  if (engine::Button* b = btnClose.Get()) b->GetGameObject()->SetActive(true);
}

glm::vec3 UIGuidePanel::GetPosAtText(const engine::Canvas* canvas, const engine::Text* text, int charIndex) {
  if (!text) return glm::vec3(0.0f);
  const std::u32string chars = engine::util::Utf8::Decode(text->GetText());
  // Index 0 is refused because no character comes before it; the formula below would give quad -1.
  if (charIndex <= 0 || charIndex > static_cast<int>(chars.size())) return glm::vec3(0.0f);
  int lines = 1;
  // Each line break before the index adds one. Index 9 gives quad 8 without a break and quad 9
  // with one.
  for (int i = 0; i < charIndex; ++i) lines += chars[static_cast<std::size_t>(i)] == U'\n';
  // Four vertices per glyph quad: vertex 4 x (charIndex + lines) - 8 starts quad charIndex + lines - 2.
  const int quad = charIndex + lines - 2;
  const auto& quads = text->GetCachedTextGenerator().quads();
  if (quad < 0 || quad >= static_cast<int>(quads.size())) return glm::vec3(0.0f);
  const engine::TextQuad& q = quads[static_cast<std::size_t>(quad)];
  glm::vec3 local((q.min + q.max) * 0.5f, 0.0f);
  // A missing canvas or a scale factor of 0 or less counts as 1, which keeps the division below
  // valid.
  const float scale = canvas && canvas->GetScaleFactor() > 0.0f ? canvas->GetScaleFactor() : 1.0f;
  return text->GetTransform()->TransformPoint(local / scale);
}

void UIGuidePanel::OnInit(int order, ShootView* shootView, engine::Action<> callback) {
  // Dragging stays off for the whole guide; OnClose turns it on again on both its normal and its
  // error path.
  KT::Util::DragProcessor::IsActivated() = false;
  view = shootView;
  done = std::move(callback);
  auto* figure = KT::Loader::ResLoaderMgr::Instance().Load<engine::GameObject>(FIGURE_PATH, "", KT::Loader::ResCacheMode(5));
  // A figure that fails to load is only logged. go then stays empty, and the later uses of it
  // check for that.
  if (figure) go = engine::Instantiate(figure);
  else engine::Log::Error(std::string("UIGuidePanel: no guide figure ") + FIGURE_PATH);
  wordOrder = order;
  if (engine::GameObject* g = go.Get())
    if (auto* model = g->GetComponent<GuideModelCtrl>()) model->SetModelState(order);
}

void UIGuidePanel::SetWordsContent(int order) {
  // Steps 1 to 3 map to the language entries 10000 to 10002; another number leaves MWords as it
  // was.
  if (order < 1 || order > 3) return;
  MWords = KT::Util::Utils::GetLanguage(9999 + order);
}

void UIGuidePanel::AnimationEvent(std::string soundEnum) { menusound::PlayEffect(soundEnum); }

bool UIGuidePanel::IsArabic() { return engine::Application::GetSystemLanguage() == engine::SystemLanguage::Arabic; }

int UIGuidePanel::ChosenLevel() const {
  ShootView* v = view.Get();
  ShootMediator* mediator = v ? v->mMediator : nullptr;
  PlayerInfo* player = mediator ? mediator->CurPlayer() : nullptr;
  // The exception takes OnClose to its catch block, which still completes the guide.
  if (!player) throw std::runtime_error("no battle player");
  return player->choosenFieldID;
}

void UIGuidePanel::OnClose() {
  menusound::Click();
  // Hidden first, so a second click cannot start another close while the heart is flying.
  if (engine::Button* b = btnClose.Get()) b->GetGameObject()->SetActive(false);
  try {
    const int level = ChosenLevel();
    // Level 1 is recorded only on step 2, other levels on whichever step is closed.
    if (level != 1 || wordOrder == 2) kelvo::Player::Instance().SetGuideInfo(level);
    KT::Util::DragProcessor::IsActivated() = true;
    // view can be used unchecked here, since ChosenLevel throws when it is empty. After FlyHeart
    // the return matters: its last tween calls OnComplete, and falling through would complete
    // twice.
    if (level != 1 && wordOrder == 3 && view->heartPos.Get()) {
      FlyHeart();
      return;
    }
    OnComplete();
  } catch (const std::exception& e) {
    // Repeated here because the exception may have come before the line that gives dragging back.
    KT::Util::DragProcessor::IsActivated() = true;
    OnComplete();
    engine::Log::Error(std::string("guide exist error=UIGuidePanel:OnClose").append(e.what()));
  }
}

// Grows the heart from 0 to 1.3, pauses, flies it to the slot, shrinks it to 1 and destroys it.
// The callbacks are built in reverse order, as each earlier stage captures the one after it.
void UIGuidePanel::FlyHeart() {
  engine::GameObject* h = heart.Get();
  if (!h) {
    OnComplete();
    return;
  }
  h->GetTransform()->SetLocalScale(glm::vec3(0.0f));
  menusound::PlayEffect("SE_RESULT_TROPHY");
  engine::Action<> land(this, [this] {
    menusound::PlayEffect("SE_BINGOBOARD");
    // Fetched anew because the heart may have been destroyed during the flight; the guide then
    // completes without the last tween.
    engine::GameObject* flown = heart.Get();
    if (!flown) {
      OnComplete();
      return;
    }
    ltd = engine::Tween::Scale(flown->GetTransform(), 1.0f, 0.2f);
    ltd->OnComplete(engine::Action<>(this, [this] {
      if (engine::GameObject* end = heart.Get()) engine::Object::Destroy(end);
      OnComplete();
    }));
  });
  engine::Action<> fly(this, [this, land] {
    view->DoFlyHeartAni(heart.Get(), view->heartPos.Get(), 0.5f, land);
  });
  ltd = engine::Tween::Scale(h->GetTransform(), 1.3f, 0.3f);
  ltd->OnComplete(engine::Action<>(this, [fly] { engine::Tween::DelayedCall(0.2f, fly); }));
}

// done runs last, when the panel is already inactive and the figure has been given up for
// destruction.
void UIGuidePanel::OnComplete() {
  if (OnCloseGuidePanel) OnCloseGuidePanel();
  GetGameObject()->SetActive(false);
  if (engine::GameObject* g = go.Get()) engine::Object::Destroy(g);
  if (done) done();
}
