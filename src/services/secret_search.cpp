/*
 * Puts a secret lookup behind a shared answer object, so the caller polls it in the same way
 * whether the work was done at once or on another thread. Find creates the answer, settles an
 * empty list itself and otherwise passes the work to the concrete search's Start.
 */
#include "services/secret_search.h"

#include <thread>
#include <utility>

namespace meme {

std::optional<size_t> SecretAnswer::index() const {
  const int64_t state = state_.load(std::memory_order_acquire);
  // Waiting and none are both negative and look alike here; ready() tells them apart.
  if (state < 0) return std::nullopt;
  return static_cast<size_t>(state);
}

void SecretAnswer::Give(std::optional<size_t> index) {
  // One atomic value carries both readiness and position, so a reader never sees one without the
  // other.
  state_.store(index ? static_cast<int64_t>(*index) : kNone, std::memory_order_release);
}

std::shared_ptr<const SecretAnswer> SecretSearch::Find(const SecretList& list, std::string text) {
  auto answer = std::make_shared<SecretAnswer>();
  if (list.empty())
    answer->Give(std::nullopt);
  else
    Start(list, std::move(text), answer);
  return answer;
}

void ImmediateSecretSearch::Start(const SecretList& list, std::string text,
                                  std::shared_ptr<SecretAnswer> answer) {
  answer->Give(list.Find(text));
}

void ThreadedSecretSearch::Start(const SecretList& list, std::string text,
                                 std::shared_ptr<SecretAnswer> answer) {
  // The thread keeps its own copies: the game may leave the scene, or quit, before it is done.
  std::thread([list, text = std::move(text), answer = std::move(answer)] {
    // The captured shared pointer keeps the answer alive even if the caller has dropped its own.
    answer->Give(list.Find(text));
  }).detach();
}

}  // namespace meme
