// The browser build's figures, in headless Chromium in a phone-sized window (tests/web/player.mjs):
//   download   bytes that crossed the wire for a first visit (compressed as the server sends them)
//   load       page load to the home screen drawn, median of several first visits (ms)
//   frames     the browser's own frame intervals (requestAnimationFrame) over whole runs played by
//              touch from the home screen to the settlement: median and 99th percentile (ms)
// Usage: node bench/web/page_bench.mjs [SITE] [--loads N] [--runs N]   (SITE: build-web/site)
// Prints one JSON line.
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Finger } from '../../tests/web/touch.mjs';
import { openPhone, playRun, servePage, skipGuide, waitForHome } from '../../tests/web/player.mjs';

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
const round = (v) => Math.round(v * 100) / 100;

const server = await servePage(site);
try {
  // First visits: a new profile each time, so nothing comes from a cache or the offline copy.
  const loadMs = [];
  let download = 0;
  for (let i = 0; i < loads; i++) {
    const phone = await openPhone();
    const page = await phone.newPage();
    await page.goto(server.url);
    loadMs.push(await waitForHome(page));
    if (i === 0) {
      download = await page.evaluate(() => {
        const nav = performance.getEntriesByType('navigation')[0];
        return performance.getEntriesByType('resource').reduce((sum, r) => sum + r.transferSize, nav.transferSize);
      });
    }
    await phone.close();
  }

  const intervals = [];
  const phone = await openPhone();
  const page = await phone.newPage();
  await page.goto(server.url);
  await waitForHome(page);
  await skipGuide(page); // runs as a returning player plays them
  const finger = await Finger.on(page);
  let placements = 0;
  for (let r = 0; r < runs; r++) {
    await page.evaluate(() => {
      window.__frames = [];
      window.__recording = true;
      const tick = (t) => {
        window.__frames.push(t);
        if (window.__recording) requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
    });
    placements += (await playRun(page, finger, { seed: 11 + r })).placements;
    const times = await page.evaluate(() => {
      window.__recording = false;
      return window.__frames;
    });
    for (let i = 1; i < times.length; i++) intervals.push(times[i] - times[i - 1]);
    // Back to the home screen for the next run.
    await page.reload();
    await waitForHome(page);
  }
  await phone.close();

  console.log(JSON.stringify({
    downloadBytes: download,
    loadMsMedian: round(percentile(loadMs, 50)),
    loadMs: loadMs.map(round),
    frames: intervals.length,
    placements,
    frameMsMedian: round(percentile(intervals, 50)),
    frameMsP99: round(percentile(intervals, 99)),
    fpsMedian: round(1000 / percentile(intervals, 50)),
  }));
} finally {
  server.stop();
}
