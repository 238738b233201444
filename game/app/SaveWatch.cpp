#include "game/app/SaveWatch.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "game/app/DocumentClass.h"
#include "game/rules/Design.h"
#include "platform/display/TextField.h"
#include "platform/log/Diagnostics.h"

namespace glimmer {

namespace {
using design::kCentreX, design::kCentreY;
// Long enough that a write in flight usually has settled; short enough that
// the player hears of a failure within the moment that caused it.
constexpr TimeUs kCheckAfterUs = 250'000;

// What the player reads about why, from the folder itself where the disk's
// own words (kept for stderr) are vague.
std::string reasonForPlayer(const std::string& error, const std::filesystem::path& folder) {
  if (error.find("full") != std::string::npos) return "The disk is full.";
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return "The save folder cannot be found.";
  if (error.find("is gone") != std::string::npos) return "The save file was removed.";
  if (::access(folder.c_str(), W_OK) != 0 && errno == EROFS)
    return "The save folder is on a read-only disk.";
  return "The save folder cannot be written.";
}
}  // namespace

SaveWatch::SaveWatch(DocumentClass& root)
    : root_(root), clockAlive_(root.context().clock.lifetime()) {}

SaveWatch::~SaveWatch() {
  if (pendingCheck_ && !clockAlive_.expired()) root_.context().clock.cancel(pendingCheck_);
}

bool SaveWatch::beforeFlush(KeyValueStore& store) {
  if (store.writable() && store.fileInPlace()) return false;
  const bool replaced = store.writable();
  if (replaced)
    diagnostic() << "the save file " << store.path().string()
                 << " was removed or replaced while the game ran; writing a whole new save\n";
  if (!store.reopen()) return false;
  if (replaced) {
    // A file someone put in its place is kept before ours is written over it.
    if (!store.keys().empty()) {
      std::string error;
      if (auto copy = store.keepCopy("kept", error))
        diagnostic() << "kept a copy of the file found there as " << copy->string() << "\n";
      else
        diagnostic() << "" << error << "\n";
    }
  }
  return true;
}

void SaveWatch::afterFlush(KeyValueStore& store, const CommitResult& result) {
  if (!result) diagnostic() << "save data not written: " << result.error << "\n";
  if (store.writesPending() > 0)
    scheduleCheck();
  else
    check();
}

void SaveWatch::scheduleCheck() {
  if (pendingCheck_) return;
  pendingCheck_ = root_.context().clock.scheduleAfter(kCheckAfterUs, [this] {
    pendingCheck_ = 0;
    check();
    if (root_.saveStore && root_.saveStore->writesPending() > 0) scheduleCheck();
  });
}

void SaveWatch::check() {
  if (!root_.saveStore) return;
  auto& store = *root_.saveStore;
  auto state = store.writeState();
  durable_ = state.durable;
  if (!state.error.empty()) error_ = state.error;
  if (durable_) error_.clear();
  // Written is not kept when the file has gone since: the next flush writes
  // it anew, and until then nothing the game holds is on the disk for sure.
  if (durable_ && store.isOpen() && !store.fileInPlace()) {
    durable_ = false;
    error_ = "the save file " + store.path().string() + " is gone from its folder";
  }
  if (!durable_ && !error_.empty() && !told_) {
    told_ = true;
    show(1);
    if (auto reason = panel_->find<TextField>("reason_txt"))
      reason->setText(reasonForPlayer(error_, root_.saveStore->path().parent_path()));
  } else if (durable_ && told_) {
    told_ = false;
    show(2);
  }
}

void SaveWatch::show(int frame) {
  closePanel();
  panel_ = root_.library().create("saveAlert");
  panel_->name = "saveAlert";
  panel_->x = kCentreX, panel_->y = kCentreY;
  panel_->gotoAndStop(frame);
  root_.addChild(panel_);
  panel_->child("okBtn")->addEventListener(events::kClick, [this](Event&) { closePanel(); });
}

void SaveWatch::closePanel() {
  if (panel_) panel_->removeFromParent();
  panel_.reset();
}

const char* SaveWatch::panelName() const {
  if (!panel_ || !panel_->parent()) return nullptr;
  return panel_->currentFrame() == 1 ? "no-save" : "saved";
}

}  // namespace glimmer
