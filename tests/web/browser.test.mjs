// The browser build in headless Chromium, in a phone-sized window with touch: the page loads to
// the home screen, a tap starts a run, a touch drag (with a second finger down that must not
// drag) puts a piece on the board and scores, a whole run played by touch ends on the
// settlement screen, and the best score and the rest of the progress survive a reload, a new tab
// and a start with the network off (the page's offline copy).
//
// PLINTOR_WEB_SITE is the built page (scripts/web.sh puts it in build-web/site); with
// PLINTOR_WEB_SHOTS=DIR the home screen and the run are saved there as web-home.png and web-run.png.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { Finger } from './touch.mjs';
import { dragPiece, fits, openPhone, playRun, servePage, skipGuide, state, tapObject, waitForHome } from './player.mjs';

const site = process.env.PLINTOR_WEB_SITE;
const shots = process.env.PLINTOR_WEB_SHOTS;
let server;
let phone;
let page;
let errors = [];

async function open(url) {
  const p = await phone.newPage();
  p.on('pageerror', (e) => errors.push(e.message));
  p.on('crash', () => errors.push('the page crashed'));
  await p.goto(url);
  return p;
}

const progressOf = (s) => ({ best: s.best, items: s.items, diamonds: s.diamonds, signIn: s.signIn, tasks: s.tasks });

before(async () => {
  assert.ok(site, 'PLINTOR_WEB_SITE names the built page');
  server = await servePage(site);
  phone = await openPhone();
});

after(async () => {
  await phone?.close();
  server?.stop();
});

test('the page loads to the home screen, full screen and letterboxed', async () => {
  page = await open(server.url + '?seed=5');
  const shownAt = await waitForHome(page);
  assert.ok(shownAt > 0);
  const s = await state(page);
  assert.deepEqual(s.screens, ['UiGameHome']);
  assert.equal(await page.title(), 'Plintor');
  // The canvas covers the whole window, and the loading cover has gone.
  const layout = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { w: r.width, h: r.height, vw: innerWidth, vh: innerHeight, loading: document.getElementById('loading').className };
  });
  assert.equal(layout.w, layout.vw);
  assert.equal(layout.h, layout.vh);
  assert.equal(layout.loading, 'done');
  if (shots) await page.screenshot({ path: path.join(shots, 'web-home.png') });
  await skipGuide(page);
  assert.deepEqual(errors, []);
});

test('a tap starts a run and a touch drag places a piece; a second finger does not drag', async () => {
  const finger = await Finger.on(page);
  assert.ok(await tapObject(page, finger, 'UiGameHome/BtnPlayGame'));
  await page.waitForFunction(() => window.plintor.state().run.playing, null, { timeout: 10000 });
  await finger.frames(40); // the new pieces grow into their slots
  let s = await state(page);
  const slot = s.slots.findIndex((p) => !p.empty && !p.grey);
  assert.ok(slot >= 0, 'a piece is offered');
  const squares = s.slots[slot].matrix.flat().filter(Boolean).length;
  const [row, col] = fits(s.board, s.slots[slot].matrix).at(-1); // the last fit: the bottom right
  await dragPiece(page, finger, slot, [row, col], { second: true });
  s = await state(page);
  assert.equal(s.board[row][col] >= 0, true, `the first square sits at ${row},${col}`);
  assert.equal(s.board.flat().filter((v) => v >= 0).length, squares);
  assert.ok(s.run.score >= squares, `the score ${s.run.score} counts the ${squares} squares`);
  assert.equal(s.slots[slot].empty, true);
  for (let i = 0; i < 2; i++) {
    s = await state(page);
    const next = s.slots.findIndex((p) => !p.empty && !p.grey);
    const where = next >= 0 && fits(s.board, s.slots[next].matrix)[0];
    if (where) await dragPiece(page, finger, next, where);
  }
  if (shots) {
    await finger.frames(40); // the new pieces grow into their slots
    await page.screenshot({ path: path.join(shots, 'web-run.png') });
  }
  assert.deepEqual(errors, []);
});

test('a run played by touch ends, and the progress survives a reload, a new tab and going offline', async () => {
  const finger = await Finger.on(page);
  const run = await playRun(page, finger, { seed: 7 });
  assert.ok(run.placements > 0);
  let s = await state(page);
  assert.ok(s.screens.includes('UiGameSettle'));
  assert.ok(s.best > 0, 'the run set a best score');
  assert.equal(s.best, Math.max(s.best, run.score));
  const kept = progressOf(s);
  // Saved to IndexedDB after the save: wait until the page has written it.
  await page.waitForFunction(() => window.plintor.persisted > 0, null, { timeout: 10000 });

  await page.reload();
  await waitForHome(page);
  assert.deepEqual(progressOf(await state(page)), kept, 'after a reload');

  await page.close();
  page = await open(server.url + '?seed=5');
  await waitForHome(page);
  assert.deepEqual(progressOf(await state(page)), kept, 'in a new tab');

  // The offline copy: once the service worker holds the page, it starts with no network.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(async () => (await (await caches.open('plintor-page')).keys()).length >= 9, null,
    { timeout: 20000, polling: 200 });
  await phone.setOffline(true);
  try {
    await page.reload();
    await waitForHome(page);
    assert.deepEqual(progressOf(await state(page)), kept, 'offline');
  } finally {
    await phone.setOffline(false);
  }
  assert.deepEqual(errors, []);
});
