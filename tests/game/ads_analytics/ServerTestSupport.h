#pragma once
// Shared pieces of the server-client tests: a world whose net hosts point at loopback
// servers, and a pump that runs frames until every web request has completed.
#include <string>
#include <vector>

#include "engine/Net/WebRequest.h"
#include "support/LoopbackServer.h"
#include "support/TestWorld.h"

namespace servertest {

inline std::string HostOf(testsupport::LoopbackServer& server) {
  return "127.0.0.1:" + std::to_string(server.Port());
}

// "net.hosts.<name>" and an http scheme for each (name, server).
inline std::vector<std::string> Hosts(
    const std::vector<std::pair<std::string, testsupport::LoopbackServer*>>& hosts) {
  std::vector<std::string> out;
  for (const auto& [name, server] : hosts) {
    out.push_back("net.hosts." + name + "=" + HostOf(*server));
    out.push_back("net.schemes." + name + "=http");
  }
  return out;
}

// Frames until no request is in flight (answers that start new requests are followed too).
inline void Settle(testsupport::TestWorld& world, int maxRounds = 300) {
  for (int i = 0; i < maxRounds && engine::net::WebRequest::Pending() > 0; ++i) {
    engine::net::WebRequest::WaitForTransfers(50);
    world.Step(1);
  }
  world.Step(1);
}

inline std::vector<testsupport::LoopbackServer::Seen> At(testsupport::LoopbackServer& server,
                                                         const std::string& path) {
  std::vector<testsupport::LoopbackServer::Seen> out;
  for (auto& seen : server.Requests())
    if (seen.path == path) out.push_back(seen);
  return out;
}

}  // namespace servertest
