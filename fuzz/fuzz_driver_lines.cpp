// Driver script lines of any text, one at a time, on a headless game: the driver answers each with
// output or a message, never a crash. The game lives on from one input to the next, as it would
// through a long script.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/driver.h"
#include "fuzz_game.h"

namespace {

// Lines the fuzzer must not run: a screenshot writes a file wherever its path says, and a long wait
// is only slow.
bool Harmless(const std::string& line) {
  std::istringstream in(line);
  std::string command, count;
  in >> command >> count;
  if (command == "screenshot") return false;
  if (command == "frames" || command == "seconds") return count.size() <= 2;  // at most 99 frames/s
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::ostringstream out, err;
  meme::Game& game = meme::fuzz::SharedGame().game();
  static meme::DriverSession driver(game, out, err);
  std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
  int number = 0;
  for (std::string line; std::getline(lines, line);)
    if (Harmless(line)) driver.RunLine(line, "fuzz", ++number);
  out.str({});
  err.str({});
  game.log().TakeLines();
  return 0;
}
