// Secrets of the build (promo codes) are kept only as salted password hashes, so the settings file
// never shows them in the clear. A list of secrets shares one salt and one cost, so that checking a
// typed text costs one Argon2id derivation (libsodium's crypto_pwhash) however many entries the list
// holds. Each entry is still a standard Argon2id string that any Argon2 tool verifies:
//   $argon2id$v=19$m=MEMORY_KIB,t=PASSES,p=1$SALT$HASH      (SALT 16 and HASH 32 bytes, base64 unpadded)
// A derivation takes about a tenth of a second and the list's memory cost: do it off the main thread.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace meme {

struct SecretCost {
  uint32_t memoryKiB = 0;
  uint32_t passes = 0;
  bool operator==(const SecretCost&) const = default;
};

class SecretList {
 public:
  using Salt = std::array<unsigned char, 16>;
  using Digest = std::array<unsigned char, 32>;

  // The cost of a new list: 32 MiB and three passes, one derivation about 45 ms on one desktop core,
  // so a wrong code answers well within 150 ms, also on a phone; in a browser it runs in a worker
  // of its own, whose memory, once taken, the page keeps.
  static constexpr SecretCost kNewCost{32768, 3};
  // The most a list may ask, a little above kNewCost: a list that asks gigabytes or many passes would
  // keep every press waiting, or fail, and is refused at load.
  static constexpr SecretCost kMostCost{49152, 4};

  // An empty list with a new random salt and kNewCost: the start of a new list.
  static SecretList New();
  // The list of `entries`, `count` of them; nothing, with `error` saying what is wrong, when one is not
  // of the form above, they do not share one salt and cost, the cost is beyond kMostCost or two entries
  // are the same secret.
  [[nodiscard]] static std::optional<SecretList> Read(const std::vector<std::string>& entries, size_t count,
                                                      std::string& error);

  size_t size() const { return digests_.size(); }
  bool empty() const { return digests_.empty(); }
  const SecretCost& cost() const { return cost_; }
  const Salt& salt() const { return salt_; }

  // The derivation of `text` with the list's salt and cost; nothing when it cannot be made (no memory).
  // Slow; safe on any thread.
  [[nodiscard]] std::optional<Digest> Derive(std::string_view text) const;
  // The list's entry of a derivation.
  std::string EntryOf(const Digest& digest) const;
  // The position of the entry that is this derivation (every entry compared in constant time).
  std::optional<size_t> IndexOf(const Digest& digest) const;
  // The position of the entry whose secret is `text` exactly (case and spaces count): one derivation.
  std::optional<size_t> Find(std::string_view text) const;

 private:
  SecretCost cost_;
  Salt salt_{};
  std::vector<Digest> digests_;
};

}  // namespace meme
