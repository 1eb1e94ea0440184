// Driver script lines of any text, one at a time, on a headless game: the driver answers each with
// output or a message, never a crash. The game lives on from one input to the next, as it would
// through a long script.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/driver.h"
#include "fuzz_game.h"
#include "core/scene.h"

namespace {

// What one input may spend: a screenshot writes a file wherever its path says and is never run;
// waits, scene loads and the promo codes' panel (a typed code is checked against a salted hash, made
// to take a while) are only slow, so each input gets a few of them, and the scene already loaded
// stays (most inputs start with the "scene menu" of the scripts they grew from).
struct Budget {
  double frames = 30;
  int scenes = 1;
  int promoLines = 2;
  int lines = 32;

  bool Allows(const std::string& line, meme::Engine& engine) {
    std::istringstream in(line);
    std::string command, count;
    in >> command >> count;
    if (--lines < 0 || command == "screenshot") return false;
    if (line.find("Promo") != std::string::npos && --promoLines < 0) return false;
    if (command == "scene") return !(engine.scene() && engine.scene()->name() == count) && --scenes >= 0;
    double n = 0;
    if (command == "frames" || command == "seconds") {
      try {
        n = std::stod(count) * (command == "seconds" ? 60.0 : 1.0);
      } catch (const std::exception&) {
        return true;  // the driver's own message
      }
      if (!(n <= frames)) return false;
      frames -= std::max(n, 0.0);
    }
    return true;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::ostringstream out, err;
  meme::Game& game = meme::fuzz::SharedGame().game();
  static meme::LineDriver driver(game, out, err);
  std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
  Budget budget;
  int number = 0;
  for (std::string line; std::getline(lines, line);)
    if (budget.Allows(line, game.engine())) driver.RunLine(line, "fuzz", ++number);
  out.str({});
  err.str({});
  game.log().TakeLines();
  return 0;
}
