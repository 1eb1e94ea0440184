// The game's entry: the command line, the window or the headless run, and the automation driver.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <string>

#include "engine/engine.h"

union SDL_Event;
struct SDL_Renderer;
struct SDL_Window;

namespace meme {

class Renderer;

struct AppOptions {
  bool headless = false;
  std::filesystem::path dataDir;  // empty: the per-user data folder
  std::filesystem::path script;
  std::optional<uint64_t> seed;
  std::string utc;    // ISO time for the headless clock
  std::string scene;  // first scene; empty: the settings' start scene
  std::filesystem::path settings;  // empty: config/settings.json
  int frames = -1;    // headless without a script: run this many frames
  bool verbose = false;  // echo the debug log to standard error
  bool quiet = false;    // kept for old command lines: the log is quiet unless verbose
  bool threads = true;  // false where there are none (the browser page): background work runs in frames
  int windowWidth = 1280, windowHeight = 720;  // the window's first size, in points
  bool touch = false;  // the screens laid out for fingers (Engine::SetTouchLayout)
  // The language of this run ("ru", "en"); empty: the player's choice, else the device's (a headless
  // run has no device language: Russian).
  std::string language;
};

// Everything a running game owns: services and the engine, windowed or headless.
class Game {
 public:
  Game(const AppOptions& options, const std::filesystem::path& executable);
  ~Game();
  Engine& engine() { return *engine_; }
  ManualUtcClock* manualClock() { return manualClock_.get(); }
  Log& log() { return log_; }
  std::string startScene(const AppOptions& options) const;

 private:
  Log log_;
  ComponentRegistry components_;
  std::unique_ptr<UtcClock> clock_;
  std::unique_ptr<ManualUtcClock> manualClock_;
  std::unique_ptr<RandomSource> random_;
  std::unique_ptr<ProgressStore> store_;
  std::unique_ptr<Clipboard> clipboard_;
  std::unique_ptr<Browser> browser_;
  std::unique_ptr<RecordingBrowser> recordingBrowser_;
  std::unique_ptr<AdvertisingService> adverts_;
  std::unique_ptr<SecretSearch> secretSearch_;
  std::unique_ptr<Engine> engine_;
};

int RunApp(int argc, char** argv);

// Settings that cannot run the game (not JSON, a setting of the wrong type: Settings::fault) refuse
// it rather than let it run on defaults with the adverts and promo codes off: false then, with the
// message on standard error and, with `window`, in a message box.
[[nodiscard]] bool SettingsRun(const AppOptions& options, const std::filesystem::path& executable,
                               bool window);

// "844x390" as a width and a height, each from 16 to 4096; nothing for any other text.
std::optional<std::pair<int, int>> ParseSize(const std::string& text);

// The window's loop and the web page share these.
// Window pixels per window point (mouse positions come in points; a high-density display draws more).
float PixelsPerPoint(SDL_Window* window, SDL_Renderer* sdl);
// Hands one window event to the engine's input; `quit` turns true when the window is closed.
void FeedEvent(const SDL_Event& e, Engine& engine, const Renderer& renderer, float pixelsPerPoint,
               bool& quit);
// One frame of the game in a window, drawn and shown; `seconds` of real time have passed since the
// last one.
void PlayFrame(Engine& engine, Renderer& renderer, SDL_Renderer* sdl, double seconds);

}  // namespace meme
