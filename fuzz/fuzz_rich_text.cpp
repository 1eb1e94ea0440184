// Rich-text markup and the UTF-8 helpers on any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ui/rich_text.h"

// Parses, strips, measures and cuts the same bytes, trapping where a result breaks a size rule so
// that the fuzzer sees a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto runs = meme::ParseRichText(text, meme::Color{}, 24.f);
  size_t total = 0;
  for (const auto& run : runs) total += run.text.size();
  if (total > text.size()) __builtin_trap();  // markup only ever removes text
  (void)meme::ParseRichText(text, meme::Color{}, 24.f, false);
  (void)meme::StripRichText(text);
  const size_t length = meme::Utf8Length(text);
  // The half rounds down: a length of 5 allows 2 characters, and 0 or 1 allows none.
  const std::string cut = meme::Utf8Truncate(text, length / 2);
  if (meme::Utf8Length(cut) > length / 2) __builtin_trap();
  (void)meme::Utf8DropLast(text);
  return 0;
}
