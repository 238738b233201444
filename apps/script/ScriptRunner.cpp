/*
 * Turns a scenario script into calls on the headless game, one line at a time. Each line loses its
 * comment, is split at whitespace and goes to the branch for its first word, which checks the
 * arguments before it touches the game. A negative status means carry on; any other ends the run
 * and becomes its result. Complaints go to the error stream with the script's name and line
 * number, dumps to the output stream, so the two can be read apart.
 */
#include "ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "platform/net/Json.h"

namespace glimmer {

namespace {

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The whole word must be used up, so "12ms" gives nothing. "inf" and "nan" do parse, which is why
// wait, pinch and drag also test for a finite value.
std::optional<double> number(const std::string& s) {
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// A year of virtual time: more than any scenario needs, far less than the clock holds.
constexpr double kMaxWaitMs = 365.0 * 24 * 3600 * 1000;

// Three outcomes, so that a misspelt word is told apart from a plain no.
std::optional<bool> onOff(const std::string& s, const char* yes, const char* no) {
  if (s == yes) return true;
  if (s == no) return false;
  return std::nullopt;
}

}  // namespace

int ScriptRunner::bad(int lineNumber, const std::string& why) {
  err_ << scriptName_ << ":" << lineNumber << ": " << why << "\n";
  return 2;
}

int ScriptRunner::run(std::istream& script, const std::string& scriptName) {
  scriptName_ = scriptName;
  std::string line;
  // Blank and comment lines are counted too, so the number in a message matches the line in the
  // script.
  for (int n = 1; std::getline(script, line); ++n) {
    int status = runLine(line, n);
    if (status >= 0) return status;
    // The player said yes to leaving: the game is over, and so is the script.
    // Its last dump says so.
    if (game_.rt.app.exitRequested()) {
      out_ << game_.dump().dump() << "\n" << std::flush;
      return 0;
    }
  }
  return 0;
}

std::string ScriptRunner::withoutComment(const std::string& line) {
  // A comment starts the line or follows whitespace, outside a quoted text,
  // so a '#' inside invoke's JSON stays.
  bool quoted = false, escaped = false;
  // `wait 5 # rest` is cut before the '#', while `tap a#b` and `invoke r {"a":" #1"}` stay whole.
  // An escaped quote inside a text does not end it, so a '#' after it is still protected.
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
      return line.substr(0, i);
    }
  }
  return line;
}

int ScriptRunner::runLine(const std::string& raw, int n) {
  std::string line = withoutComment(raw);
  auto w = words(line);
  // Nothing but blanks or a comment: go on to the next line.
  if (w.empty()) return -1;
  const std::string& cmd = w[0];
  auto& rt = game_.rt;

  if (cmd == "wait") {
    auto ms = w.size() == 2 ? number(w[1]) : std::nullopt;
    if (!ms || !std::isfinite(*ms) || *ms < 0 || *ms > kMaxWaitMs)
      return bad(n, "wait takes a number of milliseconds from 0 to one year");
    game_.wait(*ms);
  } else if (cmd == "tap") {
    if (w.size() != 2) return bad(n, "tap takes one name path");
    if (!rt.tap(w[1])) {
      err_ << scriptName_ << ":" << n << ": nothing visible is called " << w[1] << "\n";
      // Kept apart from status 2: the line was understood, but the screen had no such target.
      return 3;
    }
  } else if (cmd == "tapat") {
    auto x = w.size() == 3 ? number(w[1]) : std::nullopt;
    auto y = w.size() == 3 ? number(w[2]) : std::nullopt;
    if (!x || !y) return bad(n, "tapat takes X and Y in design-stage coordinates");
    rt.tapAt({*x, *y});
  } else if (cmd == "pinch") {
    auto x = w.size() == 4 ? number(w[1]) : std::nullopt;
    auto y = w.size() == 4 ? number(w[2]) : std::nullopt;
    auto f = w.size() == 4 ? number(w[3]) : std::nullopt;
    if (!x || !y || !f || !std::isfinite(*x) || !std::isfinite(*y) || !std::isfinite(*f) || *f <= 0)
      return bad(n, "pinch takes X and Y in design-stage coordinates and a factor above 0");
    rt.pinchAt({*x, *y}, *f);
  } else if (cmd == "drag") {
    std::optional<double> v[4];
    bool ok = w.size() == 5;
    for (std::size_t i = 0; i < 4 && ok; ++i) {
      v[i] = number(w[i + 1]);
      ok = v[i] && std::isfinite(*v[i]);
    }
    if (!ok) return bad(n, "drag takes X1 Y1 X2 Y2 in design-stage coordinates");
    rt.dragAt({*v[0], *v[1]}, {*v[2], *v[3]});
  } else if (cmd == "swipe") {
    auto dir = w.size() == 3 ? onOff(w[2], "right", "left") : std::nullopt;
    if (!dir) return bad(n, "swipe takes a name path and left or right");
    if (!rt.swipe(w[1], *dir ? 1 : -1)) {
      err_ << scriptName_ << ":" << n << ": nothing visible is called " << w[1] << "\n";
      return 3;
    }
  } else if (cmd == "back" && w.size() == 1) {
    // `back now` fails the size test above and falls through to the unknown command message; the
    // other commands without arguments work the same way.
    rt.back();
  } else if (cmd == "background" && w.size() == 1) {
    rt.deactivate();
  } else if (cmd == "foreground" && w.size() == 1) {
    rt.activate();
  } else if (cmd == "net") {
    auto on = w.size() == 2 ? onOff(w[1], "on", "off") : std::nullopt;
    if (!on) return bad(n, "net takes on or off");
    if (game_.services.realNetwork())
      return bad(n, "net on|off drives the scripted network; with --net real the servers decide");
    game_.services.setNetwork(*on);
  } else if (cmd == "signin") {
    auto ok = w.size() == 2 ? onOff(w[1], "ok", "fail") : std::nullopt;
    if (!ok) return bad(n, "signin takes ok or fail");
    // Sets only how a sign-in turns out; this line does not start one.
    game_.services.games.signInSucceeds = *ok;
  } else if (cmd == "invoke") {
    // invoke REASON JSON: the rest of the line after the reason is the argument.
    if (w.size() < 3) return bad(n, "invoke takes a reason and a JSON argument");
    // The search starts after the six letters of the command, so a reason such as "in" is not
    // found inside "invoke" itself. For `invoke ok {"a": 1}` it finds "ok" at 7 and the argument
    // starts at 9. Cutting from the line rather than joining the words keeps the spaces inside the
    // JSON as written.
    auto at = line.find(w[1], line.find("invoke") + 6) + w[1].size();
    std::string arg = line.substr(at);
    arg.erase(0, arg.find_first_not_of(" \t"));
    // The '\r' is trimmed for scripts with Windows line ends. With at least three words on the
    // line, something is left after both trims.
    arg.erase(arg.find_last_not_of(" \t\r") + 1);
    if (!parseJson(arg)) return bad(n, "the argument of invoke is not JSON");
    rt.invoke(w[1], {arg});
  } else if (cmd == "monkey") {
    auto count = w.size() == 2 ? number(w[1]) : std::nullopt;
    // Fractions such as 2.5 are refused, and NaN fails the last comparison, so the cast to long
    // below is exact.
    if (!count || *count < 1 || *count > 1e9 || std::trunc(*count) != *count)
      return bad(n, "monkey takes a number of events from 1 to 1000000000");
    // After `monkey 100`, a line `monkey 50` plays events 101 to 150 of the same stream instead of
    // repeating the first 50.
    if (!monkey_) monkey_ = std::make_unique<Monkey>(game_, game_.options.seed);
    if (auto fault = monkey_->run(static_cast<long>(*count))) {
      err_ << scriptName_ << ":" << n << ": " << *fault << "\n";
      return 4;
    }
  } else if (cmd == "dump" && w.size() == 1) {
    // Flushed at once: a dump is what a watching process takes as done.
    out_ << game_.dump().dump() << "\n" << std::flush;
  } else {
    return bad(n, "unknown command: " + line);
  }
  return -1;
}

}  // namespace glimmer
