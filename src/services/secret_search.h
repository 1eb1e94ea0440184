// Finding a typed text in a secret list costs one derivation: about a tenth of a second on a desktop
// core, seconds in a browser page. A search runs it away from the frames where it can and answers
// later; the game reads the answer on the main thread, frame by frame.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "services/secrets.h"

namespace meme {

// The answer of one search: given once by whoever derived, read on the main thread.
class SecretAnswer {
 public:
  bool ready() const { return state_.load(std::memory_order_acquire) != kWaiting; }
  // The position of the entry whose secret the text is; nothing for none (or while not ready).
  std::optional<size_t> index() const;
  void Give(std::optional<size_t> index);

 private:
  static constexpr int64_t kWaiting = -2, kNone = -1;
  std::atomic<int64_t> state_{kWaiting};
};

class SecretSearch {
 public:
  virtual ~SecretSearch() = default;
  // Starts finding `text` in `list`; an empty list holds no secret and answers at once.
  std::shared_ptr<const SecretAnswer> Find(const SecretList& list, std::string text);

 protected:
  // Derives `text` with the list's salt and cost and gives `answer` the entry it is.
  virtual void Start(const SecretList& list, std::string text, std::shared_ptr<SecretAnswer> answer) = 0;
};

// Answers before Find returns: headless runs and tests do the same thing in the same frame every time.
class ImmediateSecretSearch final : public SecretSearch {
 protected:
  void Start(const SecretList& list, std::string text, std::shared_ptr<SecretAnswer> answer) override;
};

// Derives on a thread of its own, one per search (a window on the desktop).
class ThreadedSecretSearch final : public SecretSearch {
 protected:
  void Start(const SecretList& list, std::string text, std::shared_ptr<SecretAnswer> answer) override;
};

}  // namespace meme
