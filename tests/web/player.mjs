// Plays the game on its page by touch, the way a player's finger would: it reads the game's
// `state` and `tree` answers to see the board and where things are drawn, and acts only through
// Chromium's touch input (see touch.mjs). Shared by the browser test and the page benchmark.
import { chromium } from 'playwright-core';
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Finger, find, objects } from './touch.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
// A phone of 390 x 844 CSS pixels at pixel ratio 3 (PLINTOR_WEB_DPR gives another ratio).
export const PHONE = {
  viewport: { width: 390, height: 844 }, deviceScaleFactor: Number(process.env.PLINTOR_WEB_DPR || 3), isMobile: true, hasTouch: true,
};
const ROWS = 8;
const COLS = 8;
const SLOTS = ['LeftDrag', 'MidDrag', 'RightDrag'];

// Serves the page (tests/web/serve.py) on a free port; resolves to { url, stop }.
export function servePage(site) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(here, 'serve.py'), '--port', '0', site], {
      env: { ...process.env, PLINTOR_WEB_QUIET: '1' },
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`the page server stopped (${code})`)));
    server.stdout.once('data', (data) => {
      const m = /serving (http:\S+)/.exec(String(data));
      if (!m) reject(new Error(`the page server said: ${data}`));
      else resolve({ url: m[1], stop: () => server.kill() });
    });
  });
}

// How Chromium draws. This machine has no GPU: by default Chromium's GPU process runs on
// SwiftShader, the software Vulkan it carries, and both WebGL and the compositing of the page run
// there, as both run on a phone's GPU. With the GPU off (PLINTOR_CHROMIUM_GPU=off, --disable-gpu)
// WebGL still runs on SwiftShader, but the page is composited in software, which reads the
// canvas back from the GPU process every frame: at a phone's pixel ratio that costs several
// frames' time, in every page that draws with WebGL.
export const GPU_ARGS = process.env.PLINTOR_CHROMIUM_GPU === 'off'
  ? ['--disable-gpu']
  : ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];

// Debian's Chromium (or PLINTOR_CHROMIUM), headless, in a phone-sized window with touch, keeping
// its storage in a folder of its own so that a reload or a new tab finds the saved progress.
export async function openPhone() {
  const executablePath = process.env.PLINTOR_CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'])
    .toString().trim();
  const dir = mkdtempSync(path.join(tmpdir(), 'plintor-web-'));
  const args = [...GPU_ARGS, '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required'];
  const phone = await chromium.launchPersistentContext(dir, { executablePath, headless: true, args, ...PHONE });
  // The profile goes with the browser.
  const close = phone.close.bind(phone);
  phone.close = async (...args) => {
    await close(...args);
    try { rmSync(dir, { recursive: true, force: true, maxRetries: 5 }); } catch (e) { console.warn(`left ${dir}: ${e.message}`); }
  };
  return phone;
}

export async function waitForHome(page, timeout = 30000) {
  await page.waitForFunction(() => window.plintor && window.plintor.homeShownAt, null, { timeout });
  return page.evaluate(() => window.plintor.homeShownAt);
}

// Marks the first-game guide as done in the saved progress, as a returning player's is, and
// reloads: the guide's scripted board is not a run to test on. (Tests of the desktop build write
// the same key into prefs.json before the start.)
export async function skipGuide(page) {
  await page.evaluate(() => new Promise((done) => {
    const file = '/data/plintor/prefs.json';
    let prefs = {};
    try { prefs = JSON.parse(Module.FS.readFile(file, { encoding: 'utf8' })); } catch (e) { /* none yet */ }
    prefs.GuideId = 4;
    try { Module.FS.mkdir('/data/plintor'); } catch (e) { /* there */ }
    Module.FS.writeFile(file, JSON.stringify(prefs));
    const before = window.plintor.persisted;
    Module.plintorPersist();
    const wait = () => (window.plintor.persisted > before ? done() : setTimeout(wait, 20));
    wait();
  }));
  await page.reload();
  return waitForHome(page);
}

export const state = (page) => page.evaluate(() => window.plintor.state());
export const tree = (page) => page.evaluate(() => window.plintor.tree());

// Where a board cell is drawn, from the board's own rectangle (row 0 at the top).
function cellCentre(t, row, col) {
  const board = find(t, 'OperatingMgr/BlockParent');
  const [left, bottom, width, height] = board.rect;
  return [left + (col + 0.5) * width / COLS, bottom + height - (row + 0.5) * height / ROWS];
}

// The square drawn where the first 1 of the piece's matrix is: the top row on the screen, and in
// it the leftmost.
function firstSquare(t, slot) {
  const prefix = `Canvas/OperatingMgr/BlockDragParent/${SLOTS[slot]}/`;
  let best = null;
  for (const o of objects(t)) {
    if (!o.active || !o.path.startsWith(prefix) || o.name !== 'Block(Clone)') continue;
    const [x, y] = o.centre;
    if (!best || y > best.centre[1] + 30 || (Math.abs(y - best.centre[1]) <= 30 && x < best.centre[0])) best = o;
  }
  return best;
}

// The places where the matrix fits: [row, col] of its first 1.
export function fits(board, matrix) {
  const cells = [];
  matrix.forEach((line, i) => line.forEach((v, j) => { if (v) cells.push([i, j]); }));
  if (!cells.length) return [];
  const [i0, j0] = cells[0];
  const out = [];
  for (let r = -i0; r < ROWS; r++) {
    for (let c = -j0; c < COLS; c++) {
      const ok = cells.every(([i, j]) => {
        const rr = r + i, cc = c + j;
        return rr >= 0 && rr < ROWS && cc >= 0 && cc < COLS && board[rr][cc] === -1;
      });
      if (ok) out.push([r + i0, c + j0]);
    }
  }
  return out;
}

const lerp = (a, b, t) => [a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t];

// Drags the piece of `slot` so that its first square lands on cell [row, col]. With `second`, a
// second finger touches the screen during the drag and wanders off: only the first finger drags.
export async function dragPiece(page, finger, slot, [row, col], { second = false } = {}) {
  let t = await tree(page);
  const square = firstSquare(t, slot);
  if (!square) throw new Error(`slot ${slot} has no piece`);
  const target = cellCentre(t, row, col);
  const press = square.centre;
  const touches = (at, other) => (other ? [[0, at], [1, other]] : [[0, at]]);
  await finger.send('touchStart', touches(press));
  await finger.frames(2);
  let at = press;
  const steps = 6;
  let other = null;
  for (let i = 1; i <= steps; i++) {
    at = lerp(press, target, i / steps);
    if (second && i === 2) {
      other = [300, 700];
      await finger.send('touchStart', touches(at, other));
    }
    if (other) other = [other[0] - 60, other[1] + 40];
    await finger.send('touchMove', touches(at, other));
    await finger.frames(1);
  }
  // The piece is drawn above the finger at full size now: put its first square on the cell.
  for (let attempt = 0; attempt < 3; attempt++) {
    await finger.frames(2);
    t = await tree(page);
    const now = firstSquare(t, slot);
    if (!now) break;
    const miss = [target[0] - now.centre[0], target[1] - now.centre[1]];
    if (Math.hypot(miss[0], miss[1]) < 2) break;
    at = [at[0] + miss[0], at[1] + miss[1]];
    await finger.send('touchMove', touches(at, other));
  }
  await finger.frames(1);
  await finger.send('touchEnd', []);
  await finger.frames(3);
}

// A small seeded random source, so a run plays the same way each time.
export function random(seed) {
  let s = seed >>> 0 || 1;
  return () => ((s = (Math.imul(s, 1664525) + 1013904223) >>> 0) / 2 ** 32);
}

// Taps the first active object whose path ends with `suffix`; false when there is none.
export async function tapObject(page, finger, suffix) {
  const o = find(await tree(page), suffix);
  if (!o) return false;
  await finger.tap(o.centre);
  return true;
}

// Taps the active object named `name` inside the screen or window `within`; false when none.
export async function tapWithin(page, finger, within, name) {
  const o = objects(await tree(page)).find((x) => x.active && x.name === name && x.path.includes(`/${within}`));
  if (!o) return false;
  await finger.tap(o.centre);
  return true;
}

// Plays from the home screen until the run's settlement screen shows, declining the revive, with
// pieces put where they fit at random. Returns { placements, score }.
export async function playRun(page, finger, { seed = 1, maxSteps = 400 } = {}) {
  const rnd = random(seed);
  let placements = 0;
  let score = 0;
  for (let step = 0; step < maxSteps; step++) {
    const s = await state(page);
    const screens = s.screens || [];
    if (process.env.PLINTOR_WEB_TRACE) console.log('step', step, JSON.stringify(screens), s.run && s.run.score);
    if (screens.includes('UiGameSettle')) return { placements, score };
    if (screens.includes('UiGameHome')) { await tapObject(page, finger, 'UiGameHome/BtnPlayGame'); await finger.frames(20); continue; }
    // Decline the revive with the dialog's own button (the HUD has a home button of that name too).
    if (screens.includes('UiGameReviveTips')) { await tapWithin(page, finger, 'UiGameReviveTips', 'BtnHome'); await finger.frames(20); continue; }
    // Offers and gifts that cover the board: use the offered rescue item, take the gifts.
    const dialogs = [['UiUseItemTips', 'BtnRevive'], ['UiUseItemTips', 'BtnClose'], ['UiReceiveItemTips', 'BtnClose'],
      ['UiReceiveTips', 'BtnReceive']];
    let tapped = false;
    for (const [screen, button] of dialogs)
      if (!tapped && screens.includes(screen)) tapped = await tapWithin(page, finger, screen, button);
    if (tapped) { await finger.frames(20); continue; }
    if (screens.includes('UIBackHomeTips')) { await tapWithin(page, finger, 'UIBackHomeTips', 'BtnCancel'); await finger.frames(20); continue; }
    if (!s.run.playing) { await finger.frames(10); continue; }
    const choices = [];
    s.slots.forEach((slot, i) => {
      if (!slot.empty && !slot.grey) for (const cell of fits(s.board, slot.matrix)) choices.push([i, cell]);
    });
    if (!choices.length) { await finger.frames(10); continue; }
    const [slot, cell] = choices[Math.floor(rnd() * choices.length)];
    await dragPiece(page, finger, slot, cell);
    const after = await state(page);
    if (after.slots[slot].empty || after.run.score !== s.run.score) placements++;
    score = after.run.score;
  }
  throw new Error(`the run did not end within ${maxSteps} steps`);
}
