#pragma once
// STAND-IN: the least form of the outside calls the start-up makes, under their real names,
// until the analytics, game-management and level-flow code replaces this file. Each call is
// counted (tests read the counts) and logged once at info level; nothing is sent anywhere,
// and the conversion check never answers (as when the outside API is silent).
#include <functional>
#include <string>

namespace kelvo {

class GMS {
 public:
  static GMS& instance();
  void Init();
  int initCalls = 0;
};

class GMSExt {
 public:
  static void LogFirstLogin(GMS& gms);
  static inline int firstLoginCalls = 0;
};

class GoogleConversion {
 public:
  using Callback = std::function<void(bool attributed, const std::string& conversionData)>;
  static void Check(Callback callback);
  static inline int checkCalls = 0;
};

class AdjuestHelper {
 public:
  static AdjuestHelper& Instance();
  void Init();
  void LogABTestingGroupId(int groupId);
  static void LogGoogleConversion(const std::string& conversionData);
  int initCalls = 0;
  int lastGroupId = -1;
};

class FacebookDeeplink {
 public:
  static void Check();
  static inline int checkCalls = 0;
};

}  // namespace kelvo

class UIManager {
 public:
  // Banks coins won but not yet banked (the level-flow code does it; here: counted only).
  static void HandleTempCurrency();
  static inline int handleTempCurrencyCalls = 0;
};
