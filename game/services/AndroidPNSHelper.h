#pragma once

#include <string>

#include "platform/services/PushService.h"

namespace glimmer {

// Push registration. For now it asks the push service for a registration;
// reporting the id to the maker's server comes with push registration itself.
class AndroidPNSHelper {
 public:
  static AndroidPNSHelper& getInstance();
  static void install(PushService& push, std::string senderId);
  static void uninstall();

  void initPNS(const std::string& gameId, const std::string& version,
               const std::string& environment);

  std::string gameId, appVersion, apnsEnv;

 private:
  PushService* push_ = nullptr;
  std::string senderId_;
};

}  // namespace glimmer
