// Build settings that cannot run the game are a fault that says where; those that can run it are not,
// whatever else in them is left out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/engine.h"
#include "engine/scene_loader.h"

namespace meme::testing {
namespace {

namespace fs = std::filesystem;

TEST(Settings, WhatCannotRunTheGameIsAFaultThatSaysWhere) {
  const struct {
    const char* what;
    const char* text;
    const char* fault;  // a part of it; empty: no fault
  } cases[] = {
      {"a stray comma", R"({"startScene": "menu",, "adverts": "local"})", "not valid JSON at byte 23"},
      {"cut short", R"({"startScene": "me)", "not valid JSON at byte 19"},
      {"empty", "", "not valid JSON at byte 1"},
      {"a number too large", R"({"startScene": "menu", "later": 1e500})", "number overflow parsing '1e500'"},
      {"a list", R"(["menu"])", "holds one JSON object"},
      {"a number for a text", R"({"advertsTestMode": true})", "\"advertsTestMode\" is not a text"},
      {"a list for a text", R"({"startScene": ["menu"]})", "\"startScene\" is not a text"},
      {"a text for the codes", R"({"promoCodes": "kotik"})", "\"promoCodes\" is not a list"},
      {"numbers for the codes", R"({"promoCodes": [1, 2]})",
       "\"promoCodes\" holds something other than texts"},
      {"two at once", R"({"adverts": null, "communityUrl": 7})",
       "\"adverts\" is not a text; \"communityUrl\""},
      // These run: a BOM, a setting the game does not read, a promo code list it refuses by itself.
      {"a byte-order mark", "\xEF\xBB\xBF{\"startScene\": \"menu\"}", ""},
      {"an unknown setting of any type", R"({"startScene": "menu", "later": [1, "a"], "n": 3})", ""},
      {"twelve codes", R"({"promoCodes": ["a", "b"]})", ""},
  };
  const fs::path file =
      fs::temp_directory_path() / ("meme-settings-" + std::to_string(std::random_device{}()) + ".json");
  for (const auto& c : cases) {
    std::ofstream(file, std::ios::binary) << c.text;
    std::string error;
    const Settings settings = Settings::Read(file, error);
    if (*c.fault == '\0') {
      EXPECT_EQ(settings.fault(), "") << c.what;
      continue;
    }
    EXPECT_NE(settings.fault().find(c.fault), std::string::npos) << c.what << ": " << settings.fault();
    EXPECT_NE(error.find(file.filename().string() + ": " + settings.fault().substr(0, 10)), std::string::npos)
        << c.what << ": " << error;
  }
  fs::remove(file);
  // A build without a settings file runs on the defaults; the build's own settings run.
  std::string error;
  EXPECT_EQ(Settings::Read(file, error).fault(), "");
  EXPECT_NE(error, "");
  // A folder in its place opens but cannot be read: a fault of its own, not an empty file's JSON.
  fs::create_directory(file);
  EXPECT_EQ(Settings::Read(file, error).fault(), "the file cannot be read");
  fs::remove(file);
  EXPECT_EQ(Settings::Read(AssetPaths::Locate(MEME_SOURCE_ASSETS).settingsFile, error).fault(), "");
}

}  // namespace
}  // namespace meme::testing
