// The secret worker's messages (src/app/web_secret_worker.cpp derives): { id, entry, text } from the
// page, text as UTF-8 bytes; { id, digest } back, the 32 bytes of the derivation or null. Messages
// that come while the worker's module is still loading wait for it.
var memeWaiting = [];

function memeDerive(job) {
  var text = Module._malloc(Math.max(job.text.length, 1));
  HEAPU8.set(job.text, text);
  var at = Module.ccall('meme_derive_secret', 'number', ['string', 'number', 'number'],
                        [job.entry, text, job.text.length]);
  Module._free(text);
  var digest = at ? HEAPU8.slice(at, at + 32) : null;
  postMessage({ id: job.id, digest: digest }, digest ? [digest.buffer] : []);
}

Module.onRuntimeInitialized = function () {
  var waiting = memeWaiting;
  memeWaiting = null;
  waiting.forEach(memeDerive);
};

self.onmessage = function (e) {
  if (memeWaiting) memeWaiting.push(e.data);
  else memeDerive(e.data);
};
