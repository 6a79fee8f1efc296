#pragma once
// The game-management client, so far only as far as the analytics need it: the sink list
// that kelvo::GMSExt fans reports out to, built once by Init with the one registered sink
// (a FaceBookEvent) and each sink's Init run in list order, and the player's country text
// (Geo) that a sink may use as its channel. Persistent component singleton, alive for the run.
#include <memory>
#include <string>
#include <vector>

#include "game/ads_analytics/analytics/SinkList.h"
#include "game/core/kelvo/PersistentSingleton.h"

namespace kelvo {

class GMS : public PersistentSingleton<GMS> {
 public:
  static constexpr const char* GEO_KEY = "GMS_GEO";

  // Builds the sink list and initialises its sinks; later calls do nothing.
  void Init();
  // The stored country ("GMS_GEO"); before any lookup "CN" on a Chinese Simplified device,
  // "??" elsewhere.
  std::string Geo() const;
  void Geo(const std::string& value);

  // Owned sinks in report order; empty until Init.
  SinkList netWorkEventArray;

 private:
  bool sinksBuilt_ = false;
};

}  // namespace kelvo
