// The automation driver: runs the real game headless and executes a script, one command a line.
// Prints one JSON object per line for every `get` and every `call` that returns a value.
// Exit codes: 0 all went well, 1 an `expect` failed, 2 a malformed line, an unknown target or a
// scene that would not load (the message names the line).
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

namespace meme {

class Game;

int RunDriverScript(Game& game, const std::filesystem::path& script, std::ostream& out, std::ostream& err);
// The same on script text already in memory; `name` labels the messages.
int RunDriverText(Game& game, const std::string& text, const std::string& name, std::ostream& out,
                  std::ostream& err);

}  // namespace meme
