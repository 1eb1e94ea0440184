#include "app/app.h"

#include <CLI/CLI.hpp>
#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <random>
#include <tuple>

#include "app/driver.h"
#include "app/game_components.h"
#include "core/sdl_companions.h"
#include "engine/scene_loader.h"
#include "flow/player_settings.h"
#include "menu/rewards/promocodes.h"
#include "render/renderer.h"
#include "services/secrets.h"
#include "store/data_folder_lock.h"

namespace meme {

namespace {

// Must stay a time that ParseIsoUtc accepts: the Game constructor dereferences the parsed result
// without a check, even when --utc is given.
constexpr const char* kDefaultUtc = "2026-01-01T00:00:00Z";

// How long a copy starting next to a running one waits for it to end before it gives up.
constexpr auto kWaitForOtherCopy = std::chrono::milliseconds(2000);
constexpr int kExitFolderInUse = 4;
constexpr int kExitBadSettings = 5;

std::filesystem::path DataDirOf(const AppOptions& options) {
  if (!options.dataDir.empty()) return options.dataDir;
  char* pref = SDL_GetPrefPath("MemeArcade", "MemeArcade");
  // The path is copied out before SDL_free releases SDL's string. When SDL finds no per-user
  // folder, the current directory serves instead.
  std::filesystem::path dir = pref ? pref : ".";
  SDL_free(pref);
  return dir;
}

// A message box is as wide as its longest line: long lines (a path, a parser's message) are broken
// between words at about `width` characters.
std::string Wrapped(const std::string& text, size_t width = 72) {
  std::string out;
  size_t column = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool startsCharacter = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (c == ' ' && column >= width) {
      out += '\n';
      column = 0;
      continue;
    }
    out += c;
    column = c == '\n' ? 0 : column + startsCharacter;
  }
  return out;
}

// The texts of a message shown before the game and its store are there: in the command line's
// language, else the device's.
Translations EarlyTexts(const AppOptions& options, const std::filesystem::path& executable) {
  Translations texts;
  texts.Load(AssetPaths::Locate(executable).root / "i18n", nullptr);  // quiet: the game tells of faults
  texts.Select(options.language.empty() ? LanguageFor(DeviceLanguages(), texts) : options.language);
  return texts;
}

// A copy that cannot start says why on standard error and, in a window, in a message box.
void Refuse(const std::string& message, const std::string& boxText, bool window) {
  std::cerr << message << "\n";
  if (window && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Meme Arcade", Wrapped(boxText).c_str(),
                                         nullptr) != 0)
    std::cerr << "(no message box could be shown: " << SDL_GetError() << ")\n";
}

std::filesystem::path SettingsFileOf(const AppOptions& options, const std::filesystem::path& executable) {
  return options.settings.empty() ? AssetPaths::Locate(executable).settingsFile : options.settings;
}

// Another running copy owns the progress, or the folder cannot be owned at all: this one says so and
// leaves the store alone.
std::unique_ptr<DataFolderLock> ClaimDataFolder(const AppOptions& options,
                                                const std::filesystem::path& executable, bool window,
                                                bool& refused) {
  const std::filesystem::path dir = DataDirOf(options);
  DataFolderLock::Outcome outcome{};
  std::string problem;
  auto lock = DataFolderLock::Acquire(dir, kWaitForOtherCopy, outcome, problem);
  refused = outcome != DataFolderLock::Outcome::kOwned;
  if (!refused) return lock;
  const Translations texts = EarlyTexts(options, executable);
  if (outcome == DataFolderLock::Outcome::kHeldElsewhere)
    Refuse("Meme Arcade is already running with the progress in " + dir.string() +
               ". Close that copy first; this one has changed nothing.",
           texts.Tr("Игра уже запущена в другом окне. Закройте его и запустите игру снова."), window);
  if (outcome == DataFolderLock::Outcome::kUnavailable)
    Refuse("Meme Arcade cannot take its data folder: " + problem +
               ". Without it another copy could play on the same progress at the same time, so this one "
               "has not started and has changed nothing.",
           texts.Tr("Игра не может занять папку с прогрессом:\n{}\n\nИсправьте это и запустите игру снова.",
                    problem),
           window);
  return lock;
}

}  // namespace

Game::Game(const AppOptions& options, const std::filesystem::path& executable)
    : log_(options.verbose && !options.quiet) {
  RegisterEngineComponents(components_);
  RegisterGameComponents(components_);
  if (options.headless) {
    const auto start = ParseIsoUtc(options.utc.empty() ? kDefaultUtc : options.utc);
    manualClock_ = std::make_unique<ManualUtcClock>(start.value_or(*ParseIsoUtc(kDefaultUtc)));
    clipboard_ = std::make_unique<MemoryClipboard>();
    recordingBrowser_ = std::make_unique<RecordingBrowser>();
  } else {
    clock_ = std::make_unique<SystemUtcClock>();
    clipboard_ = std::make_unique<SdlClipboard>(log_);
    browser_ = std::make_unique<SdlBrowser>(log_);
  }
  random_ =
      std::make_unique<RandomSource>(options.seed.value_or(options.headless ? 1u : std::random_device{}()));
  store_ = ProgressStore::Open(DataDirOf(options) / "progress.db", log_);
  Services services{&log_,
                    manualClock_ ? static_cast<UtcClock*>(manualClock_.get()) : clock_.get(),
                    random_.get(),
                    store_.get(),
                    clipboard_.get(),
                    recordingBrowser_ ? static_cast<Browser*>(recordingBrowser_.get()) : browser_.get(),
                    DeviceIdentifier()};
  AssetPaths assets = AssetPaths::Locate(executable);
  assets.settingsFile = SettingsFileOf(options, executable);
  log_.Line("Assets from " + assets.root.string());
  engine_ = std::make_unique<Engine>(assets, services, components_, !options.headless);
  engine_->SetThreadedLoading(!options.headless && options.threads);
  engine_->SetTouchLayout(options.touch);
  // Headless, the adverts' timeline moves with the frames, so a script does the same thing every time.
  adverts_ = MakeAdvertisingService(engine_->Setting("adverts"),
                                    options.headless || !options.threads ? LocalAdvertising::Clock::Stepped
                                                                         : LocalAdvertising::Clock::Threaded,
                                    log_, {1.0, engine_->Setting("advertsRewardCurrency")});
  engine_->SetAdvertising(adverts_.get());
  // A typed promo code is checked on a thread of its own in a window, at once headless.
  if (!options.headless && options.threads) {
    secretSearch_ = std::make_unique<ThreadedSecretSearch>();
    engine_->SetSecretSearch(secretSearch_.get());
  }
  // Without a window nobody sees the notices on screen: they are printed as they come.
  if (options.headless) engine_->notices().SetEcho([](const std::string& text) { std::cerr << text << "\n"; });
  ApplyPlayerSettings(*engine_);
  // Headless runs do the same thing on every machine: no device language there.
  engine_->SetLanguage(StartLanguage(options.language, *store_,
                                     options.headless ? std::vector<std::string>{} : DeviceLanguages(),
                                     engine_->texts()));
  RegisterGameContent(*engine_);
}

// The engine holds a pointer to the store, so it goes first; whatever its teardown still writes is
// then in the store before the checkpoint.
Game::~Game() {
  engine_.reset();
  if (store_) store_->Checkpoint();
}

bool SettingsRun(const AppOptions& options, const std::filesystem::path& executable, bool window) {
  const std::filesystem::path file = SettingsFileOf(options, executable);
  std::string error;
  const std::string fault = Settings::Read(file, error).fault();
  if (!fault.empty())
    Refuse("Meme Arcade cannot start with the settings in " + file.string() + ": " + fault,
           EarlyTexts(options, executable)
               .Tr("Игра не может запуститься: её настройки повреждены.\n{}:\n{}", file.string(), fault),
           window);
  return fault.empty();
}

// The --scene option beats the "startScene" setting, and "menu" stands in when both are empty.
std::string Game::startScene(const AppOptions& options) const {
  if (!options.scene.empty()) return options.scene;
  const std::string configured = engine_->Setting("startScene");
  return configured.empty() ? "menu" : configured;
}

namespace {

int RunHeadless(const AppOptions& options, const std::filesystem::path& exe) {
  if (!SettingsRun(options, exe, false)) return kExitBadSettings;
  bool refused = false;
  const auto owner = ClaimDataFolder(options, exe, false, refused);
  if (refused) return kExitFolderInUse;
  Game game(options, exe);
  const bool scripted = !options.script.empty();
  // A script starts with no scene loaded, or in the one --scene names, as if its first line loaded it.
  if (!scripted || !options.scene.empty()) {
    std::string error;
    if (!game.engine().LoadSceneNow(game.startScene(options), &error)) {
      std::cerr << error << "\n";
      return 2;
    }
  }
  if (scripted) return RunDriverScript(game, options.script, std::cout, std::cerr);
  for (int i = 0; i < std::max(options.frames, 1); ++i) game.engine().Frame(1.0 / 60.0);
  return 0;
}

}  // namespace

// Mouse positions come in window points; on a high-density display the drawing has more pixels.
float PixelsPerPoint(SDL_Window* window, SDL_Renderer* sdl) {
  int pointsW = 0, pointsH = 0, pixelsW = 0, pixelsH = 0;
  SDL_GetWindowSize(window, &pointsW, &pointsH);
  // A window of no width would divide by zero; that and a failed size query count as one pixel per
  // point. A window 1280 points wide drawn with 2560 pixels gives 2.
  if (pointsW <= 0 || SDL_GetRendererOutputSize(sdl, &pixelsW, &pixelsH) != 0) return 1.f;
  return static_cast<float>(pixelsW) / static_cast<float>(pointsW);
}

void FeedEvent(const SDL_Event& e, Engine& engine, const Renderer& renderer, float pixelsPerPoint,
               bool& quit) {
  Input& in = engine.input();
  // While the hint to turn the device is up, the game is not shown: nothing there to touch.
  const bool pointerOff = renderer.rotateHintShown();
  // SDL's mouse points are first scaled to pixels, since the renderer's mapping works in pixels:
  // at 2 pixels a point, (100, 50) goes in as (200, 100).
  auto design = [&](int x, int y) {
    return renderer.WindowToDesign(
        {static_cast<float>(x) * pixelsPerPoint, static_cast<float>(y) * pixelsPerPoint});
  };
  switch (e.type) {
    case SDL_QUIT:
      quit = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && !pointerOff) in.PointerDown(design(e.button.x, e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      // Unlike the press, a release gets through while the hint is up; otherwise a press begun
      // before the device was turned would stay held.
      if (e.button.button == SDL_BUTTON_LEFT) in.PointerUp(design(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      in.PointerMove(design(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEWHEEL:
      if (Scene* s = engine.scene()) {
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        // The pointer's place is asked of SDL, and the object found there need not scroll itself:
        // the walk goes up its parents and stops at the nearest ScrollView, so nested lists do not
        // scroll together.
        if (GameObject* hit = PointerDispatcher::HitTest(*s, design(mx, my)))
          for (GameObject* o = hit; o; o = o->parent())
            if (auto* sv = o->GetComponent<ScrollView>()) {
              sv->ScrollWheel({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
              break;
            }
      }
      break;
    case SDL_KEYDOWN:
      // SDL repeats the key-down event while a key is held; dropping the repeats gives the game
      // one KeyDown for each press.
      if (!e.key.repeat) in.KeyDown(e.key.keysym.sym);
      break;
    case SDL_KEYUP:
      in.KeyUp(e.key.keysym.sym);
      break;
    case SDL_TEXTINPUT:
      in.Text(e.text.text);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
        in.FocusLost();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      in.FocusLost();
      // A mobile system may end an app in the background without another event, so the progress is
      // checkpointed now.
      engine.store().Checkpoint();
      break;
    default:
      break;
  }
}

void PlayFrame(Engine& engine, Renderer& renderer, SDL_Renderer* sdl, double seconds) {
  const bool hintBefore = renderer.rotateHintShown();
  engine.Frame(seconds, [&](Scene& scene) { renderer.Draw(scene); });
  // Turned upright mid-run: the run pauses as when the app leaves the screen.
  if (renderer.rotateHintShown() && !hintBefore) engine.input().FocusLost();
  SDL_RenderPresent(sdl);
}

namespace {

// SDL falls back to an invisible video driver when no display is there; a window nobody can see is
// no window, unless that driver was asked for by name.
bool HasDisplay() {
  // SDL must be initialised first, because the current driver's name is unknown before that.
  // SDL_VIDEODRIVER being set counts as a request whatever its value, which lets tests run the
  // window path on the dummy driver.
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  return requested || (driver != "offscreen" && driver != "dummy");
}

int RunWindow(const AppOptions& options, const std::filesystem::path& exe) {
  const bool initialised = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  if (!initialised || !HasDisplay()) {
    const std::string reason = initialised ? "no display found" : SDL_GetError();
    SDL_Quit();
    std::cerr << "Meme Arcade needs a display, and none could be opened (" << reason << ").\n"
              << "On a machine without a screen, run it in a virtual display:\n"
              << "    xvfb-run -a " << exe.string() << "\n"
              << "or without any window, driven by a script:\n"
              << "    " << exe.string() << " --headless --script FILE\n";
    return 3;
  }
  if (!SettingsRun(options, exe, true)) {
    SDL_Quit();
    return kExitBadSettings;
  }
  bool refused = false;
  const auto owner = ClaimDataFolder(options, exe, true, refused);
  if (refused) {
    SDL_Quit();
    return kExitFolderInUse;
  }
  // The window shows once it can be drawn on, with a blank frame at once: building the game and
  // drawing the first scene take a while (on a new machine a software graphics driver compiles its
  // shaders for that first frame), and a window never shows black meanwhile.
  SDL_Window* window =
      SDL_CreateWindow("Meme Arcade", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.windowWidth,
                       options.windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!window) {
    std::cerr << "The game window could not be opened: " << SDL_GetError() << "\n";
    SDL_Quit();
    return 3;
  }
  SDL_SetWindowMinimumSize(window, 320, 180);
  SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl) {
    std::cerr << "The game window could not be drawn on: " << SDL_GetError() << "\n";
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 3;
  }
  SDL_ShowWindow(window);
  {
    Log beforeTheGame;  // the game's log comes with the game: until then SDL's log hears of faults
    Renderer::DrawBlankFrame(sdl, beforeTheGame);
    SDL_RenderPresent(sdl);
  }
  // A screen that takes fingers gets the layout for them.
  AppOptions windowed = options;
  windowed.touch = options.touch || SDL_GetNumTouchDevices() > 0;
  Game game(windowed, exe);
  Engine& engine = game.engine();
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(sdl, &info) == 0) game.log().Line(std::string("Drawing with ") + info.name);
  int code = 0;
  {
    Renderer renderer(sdl, engine.pictures(), engine.assets().fonts, game.log());
    std::string error;
    if (!engine.LoadSceneNow(game.startScene(options), &error)) {
      std::cerr << error << "\n";
      code = 2;
    }
    bool quit = code != 0;
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!quit) {
      SDL_Event e;
      const float pixelsPerPoint = PixelsPerPoint(window, sdl);
      while (SDL_PollEvent(&e)) FeedEvent(e, engine, renderer, pixelsPerPoint, quit);
      if (engine.input().textInputWanted() != static_cast<bool>(SDL_IsTextInputActive())) {
        if (engine.input().textInputWanted())
          SDL_StartTextInput();
        else
          SDL_StopTextInput();
      }
      const Uint64 now = SDL_GetPerformanceCounter();
      const double dt = static_cast<double>(now - last) / frequency;
      last = now;
      PlayFrame(engine, renderer, sdl, dt);
      // Software renderers report vsync without keeping it: pace to about 60 frames a second.
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
      if (spent < 1.0 / 60.0) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
    }
  }
  engine.store().Checkpoint();
  SDL_DestroyRenderer(sdl);
  SDL_DestroyWindow(window);
  if (const FontFunctions* ttf = Fonts()) ttf->Quit();  // opened already: the renderer drew with it
  SDL_Quit();
  return code;
}

// The whole text must be the number: for "12x" from_chars reads 12 but stops at the x, so it is
// refused. A sign, a leading space or a value beyond 64 bits fails too.
std::optional<uint64_t> ParseSeed(const std::string& text) {
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// What keeps a file given on the command line from being read: a folder cannot be, and a FIFO or a
// device would keep the game waiting for a writer. Empty when it is a regular file.
std::string FileProblem(const std::filesystem::path& file) {
  std::error_code ec;
  // Status follows symbolic links, so a link to a regular file is accepted. The error_code form
  // reports failure without throwing.
  const auto status = std::filesystem::status(file, ec);
  if (ec || !std::filesystem::exists(status)) return "does not exist";
  if (std::filesystem::is_directory(status)) return "is a folder";
  if (!std::filesystem::is_regular_file(status)) return "is not a regular file (a FIFO or a device)";
  return {};
}

// The settings entries of promo codes, one JSON text a line to paste into "promoCodes": with the
// salt and cost of the settings' list, so that an entry can replace a slot, or of a new list when the
// settings have none (then all entries of one run share a new salt).
int PrintCodeEntries(const std::vector<std::string>& codes, const std::filesystem::path& settingsFile) {
  for (const std::string& code : codes) {
    if (!IsPromoCodeText(code)) {
      std::cerr << "--hash-code: \"" << code
                << "\" is not a promo code: a lowercase Latin word or a number, 3 to 11 characters\n";
      return 2;
    }
    if (std::count(codes.begin(), codes.end(), code) > 1) {
      std::cerr << "--hash-code: \"" << code << "\" is given twice; the codes are distinct\n";
      return 2;
    }
  }
  std::string error;
  const Settings settings = Settings::Read(settingsFile, error);
  if (!error.empty()) {
    std::cerr << "--hash-code: " << error << "\n";
    return 2;
  }
  const SecretList list = settings.promoCodes().empty() ? SecretList::New() : settings.promoCodes();
  std::vector<std::string> entries;
  for (const std::string& code : codes) {
    const std::optional<SecretList::Digest> digest = list.Derive(code);
    if (!digest) {
      std::cerr << "--hash-code: the code could not be hashed (out of memory?)\n";
      return 1;
    }
    if (const std::optional<size_t> slot = list.IndexOf(*digest)) {
      std::cerr << "--hash-code: \"" << code << "\" is the code of slot " << *slot + 1 << " already\n";
      return 2;
    }
    entries.push_back(list.EntryOf(*digest));
  }
  for (const std::string& entry : entries) std::cout << '"' << entry << "\"\n";  // no escapes needed
  return 0;
}

}  // namespace

std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
  int w = 0, h = 0;
  char x = 0, rest = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x') return std::nullopt;
  if (w < 16 || h < 16 || w > 4096 || h > 4096) return std::nullopt;
  return std::pair{w, h};
}

int RunApp(int argc, char** argv) {
  CLI::App cli{"Meme Arcade: collect meme heroes and play three arcade mini-games."};
  AppOptions o;
  cli.add_flag("--headless", o.headless, "Run without a window or sound device (tests, automation)");
  cli.add_option("--data-dir", o.dataDir, "Folder of the progress store (default: the per-user data folder)");
  cli.add_option("--script", o.script, "With --headless: run this driver script, one command a line");
  std::string seed;
  cli.add_option("--seed", seed, "Seed of the random source (default: 1 headless, random in a window)");
  cli.add_option("--utc", o.utc,
                 "With --headless: the UTC time the clock starts at, e.g. 2026-01-01T00:00:00Z");
  cli.add_option("--scene", o.scene,
                 "The first scene (default: the start scene of the settings; with --script: none, the "
                 "script loads one)");
  cli.add_option("--frames", o.frames, "With --headless and no script: run this many frames, then quit");
  cli.add_flag("--verbose", o.verbose, "Echo the debug log's lines to the terminal (standard error)");
  cli.add_flag("--quiet", o.quiet, "Keep the debug log off the terminal (the default; overrides --verbose)");
  cli.add_option("--settings", o.settings, "Run with this settings file in place of config/settings.json");
  std::string window;
  cli.add_option("--window", window, "The window's first size, e.g. 844x390 (default 1280x720)");
  cli.add_flag("--touch", o.touch,
               "Lay the screens out for fingers, as on a phone: bigger text and controls, no keyboard hints "
               "(a window does so by itself on a touch screen)");
  cli.add_option("--lang", o.language,
                 "The language to play in, e.g. ru or en (default: the one chosen in the settings, else the "
                 "device's; headless: Russian)");
  std::vector<std::string> codesToHash;
  cli.add_option("--hash-code", codesToHash,
                 "Print the \"promoCodes\" settings entry (a salted hash, with the salt and cost of the "
                 "settings' list) of each promo code given, then quit");
  cli.footer(
      "Driver scripts (--script): one command a line, all of them in the README; among them\n"
      "  place TARGET X Y       put an object (and its body) at a world position\n"
      "  @Type#N.attr           an attribute of the N-th component's object, e.g. @LetMoveL2#3.position\n"
      "  adverts ready | none   the local advertising service has a video now | has none until ready\n"
      "  adverts finish | close the video on screen plays to its end | is closed early (no reward)\n"
      "  adverts fail           the video fails to show, or the loaded one is lost");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  if (cli.count("--seed") && !(o.seed = ParseSeed(seed))) {
    std::cerr << "--seed expects a whole number from 0 to 18446744073709551615, not \"" << seed << "\"\n";
    return 2;
  }
  for (const auto& [flag, file] : {std::pair{"--script", &o.script}, std::pair{"--settings", &o.settings}}) {
    const std::string problem = file->empty() ? std::string{} : FileProblem(*file);
    if (!problem.empty()) {
      std::cerr << flag << " " << file->string() << ": the file " << problem << "\n";
      return 2;
    }
  }
  if (cli.count("--window")) {
    const auto size = ParseSize(window);
    if (!size) {
      std::cerr << "--window expects a size such as 844x390, each side from 16 to 4096, not \"" << window
                << "\"\n";
      return 2;
    }
    std::tie(o.windowWidth, o.windowHeight) = *size;
  }
  if (!o.utc.empty() && !ParseIsoUtc(o.utc)) {
    std::cerr << "--utc expects a time such as 2026-01-01T00:00:00Z, not \"" << o.utc << "\"\n";
    return 2;
  }
  if (!o.headless && !o.script.empty()) {
    std::cerr << "--script runs only with --headless\n";
    return 2;
  }
  char* base = SDL_GetBasePath();
  const std::filesystem::path exe = std::filesystem::path(base ? base : "./") / "meme-arcade";
  SDL_free(base);
  if (!o.language.empty()) {
    const Translations texts = EarlyTexts(o, exe);
    if (!texts.Has(o.language)) {
      std::string list;
      for (const std::string& language : texts.languages()) list += (list.empty() ? "" : ", ") + language;
      std::cerr << "--lang expects one of the game's languages (" << list << "), not \"" << o.language
                << "\"\n";
      return 2;
    }
  }
  if (cli.count("--hash-code"))
    return PrintCodeEntries(codesToHash, SettingsFileOf(o, exe));
  return o.headless ? RunHeadless(o, exe) : RunWindow(o, exe);
}

}  // namespace meme
