#pragma once
// libcurl's process-wide initialisation, done once before the first handle.
namespace engine::net {

class CurlGlobal {
 public:
  static void Ensure();
};

}  // namespace engine::net
