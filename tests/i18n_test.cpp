// The game's languages: PO files as GNU gettext's tools write them, the plural rules of their
// headers, the fall-back to the Russian source, the English catalogue's placeholders and markup, the
// language a game starts in, and a change of language redrawing the menu at once and back again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

#include "core/asset_file.h"
#include "core/i18n.h"
#include "flow/player_settings.h"
#include "menu/box_manager.h"
#include "menu/counted_words.h"
#include "menu/settings_controls.h"
#include "progress/keys.h"
#include "case_names.h"
#include "test_world.h"

namespace meme::testing {
namespace {

// A failed parse is reported together with the parser's message, but the caller still gets an
// empty catalogue, so the test runs on and its later lookups simply find nothing.
Catalogue Parsed(const std::string& po) {
  std::string error;
  std::optional<Catalogue> c = Catalogue::Parse(po, error);
  EXPECT_TRUE(c) << error;
  return c ? *c : Catalogue{};
}

// The raw string leaves backslashes alone, so the parser itself meets `\n`, `\"`, the octal `\101`
// (65, "A") and the hexadecimal `\x42` (66, "B"). A change to the entries here also changes the
// count of nine at the end of the next test, and other tests below rely on the entries for "Кот"
// and "{} очко".
const char* const kSample = R"(# A translator's comment.
msgid ""
msgstr ""
"Language: en\n"
"Plural-Forms: nplurals=2; plural=(n != 1);\n"

#. hero 1: the name
#: assets/heroes.json
msgid "Кот"
msgstr "Cat"

msgid ""
"Две строки:\n"
"вторая"
msgstr "Two lines:\n"
"the second"

msgid "Кавычки \"и\" \\ черта\tтаб \101\x42"
msgstr "Quotes \"and\" \\ a bar\ttab AB"

msgctxt "rarity"
msgid "Обычный"
msgstr "Common"

msgid "Обычный"
msgstr "Ordinary"

#, fuzzy
#| msgid "Старое"
msgid "Неточное"
msgstr "Not checked yet"

msgid "Без перевода"
msgstr ""

msgid "{} очко"
msgid_plural "{} очков"
msgstr[0] "{} point"
msgstr[1] "{} points"

#~ msgid "Ушедшее"
#~ msgstr "Gone"
)";

// Looks up each kind of entry in one table: plain, continued over lines, escaped, with a context,
// fuzzy, empty, obsolete and absent. A null text means that Find must return no translation, which
// lets the caller fall back to the source.
TEST(Catalogue, ReadsWhatGettextsToolsWrite) {
  const Catalogue c = Parsed(kSample);
  // The key is the msgctxt first and the msgid second. "Обычный" stands here twice, since the same
  // source text with and without a context is two separate entries.
  const std::map<std::pair<std::string, std::string>, const char*> shown = {
      {{"", "Кот"}, "Cat"},
      {{"", "Две строки:\nвторая"}, "Two lines:\nthe second"},
      {{"", "Кавычки \"и\" \\ черта\tтаб AB"}, "Quotes \"and\" \\ a bar\ttab AB"},
      {{"rarity", "Обычный"}, "Common"},
      {{"", "Обычный"}, "Ordinary"},
      {{"", "Неточное"}, nullptr},  // fuzzy: not checked by a translator, so the source shows
      {{"", "Без перевода"}, nullptr},
      {{"", "Ушедшее"}, nullptr},  // obsolete
      {{"", "Собака"}, nullptr},
  };
  for (const auto& [key, text] : shown) {
    // Find takes the msgid before the context, the reverse of the key's order.
    const std::string* found = c.Find(key.second, key.first);
    EXPECT_EQ(found != nullptr, text != nullptr) << key.first << "|" << key.second;
    // The line above has already reported a mismatch between found and expected, so this only
    // keeps a null from being dereferenced.
    if (found && text) {
      EXPECT_EQ(*found, text);
    }
  }
  EXPECT_EQ(c.HeaderField("Language"), "en");
  // The header's rule is `n != 1`: 1 gives 0, hence msgstr[0], while 0, 2 and 21 give 1, hence
  // msgstr[1]. In Russian 21 would take the singular, so that case shows that the catalogue's own
  // rule is in use.
  for (const auto& [n, form] : {std::pair{1, "{} point"}, {0, "{} points"}, {2, "{} points"}, {21, "{} points"}})
    EXPECT_EQ(*c.FindPlural("{} очко", n), form) << n;
  // The nine are the header, "Кот", the two-line text, the escapes, "Обычный" twice, the fuzzy
  // entry, the empty one and the plural. Fuzzy and empty entries are thus kept in the list even
  // though Find does not return them.
  EXPECT_EQ(c.entries().size(), 9u) << "the header and every entry but the obsolete one";
}

// `error` is a part of the expected message and not the whole of it, since the test searches for
// it inside the parser's text.
struct BadPo {
  const char* po;
  const char* error;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of BadPo.
// Without it a failure would print the parameter as raw bytes.
void PrintTo(const BadPo& c, std::ostream* os) { *os << c.error; }

class RefusedPo : public ::testing::TestWithParam<BadPo> {};

TEST_P(RefusedPo, NamesTheLineAndTheFault) {
  std::string error;
  EXPECT_FALSE(Catalogue::Parse(GetParam().po, error));
  EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedPo,
    ::testing::Values(BadPo{"msgid \"a\"\nmsgstr \"b", "line 2: a text must stand in double quotes"},
                      BadPo{"msgid \"a\"\nmsgstr \"b\" \"c\"", "line 2: a double quote inside a text"},
                      BadPo{"msgid \"a\"\n\nmsgid \"b\"\nmsgstr \"\"", "line 3: the entry of line 1 has no msgstr"},
                      BadPo{"msgstr \"b\"", "line 1: msgstr must follow a msgid"},
                      BadPo{"msgid \"a\"\nmsgtext \"b\"", "line 2: unknown keyword \"msgtext\""},
                      BadPo{"\"a\"", "line 1: a text that continues nothing"},
                      BadPo{"msgid \"a\"\nmsgstr \"\\q\"", "line 2: unknown escape \\q"},
                      BadPo{"msgid \"a\"\nmsgid_plural \"b\"\nmsgstr[1] \"c\"", "line 3: expected msgstr[0]"},
                      BadPo{"msgid \"a\"\nmsgstr[0] \"c\"", "line 2: msgstr[N] belongs to an entry with msgid_plural"},
                      BadPo{"msgid \"a\"\nmsgstr \"b\"\n\nmsgid \"a\"\nmsgstr \"c\"",
                            "line 4: a second entry for the same msgid"},
                      BadPo{"msgid \"\"\nmsgstr \"Plural-Forms: nplurals=2; plural=n !=;\\n\"",
                            "Plural-Forms: plural=n !=: it ends too soon"}),
    ReadableCaseName());

struct PluralCase {
  const char* language;
  const char* expression;
  std::vector<std::pair<int64_t, int64_t>> forms;  // n, the form for it
};
void PrintTo(const PluralCase& c, std::ostream* os) { *os << c.language; }

class PluralForms : public ::testing::TestWithParam<PluralCase> {};

// The rule is parsed from the bare expression without an nplurals, so Form returns whatever number
// comes out. That is why the arithmetic case can expect a form as high as 7.
TEST_P(PluralForms, PickTheFormEachLanguageGivesANumber) {
  std::string error;
  const std::optional<PluralRule> rule = PluralRule::Parse(GetParam().expression, error);
  ASSERT_TRUE(rule) << error;
  for (const auto& [n, form] : GetParam().forms) EXPECT_EQ(rule->Form(n), form) << n;
}

// In Russian 22 ends in 2 and is not below 20, so it takes form 1, while 12 falls in the teens and
// takes form 2; 111 ends in 11 and so misses form 0. In the arithmetic case n = 0 gives 3*2 + 1 +
// 0 - 0 = 7 and n = 2 gives 1*2 + 0 + 1 - 0 = 3, which holds only if a remainder by zero counts as
// 0.
INSTANTIATE_TEST_SUITE_P(
    Languages, PluralForms,
    ::testing::Values(
        PluralCase{"English", "(n != 1)", {{0, 1}, {1, 0}, {2, 1}, {11, 1}, {21, 1}}},
        PluralCase{"French", "n>1", {{0, 0}, {1, 0}, {2, 1}}},
        PluralCase{"Russian",
                   "(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)",
                   {{1, 0}, {2, 1}, {4, 1}, {5, 2}, {11, 2}, {12, 2}, {21, 0}, {22, 1}, {111, 2}, {101, 0}}},
        PluralCase{"Arabic",
                   "(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5)",
                   {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {11, 4}, {100, 5}, {102, 5}}},
        PluralCase{"Arithmetic", "-(n - 3) * 2 + !n + n / 2 - n % 0", {{0, 7}, {2, 3}}},
        // Unsigned, as gettext's: an odd number's twelfth power wraps around and is still no zero.
        PluralCase{"Overflowing", "n*n*n*n*n*n*n*n*n*n*n*n != 0", {{101, 1}, {-101, 1}}}),
    ReadableCaseName());

// Each refusal must also leave a message, because that text is what a catalogue's own error is
// built from. The last case opens 5000 parentheses, so deep nesting has to end in an ordinary
// error as well.
TEST(PluralForms, AnExpressionThatDoesNotParseIsRefused) {
  const std::vector<std::string> refused = {"", "n !=", "(n", "n ? 1", "x", "n = 1", std::string(5000, '(') + "n"};
  for (const std::string& expression : refused) {
    std::string error;
    EXPECT_FALSE(PluralRule::Parse(expression, error)) << expression;
    EXPECT_FALSE(error.empty()) << expression;
  }
}

// Adding a catalogue does not switch to it; Select does. The result therefore already shows
// English, with Russian still there as the source language.
Translations English(const std::string& po) {
  Translations texts;
  texts.Add("en", Parsed(po));
  EXPECT_TRUE(texts.Select("en"));
  return texts;
}

// A new Translations speaks Russian without any catalogue, because the msgids are the Russian
// texts. "Собака" is not in the sample and so comes back unchanged in English too.
TEST(Translations, ATextWithoutATranslationShowsAsItIsWritten) {
  const Translations russian;
  EXPECT_EQ(russian.language(), "ru");
  EXPECT_EQ(russian.Tr("Кот"), "Кот");
  Translations texts = English(kSample);
  EXPECT_EQ(texts.Tr("Кот"), "Cat");
  EXPECT_EQ(texts.Tr("Собака"), "Собака");
  // A refused Select must leave the current language as it was, so a caller can try a language
  // without first asking whether it exists.
  EXPECT_FALSE(texts.Select("de"));
  EXPECT_EQ(texts.language(), "en") << "a language without a catalogue changes nothing";
  EXPECT_EQ(texts.languages(), (std::vector<std::string>{"ru", "en"}));
  EXPECT_TRUE(texts.Select("ru"));
  EXPECT_EQ(texts.Tr("Кот"), "Кот");
}

// The order of the calls is the point here: loading, asking Has, selecting English and listing the
// languages each read no more than they need, and the log shows when the broken catalogue is first
// opened.
TEST(Translations, ACatalogueIsReadWhenItsLanguageIsFirstAskedFor) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "meme-i18n-lazy";
  std::filesystem::create_directories(folder);
  // Each stream is a temporary that closes at the end of its own statement, so all three files are
  // complete on disk before Load runs. The text after `#` is a comment and names no language.
  std::ofstream(folder / "LINGUAS") << "en de  # de is broken\n";
  std::ofstream(folder / "en.po") << kSample;
  // A msgid without a msgstr does not parse, so reading this file must leave a line in the log.
  std::ofstream(folder / "de.po") << "msgid \"Кот\"\n";
  Log log(false);
  Translations texts;
  texts.Load(folder, &log);
  EXPECT_TRUE(texts.Has("ru"));
  EXPECT_FALSE(texts.Has(""));
  EXPECT_TRUE(log.Lines().empty()) << "a start in Russian reads no catalogue, the broken one included";
  EXPECT_TRUE(texts.Select("en"));
  EXPECT_EQ(texts.Tr("Кот"), "Cat");
  EXPECT_TRUE(log.Lines().empty());
  // Listing the languages has to know which catalogues are usable, so this call reads the German
  // one, logs the failure and drops the language.
  EXPECT_EQ(texts.languages(), (std::vector<std::string>{"ru", "en"})) << "the broken one is left out";
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("i18n/de.po"), std::string::npos) << log.Lines()[0];
  // The failure is remembered: asking for German again is refused without a second reading that
  // would log a second line.
  EXPECT_FALSE(texts.Select("de"));
  EXPECT_EQ(log.Lines().size(), 1u) << "told of once";
  std::filesystem::remove_all(folder);
}

// With one argument `{1}` asks for a second that does not exist, and `Need {` never closes its
// brace. Both give way to the Russian text, which is then formatted with the same 5.
TEST(Translations, ATranslationWhosePlaceholdersDoNotFitGivesWayToTheSource) {
  const Translations texts = English(
      "msgid \"Рекорд: {}\"\nmsgstr \"Best: {}\"\n\nmsgid \"Счёт: {}\"\nmsgstr \"Score: {1}\"\n\n"
      "msgid \"Нужно {}\"\nmsgstr \"Need {\"\n");
  EXPECT_EQ(texts.Tr("Рекорд: {}", 5), "Best: 5");
  EXPECT_EQ(texts.Tr("Счёт: {}", 5), "Счёт: 5");
  EXPECT_EQ(texts.Tr("Нужно {}", 5), "Нужно 5");
  // When the source cannot be formatted either, the raw text is shown, so no formatting error
  // reaches the caller.
  EXPECT_EQ(texts.Tr("Нет {", 5), "Нет {") << "nor does a faulty source stop the game";
}

// The form follows the size of the number and the sign is only printed: -3 reads like 3. Taken as
// an unsigned 64-bit value, -3 would end in 13 and give "очков" instead.
TEST(Translations, ACountTakesTheFormOfItsLanguage) {
  const Translations russian;
  const std::pair<int64_t, const char*> cases[] = {{0, "0 очков"},   {1, "1 очко"},     {2, "2 очка"},
                                                   {4, "4 очка"},    {5, "5 очков"},    {11, "11 очков"},
                                                   {12, "12 очков"}, {21, "21 очко"},   {22, "22 очка"},
                                                   {111, "111 очков"}, {101, "101 очко"}, {-3, "-3 очка"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(russian.Counted(n, kPoints), text) << n;
  const Translations english = English(kSample);
  for (const auto& [n, text] : {std::pair{1, "1 point"}, {0, "0 points"}, {2, "2 points"}, {21, "21 points"}})
    EXPECT_EQ(english.Counted(n, kPoints), text) << n;
  // The sample has no entry for crystals, so both the words and the plural rule are the Russian
  // ones: 3 takes the second form. Using the English rule on Russian words would pick the wrong
  // form.
  EXPECT_EQ(english.Counted(3, kCrystals), "3 кристалла") << "a count the catalogue lacks stays Russian";
}

// `asked` is empty when nothing was asked for, `stored` is nullopt when the store has no such key,
// and `device` lists the device's languages with the preferred one first.
struct Start {
  const char* what;
  std::string asked;
  std::optional<std::string> stored;
  std::vector<std::string> device;
  const char* language;
};
void PrintTo(const Start& c, std::ostream* os) { *os << c.what; }

class StartLanguages : public ::testing::TestWithParam<Start> {};

// Walks the order of precedence: the language asked for, then the stored one, then the first
// device language the game has, and Russian last.
TEST_P(StartLanguages, AreTheAskedTheChosenTheDevicesOrRussian) {
  const Start& c = GetParam();
  const Translations texts = English(kSample);
  Log log(false);
  auto store = ProgressStore::InMemory(log);
  // Without a choice the key stays absent, which is a different state from an empty text.
  if (c.stored) store->SetString(progress::kLanguage, *c.stored);
  EXPECT_EQ(StartLanguage(c.asked, *store, c.device, texts), c.language);
}

// A source that names a language without a catalogue is passed over and does not end the search: a
// stored "de" leads on to the device's "en", and a device with "de" and "en" gets "en". With "ru"
// and "en" Russian wins, since it counts as available without a catalogue.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartLanguages,
    ::testing::Values(Start{"a first start on an English device", "", std::nullopt, {"en"}, "en"},
                      Start{"a first start on a Russian device", "", std::nullopt, {"ru", "en"}, "ru"},
                      Start{"a German device", "", std::nullopt, {"de"}, "ru"},
                      Start{"a German device that reads English", "", std::nullopt, {"de", "en"}, "en"},
                      Start{"no device language", "", std::nullopt, {}, "ru"},
                      Start{"the player chose Russian", "", "ru", {"en"}, "ru"},
                      Start{"the player chose English", "", "en", {"ru"}, "en"},
                      Start{"a stored language the game lost", "", "de", {"en"}, "en"},
                      Start{"the command line's", "en", "ru", {"ru"}, "en"}),
    ReadableCaseName());

// The key holds an integer where a text is expected. It must count as no choice, so the device's
// language decides.
TEST(StartLanguages, AStoredNumberIsNoChoice) {
  const Translations texts = English(kSample);
  Log log(false);
  auto store = ProgressStore::InMemory(log);
  store->SetInt(progress::kLanguage, 1);
  EXPECT_EQ(StartLanguage("", *store, {"en"}, texts), "en");
}

// ---- The English catalogue -------------------------------------------------------------------------

// The placeholders ({}, {0}, {:02}) and the markup tags of a text, in order.
std::vector<std::string> Marks(const std::string& text, const std::regex& mark) {
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), mark); it != std::sregex_iterator(); ++it)
    found.push_back(it->str());
  // Sorting lets a translation move its placeholders to suit its word order. Repeats are kept, so
  // "Need {} of {}" yields two marks against one in "Нужно {}" and is caught.
  std::sort(found.begin(), found.end());
  return found;
}

// "line N: …" for every translation whose placeholders or markup differ from its source's, and
// every one that still holds a Cyrillic letter (the source copied over).
std::vector<std::string> Faults(const Catalogue& catalogue) {
  // A tag is compared with its value, so a changed colour or size counts as a difference just as a
  // missing tag does.
  const std::regex placeholder(R"(\{[^{}]*\})"), tag(R"(</?(color|size)(=[^>]*)?>)");
  // Matches raw UTF-8: a lead byte from D0 to D3 and one continuation byte cover U+0400 to U+04FF,
  // the Cyrillic block.
  const std::regex cyrillic("[\xD0-\xD3][\x80-\xBF]");
  std::vector<std::string> faults;
  for (const Catalogue::Entry& e : catalogue.entries()) {
    // The header is the entry with an empty msgid. Its text is metadata and has no source to be
    // compared with.
    if (e.source.empty()) continue;
    for (size_t form = 0; form < e.translations.size(); ++form) {
      const std::string& shown = e.translations[form];
      // Form 0 answers to the msgid and the later forms to the msgid_plural, as the two sources
      // may hold different marks.
      const std::string& source = form > 0 && !e.sourcePlural.empty() ? e.sourcePlural : e.source;
      const std::string at = "line " + std::to_string(e.line) + " «" + e.source + "»: ";
      if (Marks(shown, placeholder) != Marks(source, placeholder)) faults.push_back(at + "placeholders differ");
      if (Marks(shown, tag) != Marks(source, tag)) faults.push_back(at + "markup differs");
      if (std::regex_search(shown, cyrillic)) faults.push_back(at + "still in Cyrillic");
    }
  }
  return faults;
}

TEST(EnglishCatalogue, KeepsEveryPlaceholderAndTagOfItsSource) {
  const std::optional<std::string> po = ReadAssetFile(std::filesystem::path(MEME_SOURCE_ASSETS) / "i18n/en.po");
  ASSERT_TRUE(po);
  const Catalogue english = Parsed(*po);
  // An empty or cut-off catalogue has no faults to report, so without this floor the next check
  // could pass on nothing.
  EXPECT_GT(english.entries().size(), 400u);
  EXPECT_EQ(Faults(english), std::vector<std::string>{});
}

// Proves that Faults can fail at all. Every planted entry has one kind of fault: the coloured one
// keeps its `{}` and loses only its tags, and the plural one goes wrong only in msgstr[0]. `{0}`
// against `{}` also counts, because marks are compared as text.
TEST(EnglishCatalogue, TheCheckCatchesADroppedOrAddedPlaceholderOrTag) {
  const Catalogue planted = Parsed(
      "msgid \"Рекорд: {}\"\nmsgstr \"Best\"\n\n"
      "msgid \"Нужно {}\"\nmsgstr \"Need {} of {}\"\n\n"
      "msgid \"Героев: {0}\"\nmsgstr \"Heroes: {}\"\n\n"
      "msgid \"<color=#f5c518>+{}</color> монет\"\nmsgstr \"+{} coins\"\n\n"
      "msgid \"Кот\"\nmsgstr \"Кот\"\n\n"
      "msgid \"{} очко\"\nmsgid_plural \"{} очков\"\nmsgstr[0] \"one point\"\nmsgstr[1] \"{} points\"\n");
  EXPECT_EQ(Faults(planted),
            (std::vector<std::string>{"line 1 «Рекорд: {}»: placeholders differ",
                                      "line 4 «Нужно {}»: placeholders differ",
                                      "line 7 «Героев: {0}»: placeholders differ",
                                      "line 10 «<color=#f5c518>+{}</color> монет»: markup differs",
                                      "line 13 «Кот»: still in Cyrillic",
                                      "line 16 «{} очко»: placeholders differ"}));
}

// ---- A change of language in the menu ----------------------------------------------------------------

// Every label of the scene, shown or hidden, by its path, as it reads in the language shown.
std::map<std::string, std::string> Shown(Scene& scene) {
  // Keyed by path, so labels that share a path would share one entry and the last one visited
  // would stay.
  std::map<std::string, std::string> all;
  for (const Text* t : scene.FindObjectsOfType<Text>(true))
    all[scene.PathOf(t->gameObject())] = t->Shown(scene.engine().texts());
  return all;
}

// Takes the Russian labels as a baseline, switches to English, switches back and compares every
// label with the baseline.
TEST(LanguageSwitch, RedrawsTheMenuAtOnceAndBackByteForByte) {
  TestWorld w(true);
  ASSERT_TRUE(w.engine().LoadSceneNow("menu"));
  w.Frames(2);
  // The hero card gets its description only when a hero is opened, so without this call there
  // would be no description to see translated.
  w.scene().FindObjectOfType<BoxManager>()->OpenHero(1);
  // Panels opened once: their components have started and set their texts.
  for (const char* panel : {"/Canvas/CollectionPanel", "/Canvas/BoxesPanel", "/Canvas/FriendsPanel"}) {
    w.scene().FindPath(panel)->SetActive(true);
    w.Frames(1);
    w.scene().FindPath(panel)->SetActive(false);
  }
  const std::map<std::string, std::string> russian = Shown(w.scene());
  LanguageSwitch* button = w.scene().FindObjectOfType<LanguageSwitch>(true);
  ASSERT_TRUE(button);

  button->Next();
  EXPECT_EQ(w.engine().texts().language(), "en");
  EXPECT_EQ(w.store().GetString(progress::kLanguage, ""), "en");
  // At once: the scene's own labels and those the menu's code set, before another frame runs.
  std::map<std::string, std::string> english = Shown(w.scene());
  EXPECT_EQ(english["/Canvas/SettingsPanel/Window/Title"], "Settings");
  EXPECT_EQ(english["/Canvas/SettingsPanel/Window/Language/Label"], "Language: English");
  EXPECT_EQ(english["/Canvas/SettingsPanel/Window/Mute/Label"], "Mute: off");
  EXPECT_EQ(english["/Canvas/CollectionPanel/Window/Count"], "Showing: 149");
  EXPECT_EQ(english["/Canvas/BoxesPanel/Window/Box3/Odds"].substr(0, 8), "Heroes: ");
  EXPECT_EQ(english["/Canvas/FriendsPanel/Window/IdRow/Value"].substr(0, 7), "My ID: ");
  EXPECT_EQ(english["/Canvas/HeroCard/Window/Description"].find("Meatball the Cat"), 0u);

  // The hero counter is checked only after a frame has run, unlike the labels above, which must be
  // right at once.
  w.Frames(1);
  english = Shown(w.scene());
  EXPECT_EQ(english["/Canvas/HeroCount/Label"], "1 of 149\nheroes");

  button->Next();
  EXPECT_EQ(w.engine().texts().language(), "ru");
  w.Frames(1);
  // `at` throws for a path the baseline lacks, so a label that appeared during the switch cannot
  // slip through.
  for (const auto& [path, text] : Shown(w.scene())) EXPECT_EQ(text, russian.at(path)) << path;
}

}  // namespace
}  // namespace meme::testing
