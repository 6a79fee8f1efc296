/*
 * Builds service URLs and reply limits from the settings, checking values before use. A host that
 * is empty or refused yields an empty URL, which callers take as the service being off.
 */
#include "engine/Net/NetHosts.h"

#include "engine/Core/Log.h"
#include "engine/Platform/Settings.h"

namespace engine::net {

std::string NetHosts::Host(const std::string& name) {
  std::string host = Settings::GetString("net.hosts." + name);
  // A host is a name and a port, nothing that could change the path or add credentials.
  if (host.find_first_of("/\\@?# \r\n") != std::string::npos) {
    Log::Error("net: host of \"" + name + "\" is not a plain host name; the service is off");
    return {};
  }
  return host;
}

std::string NetHosts::Scheme(const std::string& name, const std::string& defaultScheme) {
  std::string scheme = Settings::GetString("net.schemes." + name, defaultScheme);
  // The comparison is exact, so "HTTPS" in capitals also falls back to the default.
  if (scheme != "http" && scheme != "https") {
    Log::Warning("net: scheme \"" + scheme + "\" of \"" + name + "\" is not http or https; using " +
                 defaultScheme);
    return defaultScheme;
  }
  return scheme;
}

std::size_t NetHosts::MaxBodyBytes(const std::string& name) {
  const int bytes = Settings::GetInt("net.maxBodyBytes." + name, 0);
  // Zero and negative values give the default of 65536 bytes, so a setting cannot lift the cap,
  // and a negative number never turns into a huge size.
  return bytes > 0 ? static_cast<std::size_t>(bytes) : DEFAULT_MAX_BODY_BYTES;
}

std::string NetHosts::BaseUrl(const std::string& name, const std::string& defaultScheme) {
  std::string host = Host(name);
  if (host.empty()) return {};
  return Scheme(name, defaultScheme) + "://" + host;
}

}  // namespace engine::net
