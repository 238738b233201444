/*
 * Plays the game at random and stops at the first state that breaks a rule. Each turn draws a
 * number, spends it on one input to the headless game, then inspects the state that input left
 * behind; an exception from either half is reported like a broken rule. The generator, the event
 * count and the remembered foreground and network states live in the object, so a later call
 * carries on where the one before ended.
 */
#include "Monkey.h"

#include <cmath>
#include <exception>
#include <map>
#include <regex>
#include <vector>

#include "game/flow/GameClass.h"
#include "game/play/LevelPlay.h"
#include "game/rules/NumberText.h"
#include "platform/display/Button.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace glimmer {

namespace {

// Every visible named object that a tap at its centre reaches: buttons,
// differences, anything a player could aim at.
void collectTargets(const Container& c, std::vector<std::shared_ptr<DisplayObject>>& out) {
  // A hidden child is skipped with everything below it. An unnamed container is not listed itself
  // but is still searched, while one with mouseChildren off can be listed though its contents are
  // not.
  for (const auto& child : c.children()) {
    if (!child->visible) continue;
    if (!child->name.empty() && child->mouseEnabled) out.push_back(child);
    auto* inner = dynamic_cast<const Container*>(child.get());
    if (inner && inner->mouseChildren) collectTargets(*inner, out);
  }
}

// Climbs from the object hit towards the root, because the hit may land on a part inside the
// target. The target itself counts as well.
bool reaches(const DisplayObject& hit, const DisplayObject& target) {
  for (const DisplayObject* o = &hit; o; o = o->parent())
    if (o == &target) return true;
  return false;
}

std::string point(Point p) {
  return std::to_string(std::lround(p.x)) + "," + std::to_string(std::lround(p.y));
}

}  // namespace

Monkey::Monkey(HeadlessGame& game, std::uint32_t seed)
    // Its own stream: the game's draws stay the ones its seed gives.
    : game_(game), seed_(seed), rng_(seed ^ 0x6d6f6e6bU) {}

std::optional<std::string> Monkey::run(long events) {
  for (long i = 0; i < events; ++i) {
    // Counted across calls, so the number in a message is the event's place since the monkey was
    // made, not within this run.
    ++done_;
    std::string what;
    std::optional<std::string> fault;
    try {
      what = step();
      fault = broken();
    } catch (const std::exception& e) {
      fault = std::string("exception: ") + e.what();
    }
    // If step() threw, `what` is still empty and the message leaves out the brackets.
    if (fault)
      return "monkey with seed " + std::to_string(seed_) + ", event " + std::to_string(done_) +
             (what.empty() ? "" : " (" + what + ")") + ": " + *fault;
  }
  return std::nullopt;
}

std::string Monkey::step() {
  auto& rt = game_.rt;
  // One roll from 0 to 99 picks the event: 40 in 100 tap a named object, 22 tap anywhere, 23 wait,
  // 5 press back, 4 switch foreground, 3 switch the network and 3 swipe.
  int roll = std::uniform_int_distribution<int>(0, 99)(rng_);
  if (roll < 40) return tapSomethingVisible();
  if (roll < 62) {
    // Anywhere on the screen, the margins beside the stage too.
    const Rect out = rt.stage->outputArea();
    // Braces fix the order of the two draws, x before y, which a replay from the same seed relies
    // on.
    Point p{std::uniform_real_distribution<double>(out.x, out.right())(rng_),
            std::uniform_real_distribution<double>(out.y, out.bottom())(rng_)};
    rt.tapAt(p);
    return "tap at " + point(p);
  }
  if (roll < 85) {
    // Mostly short waits, now and then long enough for a level clock to run out.
    double ms =
        std::exp(std::uniform_real_distribution<double>(std::log(10.0), std::log(30000.0))(rng_));
    // The draw is even on a logarithmic scale from 10 to 30000 ms, so about half the waits are
    // shorter than 548 ms.
    game_.wait(ms);
    return "wait " + std::to_string(std::lround(ms));
  }
  if (roll < 90) {
    rt.back();
    return "back";
  }
  if (roll < 94) {
    background_ = !background_;
    background_ ? rt.deactivate() : rt.activate();
    return background_ ? "background" : "foreground";
  }
  if (roll < 97) {
    netOn_ = !netOn_;
    game_.services.setNetwork(netOn_);
    return netOn_ ? "net on" : "net off";
  }
  Point from{std::uniform_real_distribution<double>(100, 966)(rng_),
             std::uniform_real_distribution<double>(100, 700)(rng_)};
  double dx = std::uniform_int_distribution<int>(0, 1)(rng_) ? 200 : -200;
  rt.swipeAt(from, {from.x + dx, from.y});
  return "swipe from " + point(from) + (dx > 0 ? " right" : " left");
}

std::string Monkey::tapSomethingVisible() {
  auto& rt = game_.rt;
  std::vector<std::shared_ptr<DisplayObject>> targets;
  collectTargets(*rt.stage, targets);
  // Only what a tap at its centre reaches: a covered button is not aimed at.
  std::vector<std::pair<std::shared_ptr<DisplayObject>, Point>> reachable;
  // A named panel can qualify through a child lying over its centre, since reaches() climbs from
  // that child to the panel.
  for (const auto& t : targets) {
    if (!t->visibleOnTree()) continue;
    auto c = stageCentre(*t);
    if (!c) continue;
    auto hit = rt.stage->hitTest(*c);
    if (hit && reaches(*hit, *t)) reachable.emplace_back(t, *c);
  }
  if (reachable.empty()) {
    // The turn still moves time on, so a passing animation or screen change can finish before the
    // next one.
    game_.wait(100);
    return "wait 100 (nothing to tap)";
  }
  auto& [target, at] =
      reachable[std::uniform_int_distribution<std::size_t>(0, reachable.size() - 1)(rng_)];
  // Read before the tap, which may change the tree the path describes.
  std::string name = target->path();
  rt.tapAt(at);
  return "tap " + name;
}

std::optional<std::string> Monkey::broken() {
  auto& doc = game_.root();
  auto& g = game_.game();
  if (doc.finalCoins < 0) return "coins " + std::to_string(doc.finalCoins) + " below 0";
  // Written as a negated comparison so that NaN is caught too; a plain `< 0` would let it through.
  if (!(doc.Hints >= 0)) return "hints " + numberText(doc.Hints) + " below 0";
  // The qualifier is needed: inside this class a plain run() would mean Monkey::run.
  if (glimmer::run().levelNO < 1 || glimmer::run().levelNO > 25)
    return "levelNO " + std::to_string(glimmer::run().levelNO) + " outside 1..25";
  if (g.play() && g.play()->differenceCOunter > 7)
    return "found " + std::to_string(g.play()->differenceCOunter) + " of at most 7";
  // One screen of a kind at a time: a second one would be a screen its slot lost.
  std::map<std::string, int> seen;
  for (const auto& child : g.children())
    if (!child->name.empty() && ++seen[child->name] > 1)
      return "two " + child->name + " screens are live";
  if (g.picture()) {
    if (auto clock = g.picture()->find<TextField>("timer_txt")) {
      // One to three digits, or one or two digits with one decimal: "120" and "9.5" pass, "-1",
      // "1000" and an empty text do not.
      static const std::regex kClock(R"(\d{1,3}|\d{1,2}\.\d)");
      if (!std::regex_match(clock->text(), kClock)) return "clock reads \"" + clock->text() + "\"";
    }
  }
  return std::nullopt;
}

}  // namespace glimmer
