// The game's texts in the player's language. Russian is the source: every shown text is written in
// Russian in the scenes, the assets and the code, and looked up in the catalogue of the language
// shown, a PO file of GNU gettext's tools (assets/i18n/LANG.po, the languages listed in
// assets/i18n/LINGUAS); a text the catalogue lacks, and every text while Russian is shown, stays as
// it is written.
//
// Code marks its texts for scripts/i18n-extract.sh: Tr("…") and Tr("… {} …", args…) (xgettext's
// keyword Tr), N_("…") for a text kept in a table and translated where it is shown, and
// Plural("{} очко", "{} очка", "{} очков") for a count's three Russian forms.
#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace meme {

class Log;

// Marks a text for extraction where it is not translated at once (a table, a default).
constexpr std::string_view N_(std::string_view source) { return source; }

// A count's noun in Russian: the text for 1 (and 21, 31 …), for 2 to 4 (22 …), and for 5 and more
// (and 11 to 14), each with {} where the number goes.
struct PluralSource {
  std::string_view one, few, many;
};
constexpr PluralSource Plural(std::string_view one, std::string_view few, std::string_view many) {
  return {one, few, many};
}

// A PO file's "Plural-Forms" expression, the C expression of n that picks a plural form
// ("n != 1", "n%10==1 && n%100!=11 ? 0 : …").
class PluralRule {
 public:
  // Nothing for an expression that does not parse; `error` says where.
  static std::optional<PluralRule> Parse(std::string_view expression, std::string& error);
  // The form for `n` (0 when the expression divides by zero).
  int64_t Form(int64_t n) const;

  struct Node {
    enum Kind { kNumber, kN, kUnary, kBinary, kChoice } kind = kNumber;
    std::string op;  // of kUnary ("!", "-") and kBinary ("||", "==", "%" …)
    int64_t value = 0;
    int first = -1, second = -1, third = -1;  // operands, as indices into nodes_
  };

 private:
  uint64_t Evaluate(int node, uint64_t n) const;
  std::vector<Node> nodes_;
  int root_ = -1;
};

// One PO file: its entries (msgctxt, msgid, msgid_plural, msgstr and msgstr[N], with multi-line
// strings and C escapes) and the header's plural rule. Fuzzy entries and empty translations are
// kept out of the lookup, so their source shows, as gettext does.
class Catalogue {
 public:
  struct Entry {
    std::string context;                    // msgctxt, "" when none
    std::string source;                     // msgid
    std::string sourcePlural;               // msgid_plural, "" when none
    std::vector<std::string> translations;  // msgstr, or msgstr[0], msgstr[1] …
    bool fuzzy = false;
    int line = 0;  // of its msgid, from 1
  };

  // Nothing for a text that is not a PO file; `error` gives the line and what is wrong there.
  static std::optional<Catalogue> Parse(std::string_view po, std::string& error);

  // The translation of `source`, or null when there is none to show.
  const std::string* Find(std::string_view source, std::string_view context = {}) const;
  // The form for `n` of the plural entry whose msgid is `source`, or null.
  const std::string* FindPlural(std::string_view source, int64_t n, std::string_view context = {}) const;

  // Every entry of the file in its order, the header (msgid "") and untranslated ones included.
  const std::vector<Entry>& entries() const { return entries_; }
  // The header's field, e.g. "Language" or "Plural-Forms"; "" when absent.
  std::string HeaderField(std::string_view name) const;

 private:
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  const Entry* Lookup(std::string_view source, std::string_view context) const;
  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> index_;  // context \x04 source
  std::optional<PluralRule> plural_;
};

// The catalogues the game has and the language it shows.
class Translations {
 public:
  static constexpr std::string_view kSourceLanguage = "ru";

  // The languages that `folder`/LINGUAS lists, each catalogue read the first time it is asked for
  // (its language, or the list of them): a start in Russian reads none. One that cannot be read is
  // told of in `log` (when given) then, and left out.
  void Load(const std::filesystem::path& folder, Log* log);
  void Add(std::string language, Catalogue catalogue);

  // Russian, then each catalogue's language, in the order they came.
  std::vector<std::string> languages() const;
  bool Has(std::string_view language) const;
  // Shows `language` from now on; false, and nothing changes, for one without a catalogue.
  bool Select(std::string_view language);
  const std::string& language() const { return language_; }

  // `source` as shown: its translation, or itself.
  std::string Tr(std::string_view source) const;
  // The translation, or null when `source` shows as it is (no copy: a label's every frame).
  const std::string* Find(std::string_view source) const;
  // `source` translated with its placeholders ({}, {0}, {:02} as fmt writes them) filled in. A
  // translation whose placeholders do not fit the arguments gives way to the source.
  template <class... Args>
  std::string Tr(std::string_view source, const Args&... args) const {
    const std::string* shown = Find(source);
    for (std::string_view text : {shown ? std::string_view(*shown) : source, source}) try {
        return fmt::format(fmt::runtime(text), args...);
      } catch (const fmt::format_error&) {
      }
    return std::string(source);
  }
  // `n` with its noun: Russian's own forms, or the catalogue's plural form for `n`.
  std::string Counted(int64_t n, const PluralSource& forms) const;

 private:
  struct Language {
    std::string code;
    std::filesystem::path file;  // the catalogue still to read; empty once it is read or refused
    std::optional<Catalogue> catalogue;
  };
  const Catalogue* current() const {
    return current_ < 0 ? nullptr : &*languages_[static_cast<size_t>(current_)].catalogue;
  }
  // Reads the language's catalogue if it is still to read.
  void Read(Language& language) const;
  // The language with a catalogue of that code (read now if need be), or null.
  const Language* LanguageOf(std::string_view code) const;

  int current_ = -1;  // in languages_; -1: Russian
  std::string language_{kSourceLanguage};
  // Catalogues are read on first use, from const lookups too.
  mutable std::vector<Language> languages_;
  Log* log_ = nullptr;
};

// The device's preferred languages, most preferred first, as two-letter codes ("en", "ru"); the
// browser's on the web.
std::vector<std::string> DeviceLanguages();

// The first of `preferred` that `texts` can show, else Russian.
std::string LanguageFor(const std::vector<std::string>& preferred, const Translations& texts);

}  // namespace meme
