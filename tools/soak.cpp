// The soak: the runner's fastest case (every spawner at interval 0, a hero that cannot die, the
// fire button held) for MINUTES of game time, run as fast as the machine goes in frames of 0.1 s
// (the longest frame the game takes). The resident memory is printed every SAMPLE seconds of game
// time; the soak fails when it grows by more than BOUND MiB past its size after the first minute,
// beyond what the objects alive then account for (up to 2 KiB each: a crowd that grows is not a
// leak; memory that grows without one is).
//
//   meme_soak [MINUTES=2] [SAMPLE=30] [BOUND=64]
#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <iostream>

#include "app/app.h"
#include "drill_support.h"
#include "tools/fastest_runner.h"

namespace meme::drill {
namespace {

double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The names that most objects of the scene carry: where a pile-up comes from.
void PrintCrowd(const Scene& s) {
  std::map<std::string, long> byName;
  for (const auto& o : s.objects()) ++byName[o->name()];
  std::vector<std::pair<long, std::string>> top;
  for (const auto& [name, n] : byName) top.emplace_back(n, name);
  std::sort(top.rbegin(), top.rend());
  std::cout << "most objects:";
  for (size_t i = 0; i < std::min<size_t>(5, top.size()); ++i) std::cout << " " << top[i].second << " " << top[i].first;
  std::cout << "\n";
}

int Main(int argc, char** argv) {
  const long minutes = Count(argc, argv, 1, 2);
  const long sample = Count(argc, argv, 2, 30);
  const long bound = Count(argc, argv, 3, 64);
  const std::filesystem::path folder = TempFolder("meme-soak-");
  int code = 0;
  {
    AppOptions options;
    options.headless = true;
    options.quiet = true;
    options.dataDir = folder;
    Game game(options, MEME_ARCADE_EXE);
    Engine& engine = game.engine();
    std::string error;
    if (!engine.LoadSceneNow("runner", &error)) {
      std::cerr << error << "\n";
      return 1;
    }
    constexpr double kFrame = 0.1;
    engine.Frame(kFrame);
    tools::MakeFastest(*engine.scene());
    const long frames = minutes * 600, perSample = sample * 10;
    constexpr double kMiBPerObject = 2.0 / 1024.0;
    double baseline = 0.0, worst = 0.0;  // worst: the growth past the baseline that no object explains
    size_t baselineObjects = 0;
    const auto started = std::chrono::steady_clock::now();
    for (long f = 1; f <= frames; ++f) {
      engine.Frame(kFrame);
      if (f % perSample && f != 600) continue;
      const double rss = ResidentMiB();
      const size_t objects = engine.scene()->objects().size();
      if (f == 600) baseline = rss, baselineObjects = objects;
      if (f >= 600)
        worst = std::max(worst, rss - baseline - kMiBPerObject * (static_cast<double>(objects) -
                                                                  static_cast<double>(baselineObjects)));
      if (f % perSample == 0)
        std::cout << "game time " << f / 10 << " s: " << rss << " MiB resident, " << objects << " objects, time scale "
                  << engine.time().timeScale() << ", hero's health " << engine.scene()->FindObjectOfType<Player>()->curHp
                  << std::endl;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    game.log().TakeLines();
    PrintCrowd(*engine.scene());
    std::cout << "soak: " << minutes << " min of game time in " << wall << " s (" << frames / 10.0 / wall
              << "x), " << baseline << " MiB after the first minute, at most " << worst
              << " MiB more than its objects account for (bound " << bound << " MiB)\n";
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer keeps freed memory in quarantine (256 MiB): the resident size says
    // nothing about leaks there, which its own leak check reports instead.
    std::cout << "soak: the memory bound is not checked under the address sanitizer\n";
    worst = 0.0;
#endif
    if (worst > static_cast<double>(bound)) {
      std::cerr << "the memory grew by " << worst << " MiB after the first minute beyond its objects\n";
      code = 1;
    }
  }
  std::filesystem::remove_all(folder);
  return code;
}

}  // namespace
}  // namespace meme::drill

int main(int argc, char** argv) { return meme::drill::Main(argc, argv); }
