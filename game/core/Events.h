#pragma once
// The game's event names, one table for both messaging mechanisms:
// - bus events (Messenger): a name and the argument types every sender and listener of it uses;
// - facade notifications (KTCore::OrrinFacade and the mediators): a name and the body type.
// Code names the entry, never the text: Messenger::Send<Events::ShootGo>(data),
// Messenger::AddListener<Events::ShootGo>(handler), facade->Send<Events::Ready>(),
// Events::Is<Events::Cred>(notification). The names are the texts the game has always sent;
// the string entry points of Messenger and the facade remain for names that come from data
// (and for the bus's own tests).
//
// What no longer compiles (each line is an error):
//   Messenger::Send<Events::ShootGoo>(data);            // no such entry
//   Messenger::Send<Events::EnterLevel>(std::string());  // ENTER_LEVEL carries an int
//   Messenger::Send<Events::EnterLevel>(2.5);            // narrowing to int
//   Messenger::Send<Events::ShootDone>(10.0f);           // SHOOT_DONE carries two arguments
//   Messenger::AddListener<Events::UiOpen>(engine::Action<int>(...));  // UI_OPEN carries a UIEnum
//   facade->Send<Events::LoadPro>(std::string("x"));     // "loadpro" carries a float
//   Messenger::Send<Events::Ready>();                    // "ready" is a facade notification
// A name entered twice in the table fails the static_assert at the end.
//
// Argument types of higher folders are only declared here: the sender and the listener include
// their definitions.
#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Core/Action.h"
#include "engine/Mvc/Notification.h"
#include "game/core/kelvo/UIEnum.h"

class AimController;
class ShootData;
// Shooter's state, declared opaque so that the table need not see the shooter (Shooter.h
// defines it and names it Shooter::Shoot_Status).
enum class ShooterShootStatus : std::int32_t;

namespace Events {

// A bus event whose listeners take (Args...).
template <class... Args>
struct BusEvent {
  using Handler = engine::Action<Args...>;
};

// A facade notification whose body is a Body (void: no body).
template <class Body_ = void>
struct Notice {
  using Body = Body_;
};

template <class... E>
struct List {};

// ---- Bus events ----------------------------------------------------------------------------

// The level to enter.
struct EnterLevel : BusEvent<int> { static constexpr const char* name = "ENTER_LEVEL"; };
// The level starts: the shooter plays its start animation.
struct Start : BusEvent<> { static constexpr const char* name = "START"; };
// Sent right after START: awake sounds of the targets that have one.
struct PlayTargetAwakeSound : BusEvent<> { static constexpr const char* name = "PLAY_TARGET_AWAKE_SOUND"; };
// The aim controller of the battle is set up.
struct BattleEnter : BusEvent<AimController*> { static constexpr const char* name = "BATTLE_ENTER"; };
// The arm went back to ready: (aim controller, status before, whether the shot was cancelled).
struct BattleReset : BusEvent<AimController*, ShooterShootStatus, bool> {
  static constexpr const char* name = "BATTLE_RESET";
};
// A shot leaves the weapon.
struct ShootGo : BusEvent<std::shared_ptr<ShootData>> { static constexpr const char* name = "SHOOT_GO"; };
// The shot camera arrived without a hit: (the camera's focus limit).
struct ShootMiss : BusEvent<float> { static constexpr const char* name = "SHOOT_MISS"; };
// The shot camera arrived: (the camera's focus limit, whether the target stops arrows).
struct ShootDone : BusEvent<float, bool> { static constexpr const char* name = "SHOOT_DONE"; };
// The next arrow is put on the weapon.
struct ReuseBullet : BusEvent<> { static constexpr const char* name = "REUSE_BULLET"; };
// Props whose target row id is listed open; the empty list opens every prop.
struct OpenAllRigibody : BusEvent<std::vector<std::int32_t>> {
  static constexpr const char* name = "OPEN_ALL_RIGIBODY";
};
// A prop exploded: (centre, range, power).
struct BoomDestroy : BusEvent<glm::vec3, float, float> { static constexpr const char* name = "BOOM_DESTROY"; };
// Close the eyes; the action (may be empty) runs when they are shut.
struct OpenBlinkEffect : BusEvent<engine::Action<>> { static constexpr const char* name = "OpenBlinkEffect"; };
// The battle is loaded: open the eyes.
struct BlinkEffectOpenEye : BusEvent<> { static constexpr const char* name = "BlinkEffectOpenEye"; };
struct UiOpen : BusEvent<kelvo::UIEnum> { static constexpr const char* name = "UI_OPEN"; };
// Heard by the ad perception; nothing sends it.
struct UiClose : BusEvent<kelvo::UIEnum> { static constexpr const char* name = "UI_CLOSE"; };
// The level whose battle ended.
struct BattleEnd : BusEvent<std::int32_t> { static constexpr const char* name = "BATTLE_END"; };
// Heard by the battle view; nothing sends it.
struct LevelUIOpen : BusEvent<> { static constexpr const char* name = "LevelUIOpen"; };

using BusEvents = List<EnterLevel, Start, PlayTargetAwakeSound, BattleEnter, BattleReset, ShootGo, ShootMiss, ShootDone,
                       ReuseBullet, OpenAllRigibody, BoomDestroy, OpenBlinkEffect, BlinkEffectOpenEye, UiOpen, UiClose,
                       BattleEnd, LevelUIOpen>;

// ---- Facade notifications ------------------------------------------------------------------

// Runs the start-up command (KTCore::EventsEnum::STARTUP).
struct Startup : Notice<> { static constexpr const char* name = "startup"; };
// The data core is ready.
struct Cred : Notice<> { static constexpr const char* name = "cred"; };
// The loading view: body "mute", type "in" (fade in) or "out".
struct Loading : Notice<std::string> { static constexpr const char* name = "loading"; };
// Battle-load progress; 2 ends a load that built its level.
struct LoadPro : Notice<float> { static constexpr const char* name = "loadpro"; };
// A battle load failed: body, why.
struct LoadFail : Notice<std::string> { static constexpr const char* name = "loadfail"; };
// Heard by the loading view; nothing sends it.
struct LoadMute : Notice<> { static constexpr const char* name = "loadmute"; };
// The menu scene is ready for the levels or the battle's result.
struct Ready : Notice<> { static constexpr const char* name = "ready"; };
// The battle scene is set up.
struct SReady : Notice<> { static constexpr const char* name = "sready"; };
// Leave the battle.
struct Free : Notice<> { static constexpr const char* name = "free"; };
// Open the quit view.
struct Quit : Notice<> { static constexpr const char* name = "quit"; };

using Notices = List<Startup, Cred, Loading, LoadPro, LoadFail, LoadMute, Ready, SReady, Free, Quit>;

// ---- Checks and helpers --------------------------------------------------------------------

namespace detail {
template <class E, class L>
inline constexpr bool kIn = false;
template <class E, class... Es>
inline constexpr bool kIn<E, List<Es...>> = (std::is_same_v<E, Es> || ...);

template <class... A, class... B>
List<A..., B...> Join(List<A...>, List<B...>);
}  // namespace detail

template <class E>
concept BusEventType = detail::kIn<E, BusEvents>;
template <class N>
concept NoticeType = detail::kIn<N, Notices>;

using All = decltype(detail::Join(BusEvents{}, Notices{}));

// The names of a list, in table order.
template <class... E>
constexpr std::array<std::string_view, sizeof...(E)> Names(List<E...>) {
  return {std::string_view(E::name)...};
}

template <class L>
constexpr bool NamesUnique(L list) {
  const auto names = Names(list);
  for (std::size_t i = 0; i < names.size(); ++i)
    for (std::size_t j = i + 1; j < names.size(); ++j)
      if (names[i] == names[j]) return false;
  return true;
}
static_assert(NamesUnique(All{}), "an event name is entered twice");

// Receiving facade notifications.
template <NoticeType N>
bool Is(const engine::mvc::Notification& notification) {
  return notification.GetName() == N::name;
}
// The body as the notification's type, or null when it is missing or of another type.
template <NoticeType N>
  requires(!std::is_void_v<typename N::Body>)
const typename N::Body* BodyOf(const engine::mvc::Notification& notification) {
  return notification.BodyAs<typename N::Body>();
}
// A mediator's interests.
template <NoticeType... N>
std::vector<std::string> Interests() {
  return {std::string(N::name)...};
}

}  // namespace Events
