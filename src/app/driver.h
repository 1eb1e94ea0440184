// The automation driver: runs the real game headless and executes a script, one command a line.
// Prints one JSON object per line for every `get` and every `call` that returns a value.
// Exit codes: 0 all went well, 1 an `expect` failed, 2 a malformed line, an unknown target, a
// scene that would not load or a screenshot that could not be written (the message names the line).
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

namespace meme {

class Game;
class Driver;

// A driver fed one line at a time (tools and the fuzz targets, which hold no script file).
class LineDriver {
 public:
  LineDriver(Game& game, std::ostream& out, std::ostream& err);
  ~LineDriver();
  // Runs one line (blank lines and # comments do nothing): 0, or the exit code of its failure with
  // the message on `err`, labelled `name`:`number`.
  int RunLine(const std::string& line, const std::string& name, int number);

 private:
  std::unique_ptr<Driver> driver_;
};

int RunDriverScript(Game& game, const std::filesystem::path& script, std::ostream& out, std::ostream& err);
// The same on script text already in memory; `name` labels the messages.
int RunDriverText(Game& game, const std::string& text, const std::string& name, std::ostream& out,
                  std::ostream& err);

}  // namespace meme
