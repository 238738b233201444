/*
 * Keeps listeners in a shared table and sends events through it, first to the target and then
 * along its bubble path. Handles hold the table weakly and look their entry up by id, so they may
 * outlive the dispatcher. The path is gathered before the first listener runs, while each
 * dispatcher picks its matching listeners only when the event reaches it.
 */
#include "platform/events/EventDispatcher.h"

#include <algorithm>

namespace glimmer {

void ListenerHandle::remove() {
  if (auto table = table_.lock()) {
    // A delivery under way holds its own reference to the entry, so a listener may remove itself
    // while its function runs.
    std::erase_if(table->entries, [this](const auto& e) { return e->id == id_; });
  }
  table_.reset();
}

bool ListenerHandle::active() const {
  auto table = table_.lock();
  return table && std::any_of(table->entries.begin(), table->entries.end(),
                              [this](const auto& e) { return e->id == id_; });
}

ListenerHandle EventDispatcher::addEventListener(const std::string& type, Listener fn) {
  auto id = listeners_->nextId++;
  listeners_->entries.push_back(
      std::make_shared<detail::ListenerEntry>(detail::ListenerEntry{id, type, std::move(fn)}));
  listenerAdded(type);
  return ListenerHandle(listeners_, id);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
  return std::any_of(listeners_->entries.begin(), listeners_->entries.end(),
                     [&](const auto& e) { return e->type == type; });
}

void EventDispatcher::collectBubblePath(std::vector<std::shared_ptr<EventDispatcher>>&) {}

bool EventDispatcher::dispatchEvent(Event& event) {
  auto keepSelf = selfReference();
  std::vector<std::shared_ptr<EventDispatcher>> path;
  if (event.bubbles()) collectBubblePath(path);

  event.target_ = this;
  // Cleared so that an event stopped in an earlier dispatch can be sent again.
  event.stopped_ = event.stoppedNow_ = false;
  event.phase_ = EventPhase::AtTarget;
  deliver(event);
  for (auto& node : path) {
    if (event.stopped_) break;
    event.phase_ = EventPhase::Bubbling;
    node->deliver(event);
  }
  event.phase_ = EventPhase::None;
  event.currentTarget_ = nullptr;
  return !event.prevented_;
}

void EventDispatcher::deliver(Event& event) {
  if (listeners_->entries.empty()) return;
  // A snapshot: changes made by the listeners apply to the next dispatch.
  std::vector<std::shared_ptr<detail::ListenerEntry>> snapshot;
  for (const auto& e : listeners_->entries)
    if (e->type == event.type()) snapshot.push_back(e);
  event.currentTarget_ = this;
  for (auto& entry : snapshot) {
    if (event.stoppedNow_) break;
    entry->fn(event);
    // A listener may have dispatched this same event elsewhere, which leaves currentTarget_ null;
    // the remaining listeners need it back.
    event.currentTarget_ = this;
  }
}

}  // namespace glimmer
