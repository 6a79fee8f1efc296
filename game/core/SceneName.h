/*
 * Gives scene names one spelling and tells battlefields from other scenes. The constants are
 * usable at compile time, while the lookup goes through a vector built at program start.
 */
#pragma once
// The scene names the game loads and tells apart, and the battlefield scenes. Constants only.
#include <string>
#include <vector>

class SceneName {
 public:
  // This name and the next four are not in ShootFields, so isShootingScene is false for them,
  // "Shoot" included.
  static constexpr const char* SplashScene = "Splash";
  static constexpr const char* GameScene = "Game";
  static constexpr const char* ShootScene = "Shoot";
  static constexpr const char* RecScene = "Rec";
  static constexpr const char* Game_MateScene = "Game_Mate";
  // From here on each constant's text is also in ShootFields; a new one counts as a battlefield
  // only when its text is added there too.
  static constexpr const char* Bake_Military = "Bake_Military";
  static constexpr const char* Bake_Garage = "Bake_Garage";
  static constexpr const char* Bake_Harbour = "Bake_Harbour";
  static constexpr const char* Bake_OutFactory_Day = "Bake_OutFactory_Daylight";
  // The value has a small "n" unlike the constant's name, and the match is case-sensitive.
  static constexpr const char* Bake_OutFactory_Night = "Bake_OutFactory_night";
  static constexpr const char* Bake_Factory_Drop = "Bake_Factory_Drop";
  static constexpr const char* Bake_Military2 = "Bake_Military2";
  static constexpr const char* Bake_Garage_Variety = "Bake_Garage_Variety";
  static constexpr const char* Bake_Cangku = "Bake_Cangku";
  static constexpr const char* Bake_Dust2 = "Bake_Dust2";
  static constexpr const char* Bake_DesertGhostTown_1 = "Bake_DesertGhostTown_1";
  static constexpr const char* Bake_DesertGhostTown_2 = "Bake_DesertGhostTown_2";
  static constexpr const char* Bake_DesertGhostTown_3 = "Bake_DesertGhostTown_3";
  static constexpr const char* Bake_FactoryBridge = "Bake_FactoryBridge";
  static constexpr const char* Bake_FactoryWarehouse = "Bake_FactoryWarehouse";

  // The battlefield scenes, in a fixed order.
  static const std::vector<std::string> ShootFields;

  // Exact, case-sensitive match against ShootFields.
  static bool isShootingScene(const std::string& name);
};
