/*
 * Checks event dispatch on a chain of stage, screen, panel and leaf, and on a bare dispatcher.
 * Most of the chain tests register recorders, dispatch at the leaf and compare the strings written
 * on the way up. Others destroy objects from inside a handler and use weak pointers to show that a
 * dispatch keeps its path alive just until it returns. The rest cover listener handles, changes to
 * the listener list during a dispatch, and the notices sent on joining or leaving the stage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoScene.h"
#include "platform/display/Stage.h"
#include "platform/headless/HeadlessBackend.h"

namespace glimmer {
namespace {

using test::clip;

struct ThreeLevels : ::testing::Test {
  HeadlessBackend rt;
  std::shared_ptr<MovieClip> screen = clip("screen");
  std::shared_ptr<MovieClip> panel = clip("panel");
  std::shared_ptr<MovieClip> leaf = clip("leaf");
  std::vector<std::string> seen;

  void SetUp() override {
    rt.stage->addChild(screen);
    screen->addChild(panel);
    panel->addChild(leaf);
  }
  // Each entry is the listening object's name, the event's target, "!" if currentTarget is wrong,
  // then "@" at the target or "^" on the way up. A good entry for a bubbling event is
  // "panel:leaf^".
  void record(DisplayObject& o, const std::string& type = "ping") {
    o.addEventListener(type, [this, &o](Event& e) {
      seen.push_back(o.name + ":" + (e.target() == leaf.get() ? "leaf" : "?") +
                     (e.currentTarget() == &o ? "" : "!") +
                     (e.phase() == EventPhase::AtTarget ? "@" : "^"));
    });
  }
};

TEST_F(ThreeLevels, BubblingEventVisitsTargetThenEachParentInOrder) {
  record(*leaf), record(*panel), record(*screen), record(*rt.stage);
  Event e("ping", true);
  leaf->dispatchEvent(e);
  EXPECT_EQ(seen,
            (std::vector<std::string>{"leaf:leaf@", "panel:leaf^", "screen:leaf^", "stage:leaf^"}));
  // The phase is reset once the dispatch is over.
  EXPECT_EQ(e.phase(), EventPhase::None);
}

TEST_F(ThreeLevels, NonBubblingEventStaysAtTarget) {
  record(*leaf), record(*panel);
  Event e("ping", false);
  leaf->dispatchEvent(e);
  EXPECT_EQ(seen, std::vector<std::string>{"leaf:leaf@"});
}

TEST_F(ThreeLevels, StopPropagationFinishesCurrentObjectOnly) {
  record(*leaf);
  // Added before panel's recorder, so the recorder's entry shows that listeners on the same object
  // still run after the stop.
  panel->addEventListener("ping", [](Event& e) { e.stopPropagation(); });
  record(*panel);
  record(*screen);
  Event e("ping", true);
  leaf->dispatchEvent(e);
  EXPECT_EQ(seen, (std::vector<std::string>{"leaf:leaf@", "panel:leaf^"}));
}

TEST_F(ThreeLevels, StopImmediatePropagationSkipsRemainingListeners) {
  // Also first in line, but here the recorder on the same object must stay silent.
  panel->addEventListener("ping", [](Event& e) { e.stopImmediatePropagation(); });
  record(*panel);
  Event e("ping", true);
  leaf->dispatchEvent(e);
  EXPECT_TRUE(seen.empty());
}

TEST_F(ThreeLevels, PreventDefaultOnlyForCancelableEvents) {
  screen->addEventListener("ping", [](Event& e) { e.preventDefault(); });
  // The second argument makes the event bubble, the third makes it cancelable. dispatchEvent
  // returns false only when the default was prevented, so preventDefault on this event changes
  // nothing.
  Event plain("ping", true, false);
  EXPECT_TRUE(leaf->dispatchEvent(plain));
  EXPECT_FALSE(plain.defaultPrevented());
  Event cancelable("ping", true, true);
  EXPECT_FALSE(leaf->dispatchEvent(cancelable));
  EXPECT_TRUE(cancelable.defaultPrevented());
}

TEST_F(ThreeLevels, HandlerMayRemoveItsOwnTargetAndParentChainStillBubbles) {
  std::weak_ptr<MovieClip> weakPanel = panel;
  bool screenSaw = false;
  // Used only for comparison; a shared pointer here would keep leaf alive and break the expiry
  // check at the end.
  DisplayObject* leafRaw = leaf.get();
  leaf->addEventListener("ping", [&](Event&) {
    screen->removeChild(*panel);
    panel.reset();  // the test drops its own reference too
  });
  screen->addEventListener("ping", [&](Event& e) {
    screenSaw = true;
    EXPECT_EQ(e.target(), leafRaw);
  });
  std::weak_ptr<MovieClip> weakLeaf = leaf;
  leaf.reset();
  Event e("ping", true);
  // The temporary from lock() holds leaf until the whole statement ends. Panel has no such holder
  // once the handler has run, so the dispatch itself must keep it alive.
  weakLeaf.lock()->dispatchEvent(e);
  // The path was fixed when the dispatch began.
  EXPECT_TRUE(screenSaw);
  // The event is still in scope here, so this also shows that it does not own the objects it
  // passed through.
  EXPECT_TRUE(weakPanel.expired());
  EXPECT_TRUE(weakLeaf.expired());
}

TEST_F(ThreeLevels, ButtonClickHandlerRemovesItsScreenWithoutCrashing) {
  auto b = test::button("close_btn", 10, 10);
  screen->addChild(b);
  int clicks = 0;
  b->addEventListener(events::kClick, [&](Event&) {
    ++clicks;
    rt.stage->removeChild(*screen);
    screen.reset(), panel.reset(), leaf.reset();
  });
  std::weak_ptr<Button> weak = b;
  // From here the button is owned by the tree alone, and its own click handler takes that tree
  // apart.
  b.reset();
  rt.tap("close_btn");
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(rt.stage->numChildren(), 0u);
}

TEST(Listeners, ChangesDuringDispatchTakeEffectAfterIt) {
  EventDispatcher d;
  std::vector<std::string> calls;
  // Declared ahead of the first listener, which captures it by reference before it is assigned.
  ListenerHandle second;
  d.addEventListener("go", [&](Event&) {
    calls.push_back("first");
    second.remove();
    d.addEventListener("go", [&](Event&) { calls.push_back("added"); });
  });
  second = d.addEventListener("go", [&](Event&) { calls.push_back("second"); });
  Event e("go");
  d.dispatchEvent(e);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  calls.clear();
  Event again("go");
  // The first listener runs again and adds another "added", which has to wait too, so just one
  // appears in this round.
  d.dispatchEvent(again);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(Listeners, HandleRemovesOnceAndOutlivesDispatcher) {
  ListenerHandle h;
  int n = 0;
  {
    EventDispatcher d;
    h = d.addEventListener("go", [&](Event&) { ++n; });
    EXPECT_TRUE(h.active());
    h.remove();
    EXPECT_FALSE(h.active());
    h.remove();
    Event e("go");
    d.dispatchEvent(e);
    // The handle now refers to a listener that is still active when the dispatcher is destroyed.
    h = d.addEventListener("go", [&](Event&) { ++n; });
  }
  h.remove();  // dispatcher is gone: nothing happens
  EXPECT_EQ(n, 0);
}

TEST(Listeners, ScopedListenerRemovesOnDestruction) {
  EventDispatcher d;
  int n = 0;
  {
    ScopedListener s = d.addEventListener("go", [&](Event&) { ++n; });
    Event e("go");
    d.dispatchEvent(e);
  }
  Event e("go");
  d.dispatchEvent(e);
  EXPECT_EQ(n, 1);
  // The scoped listener must leave the dispatcher's list, not merely stop being called.
  EXPECT_FALSE(d.hasEventListener("go"));
}

TEST(StageNotices, AddedAndRemovedReachEveryDescendantOnce) {
  HeadlessBackend rt;
  auto outer = clip("outer");
  auto inner = clip("inner");
  outer->addChild(inner);
  std::vector<std::string> log;
  for (auto* o :
       {static_cast<DisplayObject*>(outer.get()), static_cast<DisplayObject*>(inner.get())}) {
    // The pointer is captured by value because the loop variable is gone when the notice arrives.
    o->addEventListener(events::kAddedToStage, [&log, o](Event&) { log.push_back("+" + o->name); });
    o->addEventListener(events::kRemovedFromStage,
                        [&log, o](Event&) { log.push_back("-" + o->name); });
  }
  auto off = clip("off");
  off->addChild(outer);  // not on stage: nothing yet
  EXPECT_TRUE(log.empty());
  rt.stage->addChild(off);
  rt.stage->removeChild(*off);
  // Parents are told before their children, both on joining and on leaving, though only their
  // ancestor was added or removed.
  EXPECT_EQ(log, (std::vector<std::string>{"+outer", "+inner", "-outer", "-inner"}));
  EXPECT_EQ(inner->stage(), nullptr);
}

}  // namespace
}  // namespace glimmer
