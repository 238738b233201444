#pragma once

#include <memory>
#include <string>

#include "platform/display/MovieClip.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Clock.h"

namespace glimmer {

class DocumentClass;

// Keeps watch over the save file for the root: notices a file removed or
// replaced under the game, and tells the player with the panel saveAlert when
// progress cannot reach the disk, and once when it can again.
class SaveWatch {
 public:
  explicit SaveWatch(DocumentClass& root);
  ~SaveWatch();
  SaveWatch(const SaveWatch&) = delete;
  SaveWatch& operator=(const SaveWatch&) = delete;

  // Before a flush: a store that cannot be written, or whose file is no
  // longer the one at its path, is opened again. True when the flush must
  // write the whole save, marker included, into a new file.
  bool beforeFlush(KeyValueStore& store);
  // After a flush was handed to the store: a refusal is told at once; a
  // queued write is looked at again until it has settled.
  void afterFlush(KeyValueStore& store, const CommitResult& result);
  // Looks at where the writes stand, without waiting, and shows or turns the
  // panel to match.
  void check();

  // What the last check saw: durable when everything flushed is on the disk.
  bool durable() const { return durable_; }
  const std::string& error() const { return error_; }

  // The panel on show, if any: "no-save" or "saved" for the dump's panels.
  const char* panelName() const;
  bool owns(const DisplayObject& child) const { return panel_ && panel_.get() == &child; }

 private:
  void show(int frame);
  void closePanel();
  void scheduleCheck();

  DocumentClass& root_;
  std::shared_ptr<MovieClip> panel_;
  bool durable_ = true;
  bool told_ = false;  // the player was told progress cannot be saved
  std::string error_;
  Clock::Id pendingCheck_ = 0;
  std::weak_ptr<const void> clockAlive_;
};

}  // namespace glimmer
