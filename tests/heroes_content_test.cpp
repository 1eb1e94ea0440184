// Checks the hero roster in assets/heroes.json: shape, text limits, categories and portrait looks.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "art/hero_categories.h"
#include "art/hero_portraits.h"
#include "menu/hero_catalog.h"

namespace {

using nlohmann::json;

// The exact roster size, so valid indices run from 0 to 148. The roster test asserts this size
// before it loops, which keeps every heroes[i] in range; adding or removing a hero means changing
// this number too.
constexpr int kHeroCount = 149;
// This limit and the joke's are in code points, not bytes, so accented or non-Latin text is not
// penalised for its longer encoding.
constexpr std::size_t kMaxNameChars = 41;
constexpr std::size_t kMaxJokeChars = 130;
// Counted from index 1 on: the starting hero does not help its category reach this minimum.
constexpr int kMinHeroesPerCategory = 8;

// Indices whose joke must be null. Every other hero needs a non-empty joke, so giving one of these
// a joke means removing its index here.
constexpr std::array<int, 5> kHeroesWithoutJoke = {3, 4, 18, 20, 21};

// A look may only use words the portrait drawing knows.
constexpr auto& kCategories = meme::kCategoryTags;
constexpr auto& kFaces = meme::kLookFaces;
constexpr auto& kEyes = meme::kLookEyes;
constexpr auto& kMouths = meme::kLookMouths;
constexpr auto& kHair = meme::kLookHair;
constexpr auto& kProps = meme::kLookProps;

// The match is exact, including case. N is deduced, so word tables of different lengths can all be
// passed.
template <std::size_t N>
bool OneOf(const std::array<std::string_view, N>& values, std::string_view value) {
  for (std::string_view v : values) {
    if (v == value) return true;
  }
  return false;
}

// Characters as the player sees them: every byte that does not continue a UTF-8 sequence.
std::size_t CodePoints(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) {
    // Continuation bytes have the form 10xxxxxx. For "é", stored as C3 A9, C3 & C0 is C0 and
    // counts, while A9 & C0 is 80 and does not, giving one character.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

bool HasForbiddenChar(std::string_view text) {
  return text.find_first_of("\"<>\r\n") != std::string_view::npos;
}

// Accepts only a string of '#' and six hex digits in either case; short forms such as "#fff" fail
// on the length, which is tested before any character is read.
bool IsColour(const json& value) {
  if (!value.is_string()) return false;
  const std::string text = value.get<std::string>();
  if (text.size() != 7 || text[0] != '#') return false;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hex) return false;
  }
  return true;
}

// A failure is recorded without stopping, because gtest's ASSERT macros need a function returning
// void. The null json returned then fails the caller's is_object check, which ends the test.
json LoadRoster() {
  const std::string path = std::string(MEME_SOURCE_ASSETS) + "/heroes.json";
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "cannot open " << path;
    return json();
  }
  try {
    return json::parse(in);
  } catch (const json::parse_error& e) {
    ADD_FAILURE() << path << " is not valid JSON: " << e.what();
    return json();
  }
}

// A text field: a string within the limit, on one line, without the characters the UI can't take.
void CheckText(const json& hero, const char* field, std::size_t max_chars, int index) {
  const json& value = hero[field];
  // ASSERT leaves only this helper, not the test that called it, so the caller goes on and must
  // check the type again before using the value.
  ASSERT_TRUE(value.is_string()) << "hero " << index << ": " << field << " must be a string";
  const std::string text = value.get<std::string>();
  EXPECT_FALSE(text.empty()) << "hero " << index << ": empty " << field;
  EXPECT_LE(CodePoints(text), max_chars) << "hero " << index << ": " << field << " too long: " << text;
  EXPECT_FALSE(HasForbiddenChar(text))
      << "hero " << index << ": " << field << " has a quote, angle bracket or line break: " << text;
}

void CheckLook(const json& look, int index) {
  ASSERT_TRUE(look.is_object()) << "hero " << index << ": look must be an object";
  for (const char* colour : {"skin", "background", "accent"}) {
    // contains comes first because operator[] on a const json object requires the key to exist.
    EXPECT_TRUE(look.contains(colour) && IsColour(look[colour]))
        << "hero " << index << ": look." << colour << " must be #rrggbb";
  }
  // Turns an absent or non-string field into a printable placeholder, so the word checks below can
  // report it instead of throwing.
  const auto field = [&](const char* name) {
    return look.contains(name) && look[name].is_string() ? look[name].get<std::string>()
                                                         : std::string("<missing>");
  };
  EXPECT_TRUE(OneOf(kFaces, field("face"))) << "hero " << index << ": bad face " << field("face");
  EXPECT_TRUE(OneOf(kEyes, field("eyes"))) << "hero " << index << ": bad eyes " << field("eyes");
  EXPECT_TRUE(OneOf(kMouths, field("mouth"))) << "hero " << index << ": bad mouth " << field("mouth");
  EXPECT_TRUE(OneOf(kHair, field("hair"))) << "hero " << index << ": bad hair " << field("hair");

  ASSERT_TRUE(look.contains("props") && look["props"].is_array())
      << "hero " << index << ": props must be an array";
  const json& props = look["props"];
  EXPECT_LE(props.size(), 2u) << "hero " << index << ": at most two props";
  std::set<std::string> unique;
  for (const json& prop : props) {
    const std::string name = prop.is_string() ? prop.get<std::string>() : std::string("<not a string>");
    EXPECT_TRUE(OneOf(kProps, name)) << "hero " << index << ": unknown prop " << name;
    // insert returns false in second when the name is already in the set, which is how a repeated
    // prop is caught.
    EXPECT_TRUE(unique.insert(name).second) << "hero " << index << ": prop " << name << " twice";
  }
  // Three colours, four words and props make 8. With each of them checked above, a larger size
  // means an extra or misspelt key.
  EXPECT_EQ(look.size(), 8u) << "hero " << index << ": look has unexpected fields";
}

TEST(HeroesContent, EveryHeroFollowsTheRosterRules) {
  const json roster = LoadRoster();
  ASSERT_TRUE(roster.is_object() && roster.contains("heroes") && roster["heroes"].is_array())
      << "heroes.json must be an object with a \"heroes\" array";
  const json& heroes = roster["heroes"];
  ASSERT_EQ(heroes.size(), static_cast<std::size_t>(kHeroCount));

  std::map<std::string, int> names;
  std::map<std::string, int> categories;
  std::map<std::string, int> looks;
  for (int i = 0; i < kHeroCount; ++i) {
    const json& hero = heroes[static_cast<std::size_t>(i)];
    ASSERT_TRUE(hero.is_object()) << "hero " << i << " is not an object";
    ASSERT_TRUE(hero.contains("index") && hero["index"].is_number_integer()) << "hero " << i << ": no index";
    // Position and index must agree, since everything below uses i both to look up a hero and to
    // name it in messages.
    ASSERT_EQ(hero["index"].get<int>(), i) << "heroes must be listed in index order";

    CheckText(hero, "name", kMaxNameChars, i);
    if (hero["name"].is_string()) {
      // emplace leaves an existing entry alone, so on a duplicate `it` points to the earlier hero
      // and the message can name both.
      const auto [it, fresh] = names.emplace(hero["name"].get<std::string>(), i);
      EXPECT_TRUE(fresh) << "hero " << i << " has the same name as hero " << it->second << ": " << it->first;
    }

    const std::string category = hero.value("category", std::string("<missing>"));
    EXPECT_TRUE(OneOf(kCategories, category)) << "hero " << i << ": unknown category " << category;
    if (i >= 1) ++categories[category];

    bool without_joke = false;
    for (int n : kHeroesWithoutJoke) without_joke = without_joke || n == i;
    // An absent joke and a null one are kept apart: leaving the field out is an error even for the
    // heroes without a joke.
    ASSERT_TRUE(hero.contains("joke")) << "hero " << i << ": joke field missing (use null for no joke)";
    if (without_joke) {
      EXPECT_TRUE(hero["joke"].is_null()) << "hero " << i << " must have a null joke";
    } else {
      CheckText(hero, "joke", kMaxJokeChars, i);
    }

    ASSERT_TRUE(hero.contains("look")) << "hero " << i << ": look missing";
    CheckLook(hero["look"], i);
    // The dumped text serves as the key for the whole look. Json objects keep their keys sorted,
    // so field order in the file makes no difference, but the order of props does: the same two
    // props swapped count as a different look.
    const auto [it, fresh] = looks.emplace(hero["look"].dump(), i);
    EXPECT_TRUE(fresh) << "hero " << i << " looks exactly like hero " << it->second;
  }

  EXPECT_EQ(heroes[0].value("category", std::string()), "RegularHero")
      << "the starting hero must be a RegularHero";
  for (std::string_view category : kCategories) {
    // operator[] adds a zero for a category no hero used, so an empty category fails the checks
    // below rather than being skipped.
    const int count = categories[std::string(category)];
    EXPECT_GE(count, 1) << category << " has no hero past the starting one";
    EXPECT_GE(count, kMinHeroesPerCategory)
        << category << " has only " << count << " heroes at index 1 or above";
  }
}

// Parses and compiles the same text, then reads the compiled form back and expects the same
// entries. Truncated data and an incomplete hero must both be refused.
TEST(HeroCatalog, TheCompiledRosterIsTheOneItsJsonGives) {
  std::ifstream in(std::string(MEME_SOURCE_ASSETS) + "/heroes.json", std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  const std::optional<std::vector<meme::HeroEntry>> parsed = meme::ParseHeroCatalog(text, error);
  ASSERT_TRUE(parsed) << error;
  const std::string compiled = meme::CompileHeroCatalog(text, error).value();
  EXPECT_EQ(meme::ReadCompiledHeroCatalog(compiled), parsed);
  // Keeps nothing, the first half, and all but the last byte: 100 compiled bytes would be cut to
  // 0, 50 and 99.
  for (size_t cut : {size_t{0}, compiled.size() / 2, compiled.size() - 1})
    EXPECT_FALSE(meme::ReadCompiledHeroCatalog(compiled.substr(0, cut)))
        << "damaged after " << cut << " bytes";
  // An entry with nothing but its index must not compile, and the error has to say which hero is
  // at fault.
  EXPECT_FALSE(meme::CompileHeroCatalog(R"({"heroes": [{"index": 0}]})", error));
  EXPECT_NE(error.find("hero 0"), std::string::npos) << error;
}

}  // namespace
