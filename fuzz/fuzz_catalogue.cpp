// Catalogues (PO files) and plural expressions on any bytes: refused with a message or read, never
// a crash, and whatever reads looks its texts up safely.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/i18n.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (std::optional<meme::PluralRule> rule = meme::PluralRule::Parse(text, error))
    for (int64_t n : {0, 1, 2, 5, 11, 21, 101, -7}) (void)rule->Form(n);
  else if (error.empty())
    __builtin_trap();  // a refusal always says why
  error.clear();
  std::optional<meme::Catalogue> catalogue = meme::Catalogue::Parse(text, error);
  if (!catalogue) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  meme::Translations texts;
  texts.Add("xx", *catalogue);
  texts.Select("xx");
  for (const meme::Catalogue::Entry& e : catalogue->entries()) {
    (void)texts.Tr(e.source);
    (void)texts.Tr(e.source, 7, "seven");
    (void)texts.Counted(3, meme::Plural(e.source, e.source, e.sourcePlural));
    (void)catalogue->FindPlural(e.source, 3, e.context);
  }
  return 0;
}
