#include "game/app/GameRun.h"

#include "game/app/DocumentClass.h"
#include "game/config/Settings.h"

namespace glimmer {

namespace {

AndroidPNSHelper::Parts pushParts(GameContext& ctx, const std::shared_ptr<DocumentClass>& root) {
  auto& svc = ctx.services;
  // The push store is opened by the root once start-up has come that far.
  return {svc.push,
          svc.http,
          ctx.app,
          svc.links,
          [&root] { return root ? root->pushStore.get() : nullptr; },
          ctx.settings.GOOGLE_PROJECT_ID,
          ctx.settings.ADD_DEVICE_URL()};
}

}  // namespace

GameRun::GameRun(GameContext& context, const std::filesystem::path& soundFolder)
    : sound_(context.services.audio, soundFolder),
      ads_(context.services.adverts, context.services.http, context.app),
      push_(pushParts(context, root_)),
      root_(std::make_shared<DocumentClass>(context)) {}

GameRun::~GameRun() {
  // The root leaves the stage before the parts it plays with go.
  if (root_ && root_->parent()) root_->removeFromParent();
  root_.reset();
}

}  // namespace glimmer
