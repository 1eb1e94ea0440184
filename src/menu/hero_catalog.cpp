/*
 * Loads the hero roster and serves the hero and box pictures. HeroCatalogOf reads heroes.json once
 * per engine, prefers the compiled form and falls back to parsing the JSON; both ways give the
 * same HeroEntry list, in which a hero's position is its index. CompileHeroCatalog and
 * ReadCompiledHeroCatalog are the two halves of the compiled format and have to change together.
 * AddHeroPictures then registers generators that look heroes up in the shared list by the number
 * in the picture's name.
 */
#include "menu/hero_catalog.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "core/asset_file.h"
#include "core/byte_stream.h"
#include "engine/engine.h"
#include "render/picture_library.h"

namespace meme {

using nlohmann::json;

namespace {

// On a `j` that is not an object, find gives end(), so that case ends in the same message as a
// missing key.
std::string TextField(const json& j, const char* key, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_string()) throw std::runtime_error(where + ": \"" + key + "\" must be a text");
  return it->get<std::string>();
}

Color ColourOf(const json& look, const char* key, const std::string& where) {
  auto c = Color::FromHex(TextField(look, key, where));
  if (!c) throw std::runtime_error(where + ": \"" + key + "\" must be a colour #rrggbb");
  return *c;
}

HeroEntry Entry(const json& j, size_t index) {
  const std::string where = "hero " + std::to_string(index);
  // An absent index reads as -1, which no position equals. The entry at position 3 must say 3,
  // since cards, pictures and stored progress go by that number.
  if (!j.is_object() || j.value("index", -1) != static_cast<int>(index))
    throw std::runtime_error(where + ": entries must come in index order");
  HeroEntry e;
  e.name = TextField(j, "name", where);
  e.category = TextField(j, "category", where);
  // An absent joke and a null one both mean no joke; a value of another type is an error.
  if (auto joke = j.find("joke"); joke != j.end() && !joke->is_null()) e.joke = TextField(j, "joke", where);
  // at() throws when the key is missing, as get does below for a prop that is no text;
  // ParseHeroCatalog catches these together with the errors thrown here.
  const json& look = j.at("look");
  // Index and category are repeated in the look because the portrait functions are handed the look
  // alone.
  e.look.index = static_cast<int>(index);
  e.look.category = e.category;
  e.look.skin = ColourOf(look, "skin", where);
  e.look.background = ColourOf(look, "background", where);
  e.look.accent = ColourOf(look, "accent", where);
  e.look.face = TextField(look, "face", where);
  e.look.eyes = TextField(look, "eyes", where);
  e.look.mouth = TextField(look, "mouth", where);
  e.look.hair = TextField(look, "hair", where);
  for (const json& p : look.at("props")) e.look.props.push_back(p.get<std::string>());
  return e;
}

// "hero/42" → 42; nothing for anything else.
std::optional<size_t> NumberAfter(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return std::nullopt;
  name.remove_prefix(prefix.size());
  size_t n = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
  // The number must reach the end of the name, so "42x" is refused. from_chars takes no minus sign
  // for an unsigned type, so "-1" is refused as well.
  if (ec != std::errc{} || end != name.data() + name.size() || name.empty()) return std::nullopt;
  return n;
}

}  // namespace

// One bad entry rejects the whole catalog: skipping it would shift the heroes after it to other
// indices.
std::optional<std::vector<HeroEntry>> ParseHeroCatalog(std::string_view jsonText, std::string& error) {
  try {
    const json root = json::parse(jsonText);
    std::vector<HeroEntry> out;
    const json& heroes = root.at("heroes");
    for (size_t i = 0; i < heroes.size(); ++i) out.push_back(Entry(heroes[i], i));
    return out;
  } catch (const std::exception& e) {
    error = std::string("heroes.json: ") + e.what();
    return std::nullopt;
  }
}

namespace {

// A hero's entry as CompileHeroCatalog writes it; its look's index and category are its own.
void WriteEntry(ByteWriter& out, const HeroEntry& e) {
  // The fields carry no names, so ReadEntry has to read them in exactly this order. A field added
  // here must be added there at the same place.
  out.Put(e.name);
  out.Put(e.category);
  out.Put(e.joke.has_value());
  // A text is written even without a joke, which keeps the sequence the same for all heroes; the
  // flag before it tells an empty joke from none.
  out.Put(e.joke.value_or(""));
  for (const Color& c : {e.look.skin, e.look.background, e.look.accent}) out.Put(c);
  for (const std::string* word : {&e.look.face, &e.look.eyes, &e.look.mouth, &e.look.hair}) out.Put(*word);
  out.PutCount(e.look.props.size());
  for (const std::string& prop : e.look.props) out.Put(prop);
}

HeroEntry ReadEntry(ByteReader& in, size_t index) {
  HeroEntry e;
  e.name = in.Text();
  e.category = in.Text();
  const bool joke = in.Get<bool>();
  // The text is read whatever the flag says, otherwise the next field would be read from the wrong
  // place.
  if (const std::string_view text = in.Text(); joke) e.joke = std::string(text);
  // Index and category copy are not in the bytes; they are restored from the position and from the
  // field just read.
  e.look.index = static_cast<int>(index);
  e.look.category = e.category;
  for (Color* c : {&e.look.skin, &e.look.background, &e.look.accent}) *c = in.Colour();
  for (std::string* word : {&e.look.face, &e.look.eyes, &e.look.mouth, &e.look.hair}) *word = in.Text();
  e.look.props.resize(in.Count(1));
  for (std::string& prop : e.look.props) prop = in.Text();
  return e;
}

}  // namespace

// Goes through ParseHeroCatalog, so a file that fails its checks is not compiled and `error` is
// that parser's message.
std::optional<std::string> CompileHeroCatalog(std::string_view jsonText, std::string& error) {
  const std::optional<std::vector<HeroEntry>> heroes = ParseHeroCatalog(jsonText, error);
  if (!heroes) return std::nullopt;
  ByteWriter out;
  out.PutCount(heroes->size());
  for (const HeroEntry& e : *heroes) WriteEntry(out, e);
  return out.Take();
}

std::optional<std::vector<HeroEntry>> ReadCompiledHeroCatalog(std::string_view compiled) {
  ByteReader in(compiled);
  std::vector<HeroEntry> heroes(in.Count(1));
  for (size_t i = 0; i < heroes.size(); ++i) heroes[i] = ReadEntry(in, i);
  // Bytes left over after the last entry mean another layout, so the entries read so far are
  // dropped.
  if (!in.done()) return std::nullopt;
  return heroes;
}

const HeroCatalog& HeroCatalogOf(Engine& engine) {
  return engine.Kept<HeroCatalog>([&engine] {
    HeroCatalog catalog;
    const std::optional<std::string> text = ReadAssetFile(engine.assets().root / "heroes.json");
    catalog.readable = text.has_value();
    // Set ahead for the case of no file; ParseHeroCatalog replaces it when the JSON is bad. It is
    // not cleared on success, so test `heroes` first and read the error only when that is null.
    catalog.error = "heroes.json cannot be read";
    const BakedAssets baked = engine.OpenBakedAssets();
    // The lookup takes the JSON text as well as the name, so the file is read even when a compiled
    // form exists.
    const std::optional<std::string> compiled = text ? baked.Find("heroes.json", *text) : std::nullopt;
    std::optional<std::vector<HeroEntry>> heroes =
        compiled ? ReadCompiledHeroCatalog(*compiled) : std::nullopt;
    // Reached when there is no compiled form or it could not be read back, so a stale bake costs a
    // parse and not the roster.
    if (!heroes && text) heroes = ParseHeroCatalog(*text, catalog.error);
    if (heroes) catalog.heroes = std::make_shared<const std::vector<HeroEntry>>(std::move(*heroes));
    return catalog;
  });
}

void AddHeroPictures(PictureLibrary& pictures, std::shared_ptr<const std::vector<HeroEntry>> heroes) {
  // Drawn square at the size they are shown at: the longer side asked for, so nothing is blurred.
  constexpr PictureSize kNatural{256, 256};
  // A request for 300 by 200 is drawn with a side of 300.
  const auto side = [](PictureSize size) { return std::max(size.width, size.height); };
  pictures.AddSizedGenerator(
      "hero/",
      [heroes, side](std::string_view name, PictureSize size) -> std::optional<Picture> {
        auto n = NumberAfter(name, "hero/");
        // Numbers past the last hero give no picture; `*n` is unsigned, so there is no lower bound
        // to test.
        if (!n || *n >= heroes->size()) return std::nullopt;
        return DrawHeroPortrait((*heroes)[*n].look, side(size));
      },
      kNatural);
  pictures.AddSizedGenerator(
      "hero_locked/",
      [heroes, side](std::string_view name, PictureSize size) -> std::optional<Picture> {
        auto n = NumberAfter(name, "hero_locked/");
        if (!n || *n >= heroes->size()) return std::nullopt;
        return DrawLockedPortrait((*heroes)[*n].look, side(size));
      },
      kNatural);
  pictures.AddSizedGenerator(
      "box/",
      [side](std::string_view name, PictureSize size) -> std::optional<Picture> {
        auto n = NumberAfter(name, "box/");
        // Box pictures depend on the number alone, 0 to 8, and need no roster.
        if (!n || *n > 8) return std::nullopt;
        return DrawBoxPicture(static_cast<int>(*n), side(size));
      },
      kNatural);
}

}  // namespace meme
