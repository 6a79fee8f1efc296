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

// An event name as a template argument: each name makes its own entry type.
template <std::size_t N>
struct Name {
  char text[N];
  constexpr Name(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
};

// A bus event whose listeners take (Args...).
template <Name N, class... Args>
struct BusEvent {
  static constexpr const char* name = N.text;
  using Handler = engine::Action<Args...>;
};

// A facade notification whose body is a Body (void: no body).
template <Name N, class Body_ = void>
struct Notice {
  static constexpr const char* name = N.text;
  using Body = Body_;
};

template <class... E>
struct List {};

// clang-format off
// ---- Bus events ----------------------------------------------------------------------------
using EnterLevel           = BusEvent<"ENTER_LEVEL", int>;                // the level to enter
using Start                = BusEvent<"START">;                           // the level starts: shooter animation
using PlayTargetAwakeSound = BusEvent<"PLAY_TARGET_AWAKE_SOUND">;         // right after START
using BattleEnter          = BusEvent<"BATTLE_ENTER", AimController*>;    // the battle's aim controller is set up
// The arm is back to ready: (aim controller, status before, whether the shot was cancelled).
using BattleReset          = BusEvent<"BATTLE_RESET", AimController*, ShooterShootStatus, bool>;
using ShootGo              = BusEvent<"SHOOT_GO", std::shared_ptr<ShootData>>;  // a shot leaves the weapon
using ShootMiss            = BusEvent<"SHOOT_MISS", float>;               // shot camera arrived, no hit: focus limit
// The shot camera arrived: (focus limit, whether the target stops arrows).
using ShootDone            = BusEvent<"SHOOT_DONE", float, bool>;
using ReuseBullet          = BusEvent<"REUSE_BULLET">;                    // the next arrow is put on the weapon
// Props whose target row id is listed open; the empty list opens every prop.
using OpenAllRigibody      = BusEvent<"OPEN_ALL_RIGIBODY", std::vector<std::int32_t>>;
using BoomDestroy          = BusEvent<"BOOM_DESTROY", glm::vec3, float, float>;  // a prop exploded: centre, range, power
// Close the eyes; the action (may be empty) runs once they are shut.
using OpenBlinkEffect      = BusEvent<"OpenBlinkEffect", engine::Action<>>;
using BlinkEffectOpenEye   = BusEvent<"BlinkEffectOpenEye">;              // the battle is loaded: open the eyes
using UiOpen               = BusEvent<"UI_OPEN", kelvo::UIEnum>;          // a screen opened
using UiClose              = BusEvent<"UI_CLOSE", kelvo::UIEnum>;         // heard by the ad perception; nobody sends it
using BattleEnd            = BusEvent<"BATTLE_END", std::int32_t>;        // the level whose battle ended
using LevelUIOpen          = BusEvent<"LevelUIOpen">;                     // play starts: the battle view shows again

using BusEvents = List<EnterLevel, Start, PlayTargetAwakeSound, BattleEnter, BattleReset, ShootGo, ShootMiss,
                       ShootDone, ReuseBullet, OpenAllRigibody, BoomDestroy, OpenBlinkEffect,
                       BlinkEffectOpenEye, UiOpen, UiClose, BattleEnd, LevelUIOpen>;

// ---- Facade notifications ------------------------------------------------------------------
using Startup  = Notice<"startup">;               // runs the start-up command (KTCore::EventsEnum::STARTUP)
using Cred     = Notice<"cred">;                  // the data core is ready
using Loading  = Notice<"loading", std::string>;  // the loading view: body "mute", type "in" (fade in) or "out"
using LoadPro  = Notice<"loadpro", float>;        // battle-load progress; 2 ends a load that built its level
using LoadFail = Notice<"loadfail", std::string>; // a battle load failed: why
using LoadMute = Notice<"loadmute">;              // heard by the loading view; nobody sends it
using Ready    = Notice<"ready">;                 // the menu scene is ready for the levels or a battle's result
using SReady   = Notice<"sready">;                // the battle scene is set up
using Free     = Notice<"free">;                  // leave the battle
using Quit     = Notice<"quit">;                  // open the quit view

using Notices = List<Startup, Cred, Loading, LoadPro, LoadFail, LoadMute, Ready, SReady, Free, Quit>;
// clang-format on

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
requires(!std::is_void_v<typename N::Body>) const
    typename N::Body* BodyOf(const engine::mvc::Notification& notification) {
  return notification.BodyAs<typename N::Body>();
}
// A mediator's interests.
template <NoticeType... N>
std::vector<std::string> Interests() {
  return {std::string(N::name)...};
}

}  // namespace Events
