#include "game/ads_analytics/ads_server/GMS.h"

#include "engine/Platform/Application.h"
#include "engine/Storage/PlayerPrefs.h"
#include "game/ads_analytics/analytics/FaceBookEvent.h"
#include "game/ads_analytics/analytics/SinkList.h"

namespace kelvo {

void GMS::Init() {
  if (sinksBuilt_) return;
  sinksBuilt_ = true;
  netWorkEventArray.push_back(std::make_unique<FaceBookEvent>());
  ForEachSink(netWorkEventArray, "Init", [](INetWorkEvent& sink) { sink.Init(); });
}

std::string GMS::Geo() const {
  if (engine::PlayerPrefs::HasKey(GEO_KEY)) return engine::PlayerPrefs::GetString(GEO_KEY);
  return engine::Application::GetSystemLanguage() == engine::SystemLanguage::ChineseSimplified ? "CN" : "??";
}

void GMS::Geo(const std::string& value) { engine::PlayerPrefs::SetString(GEO_KEY, value); }

}  // namespace kelvo
