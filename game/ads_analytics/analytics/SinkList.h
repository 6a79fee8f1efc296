#pragma once
// Hands one report to every analytics sink of a list, in list order. A sink that throws is
// logged (operation and list position) and the sinks after it still get the report.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/GuardedCall.h"
#include "game/ads_analytics/analytics/INetWorkEvent.h"

namespace kelvo {

using SinkList = std::vector<std::unique_ptr<INetWorkEvent>>;

namespace detail {
void ReportSinkFailure(const char* operation, std::size_t index, const char* what);
}

template <class F>
void ForEachSink(const SinkList& sinks, const char* operation, const F& call) {
  for (std::size_t i = 0; i < sinks.size(); ++i) {
    if (!sinks[i]) continue;
    engine::GuardedCall([&] { call(*sinks[i]); }, [&](const std::exception* e) {
      detail::ReportSinkFailure(operation, i, e ? e->what() : "unknown failure");
    });
  }
}

}  // namespace kelvo
