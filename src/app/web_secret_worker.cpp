// The page's secret worker (secret-worker.js): derives typed promo codes away from the page's frames.
// web/secret-worker-messages.js hands each message in and posts the digest back.
#include <emscripten.h>

#include <string>

#include "services/secrets.h"

// The digest of `size` bytes of `text` with the salt and cost of `entry` (an entry of the list, of
// any hash); null when the entry is not one or no derivation could be made. It lives until the next
// call.
extern "C" EMSCRIPTEN_KEEPALIVE const unsigned char* meme_derive_secret(const char* entry, const char* text,
                                                                        int size) {
  static meme::SecretList::Digest digest;
  std::string error;
  const auto list = meme::SecretList::Read({entry}, 1, error);
  const auto derived = list ? list->Derive({text, static_cast<size_t>(size)}) : std::nullopt;
  if (!derived) return nullptr;
  digest = *derived;
  return digest.data();
}
