// The page's side of the game, run before the game's own code: the saved progress in IndexedDB,
// the sound, a hidden page, the screen kept awake, the offline copy, and the functions the page and
// its tests read the game through.
(function () {
  // SDL_GetPrefPath on the web; the progress store lives in it.
  var prefPath = '/libsdl/MemeArcade/MemeArcade';
  var mounted = false;

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    mark('code');
    var path = '';
    prefPath.split('/').filter(Boolean).forEach(function (part) {
      path += '/' + part;
      try { FS.mkdir(path); } catch (e) { /* already there */ }
    });
    FS.mount(IDBFS, {}, prefPath);
    // The game opens its store as soon as it starts: it waits for what IndexedDB holds.
    addRunDependency('meme-progress');
    ownProgress(function () {
      FS.syncfs(true, function (err) {
        if (err) console.warn('The saved progress could not be read: ' + err);
        mounted = true;
        removeRunDependency('meme-progress');
      });
    });
  });

  // Tabs of one site share IndexedDB, and each would save its own copy over the other's: as one
  // copy of the game owns its data folder on the desktop, one tab owns the progress. Another tab
  // waits, says why, and starts once the first one is closed, with what it saved.
  function ownProgress(start) {
    if (!navigator.locks) return start();
    var waiting = setTimeout(function () {
      var loading = document.getElementById('loading');
      if (loading) loading.textContent = memeWords.otherTab;
    }, 300);
    navigator.locks.request('meme-arcade-progress', function () {
      clearTimeout(waiting);
      var loading = document.getElementById('loading');
      if (loading) loading.textContent = memeWords.loading;
      start();
      return new Promise(function () {});  // held for as long as the page lives
    });
  }

  // IndexedDB keeps the files only when asked. Every commit of the store asks (memeSyncSoon, with
  // the store's file): once the frame that wrote is over, the file goes to IndexedDB in one
  // transaction of its own, started before the browser can handle anything else (closing the tab
  // included), and a full sync of the folder follows. Requests during a sync fold into one more.
  var syncing = false, again = false, soon = false, saving = 0, files = {}, waiting = [];
  function settle() {
    if (syncing || soon || saving) return;
    var done = waiting;
    waiting = [];
    done.forEach(function (resolve) { resolve(); });
  }
  function syncNow() {
    if (!mounted) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('The progress could not be saved: ' + err);
      Module.memeSyncs = (Module.memeSyncs || 0) + 1;
      if (again) { again = false; syncNow(); return; }
      settle();
    });
  }
  function saveFileNow(path) {
    var db = IDBFS.dbs[prefPath];
    if (!db) return;
    IDBFS.loadLocalEntry(path, function (err, entry) {
      if (err) return;  // gone meanwhile: the full sync removes it
      var tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      var store = tx.objectStore(IDBFS.DB_STORE_NAME);
      store.put(entry, path);
      store['delete'](path + '-journal');  // a journal never outlives its commit
      saving++;
      tx.oncomplete = tx.onabort = function () {
        if (tx.error) console.warn('The progress could not be saved: ' + tx.error);
        saving--;
        settle();
      };
      if (tx.commit) tx.commit();  // no more requests: the browser may write it out at once
    });
  }
  Module.memeSyncSoon = function (file) {
    if (file) files[file] = true;
    if (soon) return;
    soon = true;
    Promise.resolve().then(function () {
      soon = false;
      var names = Object.keys(files);
      files = {};
      if (mounted) names.forEach(saveFileNow);
      syncNow();
      settle();
    });
  };
  // Resolves once every write so far is in IndexedDB.
  Module.memeSynced = function () {
    return new Promise(function (resolve) {
      waiting.push(resolve);
      settle();
    });
  };

  // Sound starts only in answer to a gesture: the end of a touch (its start is none), a click or a
  // key. SDL's own try answers the first touchstart only; the page tries at every gesture while
  // the sound is held back.
  function audio() { return Module.SDL2 && Module.SDL2.audioContext; }
  function startSound() {
    var context = audio();
    if (context && context.state !== 'running' && context.state !== 'closed' && !hidden()) context.resume();
  }
  ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, startSound, true);
  });

  // The screen stays awake while a game is played, not in the menu, where the browser can do it;
  // a hidden page loses the lock, and the page asks again when it shows.
  var playing = false, lock = null, asking = false;
  function hidden() { return document.visibilityState === 'hidden'; }
  function keepAwake() {
    var wanted = playing && !hidden();
    if (!wanted && lock) {
      var held = lock;
      lock = null;
      held.release();
    }
    if (!wanted || lock || asking || !navigator.wakeLock) return;
    asking = true;
    navigator.wakeLock.request('screen').then(function (got) {
      asking = false;
      lock = got;
      got.addEventListener('release', function () { if (lock === got) lock = null; });
      keepAwake();  // the scene or the page may have changed meanwhile
    }, function (e) {
      asking = false;
      console.log('meme-arcade: the screen may dim (' + e.message + ')');
    });
  }
  Module.memeSceneShown = function (scene) {
    playing = scene !== 'menu';
    keepAwake();
  };
  Module.memeScreenKeptAwake = function () { return lock !== null; };

  // A hidden page is silent and still: the run pauses at once, as when a window loses focus (no
  // frame comes to do it while the page is hidden), the sound stops, the progress is saved. Shown
  // again, the sound goes on (the run waits on its pause screen).
  document.addEventListener('visibilitychange', function () {
    if (hidden()) {
      if (Module.calledRun) Module._meme_web_focus_lost();
      var context = audio();
      if (context && context.state === 'running') context.suspend();
      syncNow();
    } else {
      startSound();
    }
    keepAwake();
  });
  window.addEventListener('pagehide', syncNow);

  // The steps of the start as performance marks, which web/web-measure.mjs times: "meme-code" (the
  // code compiled and instantiated), "meme-runtime" (the data unpacked and the progress read), the
  // game's own steps (web_main.cpp) and "meme-first-frame"; and its two halves, loading the page's
  // files, then the game's own start.
  function mark(step) {
    if (performance.mark) performance.mark('meme-' + step);
  }
  Module.memeMark = mark;
  Module.onRuntimeInitialized = function () {
    mark('runtime');
    Module.memeRuntimeMs = Math.round(performance.now());
  };
  Module.memeFirstFrame = function () {
    mark('first-frame');
    Module.memeFirstFrameMs = Math.round(performance.now());
    console.log('meme-arcade: first frame after ' + Module.memeFirstFrameMs + ' ms');
    var loading = document.getElementById('loading');
    if (loading) loading.remove();
    keepOffline();
  };

  // Installed to a home screen, the game plays offline: the service worker keeps the build's files
  // (web/sw.js). It starts after the game's first frame, so as not to slow the first visit; a game
  // started from the worker's copy tells it, and the worker looks for a new build on the server.
  function keepOffline() {
    if (!navigator.serviceWorker || !window.isSecureContext) return;
    var worker = navigator.serviceWorker.controller;
    if (worker) worker.postMessage('started');
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('The game cannot be kept for offline play: ' + e.message);
    });
  }

  // A value as the automation driver's `get` reads it: memeGet('store coins') -> 500.
  Module.memeGet = function (expr) {
    var line = Module.ccall('meme_web_get', 'string', ['string'], [expr]);
    try { return JSON.parse(line).value; } catch (e) { throw new Error(line); }
  };
  // The canvas letterboxes the 1280x720 design as the window does: where the design's corner lies
  // on the page and how many CSS pixels a design pixel takes.
  function designOnPage() {
    var r = Module.canvas.getBoundingClientRect();
    var s = Math.min(r.width / 1280, r.height / 720);
    return { left: r.left + (r.width - 1280 * s) / 2, top: r.top + (r.height - 720 * s) / 2, scale: s };
  }

  // Where a scene object's centre is on the page, in CSS pixels; null when the object is not there.
  Module.memeCentre = function (path) {
    var text = Module.ccall('meme_web_centre', 'string', ['string'], [path]);
    if (!text) return null;
    var design = text.split(' ').map(Number);
    var d = designOnPage();
    return { x: d.left + design[0] * d.scale, y: d.top + design[1] * d.scale };
  };

  // A phone opens its keyboard only for a focused text element of the page, focused in answer to a
  // gesture: while the game edits a field, an input element lies over it, takes what is typed
  // (composed letters too) and hands the game its whole text; Enter confirms. The game says when a
  // field is edited (show, hide); a tap on a field shows the element at once, in its touchend,
  // before the game has seen the tap, since a later focus opens no keyboard.
  var field = null;
  function textElement() {
    if (field) return field;
    field = document.createElement('input');
    field.type = 'text';
    field.id = 'meme-text';
    field.autocomplete = 'off';
    field.setAttribute('autocapitalize', 'off');
    field.setAttribute('autocorrect', 'off');
    field.spellcheck = false;
    field.enterKeyHint = 'done';
    field.style.cssText = 'position:fixed;display:none;box-sizing:border-box;margin:0;padding:0 0.4em;' +
      'border:2px solid #ffd23f;border-radius:6px;background:#1d1b3a;color:#fff;outline:none;z-index:10;' +
      'font-family:sans-serif';
    field.addEventListener('input', function () {
      Module.ccall('meme_web_text', null, ['string', 'number'], [field.value, 0]);
    });
    // Keys typed here are the field's, not the game's: SDL's own key handlers never see them.
    ['keydown', 'keyup', 'keypress'].forEach(function (type) {
      field.addEventListener(type, function (e) {
        e.stopPropagation();
        if (type === 'keydown' && e.key === 'Enter' && !e.isComposing) {
          e.preventDefault();
          Module.ccall('meme_web_text', null, ['string', 'number'], [field.value, 1]);
          hideText();
        }
      });
    });
    document.body.appendChild(field);
    return field;
  }
  function showText(x, y, w, h, text, limit) {
    var el = textElement();
    var d = designOnPage();
    el.style.left = d.left + x * d.scale + 'px';
    el.style.top = d.top + y * d.scale + 'px';
    el.style.width = w * d.scale + 'px';
    el.style.height = h * d.scale + 'px';
    el.style.fontSize = Math.max(16, h * d.scale * 0.5) + 'px';  // under 16 px a phone zooms the page
    el.maxLength = limit;
    if (el.style.display === 'none' || el.value !== text && document.activeElement !== el) el.value = text;
    el.style.display = 'block';
    if (document.activeElement !== el) el.focus();
  }
  function hideText() {
    if (!field || field.style.display === 'none') return;
    field.style.display = 'none';
    field.blur();
  }
  Module.memeTextElement = { show: showText, hide: hideText };
  window.addEventListener('touchend', function (e) {
    var touch = e.changedTouches[0];
    if (!Module.calledRun || !touch || e.target !== Module.canvas) return;
    var d = designOnPage();
    var at = Module.ccall('meme_web_field_at', 'string', ['number', 'number'],
      [(touch.clientX - d.left) / d.scale, (touch.clientY - d.top) / d.scale]);
    if (!at) return;
    var f = at.split(' ');
    showText(+f[0], +f[1], +f[2], +f[3], f.slice(5).join(' '), +f[4]);
  }, true);
})();
