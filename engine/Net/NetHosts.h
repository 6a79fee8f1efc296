#pragma once
// Server hosts and schemes from the settings: "net.hosts.<name>" (host, optionally with a
// port) and "net.schemes.<name>" ("http" or "https"). An empty host means the service is
// off, so tests and offline runs point them at loopback servers or switch them off.
// "net.maxBodyBytes.<name>" caps the reply body of the service's requests.
#include <cstddef>
#include <string>

namespace engine::net {

class NetHosts {
 public:
  static std::string Host(const std::string& name);
  static std::string Scheme(const std::string& name, const std::string& defaultScheme = "https");
  // scheme + "://" + host, or empty when the service is off.
  static std::string BaseUrl(const std::string& name, const std::string& defaultScheme = "https");
  static bool IsOff(const std::string& name) { return Host(name).empty(); }
  // Most bytes of reply body the service's requests take ("net.maxBodyBytes.<name>"; a
  // missing or non-positive value gives the default). The services answer short texts.
  static constexpr std::size_t DEFAULT_MAX_BODY_BYTES = 64 * 1024;
  static std::size_t MaxBodyBytes(const std::string& name);
};

}  // namespace engine::net
