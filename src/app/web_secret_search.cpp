#include "app/web_secret_search.h"

#include <emscripten.h>

#include <map>
#include <utility>

namespace meme {
namespace {

// Hands derivation `id` to the worker, which answers through meme_web_secret_derived with the digest
// written at `digest`. The list's salt and cost go as an entry of the list (of any hash), in the
// standard spelling the worker reads. False when the page can run no worker.
// clang-format off
EM_JS(bool, PostDerivation, (int id, const char* entry, const char* text, int size, unsigned char* digest), {
  var secrets = Module.memeSecrets;
  if (!secrets) {
    secrets = Module.memeSecrets = { worker: null, waiting: {} };
    try {
      secrets.worker = new Worker('secret-worker.js');
    } catch (e) {
      console.warn('The promo codes are checked on the page itself: ' + e.message);
    }
    if (secrets.worker) {
      secrets.worker.onmessage = function (e) {
        var at = secrets.waiting[e.data.id];
        delete secrets.waiting[e.data.id];
        if (e.data.digest) HEAPU8.set(e.data.digest, at);
        _meme_web_secret_derived(e.data.id, e.data.digest ? 1 : 0);
      };
      // A worker that cannot start (its file missing) leaves its derivations to the page.
      secrets.worker.onerror = function (e) {
        e.preventDefault();
        console.warn('The promo codes are checked on the page itself: ' + (e.message || 'no worker'));
        secrets.worker = null;
        var ids = Object.keys(secrets.waiting);
        secrets.waiting = {};
        ids.forEach(function (waiting) { _meme_web_secret_derived(Number(waiting), -1); });
      };
    }
  }
  if (!secrets.worker) return false;
  secrets.waiting[id] = digest;
  secrets.worker.postMessage({ id: id, entry: UTF8ToString(entry), text: HEAPU8.slice(text, text + size) });
  return true;
});
// clang-format on

class WorkerSecretSearch final : public SecretSearch {
 public:
  // The worker's answer to derivation `id`: 1 derived (the digest is in place), 0 it could not be
  // made (no memory: no entry matches, as anywhere else), -1 the worker is gone.
  void Derived(int id, int outcome) {
    const auto it = waiting_.find(id);
    if (it == waiting_.end()) return;
    Waiting& w = it->second;
    if (outcome > 0)
      w.answer->Give(w.list.IndexOf(w.digest));
    else if (outcome == 0)
      w.answer->Give(std::nullopt);
    else
      w.answer->Give(w.list.Find(w.text));  // slow, but a right code still pays
    waiting_.erase(it);
  }

 protected:
  void Start(const SecretList& list, std::string text, std::shared_ptr<SecretAnswer> answer) override {
    const int id = next_++;
    Waiting& w = waiting_[id];  // a map's elements stay put, so the worker may write the digest there
    w = {list, std::move(text), std::move(answer), {}};
    const std::string entry = list.EntryOf(SecretList::Digest{});
    if (!PostDerivation(id, entry.c_str(), w.text.data(), static_cast<int>(w.text.size()), w.digest.data()))
      Derived(id, -1);
  }

 private:
  struct Waiting {
    SecretList list;
    std::string text;
    std::shared_ptr<SecretAnswer> answer;
    SecretList::Digest digest;
  };
  std::map<int, Waiting> waiting_;
  int next_ = 0;
};

WorkerSecretSearch& TheSearch() {
  static WorkerSecretSearch search;
  return search;
}

}  // namespace

SecretSearch& PageSecretSearch() { return TheSearch(); }

}  // namespace meme

extern "C" EMSCRIPTEN_KEEPALIVE void meme_web_secret_derived(int id, int outcome) {
  meme::TheSearch().Derived(id, outcome);
}
