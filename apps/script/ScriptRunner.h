#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "HeadlessGame.h"
#include "Monkey.h"

namespace glimmer {

// Runs a scenario script against a headless game: one command a line; a '#'
// at the start of a line or after whitespace, outside quotes, starts a
// comment. Returns the exit status: 0 at the end of the script (or once the
// game has asked to exit, after a last dump), 2 for a line it cannot read, 3
// for a tap that finds nothing visible, 4 when the monkey finds a broken
// invariant.
class ScriptRunner {
 public:
  ScriptRunner(HeadlessGame& game, std::ostream& out, std::ostream& err)
      : game_(game), out_(out), err_(err) {}

  int run(std::istream& script, const std::string& scriptName);
  // One line; its number is for messages. -1 means go on.
  int runLine(const std::string& line, int lineNumber);

 private:
  int bad(int lineNumber, const std::string& why);
  static std::string withoutComment(const std::string& line);

  HeadlessGame& game_;
  std::ostream& out_;
  std::ostream& err_;
  std::string scriptName_ = "-";
  std::unique_ptr<Monkey> monkey_;  // made at the first monkey line, then carried on
};

}  // namespace glimmer
