/*
 * Reads a list of Argon2id entries and tells which of them a given text matches. The entries share
 * one salt and cost, so a single derivation can be compared with the whole list. Read checks the
 * count, the form, the shared parameters, repeats and the cost limits before it hands a list out;
 * Find then derives the text and looks for its digest. EntryOf goes the other way and writes a
 * digest in the entry format.
 */
#include "services/secrets.h"

#include <sodium.h>

#include <charconv>

namespace meme {

namespace {

constexpr std::string_view kPrefix = "$argon2id$v=19$m=";
constexpr int kBase64 = sodium_base64_VARIANT_ORIGINAL_NO_PADDING;
// libsodium gives its memory minimum in bytes while entries state KiB, hence the division.
constexpr SecretCost kLeastCost{crypto_pwhash_argon2id_MEMLIMIT_MIN / 1024,
                                crypto_pwhash_argon2id_OPSLIMIT_MIN};

bool SodiumReady() {
  // sodium_init returns 0 on success and 1 if it was already initialised, so both count as ready.
  static const bool ready = sodium_init() >= 0;  // thread-safe, and safe to call again
  return ready;
}

// One entry taken apart.
struct Entry {
  SecretCost cost;
  SecretList::Salt salt;
  SecretList::Digest digest;
};

template <size_t N>
std::string Base64(const std::array<unsigned char, N>& bytes) {
  // The encoded length includes the terminating zero, so `out` can be returned as a C string.
  char out[sodium_base64_ENCODED_LEN(N, kBase64)];
  sodium_bin2base64(out, sizeof out, bytes.data(), N, kBase64);
  return out;
}

std::string Format(const Entry& e) {
  return std::string(kPrefix) + std::to_string(e.cost.memoryKiB) + ",t=" + std::to_string(e.cost.passes) +
         ",p=1$" + Base64(e.salt) + "$" + Base64(e.digest);
}

bool Take(std::string_view& rest, std::string_view literal) {
  // A mismatch leaves `rest` untouched; only a match moves it past the literal.
  if (!rest.starts_with(literal)) return false;
  rest.remove_prefix(literal.size());
  return true;
}

bool TakeNumber(std::string_view& rest, uint32_t& value) {
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  // Fails for a missing number, for a minus sign and for a value that does not fit in 32 bits.
  if (error != std::errc{}) return false;
  rest.remove_prefix(static_cast<size_t>(end - rest.data()));
  return true;
}

// Exactly N bytes of base64, up to the next character that is not base64.
template <size_t N>
bool TakeBase64(std::string_view& rest, std::array<unsigned char, N>& bytes) {
  size_t length = 0;
  const char* end = nullptr;
  // Asking for `end` makes the decoder stop at a foreign character such as $ instead of failing.
  // The capacity N refuses longer data and the length test shorter data.
  if (sodium_base642bin(bytes.data(), N, rest.data(), rest.size(), nullptr, &length, &end, kBase64) != 0 ||
      length != N)
    return false;
  rest.remove_prefix(static_cast<size_t>(end - rest.data()));
  return true;
}

std::optional<Entry> Parse(std::string_view text) {
  Entry e;
  std::string_view rest = text;
  // Each step takes its piece off the front of `rest`, so the chain must follow the order of the
  // text, and text left at the end is an error. A memory of 0064 is read as 64 and written back as
  // 64, so the comparison with the original refuses it.
  const bool read = Take(rest, kPrefix) && TakeNumber(rest, e.cost.memoryKiB) && Take(rest, ",t=") &&
                    TakeNumber(rest, e.cost.passes) && Take(rest, ",p=1$") && TakeBase64(rest, e.salt) &&
                    Take(rest, "$") && TakeBase64(rest, e.digest) && rest.empty();
  // Only the one spelling: no leading zeros, no padding, no stray bits in the last base64 digit.
  if (!read || Format(e) != text) return std::nullopt;
  return e;
}

bool Within(const SecretCost& cost, const SecretCost& least, const SecretCost& most) {
  return cost.memoryKiB >= least.memoryKiB && cost.memoryKiB <= most.memoryKiB &&
         cost.passes >= least.passes && cost.passes <= most.passes;
}

// Positions count from 0 in the code and from 1 in messages: index 0 reads "entry 1".
std::string Ordinal(size_t index) { return "entry " + std::to_string(index + 1); }

}  // namespace

// The new list has a salt and a cost but no digests yet; Derive and EntryOf can produce entries
// that share them.
SecretList SecretList::New() {
  SecretList list;
  list.cost_ = kNewCost;
  if (SodiumReady()) randombytes_buf(list.salt_.data(), list.salt_.size());
  return list;
}

std::optional<SecretList> SecretList::Read(const std::vector<std::string>& entries, size_t count,
                                           std::string& error) {
  if (entries.size() != count) {
    error = "holds " + std::to_string(entries.size()) + " entries instead of " + std::to_string(count);
    return std::nullopt;
  }
  SecretList list;
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::optional<Entry> entry = Parse(entries[i]);
    if (!entry) {
      error = Ordinal(i) + " is not of the form $argon2id$v=19$m=MEMORY_KIB,t=PASSES,p=1$SALT$HASH";
      return std::nullopt;
    }
    // The first entry sets the salt and cost that later ones must repeat; with differing ones, the
    // single derivation in Find could not cover the list.
    if (i == 0) {
      list.cost_ = entry->cost;
      list.salt_ = entry->salt;
    } else if (entry->cost != list.cost_ || entry->salt != list.salt_) {
      error = Ordinal(i) + " has a salt or cost other than entry 1's: a list shares one of each";
      return std::nullopt;
    }
    // With the same salt and cost, equal texts give equal digests, so a repeat shows without the
    // text being known.
    if (const auto same = list.IndexOf(entry->digest)) {
      error = Ordinal(*same) + " and " + Ordinal(i) + " hold the same text";
      return std::nullopt;
    }
    list.digests_.push_back(entry->digest);
  }
  // One check after the loop is enough because the cost is shared. It comes before the list is
  // returned, so no derivation runs with a cost outside the limits; an empty list has none to
  // check.
  if (!list.empty() && !Within(list.cost_, kLeastCost, kMostCost)) {
    error = "asks for m=" + std::to_string(list.cost_.memoryKiB) + ",t=" + std::to_string(list.cost_.passes) +
            "; a list asks for m from " + std::to_string(kLeastCost.memoryKiB) + " to " +
            std::to_string(kMostCost.memoryKiB) + " (KiB) and t from " + std::to_string(kLeastCost.passes) +
            " to " + std::to_string(kMostCost.passes);
    return std::nullopt;
  }
  return list;
}

std::optional<SecretList::Digest> SecretList::Derive(std::string_view text) const {
  Digest digest;
  // The memory is widened to size_t before it becomes bytes: 4194304 KiB is 2^32 bytes, which
  // would wrap to 0 in 32 bits. A nonzero result, for instance when the memory cannot be
  // allocated, gives no digest.
  if (!SodiumReady() ||
      crypto_pwhash(digest.data(), digest.size(), text.data(), text.size(), salt_.data(), cost_.passes,
                    size_t{cost_.memoryKiB} * 1024, crypto_pwhash_ALG_ARGON2ID13) != 0)
    return std::nullopt;
  return digest;
}

std::string SecretList::EntryOf(const Digest& digest) const { return Format({cost_, salt_, digest}); }

std::optional<size_t> SecretList::IndexOf(const Digest& digest) const {
  std::optional<size_t> found;
  // The loop goes on after a match and sodium_memcmp compares in constant time, so the time taken
  // gives little hint of which entry matched. Leaving at the first match would change that.
  for (size_t i = 0; i < digests_.size(); ++i)
    if (sodium_memcmp(digests_[i].data(), digest.data(), digest.size()) == 0 && !found) found = i;
  return found;
}

std::optional<size_t> SecretList::Find(std::string_view text) const {
  // With nothing to compare against, the costly derivation is skipped.
  if (empty()) return std::nullopt;
  const std::optional<Digest> digest = Derive(text);
  // A failed derivation returns the same empty result as a text that is not in the list.
  return digest ? IndexOf(*digest) : std::nullopt;
}

}  // namespace meme
