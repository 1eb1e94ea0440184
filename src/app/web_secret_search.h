// The browser page's secret search: a typed promo code's derivation takes seconds in WebAssembly,
// and the page has one thread for its frames, so each derivation goes to a web worker of its own
// small module (secret-worker.js, built from web_secret_worker.cpp) and its answer comes back
// between two frames.
#pragma once

#include "services/secret_search.h"

namespace meme {

// The page's one search and its worker, started at the first search.
SecretSearch& PageSecretSearch();

}  // namespace meme
