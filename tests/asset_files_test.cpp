// The game's data files name each key of an object once. A JSON reader keeps one of two values
// under the same name without a word, so a picture drawn twice under one name silently replaced
// the other (the ribbons' badge became the notice dot, stretched).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "test_world.h"

namespace meme::testing {
namespace {

using nlohmann::json;

// Each key written twice in one object of `text`, as "key (line N)".
std::vector<std::string> RepeatedKeys(const std::string& text) {
  std::vector<std::set<std::string>> open;  // the keys seen so far in each object being read
  std::vector<std::string> repeated;
  json::parser_callback_t watch = [&](int, json::parse_event_t event, json& parsed) {
    if (event == json::parse_event_t::object_start) open.emplace_back();
    if (event == json::parse_event_t::object_end) open.pop_back();
    if (event == json::parse_event_t::key && !open.back().insert(parsed.get<std::string>()).second)
      repeated.push_back(parsed.get<std::string>());
    return true;
  };
  const json whole = json::parse(text, watch);  // the document itself is not needed
  return repeated;
}

TEST(AssetFiles, TheCheckFindsARepeatedKeyAtAnyDepth) {
  EXPECT_EQ(RepeatedKeys(R"({"a": 1, "b": {"c": 1, "c": 2}, "d": [{"e": 1}, {"e": 2}]})"),
            std::vector<std::string>{"c"});
  EXPECT_EQ(RepeatedKeys(R"({"pictures": {"ui/badge": {}, "ui/dot": {}, "ui/badge": {}}})"),
            std::vector<std::string>{"ui/badge"});
  EXPECT_TRUE(RepeatedKeys(R"({"a": {"x": 1}, "b": {"x": 1}})").empty());
}

TEST(AssetFiles, NoDataFileRepeatsAKey) {
  const std::filesystem::path assets(MEME_SOURCE_ASSETS);
  size_t files = 0;
  for (const std::filesystem::path& folder : {assets, assets.parent_path() / "config"})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (const std::string& key : RepeatedKeys(text))
        ADD_FAILURE() << entry.path().lexically_relative(assets.parent_path()).generic_string() << ": \"" << key
                      << "\" is written twice in one object";
      ++files;
    }
  EXPECT_GT(files, 60u) << "the art, the scenes, the sounds, the heroes and the settings";
}

}  // namespace
}  // namespace meme::testing
