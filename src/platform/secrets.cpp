/*
 * Turns a text into a salted password hash and checks a text against one, both through libsodium,
 * which each function first makes sure is initialised.
 */
#include "platform/secrets.h"

#include <sodium.h>

namespace meme {

namespace {

bool SodiumReady() {
  static const bool ready = sodium_init() >= 0;  // thread-safe, and safe to call again
  return ready;
}

}  // namespace

std::string HashSecret(std::string_view secret) {
  if (!SodiumReady()) return {};
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, secret.data(), secret.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return {};
  return out;
}

bool SecretMatches(const std::string& hash, std::string_view text) {
  // A valid hash with its terminating zero fits in crypto_pwhash_STRBYTES, so a longer string
  // cannot be one.
  if (!SodiumReady() || hash.empty() || hash.size() >= crypto_pwhash_STRBYTES) return false;
  return crypto_pwhash_str_verify(hash.c_str(), text.data(), text.size()) == 0;
}

}  // namespace meme
