// The game as a program: the driver's exit codes and messages, the progress store across runs, a
// damaged store, and the message when there is no display.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "services/secrets.h"

namespace {

namespace fs = std::filesystem;

// The code is -1 when the pipe could not be opened or the shell did not exit normally, so it
// matches none of the codes the tests expect.
struct Outcome {
  int code;
  std::string output;  // standard output and error together
};

// Runs the built game as a child process, so what one run leaves for the next can only pass
// through files. Every test has a folder of its own, and the runs inside one test share its "data"
// folder unless they are given another.
class Program : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("meme-driver-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The command goes through the shell, so a caller must quote an argument that holds a space, as
  // in 'sek ret'. The environment text stands right after env, so it may hold options such as -u
  // NAME as well as NAME=value. When the time is up, timeout exits with 124, which no test
  // expects.
  Outcome Exec(const std::string& arguments,
               const std::string& environment = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy") {
    // A run that never ends (a window that opened after all) fails instead of holding the suite up.
    const std::string command =
        "timeout 60 env " + environment + " " + MEME_ARCADE_EXE + " " + arguments + " 2>&1";
    Outcome r{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    // Everything is read before pclose waits for the child. Waiting first could hang, since a
    // child with much to print stops at a full pipe.
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) r.output.append(buf.data(), n);
    const int status = pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }
  Outcome Script(const std::string& text) {
    // The number gives each script of a test its own file. The stream below is a temporary, closed
    // at the end of its statement, so the text is on disk before the game opens it.
    const fs::path file = dir_ / ("script" + std::to_string(++scripts_) + ".txt");
    std::ofstream(file) << text;
    return Exec("--headless --quiet --data-dir " + (dir_ / "data").string() + " --script " + file.string());
  }
  fs::path dir_;
  int scripts_ = 0;
};

TEST_F(Program, ADriverScriptPrintsJsonLinesAndKeepsTheStoreAcrossRuns) {
  Outcome first = Script("scene showcase\nset store kristal 150\nget store kristal\n");
  EXPECT_EQ(first.code, 0) << first.output;
  EXPECT_NE(first.output.find(R"({"get":"store kristal","value":150})"), std::string::npos) << first.output;
  // A new process reads 150 back, so the value must have reached the disk and not just the first
  // run's memory.
  Outcome second = Script("scene showcase\nexpect store kristal == 150\n");
  EXPECT_EQ(second.code, 0) << second.output;
}

struct Failure {
  const char* script;
  int code;
  const char* message;
};

TEST_F(Program, BadLinesStopTheScriptNamingTheLine) {
  const Failure cases[] = {
      {"scene showcase\nfly away\n", 2, ":2: unknown command \"fly\""},
      {"scene showcase\n\n# comment\nget @Nothing\n", 2, ":4: unknown component type \"Nothing\""},
      {"scene showcase\nclick /Canvas/Nowhere\n", 2, "no object at \"/Canvas/Nowhere\""},
      {"scene showcase\nframes lots\n", 2, "\"lots\" is not a whole number"},
      {"scene showcase\nscreenshot shot.png 8x8\n", 2, ":2: screenshot takes an output size such as 844x390"},
      {"scene nowhere\n", 2, "There is no scene \"nowhere\""},
      {"scene showcase\nexpect timescale == 3\n", 1, ":2: expected timescale == 3, got 1"},
      {"scene showcase\nexpect timescale 3\n", 2, "expect takes EXPR OP VALUE"},
      // A screenshot that cannot be written fails the script at its line.
      {"scene showcase\nscreenshot /dev/full\n", 2, ":2: the screenshot could not be saved: No space left"},
      {"scene showcase\nscreenshot /nowhere/shot.png\n", 2, ":2: the screenshot could not be saved"},
      // A byte-order mark is skipped at the start of a script only.
      {"scene showcase\n\xEF\xBB\xBFget scene\n", 2, ":2: unknown command"},
      // Times at the edge: refused with a message, never an overflow or an endless wait.
      {"scene showcase\nclock +1e300\n", 2,
       ":2: clock +SECONDS would move the clock out of the years 1 to 9999"},
      {"scene showcase\nclock +-1e12\n", 2, "out of the years 1 to 9999"},
      {"scene showcase\nclock +nan\n", 2, "\"nan\" is not a number"},
      {"scene showcase\nseconds 1e12\n", 2, "seconds takes at most a day"},
      {"scene showcase\nframes 1 1e300\n", 2, "a frame time of at most a day"},
      // Text that is not UTF-8 is printed with replacement characters, also in an expect's message.
      {"scene showcase\nset store name \xff\xfe\nexpect store name == 1\n", 1,
       "got \"\xEF\xBF\xBD\xEF\xBF\xBD\""},
  };
  for (const Failure& f : cases) {
    // All cases use the same data folder, so a value one script stores is still there for those
    // after it.
    Outcome r = Script(f.script);
    EXPECT_EQ(r.code, f.code) << f.script << r.output;
    EXPECT_NE(r.output.find(f.message), std::string::npos) << f.script << r.output;
  }
}

// A damaged store is set aside and the game starts; a headless run prints what a window shows on
// screen, naming the copy kept, and the driver reads it as the notice on screen.
TEST_F(Program, ADamagedStoreIsToldOfNamingTheCopyKept) {
  fs::create_directories(dir_ / "data");
  // The 8192 letters take the place of a store file, so the run has to open it, find it unusable
  // and begin again.
  std::ofstream(dir_ / "data" / "progress.db") << std::string(8192, 'x');
  Outcome r = Script("scene showcase\nframes 1\nexpect notice != null\nget notice\n");
  EXPECT_EQ(r.code, 0) << r.output;
  // The name is matched up to the dash only, since the test does not fix what the game puts after
  // it.
  const std::string kept = (dir_ / "data" / "progress.db.damaged-").string();
  EXPECT_NE(r.output.find("Старый файл не удалён: " + kept), std::string::npos) << r.output;
  // The pattern stops inside the value, because the rest of the notice holds a path that differs
  // from run to run.
  EXPECT_NE(r.output.find(R"({"get":"notice","value":"Файл сохранения оказался повреждён)"), std::string::npos)
      << r.output;
}

TEST_F(Program, OutputIsValidJsonWhateverTheStoreHolds) {
  // The byte C3 opens a two-byte UTF-8 character whose second byte never comes. The set command
  // accepts it, and the output must show one replacement character in its place, or the line would
  // not be valid JSON.
  Outcome r = Script("scene showcase\nset store name a\xc3\nget store name\n");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("{\"get\":\"store name\",\"value\":\"a\xEF\xBF\xBD\"}"), std::string::npos)
      << r.output;
}

TEST_F(Program, ALineOfOtherWhitespaceOrAByteOrderMarkIsPassedOver) {
  // The first script has one line with a form feed and one with a vertical tab among spaces; both
  // count as blank. The second starts with a byte-order mark, which must not become part of the
  // word "scene".
  for (const char* script :
       {"scene showcase\n\f\n \v \nget scene\n", "\xEF\xBB\xBFscene showcase\nget scene\n"}) {
    Outcome r = Script(script);
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find(R"({"get":"scene","value":"showcase"})"), std::string::npos) << r.output;
  }
}

// A script starts with no scene, or in the one --scene names.
TEST_F(Program, TheSceneFlagStartsTheScriptInThatScene) {
  const fs::path script = dir_ / "scene.txt";
  std::ofstream(script) << "get scene\nframes 1\n";
  const struct {
    const char* arguments;
    int code;
    const char* output;
  } cases[] = {
      {"--scene showcase", 0, R"({"get":"scene","value":"showcase"})"},
      {"--scene rewards_test", 0, R"({"get":"scene","value":"rewards_test"})"},
      {"--scene nowhere", 2, "There is no scene \"nowhere\""},
      {"", 2, "scene.txt:1: no scene is loaded yet"},
  };
  for (const auto& c : cases) {
    Outcome r = Exec("--headless --quiet --data-dir " + (dir_ / "data").string() + " --script " +
                     script.string() + " " + c.arguments);
    EXPECT_EQ(r.code, c.code) << c.arguments << r.output;
    EXPECT_NE(r.output.find(c.output), std::string::npos) << c.arguments << r.output;
  }
}

// The test settings' promo codes: slot 3 is "kotik" (see rewards_test.cpp).
const fs::path kCodeSettings = fs::path(MEME_TEST_FIXTURES) / "settings" / "promo_codes.json";

TEST_F(Program, BadCommandLineValuesAreRefusedWithAMessage) {
  const std::string fifo = (dir_ / "fifo").string();
  // Opening a pipe like this for reading normally blocks until someone writes to it, and nobody
  // does here. The game has to notice the file's type first, or the run would hang until the time
  // limit.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string headless = "--headless --quiet --data-dir " + (dir_ / "data").string() + " ";
  const fs::path shortList = dir_ / "short.json";
  // A list of the wrong length is refused when a code is hashed against it: it has 2 entries where
  // 13 are needed.
  std::ofstream(shortList) << R"({"promoCodes": ["not a hash", "not a hash"]})";
  const fs::path notJson = dir_ / "not-json.json", wrongType = dir_ / "wrong-type.json";
  std::ofstream(notJson) << "{\"startScene\": \"menu\"\n\"adverts\": \"local\"}";
  std::ofstream(wrongType) << R"({"startScene": "menu", "advertsTestMode": false})";
  const struct {
    std::string arguments;
    std::string message;
    // Most rows are plain usage errors and keep this default; settings that cannot run the game
    // give 5 instead.
    int code = 2;
  } cases[] = {
      {"--seed abc", "--seed expects a whole number from 0 to 18446744073709551615, not \"abc\""},
      {"--seed -1", "--seed expects a whole number"},
      {"--seed 18446744073709551616", "--seed expects a whole number"},
      {"--seed 12x", "--seed expects a whole number"},
      {"--window 844", "--window expects a size such as 844x390, each side from 16 to 4096, not \"844\""},
      {"--window 844x390x2", "--window expects a size"},
      {"--window 8x8", "--window expects a size"},
      {"--lang de", "--lang expects one of the game's languages (ru, en), not \"de\""},
      {"--script " + dir_.string(), "the file is a folder"},
      {"--script " + fifo, "the file is not a regular file"},
      {"--script " + (dir_ / "nowhere.txt").string(), "the file does not exist"},
      {"--settings " + fifo, "the file is not a regular file"},
      {"--hash-code ab", "is not a promo code"},
      {"--hash-code abcdefghijkl", "is not a promo code"},
      {"--hash-code Sekret", "is not a promo code"},
      {"--hash-code sekret1", "is not a promo code"},
      {"--hash-code 'sek ret'", "is not a promo code"},
      {"--hash-code sekret sekret", "is given twice"},
      {"--settings " + kCodeSettings.string() + " --hash-code kotik", "is the code of slot 3 already"},
      {"--settings " + shortList.string() + " --hash-code sekret",
       "\"promoCodes\" holds 2 entries instead of 13"},
      // Settings that cannot run the game stop it before it touches the data folder.
      {"--settings " + notJson.string() + " --frames 1",
       "cannot start with the settings in " + notJson.string() + ": not valid JSON at byte 31 (parse error at line 2, column 9", 5},
      {"--settings " + wrongType.string() + " --frames 1",
       wrongType.string() + ": \"advertsTestMode\" is not a text", 5},
  };
  for (const auto& c : cases) {
    Outcome r = Exec(headless + c.arguments);
    EXPECT_EQ(r.code, c.code) << c.arguments << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.arguments << r.output;
  }
  // Has to come before the run below, which is allowed to start and may create the folder.
  EXPECT_FALSE(fs::exists(dir_ / "data"));
  // The largest 64-bit value must be accepted, while the table has the number one above it
  // refused.
  EXPECT_EQ(Exec(headless + "--seed 18446744073709551615 --frames 1").code, 0);
}

TEST_F(Program, AGarbageStoreFileIsSetAsideAndTheGameStartsEmpty) {
  fs::create_directories(dir_ / "data");
  const std::string garbage(3000, '\x5a');
  std::ofstream(dir_ / "data" / "progress.db", std::ios::binary) << garbage;
  // The null shows that nothing was read out of the garbage, and the set that follows shows that
  // the new store takes writes.
  Outcome r = Script("scene showcase\nframes 2\nexpect store kristal == null\nset store kristal 1\n");
  EXPECT_EQ(r.code, 0) << r.output;
  int kept = 0;
  for (const auto& entry : fs::directory_iterator(dir_ / "data")) {
    if (entry.path().filename().string().find("damaged") == std::string::npos) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), {});
    // Adds 1 only for a copy equal byte for byte, so the total of 1 below rules out a lost,
    // altered or doubled copy.
    kept += content == garbage;
  }
  EXPECT_EQ(kept, 1) << "the damaged file is kept as it was";
}

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  // Steps on by one character and not by the length of the match, so overlapping matches are
  // counted too.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A stored hero beyond the roster makes the runner write a log line as it starts.
TEST_F(Program, TheDebugLogReachesTheTerminalOnlyWithVerbose) {
  const std::string line = "ActiveHero 999";
  const fs::path file = dir_ / "log.txt";
  // The hero is stored before the runner scene loads, because the line is logged as the scene
  // starts.
  std::ofstream(file) << "set store ActiveHero 999\nscene runner\nframes 2\n";
  // Unlike Script, this leaves out --quiet, so that each run below can add the flags it compares.
  const std::string run = "--headless --data-dir " + (dir_ / "data").string() + " --script " + file.string();
  EXPECT_EQ(Occurrences(Exec(run + " --verbose").output, line), 1u);
  EXPECT_EQ(Occurrences(Exec(run).output, line), 0u);
  EXPECT_EQ(Occurrences(Exec(run + " --quiet").output, line), 0u);
  // With both flags given, --quiet wins.
  EXPECT_EQ(Occurrences(Exec(run + " --quiet --verbose").output, line), 0u);
  // The driver reads every line either way.
  std::ofstream(file, std::ios::app) << "get log\n";
  // Run without --verbose, so the one match comes from the answer to "get log" and not from the
  // log printing itself.
  EXPECT_EQ(Occurrences(Exec(run).output, line), 1u);
}

// --lang plays one run in a language without making it the player's choice.
TEST_F(Program, TheLangFlagPlaysTheRunInThatLanguage) {
  // Expecting no stored Language in both runs shows that the flag was not saved. The runs share a
  // data folder, so the second one, started without the flag, would come up in English if the
  // first had left its choice behind.
  const std::string menu = "scene menu\nframes 1\nexpect store Language == null\n";
  const fs::path file = dir_ / "lang.txt";
  std::ofstream(file) << menu << "expect lang == \"en\"\nexpect /Canvas/MainButtons/Play/Label.text == \"Play\"\n";
  const std::string run = "--headless --quiet --data-dir " + (dir_ / "data").string() + " --script " + file.string();
  Outcome english = Exec(run + " --lang en");
  EXPECT_EQ(english.code, 0) << english.output;
  Outcome russian = Script(menu + "expect lang == \"ru\"\nexpect /Canvas/MainButtons/Play/Label.text == \"Играть\"\n");
  EXPECT_EQ(russian.code, 0) << russian.output;
}

TEST_F(Program, HelpNamesEveryFlag) {
  Outcome r = Exec("--help");
  EXPECT_EQ(r.code, 0);
  // The last entry is a script command and not a flag, so the help has to cover the script
  // language as well.
  for (const char* flag : {"--headless", "--data-dir", "--script", "--seed", "--utc", "--scene", "--frames",
                           "--settings", "--hash-code", "--verbose", "--lang", "adverts ready"})
    EXPECT_NE(r.output.find(flag), std::string::npos) << flag;
}

TEST_F(Program, WithoutADisplayTheWindowedGameExplainsWhatToDo) {
  // Replaces the default environment. SDL_VIDEODRIVER is removed along with the two display
  // variables, since a dummy driver inherited from the test's own environment would let the window
  // open.
  Outcome r = Exec("--data-dir " + (dir_ / "data").string(),
                   "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy");
  EXPECT_EQ(r.code, 3) << r.output;
  EXPECT_NE(r.output.find("xvfb-run"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An entry from --hash-code has the salt and cost of the settings' list, so it can replace a slot:
// the new code then redeems that slot.
TEST_F(Program, AHashedCodeReplacesASlotOfTheSettingsList) {
  Outcome hashed = Exec("--settings " + kCodeSettings.string() + " --hash-code sekret");
  ASSERT_EQ(hashed.code, 0) << hashed.output;
  // rfind with position 0 can only match at the start, so this is a prefix test. It also makes
  // sure that the first thing printed is the entry and not a message.
  ASSERT_EQ(hashed.output.rfind("\"$argon2id$v=19$m=1024,t=1,p=1$", 0), 0u) << hashed.output;
  EXPECT_EQ(hashed.output.find("sekret"), std::string::npos);
  std::string text = ReadText(kCodeSettings);
  // The inner search finds the first hash and the outer one starts just after it, so this is the
  // opening quote of the second entry.
  const size_t slot2 = text.find("\"$argon2id", text.find("\"$argon2id") + 1);
  // The length takes in both quotes: with the opening one at 100 and the closing one at 180, it is
  // 180 + 1 - 100 = 81. The printed entry brings its own quotes, so the list stays valid JSON.
  text.replace(slot2, text.find('"', slot2 + 1) + 1 - slot2,
               hashed.output.substr(0, hashed.output.find('\n')));
  const fs::path settings = dir_ / "settings.json";
  std::ofstream(settings) << text;
  const fs::path script = dir_ / "code.txt";
  // The replaced entry is the second, so redeeming the new code must set promocode2. The 200
  // crystals are that slot's reward and show that the code reached the right slot.
  std::ofstream(script) << "scene rewards_test\nframes 1\n"
                           "type /Canvas/PromoPanel/Window/Field sekret\n"
                           "call @Promocodes.PromoCodeActivation\nframes 1\n"
                           "expect store promocode2 == 1\nexpect store KristalsEarned == 200\n";
  Outcome run = Exec("--headless --quiet --data-dir " + (dir_ / "data").string() + " --settings " +
                     settings.string() + " --script " + script.string());
  EXPECT_EQ(run.code, 0) << run.output;
  Outcome missing = Exec("--headless --settings " + (dir_ / "none.json").string());
  EXPECT_NE(missing.code, 0) << missing.output;
}

// Without a list in the settings, the entries of one run share a new salt and the cost of a new list.
TEST_F(Program, HashedCodesOfANewListShareANewSalt) {
  const fs::path settings = dir_ / "settings.json";
  std::ofstream(settings) << R"({"promoCodes": []})";
  const auto entries = [&](const std::string& codes) {
    // Standard error is mixed into the output, so a stray message would add a line and break the
    // count of 2 below.
    std::istringstream out(Exec("--settings " + settings.string() + " --hash-code " + codes).output);
    std::vector<std::string> lines;
    for (std::string line; std::getline(out, line);) lines.push_back(line);
    return lines;
  };
  // In this format the hash follows the last dollar sign. Cutting there leaves the cost and the
  // salt, the parts that entries of one list must share.
  const auto allButTheHash = [](const std::string& entry) { return entry.substr(0, entry.rfind('$')); };
  const std::vector<std::string> run = entries("sekret 2027");
  ASSERT_EQ(run.size(), 2u);
  // Taken from the game's own constant, so a change of cost needs no change here.
  const meme::SecretCost cost = meme::SecretList::kNewCost;
  const std::string form = "\"$argon2id$v=19$m=" + std::to_string(cost.memoryKiB) + ",t=" +
                           std::to_string(cost.passes) + ",p=1$";
  EXPECT_EQ(run[0].rfind(form, 0), 0u) << run[0];
  EXPECT_EQ(allButTheHash(run[0]), allButTheHash(run[1]));
  EXPECT_NE(run[0], run[1]);
  // A second run on the same code must differ before the hash already, which means a new salt.
  // at(0) throws if nothing was printed, where [0] would be undefined.
  EXPECT_NE(allButTheHash(entries("sekret").at(0)), allButTheHash(run[0]));
}

}  // namespace

namespace {

TEST_F(Program, ASecondCopyOnTheSameDataFolderSaysSoAndTouchesNothing) {
  ASSERT_EQ(Script("scene showcase\nset store kristal 7\n").code, 0);
  // Another running copy holds the folder's lock, as the game does while it runs; a copy of an
  // earlier build holds the file "lock" in it.
  for (const fs::path& held : {dir_ / "data", dir_ / "data" / "lock"}) {
    // A folder can only be opened for reading, while the lock file may have to be created first.
    // The child inherits this descriptor, but the game opens the path itself, and flock sets
    // separately opened files against each other, so it still meets the lock.
    const int running = ::open(held.c_str(), fs::is_directory(held) ? O_RDONLY : O_RDWR | O_CREAT, 0600);
    ASSERT_GE(running, 0) << held;
    ASSERT_EQ(::flock(running, LOCK_EX), 0);
    Outcome second = Script("scene showcase\nset store kristal 99\n");
    EXPECT_EQ(second.code, 4) << held << second.output;
    EXPECT_NE(second.output.find("already running"), std::string::npos) << second.output;
    ::close(running);  // the other copy ends
    // Still 7 and not 99: the refused copy wrote nothing, and once the lock is gone the folder can
    // be used again.
    Outcome after = Script("scene showcase\nexpect store kristal == 7\n");
    EXPECT_EQ(after.code, 0) << held << after.output;
  }
}

// A data folder that cannot be locked is never played without a lock.
TEST_F(Program, ADataFolderThatCannotBeLockedIsRefusedNamingWhatStandsInTheWay) {
  const fs::path data = dir_ / "data";
  // The link's target does not exist. The check at the end makes sure the game did not create a
  // folder there by following the link.
  fs::create_symlink(dir_ / "nowhere", data);
  Outcome r = Script("scene showcase\nset store kristal 99\n");
  EXPECT_EQ(r.code, 4) << r.output;
  EXPECT_NE(r.output.find("cannot take its data folder: " + data.string() + " is a symbolic link to"),
            std::string::npos)
      << r.output;
  EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
}

}  // namespace
