#pragma once
// Server hosts and schemes from the settings: "net.hosts.<name>" (host, optionally with a
// port) and "net.schemes.<name>" ("http" or "https"). An empty host means the service is
// off, so tests and offline runs point them at loopback servers or switch them off.
#include <string>

namespace engine::net {

class NetHosts {
 public:
  static std::string Host(const std::string& name);
  static std::string Scheme(const std::string& name, const std::string& defaultScheme = "https");
  // scheme + "://" + host, or empty when the service is off.
  static std::string BaseUrl(const std::string& name, const std::string& defaultScheme = "https");
  static bool IsOff(const std::string& name) { return Host(name).empty(); }
};

}  // namespace engine::net
