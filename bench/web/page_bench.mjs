// The browser build's figures, in headless Chromium in a phone-sized window (tests/web/player.mjs):
//   download   bytes that crossed the wire for a first visit (compressed as the server sends them)
//   load       first visits (a new profile each), medians (ms of page time from the navigation):
//              wasm and data downloaded, the code compiled, the game started, its first frame
//              drawn (the figure the page can make fast: the game opens on its loading scene,
//              whose bar takes at least 3.33 s), and the home screen drawn
//   frames     the browser's own frame intervals (requestAnimationFrame) over whole runs played by
//              touch from the home screen to the settlement, median and 99th percentile (ms):
//              all of them, and those in which the player (the benchmark) asked for no `state`
//              or `tree` answer: each answer is built on the page's one thread, and `tree` takes
//              tens of milliseconds, which a player's finger never asks for
//   drag       the same intervals while one piece is dragged around the board by touch for a few
//              seconds, nothing read
//   game       the game's own work in each of the browser's frames (emscripten's main-loop
//              callback, ms), during the runs
// Usage: node bench/web/page_bench.mjs [SITE] [--loads N] [--runs N]   (SITE: build-web/site)
// Prints one JSON line.
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { CANVAS, Finger, find } from '../../tests/web/touch.mjs';
import { PHONE, openPhone, playRun, servePage, skipGuide, tapObject, tree, waitForHome } from '../../tests/web/player.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const argv = process.argv.slice(2);
const option = (name, def) => {
  const i = argv.indexOf(name);
  return i >= 0 ? Number(argv.splice(i, 2)[1]) : def;
};
const loads = option('--loads', 5);
const runs = option('--runs', 2);
const site = path.resolve(argv[0] || path.join(here, '../../build-web/site'));

const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
};
const round = (v) => (v == null ? null : Math.round(v * 10) / 10);
const spread = (values) => ({
  n: values.length, median: round(percentile(values, 50)), p99: round(percentile(values, 99)),
});

// Records, in the page, the browser's frames, the game's main-loop callbacks and the times at
// which an automation answer was being built.
function startRecording() {
  const r = { frames: [], loop: [], reads: [], on: true };
  window.__bench = r;
  if (!window.__benchWrapped) {
    window.__benchWrapped = true;
    for (const name of ['state', 'tree']) {
      const ask = window.plintor[name];
      window.plintor[name] = () => {
        const start = performance.now();
        try { return ask(); } finally { if (window.__bench) window.__bench.reads.push([start, performance.now()]); }
      };
    }
  }
  let begun = 0;
  Module.preMainLoop = () => { begun = performance.now(); };
  Module.postMainLoop = () => { if (r.on) r.loop.push(performance.now() - begun); };
  const tick = (t) => {
    r.frames.push(t);
    if (r.on) requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}

function stopRecording() {
  const r = window.__bench;
  r.on = false;
  return { frames: r.frames, loop: r.loop, reads: r.reads };
}

// Frame intervals, and those whose frame saw no automation answer being built.
function intervalsOf({ frames, reads }) {
  const all = [];
  const clean = [];
  let k = 0;
  for (let i = 1; i < frames.length; i++) {
    const [a, b] = [frames[i - 1], frames[i]];
    all.push(b - a);
    while (k < reads.length && reads[k][1] <= a) k++;
    if (!(k < reads.length && reads[k][0] < b)) clean.push(b - a);
  }
  return { all, clean };
}

const server = await servePage(site);
try {
  // First visits: a new profile each time, so nothing comes from a cache or the offline copy.
  const steps = ['wasmDownloaded', 'dataDownloaded', 'wasmReady', 'runtimeReady', 'firstFrame', 'home'];
  const load = Object.fromEntries(steps.map((s) => [s, []]));
  let download = 0;
  let gpu = '';
  for (let i = 0; i < loads; i++) {
    const phone = await openPhone();
    const page = await phone.newPage();
    await page.goto(server.url);
    await waitForHome(page);
    const seen = await page.evaluate(() => {
      const nav = performance.getEntriesByType('navigation')[0];
      const res = performance.getEntriesByType('resource');
      const end = (name) => (res.find((r) => r.name.endsWith(name)) || {}).responseEnd;
      const gl = document.createElement('canvas').getContext('webgl');
      const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
      return {
        bytes: res.reduce((sum, r) => sum + r.transferSize, nav.transferSize),
        wasmDownloaded: end('plintor.wasm'), dataDownloaded: end('plintor.data'),
        ...window.plintor.timing,
        gpu: info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : '',
      };
    });
    for (const s of steps) load[s].push(seen[s]);
    if (i === 0) [download, gpu] = [seen.bytes, seen.gpu];
    await phone.close();
  }

  const phone = await openPhone();
  const page = await phone.newPage();
  await page.goto(server.url);
  await waitForHome(page);
  await skipGuide(page); // runs as a returning player plays them
  const finger = await Finger.on(page);
  const all = [];
  const clean = [];
  const loop = [];
  let placements = 0;
  for (let r = 0; r < runs; r++) {
    await page.evaluate(startRecording);
    placements += (await playRun(page, finger, { seed: 11 + r })).placements;
    const seen = await page.evaluate(stopRecording);
    const iv = intervalsOf(seen);
    all.push(...iv.all);
    clean.push(...iv.clean);
    loop.push(...seen.loop);
    // Back to the home screen for the next run.
    await page.reload();
    await waitForHome(page);
  }

  // One long drag: a piece goes round the board under the finger, one move a frame.
  await tapObject(page, finger, 'UiGameHome/BtnPlayGame');
  await finger.frames(60);
  const t = await tree(page);
  const piece = find(t, 'BlockDragParent/MidDrag');
  const board = find(t, 'OperatingMgr/BlockParent');
  await page.evaluate(startRecording);
  const press = piece.centre;
  await finger.send('touchStart', [[0, press]]);
  const [cx, cy] = board.centre;
  const radius = Math.min(board.rect[2], board.rect[3], CANVAS.width) / 3;
  for (let i = 0; i < 240; i++) {
    const a = (i / 60) * Math.PI;
    await finger.send('touchMove', [[0, [cx + radius * Math.cos(a), cy + radius * Math.sin(a)]]]);
    await finger.frames(1);
  }
  await finger.send('touchMove', [[0, press]]);
  await finger.send('touchEnd', []);
  const drag = intervalsOf(await page.evaluate(stopRecording)).all;
  await phone.close();

  const medians = Object.fromEntries(steps.map((s) => [`${s}Ms`, round(percentile(load[s], 50))]));
  console.log(JSON.stringify({
    downloadBytes: download,
    ...medians,
    firstFrameMsEach: load.firstFrame.map(round),
    homeMsEach: load.home.map(round),
    frames: spread(all),
    framesWithoutReads: spread(clean),
    drag: spread(drag),
    gameMsPerFrame: spread(loop),
    placements,
    fpsMedian: round(1000 / percentile(clean, 50)),
    window: `${PHONE.viewport.width}x${PHONE.viewport.height}@${PHONE.deviceScaleFactor}`,
    webgl: gpu,
    load: os.loadavg().map((v) => Math.round(v * 100) / 100),
  }));
} finally {
  server.stop();
}
