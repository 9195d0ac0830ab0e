// The page around the game: the loading bar, the first touch (full screen, portrait, sound), the
// offline copy (sw.js), and window.plintor for tests and tools: state() and tree() are the game's
// automation answers, homeShownAt the page time (ms) at which the home screen was first drawn,
// timing the page times (ms) of the steps before it (the code compiled, the data downloaded, the
// game started, its first frame drawn, the home screen), and persisted counts the writes of the
// saved progress to IndexedDB.
'use strict';
(function () {
  var fill = document.getElementById('loading-fill');
  var text = document.getElementById('loading-text');
  var loading = document.getElementById('loading');
  var canvas = document.getElementById('canvas');
  var queryGame = null;

  function progress(fraction, label) {
    var pct = Math.max(0, Math.min(100, Math.round(fraction * 100)));
    fill.style.width = pct + '%';
    loading.setAttribute('aria-valuenow', String(pct));
    if (label) text.textContent = label;
  }

  function ask(command) {
    if (!queryGame) return null;
    var answer = queryGame(command);
    return answer ? JSON.parse(answer) : null;
  }
  function state() { return ask('state'); }

  var timing = { wasmReady: null, dataLoaded: null, runtimeReady: null, firstFrame: null, home: null };
  window.plintor = {
    state: state, tree: function () { return ask('tree'); }, homeShownAt: null, timing: timing, persisted: 0
  };

  // The home screen is up once the game says so (it starts in its own loading scene).
  function watchForHome() {
    var s = state();
    if (s && s.screens && s.screens.indexOf('UiGameHome') >= 0) {
      timing.home = window.plintor.homeShownAt = performance.now();
      return;
    }
    requestAnimationFrame(watchForHome);
  }

  // The code is compiled while it downloads; the game's own start waits for it and for the data.
  function instantiateWasm(imports, done) {
    var ready = function (out) {
      timing.wasmReady = performance.now();
      done(out.instance, out.module);
    };
    var whole = function () {
      return fetch('plintor.wasm', { credentials: 'same-origin' })
        .then(function (r) { return r.arrayBuffer(); })
        .then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
    };
    var streamed = WebAssembly.instantiateStreaming
      ? WebAssembly.instantiateStreaming(fetch('plintor.wasm', { credentials: 'same-origin' }), imports)
        .catch(function (e) {
          console.warn('plintor: compiling while downloading failed, compiling after it', e);
          return whole();
        })
      : whole();
    streamed.then(ready, function (e) { text.textContent = 'The game could not start: ' + e; });
    return {}; // the exports come through done()
  }

  window.Module = {
    canvas: canvas,
    arguments: [],
    print: function (line) { console.log(line); },
    printErr: function (line) { console.warn(line); },
    // The data package reports "Downloading data... (loaded/total)"; the rest is start-up.
    setStatus: function (status) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(status || '');
      if (m) {
        progress(0.9 * Number(m[1]) / Number(m[2]), 'Loading…');
        if (Number(m[1]) >= Number(m[2]) && !timing.dataLoaded) timing.dataLoaded = performance.now();
      } else if (status) progress(0.95, 'Starting…');
    },
    instantiateWasm: instantiateWasm,
    onRuntimeInitialized: function () {
      timing.runtimeReady = performance.now();
      progress(1, 'Starting…');
      queryGame = Module.cwrap('plintor_query', 'string', ['string']);
      requestAnimationFrame(watchForHome);
    },
    // The game draws its own loading scene from its first frame on: the cover goes.
    onFirstFrame: function () {
      timing.firstFrame = performance.now();
      loading.classList.add('done');
      // Once faded out it leaves the page, where it would still be a layer over the game.
      setTimeout(function () { loading.hidden = true; }, 400);
    },
    onPersisted: function () { window.plintor.persisted++; },
    onAbort: function (what) { text.textContent = 'The game stopped: ' + what; }
  };

  // ?lang=en or ?lang=zh picks the language and ?seed=N the random source, as --lang and --seed do.
  var query = new URLSearchParams(location.search);
  var lang = query.get('lang');
  if (lang === 'en' || lang === 'zh') Module.arguments.push('--lang', lang);
  var seed = query.get('seed');
  if (seed && /^[0-9]{1,9}$/.test(seed)) Module.arguments.push('--seed', seed);

  // The first touch may take the whole screen in portrait and start the sound: browsers allow
  // both only in answer to the player.
  function firstTouch() {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
    var coarse = window.matchMedia && matchMedia('(pointer: coarse)').matches;
    var standalone = matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches;
    if (coarse && !standalone && document.fullscreenEnabled && !document.fullscreenElement) {
      document.documentElement.requestFullscreen({ navigationUI: 'hide' }).then(function () {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('portrait');
      }).catch(function () {});
    }
  }
  window.addEventListener('touchend', firstTouch, { once: true });
  window.addEventListener('mouseup', firstTouch, { once: true });

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('plintor: no offline copy', e);
    });
  }
})();
