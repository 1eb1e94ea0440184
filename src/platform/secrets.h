// Secrets of the build (promo codes) are kept only as salted password hashes (libsodium's
// crypto_pwhash_str, Argon2id), so the settings file never shows them in the clear. Checking a
// text costs tens of milliseconds and tens of megabytes: do it off the main thread.
#pragma once

#include <string>
#include <string_view>

namespace meme {

// The hash entry of a secret, with the interactive limits; empty if the hashing failed (no memory).
std::string HashSecret(std::string_view secret);
// Whether `text` is the secret behind `hash` exactly (case and spaces count). A malformed hash matches
// nothing. Safe on any thread.
bool SecretMatches(const std::string& hash, std::string_view text);

}  // namespace meme
