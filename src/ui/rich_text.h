// Rich-text markup of text labels: <color=#RRGGBB>, <color=#RRGGBBAA> and <size=N> runs, closed by
// </color> and </size>, nested to any depth. A tag that is not one of these, or is malformed, is
// shown as it is written; an unclosed tag runs to the end of the text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/math.h"

namespace meme {

struct TextRun {
  std::string text;  // UTF-8, may hold line breaks
  Color color;
  float size;
  bool operator==(const TextRun&) const = default;
};

// Splits `text` into runs that each have one colour and size. `markup` false takes the whole text
// literally (player-typed text, names).
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, float baseSize,
                                   bool markup = true);

// The text without its markup, as the label shows it.
std::string StripRichText(std::string_view text);

// The number of Unicode code points in UTF-8 text.
size_t Utf8Length(std::string_view text);
// `text` cut to at most `maxCodePoints` code points, never inside a character.
std::string Utf8Truncate(std::string_view text, size_t maxCodePoints);
// `text` without its last code point.
std::string Utf8DropLast(std::string_view text);

}  // namespace meme
