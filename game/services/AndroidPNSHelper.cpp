#include "game/services/AndroidPNSHelper.h"

#include <memory>

namespace glimmer {

namespace {
std::unique_ptr<AndroidPNSHelper>& single() {
  static std::unique_ptr<AndroidPNSHelper> helper;
  return helper;
}
}  // namespace

AndroidPNSHelper& AndroidPNSHelper::getInstance() {
  if (!single()) single() = std::make_unique<AndroidPNSHelper>();
  return *single();
}

void AndroidPNSHelper::install(PushService& push, std::string senderId) {
  auto& h = getInstance();
  h.push_ = &push;
  h.senderId_ = std::move(senderId);
}

void AndroidPNSHelper::uninstall() { single().reset(); }

void AndroidPNSHelper::initPNS(const std::string& id, const std::string& version,
                               const std::string& environment) {
  gameId = id, appVersion = version, apnsEnv = environment;
  if (push_) push_->registerForPush(senderId_);
}

}  // namespace glimmer
