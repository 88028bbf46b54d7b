// Plays the browser edition in Debian's headless Chromium, as a player would: the page is
// served by scripts/serve-web.py (started and stopped here, on a free port of 127.0.0.1), the
// map's node of level 1 is clicked, Play on the entry dialog, then the level is played with
// mouse drags along the hint's swap until it ends; the HUD's score must have grown, the won
// level must be in the record, and the record must survive a reload of the page. A phone-sized
// page with touch taps opens the entry dialog; the Chinese texts show on the map and the
// dialog; two colour bombs clear a full board; fresh pages time the start. Screenshots go to
// docs/screens/web/; the timings to build/web/bench.json.
//
//   node tests/web/play.mjs [--dir build/web] [--shots docs/screens/web]
import { spawn } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const arg = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
};
const webDir = resolve(root, arg('--dir', 'build/web'));
const shots = resolve(root, arg('--shots', 'docs/screens/web'));
mkdirSync(shots, { recursive: true });

// Level states as the game numbers them.
const kIdle = 1;
const kNone = 8;
// Moves played at most before the test gives up on the level ending.
const kMaxMoves = 60;
// Fresh page loads the start-up timings are the median of.
const kStartupRuns = 5;

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAIL'}: ${what}`);
  if (!ok) failures++;
}

function startServer() {
  return new Promise((resolveUrl, reject) => {
    const server = spawn('python3', [join(root, 'scripts/serve-web.py'), '--port', '0', '--dir', webDir, '--quiet'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.on('data', (chunk) => {
      const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(String(chunk));
      if (m) resolveUrl({ server, url: m[0] });
    });
    server.on('exit', (code) => reject(new Error(`serve-web exited with ${code}`)));
  });
}

// The game's own view of itself (apps/bonbon-web/main.cpp).
const call = (page, name, types = [], args = []) =>
  page.evaluate(([n, t, a]) => JSON.parse(Module.ccall(n, 'string', t, a)), [name, types, args]);
const state = (page) => call(page, 'bonbon_state');
const widget = (page, name) => call(page, 'bonbon_widget', ['string'], [name]);
const cell = (page, c, r) => call(page, 'bonbon_cell', ['number', 'number'], [c, r]);
const hint = (page) => call(page, 'bonbon_hint');
const frameTimes = (page) => call(page, 'bonbon_frame_times');

async function waitFor(page, what, test, seconds = 60) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    let s = null;
    try { s = await state(page); } catch (e) { /* the page is still loading */ }
    if (s && test(s)) return s;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}: ${JSON.stringify(s)}`);
    await page.waitForTimeout(100);
  }
}

// Clicks (or, on a touch page, taps) the centre of a shown widget; false when it is not shown.
async function press(page, name, touch = false) {
  const w = await widget(page, name);
  if (!w.hit) return false;
  if (touch) await page.touchscreen.tap(w.x, w.y);
  else await page.mouse.click(w.x, w.y);
  return true;
}

async function waitForWidget(page, name, seconds = 20) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    if ((await widget(page, name)).hit && (await state(page)).settled) return true;
    await page.waitForTimeout(100);
  }
  return false;
}

// A mouse drag from one cell's centre to its neighbour's over a few frames, as a hand drags.
async function swap(page, [c1, r1, c2, r2]) {
  const a = await cell(page, c1, r1);
  const b = await cell(page, c2, r2);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  await page.waitForTimeout(40);
  for (let i = 1; i <= 6; ++i) {
    await page.mouse.move(a.x + (b.x - a.x) * i / 6, a.y + (b.y - a.y) * i / 6);
    await page.waitForTimeout(17);
  }
  await page.waitForTimeout(40);
  await page.mouse.up();
}

const percentile = (values, p) => {
  if (values.length === 0) return 0;
  const v = [...values].sort((x, y) => x - y);
  return v[Math.min(v.length - 1, Math.floor(p * (v.length - 1) + 0.5))];
};

const { server, url } = await startServer();
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required'],
});
const bench = {};
try {
  // ---- the desktop page: play level 1 with the mouse
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (/^error:|abort|exception/i.test(m.text())) console.log(`page: ${m.text()}`); });
  const opened = Date.now();
  await page.goto(`${url}?seed=7&lang=en`);
  let s = await waitFor(page, 'the map', (x) => x.mapReady && x.settled);
  bench.firstFrameMs = s.firstFrameMs;
  bench.mapReadyMs = s.mapReadyMs;
  bench.mapReadyWallMs = Date.now() - opened;
  check(s.screen === 'map', 'the game opens on the map');
  await page.waitForTimeout(800);
  await page.screenshot({ path: join(shots, 'map-en.png') });

  check(await press(page, 'Map.level[1]'), 'the node of level 1 is on screen');
  check(await waitForWidget(page, 'UIEnterLevel.btnPlay'), 'the entry dialog opens');
  await page.screenshot({ path: join(shots, 'enter-level-en.png') });
  check(await press(page, 'UIEnterLevel.btnPlay'), 'Play is on the entry dialog');
  s = await waitFor(page, 'the level', (x) => x.screen === 'level' && x.level && x.level.state === kIdle && x.settled);
  check(s.level.level === 1 && s.level.score === 0, 'level 1 starts with no score');
  await page.waitForTimeout(500);
  await page.screenshot({ path: join(shots, 'level-1-start-en.png') });

  await frameTimes(page);  // from here on: frames on the board
  let firstScore = null;
  let moves = 0;
  let shotMidLevel = false;
  for (; moves < kMaxMoves; ++moves) {
    // Idle again, or over: the level's end shows its dialog (the touch gate stays closed).
    s = await waitFor(page, 'the level to wait for a move', (x) => x.screen !== 'level' || !x.level ||
                      (x.level.state === kIdle && x.settled) || x.level.state === kNone, 90);
    if (s.screen !== 'level' || !s.level || s.level.state !== kIdle) break;
    const h = await hint(page);
    if (!h) { await page.waitForTimeout(200); continue; }
    if (process.env.BONBON_WEB_DEBUG) console.log(`move ${moves}: ${JSON.stringify(h)} ${JSON.stringify(s.level)}`);
    await swap(page, h);
    // The move is counted once the swap has been accepted.
    await waitFor(page, 'the swap', (x) => !x.level || x.level.moveCount > s.level.moveCount || x.level.state !== kIdle, 10)
      .catch(() => {});
    const after = await state(page);
    if (firstScore === null && after.level) {
      await waitFor(page, 'the first score', (x) => !x.level || x.level.score > 0, 10).catch(() => {});
      firstScore = (await state(page)).level?.score ?? 0;
      check(firstScore > 0, `the HUD's score grows after the first swap (${firstScore})`);
    }
    if (!shotMidLevel && moves >= 3) {
      shotMidLevel = true;
      await page.screenshot({ path: join(shots, 'level-1-playing-en.png') });
    }
  }
  const boardFrames = await frameTimes(page);
  bench.boardFrames = boardFrames.length;
  bench.boardFrameMedianMs = percentile(boardFrames, 0.5);
  bench.boardFrameP99Ms = percentile(boardFrames, 0.99);
  bench.boardFrameMaxMs = percentile(boardFrames, 1);
  console.log(`played ${moves} moves`);

  // The level's end: the won dialog, then back to the map.
  check(await waitForWidget(page, 'UISuccess.btnNext', 60), 'level 1 is won and the won dialog shows');
  await page.waitForTimeout(1200);
  await page.screenshot({ path: join(shots, 'level-1-won-en.png') });
  s = await state(page);
  check(s.record.levelScore_1 > 0 && s.record.levelStar_1 >= 1 && s.record.openMax >= 2,
        `the record holds level 1's score and stars (${JSON.stringify(s.record)})`);
  const recordBefore = s.record;
  check(await press(page, 'UISuccess.btnReturn') || await press(page, 'UISuccess.close'), 'the won dialog leads back');
  await waitFor(page, 'the map again', (x) => x.screen === 'map' && x.settled, 30);

  // ---- the record survives a reload
  await page.reload();
  s = await waitFor(page, 'the map after the reload', (x) => x.mapReady && x.settled);
  check(JSON.stringify(s.record) === JSON.stringify(recordBefore),
        `the record survives a reload (${JSON.stringify(s.record)})`);
  check((await widget(page, 'Map.level[2]')).hit, 'level 2 is on the map after the reload');
  await page.waitForTimeout(800);
  await page.screenshot({ path: join(shots, 'map-after-reload-en.png') });
  check(errors.length === 0, `no page errors (${errors.join('; ')})`);
  await context.close();

  // ---- Chinese texts and a phone's touches
  const phone = await browser.newContext({
    viewport: { width: 360, height: 740 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  const tp = await phone.newPage();
  await tp.goto(`${url}?seed=7&lang=zh`);
  s = await waitFor(tp, 'the map on the phone', (x) => x.mapReady && x.settled);
  check(s.language === 'Chinese', 'the Chinese table is chosen');
  bench.phoneDensity = s.density;
  await tp.waitForTimeout(800);
  await tp.screenshot({ path: join(shots, 'map-zh-phone.png') });
  check(await press(tp, 'Map.level[1]', true), 'a touch tap reaches the node of level 1');
  check(await waitForWidget(tp, 'UIEnterLevel.btnPlay'), 'the entry dialog opens on a tap');
  await tp.screenshot({ path: join(shots, 'enter-level-zh-phone.png') });
  check(await press(tp, 'UIEnterLevel.btnPlay', true), 'Play takes a tap');
  s = await waitFor(tp, 'the level on the phone', (x) => x.screen === 'level' && x.level && x.level.state === kIdle && x.settled);
  await tp.waitForTimeout(500);
  await tp.screenshot({ path: join(shots, 'level-1-zh-phone.png') });
  await phone.close();

  // ---- frame times while two colour bombs clear a full 9 x 12 board (the desktop's level
  // window benchmark plays the same board)
  const grids = [];
  for (let col = 0; col < 9; ++col) grids.push({ col, row: 11, isCannon: true });
  grids.push({ col: 4, row: 5, elements: [{ type: 4 }] }, { col: 5, row: 5, elements: [{ type: 4 }] });
  writeFileSync(join(webDir, 'bench-two-bombs.json'), JSON.stringify({
    width: 9, height: 12, colorNum: 6, gameMode: 0, moveLimit: 99,
    scoreTargets: [10000000, 20000000, 30000000], seed: 11, mode: 1, grids,
  }));
  const bp = await (await browser.newContext({ viewport: { width: 540, height: 960 } })).newPage();
  await bp.goto(`${url}?seed=11&lang=en&file=bench-two-bombs.json`);
  await waitFor(bp, 'the bomb board', (x) => x.screen === 'level' && x.level && x.level.state === kIdle && x.settled);
  await bp.waitForTimeout(500);
  const before = await state(bp);
  await frameTimes(bp);
  await swap(bp, [4, 5, 5, 5]);
  await waitFor(bp, 'the bombs to clear', (x) => x.level && x.level.moveCount > before.level.moveCount &&
                x.level.state === kIdle && x.settled, 60);
  const bombFrames = await frameTimes(bp);
  check(bombFrames.length > 30, `the two bombs' clear was drawn (${bombFrames.length} frames)`);
  await bp.screenshot({ path: join(shots, 'two-bombs-after-en.png') });
  // ---- start-up: fresh pages (nothing cached), to the first frame and to the map
  const firsts = [], maps = [];
  for (let run = 0; run < kStartupRuns; ++run) {
    const ctx = await browser.newContext({ viewport: { width: 540, height: 960 } });
    const sp = await ctx.newPage();
    await sp.goto(`${url}?seed=7&lang=en`);
    const st = await waitFor(sp, 'the map', (x) => x.mapReady && x.mapReadyMs > 0);
    firsts.push(st.firstFrameMs);
    maps.push(st.mapReadyMs);
    await ctx.close();
  }
  bench.startupRuns = kStartupRuns;
  bench.firstFrameMedianMs = percentile(firsts, 0.5);
  bench.mapReadyMedianMs = percentile(maps, 0.5);
  bench.mapReadyMaxMs = percentile(maps, 1);
  bench.twoBombFrames = bombFrames.length;
  bench.twoBombFrameMedianMs = percentile(bombFrames, 0.5);
  bench.twoBombFrameP99Ms = percentile(bombFrames, 0.99);
} catch (e) {
  console.log(`FAIL: ${e.message}`);
  failures++;
} finally {
  await browser.close();
  server.kill();
}
writeFileSync(join(webDir, 'bench.json'), JSON.stringify(bench, null, 1) + '\n');
console.log(`bench: ${JSON.stringify(bench)}`);
if (failures > 0) {
  console.log(`${failures} check(s) failed`);
  process.exit(1);
}
console.log('all checks passed');
