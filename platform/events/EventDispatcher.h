#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/events/Event.h"

namespace glimmer {

using Listener = std::function<void(Event&)>;

namespace detail {
struct ListenerEntry {
  std::uint64_t id;
  std::string type;
  Listener fn;
};
struct ListenerTable {
  std::vector<std::shared_ptr<ListenerEntry>> entries;
  std::uint64_t nextId = 1;
};
}  // namespace detail

// Removes the listener it was returned for. Copyable; safe to use after the
// dispatcher is gone, and removing twice does nothing.
class ListenerHandle {
 public:
  ListenerHandle() = default;
  void remove();
  bool active() const;

 private:
  friend class EventDispatcher;
  ListenerHandle(std::weak_ptr<detail::ListenerTable> table, std::uint64_t id)
      : table_(std::move(table)), id_(id) {}
  std::weak_ptr<detail::ListenerTable> table_;
  std::uint64_t id_ = 0;
};

// Removes its listener when it goes out of scope: for members of an object
// that listens on something outliving it.
class ScopedListener {
 public:
  ScopedListener() = default;
  ScopedListener(ListenerHandle h) : handle_(std::move(h)) {}  // NOLINT: implicit on purpose
  ScopedListener(ScopedListener&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  ScopedListener& operator=(ScopedListener&& o) noexcept {
    if (this != &o) {
      handle_.remove();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ScopedListener(const ScopedListener&) = delete;
  ScopedListener& operator=(const ScopedListener&) = delete;
  ~ScopedListener() { handle_.remove(); }
  void remove() { handle_.remove(); }

 private:
  ListenerHandle handle_;
};

// Something events are sent to. Display objects extend it to bubble events up
// the tree; timers and services use it as it is.
class EventDispatcher {
 public:
  EventDispatcher() = default;
  virtual ~EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // Listeners added or removed while an event is being dispatched take effect
  // from the next dispatch.
  ListenerHandle addEventListener(const std::string& type, Listener fn);
  bool hasEventListener(const std::string& type) const;

  // Sends the event to this object, then, if it bubbles, to each parent in
  // turn. Returns false when a listener prevented its default action.
  bool dispatchEvent(Event& event);

 protected:
  // The chain above this object that a bubbling event visits, nearest first,
  // each held alive for the length of the dispatch.
  virtual void collectBubblePath(std::vector<std::shared_ptr<EventDispatcher>>& out);
  // A strong reference to this object if one exists, so that a listener
  // removing it from its owner cannot destroy it mid-dispatch.
  virtual std::shared_ptr<EventDispatcher> selfReference() { return nullptr; }
  // Told of every listener added, after it is in place.
  virtual void listenerAdded(const std::string& /*type*/) {}

 private:
  void deliver(Event& event);
  std::shared_ptr<detail::ListenerTable> listeners_ = std::make_shared<detail::ListenerTable>();
};

}  // namespace glimmer
