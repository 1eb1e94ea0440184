/*
 * Splits marked-up text into runs of one colour and size, and counts and cuts UTF-8 text by code
 * points. ParseRichText goes through the text once, asks ReadTag at each '<', and keeps colours
 * and sizes on two separate stacks whose tops style the text being gathered. StripRichText reuses
 * that parse, so it drops exactly the tags a label would not show.
 */
#include "ui/rich_text.h"

#include <charconv>
#include <optional>

namespace meme {

namespace {

struct Style {
  Color color;
  float size;
};

enum class TagKind { OpenColor, OpenSize, CloseColor, CloseSize };

struct MarkupTag {
  TagKind kind;
  size_t length;
  Color color{};
  float size = 0.f;
};

// Reads the tag that `s` starts with; the caller has checked that the first byte is '<'. Nothing
// means the '<' is plain text.
std::optional<MarkupTag> ReadTag(std::string_view s) {
  if (s.starts_with("</color>")) return MarkupTag{TagKind::CloseColor, 8};
  if (s.starts_with("</size>")) return MarkupTag{TagKind::CloseSize, 7};
  const size_t close = s.find('>');
  if (close == std::string_view::npos) return std::nullopt;
  // For "<size=20>" the '>' is at 8, so this is "size=20" and the tag's length is 9.
  const std::string_view inner = s.substr(1, close - 1);
  if (inner.starts_with("color=")) {
    auto c = Color::FromHex(inner.substr(6));
    if (!c) return std::nullopt;
    return MarkupTag{TagKind::OpenColor, close + 1, *c};
  }
  if (inner.starts_with("size=")) {
    const std::string_view num = inner.substr(5);
    int value = 0;
    auto [end, ec] = std::from_chars(num.data(), num.data() + num.size(), value);
    // The number must fill the whole tag: "20px" stops at 'p' and is refused.
    if (ec != std::errc{} || end != num.data() + num.size() || value <= 0 || value > 1000)
      return std::nullopt;
    return MarkupTag{TagKind::OpenSize, close + 1, {}, static_cast<float>(value)};
  }
  return std::nullopt;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, float baseSize, bool markup) {
  std::vector<TextRun> runs;
  if (!markup) {
    if (!text.empty()) runs.push_back({std::string(text), baseColor, baseSize});
    return runs;
  }
  std::vector<Color> colors{baseColor};
  std::vector<float> sizes{baseSize};
  std::string current;
  // Must run before a stack changes, as the tops are the style of the text gathered so far. Equal
  // neighbours are joined: "a<size=20></size>b" gives one run "ab".
  auto flush = [&] {
    if (current.empty()) return;
    if (!runs.empty() && runs.back().color == colors.back() && runs.back().size == sizes.back())
      runs.back().text += current;
    else
      runs.push_back({current, colors.back(), sizes.back()});
    current.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      if (auto tag = ReadTag(text.substr(i))) {
        flush();
        switch (tag->kind) {
          case TagKind::OpenColor:
            colors.push_back(tag->color);
            break;
          case TagKind::OpenSize:
            sizes.push_back(tag->size);
            break;
          case TagKind::CloseColor:
            // The base colour stays at the bottom, so a closing tag too many changes nothing,
            // though it is still left out of the text.
            if (colors.size() > 1) colors.pop_back();
            break;
          case TagKind::CloseSize:
            if (sizes.size() > 1) sizes.pop_back();
            break;
        }
        i += tag->length;
        continue;
      }
    }
    current += text[i++];
  }
  flush();
  return runs;
}

std::string StripRichText(std::string_view text) {
  std::string out;
  for (const TextRun& r : ParseRichText(text, Color::White(), 1.f)) out += r.text;
  return out;
}

size_t Utf8Length(std::string_view text) {
  size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string Utf8Truncate(std::string_view text, size_t maxCodePoints) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      // This byte starts the first character too many, so the cut falls between characters.
      if (count == maxCodePoints) return std::string(text.substr(0, i));
      ++count;
    }
  }
  return std::string(text);
}

std::string Utf8DropLast(std::string_view text) {
  size_t i = text.size();
  // Steps back over continuation bytes to the one that starts the last character; empty text stays
  // empty.
  while (i > 0) {
    --i;
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) break;
  }
  return std::string(text.substr(0, i));
}

}  // namespace meme
