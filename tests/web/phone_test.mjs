// The web page played in headless Chromium as a 390x844 touch phone at device scale 3, from an
// empty profile: the intro, the menus and the first game's script by touch, two placements, the
// same board after a reload and after a browser restart (read from the save), an offline reload,
// sound after the first tap, no page errors. The save against the browser's faults: a refused
// copy; a second tab that shows the saved game without saving and keeps it once the first tab
// closes; a failed first read and a few seconds of refusals, which never let a fresh game over
// the save; two tabs without Web Locks; leaving a page for the next and back and forward again;
// the page closed or the browser killed just after a placement; a save file downloaded from the
// Save screen imported by the desktop game, and one from the desktop uploaded to the page,
// each leaving the same stored keys. Prints the download size, the
// times to the first picture, frame times, memory and how many turns those kills lost.
//   node phone_test.mjs SITE_DIR [DOCS_DIR]
import { execFileSync } from 'node:child_process';
import { once } from 'node:events';
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { startServer } from './engine_steps.mjs';

const site = process.argv[2];
const docs = process.argv[3];
const WAIT = 90_000; // generous: the software GPU of a busy 2-core machine is slow
const PHONE = { width: 390, height: 844, isMobile: true, hasTouch: true };
const AGENT = 'Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 (KHTML, like Gecko) ' +
  'Chrome/124.0 Mobile Safari/537.36';

const results = [];
const errors = [];
const logs = []; // the pages' console, shown when a step fails
const figures = [];
let failed = 0;

function figure(name, value, goal) {
  figures.push(`  ${name}: ${value}${goal ? ` (goal ${goal})` : ''}`);
}

async function step(name, body) {
  const started = Date.now();
  try {
    await body();
    results.push(`ok    ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    console.log(`ok    ${name}`);
    return true;
  } catch (e) {
    failed++;
    results.push(`FAIL  ${name}: ${e.message}`);
    console.log(`FAIL  ${name}: ${e.stack || e}`);
    console.log(`  the pages' last console lines:\n    ${logs.slice(-25).join('\n    ')}`);
    return false;
  }
}

function expect(condition, message) {
  if (!condition) throw new Error(message);
}


const profile = mkdtempSync(join(tmpdir(), 'glimmerdeep-web-'));
async function launch() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-quic', '--autoplay-policy=user-gesture-required',
    '--disable-features=Translate,MediaRouter,OptimizationHints'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                            headless: true, userDataDir: profile, args, protocolTimeout: 180_000 });
}

async function phonePage(context, scale) {
  const page = await context.newPage();
  page.setDefaultTimeout(WAIT);
  page.on('pageerror', (e) => errors.push(`page error: ${e.message}`));
  page.on('console', (m) => {
    logs.push(`[${scale}x] ${m.text()}`);
    if (m.type() === 'error' && !/favicon/.test(m.text())) errors.push(`console: ${m.text()}`);
  });
  await page.emulate({ viewport: { ...PHONE, deviceScaleFactor: scale }, userAgent: AGENT });
  return page;
}

// Opens the page and waits for the game's first drawn frame; returns ms from navigation to it.
async function open(page, url) {
  await page.goto(url, { waitUntil: 'domcontentloaded', timeout: WAIT });
  await page.waitForFunction(() => window.Module && Module.gdPage && Module.gdPage.firstFrameAt > 0,
                             { timeout: WAIT, polling: 100 });
  return page.evaluate(() => Module.gdPage.firstFrameAt);
}

// Saves the picture once it stands still (steadyPicture).
async function steadyShot(page, path) {
  writeFileSync(path, await steadyPicture(page));
}

const ask = (page, line) => page.evaluate((l) => Module.gdPage.query(l), line);

// Polls the game until `test` holds; the deadline only stops a page that hangs.
async function waitFor(page, what, test, line = 'state') {
  const deadline = Date.now() + WAIT;
  let last;
  while (Date.now() < deadline) {
    last = await ask(page, line);
    if (await test(last)) return last;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`timed out waiting for ${what}; last answer: ${JSON.stringify(last).slice(0, 400)}`);
}

// A finger's tap at a point the game names (a view or a board cell), in CSS pixels.
async function tapAt(page, line) {
  const at = await ask(page, `where ${line}`);
  expect(at.ok, `nothing to tap: ${line} (${at.error})`);
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height };
  });
  await page.touchscreen.tap(box.x + at.x * box.w, box.y + at.y * box.h);
}

async function tapView(page, name) {
  await waitFor(page, `the view ${name}`, (a) => a.ok, `where view ${name}`);
  await tapAt(page, `view ${name}`);
}

const scene = (page, name) => waitFor(page, `the scene ${name}`, (s) => s.scene === name, 'page');

// The comic's Skip: a tap anywhere on the comic skips it, from its first frame.
async function skipComic(page) {
  await tapView(page, 'Maskbtn');
  await waitFor(page, 'the comic to go', (s) => s.scene !== 'Comic', 'page');
}

async function settled(page) {
  await page.waitForFunction(() => Module.gdPage.settled(), { timeout: WAIT, polling: 100 });
}

// The save file as IndexedDB holds it, and as the game's file system holds it.
async function savedBytes(page) {
  return page.evaluate(async () => {
    const file = Module.gdPage.saveFile;
    const db = await new Promise((resolve, reject) => {
      const r = (window.gdRealOpen || ((name) => indexedDB.open(name)))('/save');
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
    const files = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA');
    const [entry, keys] = await Promise.all([file, undefined].map((key) => new Promise((resolve, reject) => {
      const r = key ? files.get(key) : files.getAllKeys();
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    })));
    db.close();
    const hex = (a) => Array.from(a, (b) => b.toString(16).padStart(2, '0')).join('');
    return { stored: entry ? hex(new Uint8Array(entry.contents)) : '',
             live: FS.analyzePath(file).exists ? hex(FS.readFile(file)) : '', keys };
  });
}

async function boardAfterLoad(page, url) {
  const ms = await open(page, url);
  await scene(page, 'level1');
  const s = await waitFor(page, 'the board', (a) => a.ok && a.board);
  const p = await ask(page, 'prefs');
  return { board: JSON.stringify(s.board), jewMap: p.prefs.jewMap && p.prefs.jewMap.value, ms };
}

// Waits until the page keeps the save; returns ms from its navigation to its first picture. A
// page may first show the save read-only while the tab that had it lets go, then reload itself
// to keep it: the wait goes on across that reload.
async function keeping(page) {
  await page.waitForFunction(() => window.Module && Module.gdPage && Module.gdPage.keeps &&
                             !Module.gdPage.suspended && Module.gdPage.firstFrameAt > 0,
                             { timeout: WAIT, polling: 100 });
  return page.evaluate(() => Module.gdPage.firstFrameAt);
}

async function openKeeping(page, address) {
  await page.goto(address, { waitUntil: 'domcontentloaded', timeout: WAIT });
  return keeping(page);
}

// The board the page shows, as a string to compare.
async function board(page) {
  const s = await waitFor(page, 'the board', (a) => a.ok && a.board);
  return JSON.stringify(s.board);
}

// A screenshot once the picture stands still (a scene's fade from black, a stone's landing), or
// after some seconds of change.
async function steadyPicture(page) {
  const deadline = Date.now() + 10_000;
  let last = null;
  for (;;) {
    const shot = Buffer.from(await page.screenshot());
    if ((last && shot.equals(last)) || Date.now() > deadline) return shot;
    last = shot;
    await new Promise((r) => setTimeout(r, 400));
  }
}

// Where the notice's bar is on the screen, as fractions of the canvas's height: the rows of its
// colour down the left edge of a screenshot, once the scene has faded in (a button's rim half
// faded has the bar's colour); null when no notice is drawn.
async function noticeBar(page) {
  await shotInPage(page);
  return page.evaluate(() => {
    const g = window.gdShot, img = g.canvas;
    const px = g.getImageData(Math.round(img.width * 0.03), 0, 1, img.height).data;
    const rows = [];
    for (let y = 0; y < img.height; y++) {
      const [r, gr, b] = px.subarray(4 * y, 4 * y + 3);
      if (Math.abs(r - 112) < 30 && gr < 50 && b < 70) rows.push(y);
    }
    return rows.length ? { top: rows[0] / img.height, bottom: rows[rows.length - 1] / img.height }
                       : null;
  });
}

// A steady screenshot drawn into a 2D canvas of the page, window.gdShot, for reading its pixels.
async function shotInPage(page) {
  const png = (await steadyPicture(page)).toString('base64');
  await page.evaluate(async (data) => {
    const img = new Image();
    img.src = `data:image/png;base64,${data}`;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    window.gdShot = c.getContext('2d', { willReadFrequently: true });
    window.gdShot.drawImage(img, 0, 0);
  }, png);
}

// How many pixels are near black in the bands of a screenshot that a phone's notch and home bar
// cover (`safe`, CSS px from the top and the bottom), down a few columns.
async function darkEdgePixels(page, safe) {
  await shotInPage(page);
  return page.evaluate((insets) => {
    const g = window.gdShot, img = g.canvas;
    const k = img.height / window.innerHeight;
    const count = (y0, y1) => {
      let n = 0;
      for (const fx of [0.02, 0.25, 0.5, 0.75, 0.98]) {
        const px = g.getImageData(Math.round(img.width * fx), y0, 1, y1 - y0).data;
        for (let i = 0; i < px.length; i += 4) n += px[i] + px[i + 1] + px[i + 2] < 12 ? 1 : 0;
      }
      return n;
    };
    const top = Math.round(insets.top * k), bottom = Math.round(insets.bottom * k);
    return { top: count(0, top), bottom: count(img.height - bottom, img.height),
             each: 5 * Math.min(top, bottom) };
  }, safe);
}

// Faults put into a page's IndexedDB before its scripts run (page.evaluateOnNewDocument); the
// real open stays at hand for the test's own look at the save. They hold across the page's
// reloads, which keep its sessionStorage.
function firstOpenFails() {
  const open = IDBFactory.prototype.open;
  window.gdRealOpen = (name) => open.call(indexedDB, name);
  IDBFactory.prototype.open = function (name, ...rest) {
    if (name === '/save' && !sessionStorage.getItem('gdFailedOnce')) {
      sessionStorage.setItem('gdFailedOnce', '1');
      return open.call(this, name, 1); // older than the save's database: a VersionError
    }
    return open.call(this, name, ...rest);
  };
}
// Every open refused for `ms` from the first, and until the test has seen what the page does
// meanwhile (it sets gdLooked).
function opensRefusedFor(ms) {
  const open = IDBFactory.prototype.open;
  window.gdRealOpen = (name) => open.call(indexedDB, name);
  IDBFactory.prototype.open = function (...args) {
    const since = Number(sessionStorage.getItem('gdRefusedSince')) || Date.now();
    sessionStorage.setItem('gdRefusedSince', since);
    if (Date.now() - since < ms || !sessionStorage.getItem('gdLooked')) {
      throw new DOMException('IndexedDB is not available right now', 'UnknownError');
    }
    return open.apply(this, args);
  };
}
// Counts the page's writes of the save file.
function countSavePuts() {
  window.gdSavePuts = 0;
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (value, key) {
    if (key === '/save/prefs.sqlite3') window.gdSavePuts++;
    return put.call(this, value, key);
  };
}
function withoutWebLocks() {
  delete Navigator.prototype.locks;
}

// Two animation frames: whatever the page does after the frame it is in has been begun.
const twoFrames = (page) => page.evaluate(() => new Promise((resolve) => {
  requestAnimationFrame(() => requestAnimationFrame(resolve));
}));

// Frame intervals over two seconds of the board's pulse animation.
async function frameTime(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const times = [];
    const tick = (t) => {
      times.push(t);
      if (t - times[0] < 2000) requestAnimationFrame(tick);
      else resolve((times[times.length - 1] - times[0]) / (times.length - 1));
    };
    requestAnimationFrame(tick);
  }));
}

async function measureFrames(browser, url, scale, density) {
  const context = await browser.createBrowserContext();
  try {
    const page = await phonePage(context, scale);
    await open(page, `${url}?scene=level1&seed=5${density ? `&density=${density}` : ''}`);
    await scene(page, 'level1');
    const s = await waitFor(page, 'the board', (a) => a.ok && a.board);
    const empty = emptyCells(s.board)[0];
    await tapAt(page, `cell ${empty[0]} ${empty[1]}`); // a preview: the stones it joins pulse
    await new Promise((r) => setTimeout(r, 500));
    const ms = await frameTime(page);
    const pixels = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return `${c.width}x${c.height}`;
    });
    return { ms, pixels };
  } finally {
    await context.close();
  }
}

function emptyCells(board) {
  const cells = [];
  for (let x = 0; x < board.length; x++) {
    for (let y = 0; y < board[x].length; y++) if (board[x][y] === 0) cells.push([x, y]);
  }
  return cells;
}

// One placement by touch: a preview tap and a placing tap on an empty cell.
// Whether the named view is open (active with its parents).
async function isOpen(page, name) {
  const a = await ask(page, `views ${name}`);
  return a.ok && a.views.some((v) => v.name === name && v.active);
}

// A returning player's way in: the page opens on the main menu, and one tap on Continue leads to
// a board that takes a tap. Gives the times from the first picture, in ms.
async function wayBackIn(page, url) {
  const first = await open(page, url);
  await scene(page, 'MainMenu');
  const menu = await page.evaluate(() => performance.now());
  await tapView(page, 'btnContinue');
  await scene(page, 'level1');
  // The board's answer to a tap, the preview, without a placement that would move the score on.
  const s = await waitFor(page, 'the board', (a) => a.ok && a.board);
  const [x, y] = emptyCells(s.board)[0];
  await tapAt(page, `cell ${x} ${y}`);
  await waitFor(page, `the preview on ${x} ${y}`, (a) => a.cBlock === `${x}_${y}`);
  const board = await page.evaluate(() => performance.now());
  return { menu: menu - first, board: board - first };
}

// The phone's back button in the game: it pauses, then closes the pause panel; the page's own
// history entry is taken again after a reload instead of piling up; Settings goes back to the
// menu. Ends in the game again.
async function backInTheGame(page) {
  // A rank reached by the last placement shows its panel: back closes that first.
  if (await isOpen(page, 'LevelUppanel')) {
    await page.evaluate(() => history.back());
    await waitFor(page, 'the rank panel to close', async () => !(await isOpen(page, 'LevelUppanel')),
                  'page');
  }
  await page.evaluate(() => history.back());
  await waitFor(page, 'the pause panel', () => isOpen(page, 'panelPause'), 'page');
  await page.evaluate(() => history.back());
  await waitFor(page, 'the game again', async () => !(await isOpen(page, 'panelPause')), 'page');
  const entries = await page.evaluate(() => history.length);
  await page.reload({ waitUntil: 'domcontentloaded', timeout: WAIT });
  await page.waitForFunction(() => window.Module && Module.gdPage && Module.gdPage.firstFrameAt > 0,
                             { timeout: WAIT, polling: 100 });
  await scene(page, 'MainMenu');
  await tapView(page, 'btnSetting');
  await scene(page, 'Setting');
  const after = await page.evaluate(() => history.length);
  expect(after === entries, `history entries after a reload and a tap: ${after}, before ${entries}`);
  await page.evaluate(() => history.back());
  await scene(page, 'MainMenu');
  await tapView(page, 'btnContinue');
  await scene(page, 'level1');
}

// A first visit from a browser that asks for less motion starts with animations off; the page
// passes the wish on only once, so a later choice of the player's stands.
async function lessMotion(browser, url) {
  const context = await browser.createBrowserContext();
  try {
    const page = await phonePage(context, 1);
    await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
    await open(page, url);
    const first = await waitFor(page, 'the animation setting', (a) => a.ok && a.prefs.animations,
                                'prefs');
    expect(first.prefs.animations.value === 2,
           `first run with less motion: animations ${JSON.stringify(first.prefs.animations)}`);
    expect((await ask(page, 'set animations int 0')).ok, 'the player chooses normal');
    await settled(page);
    await open(page, url);
    const again = await waitFor(page, 'the stored setting', (a) => a.ok, 'prefs');
    expect(again.prefs.animations.value === 0, 'the player\'s choice stands on the next visit');
  } finally {
    await context.close();
  }
}

// The keys two stores hold differently, with both values.
function differing(a, b) {
  const keys = [...new Set([...Object.keys(a), ...Object.keys(b)])];
  return keys.filter((k) => JSON.stringify(a[k]) !== JSON.stringify(b[k]))
    .map((k) => `${k}: ${JSON.stringify(a[k])} against ${JSON.stringify(b[k])}`).join('; ');
}

async function place(page) {
  const before = await ask(page, 'state');
  const [x, y] = emptyCells(before.board)[0];
  await tapAt(page, `cell ${x} ${y}`);
  await waitFor(page, `the preview on ${x} ${y}`, (s) => s.cBlock === `${x}_${y}`);
  await tapAt(page, `cell ${x} ${y}`);
  await waitFor(page, `the stone on ${x} ${y}`, (s) => s.board[x][y] !== 0 && s.cBlock === '');
}


// What the loading cover said, in order, with its progress bar's value, and the page's largest
// contentful paints (installed before the page's scripts run).
function watchCover() {
  window.gdCover = [];
  new MutationObserver(() => {
    const status = document.getElementById('status');
    const bar = document.getElementById('progress');
    if (!status) return;
    const last = window.gdCover[window.gdCover.length - 1];
    const now = { text: status.textContent, value: bar ? bar.value : null, at: performance.now() };
    if (!last || last.text !== now.text || last.value !== now.value) window.gdCover.push(now);
  }).observe(document, { subtree: true, childList: true, characterData: true, attributes: true });
  // The largest contentful paints, with what was painted.
  window.gdPaints = [];
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) {
      window.gdPaints.push({ at: Math.round(e.startTime), size: e.size,
                             what: e.element ? e.element.tagName : '?' });
    }
  }).observe({ type: 'largest-contentful-paint', buffered: true });
}

// What the audits of accessibility and search ask of the page, read from it: a viewport that
// lets the reader zoom, the game's canvas named inside a landmark and kept from double-tap zoom,
// a description and a polite live region.
async function pageForReaders(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const viewport = document.querySelector('meta[name=viewport]')?.content || '';
    const canvas = document.getElementById('canvas');
    const live = document.querySelector('[aria-live]');
    const found = {
      viewport,
      zoomBlocked: /user-scalable\s*=\s*(no|0)/i.test(viewport) ||
        Number((viewport.match(/maximum-scale\s*=\s*([\d.]+)/i) || [])[1] || 10) < 5,
      role: canvas.getAttribute('role') || '',
      name: canvas.getAttribute('aria-label') || '',
      landmark: canvas.closest('main, [role=main]') ? 'main' : '',
      touchAction: getComputedStyle(canvas).touchAction,
      description: document.querySelector('meta[name=description]')?.content || '',
      live: live ? `${live.id} ${live.getAttribute('aria-live')}` : '',
      lang: document.documentElement.lang,
      title: document.title,
    };
    resolve(found);
  }));
}

// axe-core's audit of the page as it stands: the rules it breaks, with the elements.
const AXE = readFileSync(new URL('./node_modules/axe-core/axe.min.js', import.meta.url), 'utf8');
async function axeViolations(page) {
  await page.evaluate(AXE);
  return page.evaluate(async () => {
    const r = await window.axe.run(document, { resultTypes: ['violations'] });
    return r.violations.map((v) => `${v.id} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`);
  });
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}


// A board where a 1 placed on (0, 0) climbs twice: it joins the two 1s under it into a 2, which
// joins the two 2s beside it into a 3.
const MERGE_BOARD = `0_1_1_5_6_7_2_7_8_9_4_5_2_9_4_5_6_8_${'0_'.repeat(18)}`;

// Frame intervals from the placing tap of a merge until its animations are over, over a few
// merges; traced, so that the long frames can be told apart: the game's frame (script), the
// browser's garbage collection, painting or the GPU. The trace's long tasks are summed by the
// kinds of work inside them.
async function mergeFrames(page) {
  const intervals = [];
  const long = {};
  let longTasks = 0;
  await page.tracing.start({ categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'v8'] });
  for (let trial = 0; trial < 5; trial++) {
    for (const line of ['set firstPlay int 1', 'set mapType int 1', `set jewMap str ${MERGE_BOARD}`,
      'set cjew int 1', 'set cpreview int 4', 'set score str 0', 'scene level1']) {
      expect((await ask(page, line)).ok, line);
    }
    await waitFor(page, 'the merge board', (a) => a.ok && a.board && a.board[0][0] === 0 &&
                  a.board[0][1] === 1 && a.profile.isLock === 0 && !a.profile.isTutorial);
    await tapAt(page, 'cell 0 0');
    await waitFor(page, 'the preview', (a) => a.cBlock === '0_0');
    await new Promise((r) => setTimeout(r, 300));
    await page.evaluate(() => {
      window.gdFrames = [];
      const tick = (t) => {
        window.gdFrames.push(t);
        if (!window.gdFramesDone) requestAnimationFrame(tick);
      };
      window.gdFramesDone = false;
      requestAnimationFrame(tick);
    });
    await tapAt(page, 'cell 0 0');
    await waitFor(page, 'the merges', (a) => a.board[0][0] === 3 && a.cBlock === '');
    await new Promise((r) => setTimeout(r, 1200)); // the pop-up's flight and the counter
    const times = await page.evaluate(() => {
      window.gdFramesDone = true;
      return window.gdFrames;
    });
    for (let i = 1; i < times.length; i++) intervals.push(times[i] - times[i - 1]);
  }
  const trace = JSON.parse(Buffer.from(await page.tracing.stop()).toString('utf8'));
  const events = trace.traceEvents || trace;
  const main = new Set(events.filter((e) => e.name === 'thread_name' && e.args?.name === 'CrRendererMain')
    .map((e) => `${e.pid}:${e.tid}`));
  const onMain = events.filter((e) => main.has(`${e.pid}:${e.tid}`) && e.ph === 'X');
  for (const task of onMain.filter((e) => e.name === 'RunTask' && e.dur > 16_000)) {
    longTasks++;
    const end = task.ts + task.dur;
    for (const e of onMain) {
      if (e === task || e.ts < task.ts || e.ts + e.dur > end || e.name === 'RunTask') continue;
      if (!/^(FunctionCall|V8\.GC\w*|MajorGC|MinorGC|Paint|Layout|UpdateLayoutTree|CompositeLayers|FireAnimationFrame|EventDispatch|ParseHTML|TimerFire|v8\.compile\w*|v8\.callFunction|ProfileCall)$/.test(e.name)) continue;
      long[e.name] = (long[e.name] || 0) + e.dur / 1000;
    }
  }
  return { intervals, longTasks, long };
}


// Lighthouse's phone: the CPU slowed 4 times, and its mobile network (150 ms round trips,
// 1.6 Mbit/s down, 750 kbit/s up).
async function slowPhone(page) {
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: 150, downloadThroughput: (1.6 * 1024 * 1024) / 8,
    uploadThroughput: (750 * 1024) / 8 });
}

// A first visit (a context of its own, nothing cached): ms from navigation to the first picture
// of the game, or of the bare page with the same SDL renderer (bare/), and what the cover said.
async function firstVisit(address, { slow = false, shot = '' } = {}) {
  const context = await browser.createBrowserContext();
  try {
    const p = await phonePage(context, 3);
    await p.evaluateOnNewDocument(watchCover);
    if (slow) await slowPhone(p);
    await p.goto(address, { waitUntil: 'domcontentloaded', timeout: WAIT });
    if (shot) {
      // The cover a third of the way through the download.
      await p.waitForFunction(() => window.gdCover.some((c) => c.value > 0.3), { timeout: 3 * WAIT });
      await p.screenshot({ path: shot });
    }
    const ms = await p.waitForFunction(() => (window.Module && (Module.firstFrameAt ||
      (Module.gdPage && Module.gdPage.firstFrameAt))) || 0, { timeout: 3 * WAIT, polling: 50 });
    await twoFrames(p);
    return { ms: await ms.jsonValue(), cover: await p.evaluate(() => window.gdCover),
             paints: await p.evaluate(() => window.gdPaints) };
  } finally {
    await context.close();
  }
}

const { server, url } = await startServer(site);
let browser = await launch();
let page;
let saved;
try {
  const context = browser.defaultBrowserContext();
  page = await phonePage(context, 3);
  await page.evaluateOnNewDocument(watchCover);

  await step('first load shows the intro', async () => {
    const ms = await open(page, url);
    figure('navigation to first picture, first visit, device scale 3', `${Math.round(ms)} ms`);
    const sizes = await page.evaluate(() => {
      const all = [...performance.getEntriesByType('navigation'),
                   ...performance.getEntriesByType('resource')];
      return all.map((e) => ({ name: e.name, bytes: e.encodedBodySize }));
    });
    const total = sizes.reduce((n, e) => n + e.bytes, 0);
    figure('gzipped download', `${(total / 1048576).toFixed(2)} MB`, 'under 1.2 MB');
    expect(total <= 1.2 * 1048576, `the download is ${total} bytes: ${JSON.stringify(sizes)}`);
    expect((await ask(page, 'page')).scene === 'Comic', 'the intro comic opens first');
    if (docs) await page.screenshot({ path: join(docs, 'web-first-frame.png') });
  });

  await step('the cover shows the download, then the start', async () => {
    const said = await page.evaluate(() => window.gdCover);
    const down = said.filter((c) => /^Downloading the game: [\d.]+ of [\d.]+ MB$/.test(c.text));
    const start = said.findIndex((c) => c.text === 'Starting\u2026');
    expect(down.length > 0 && down[down.length - 1].value === 1,
           `the download's progress: ${JSON.stringify(said)}`);
    expect(start > said.indexOf(down[down.length - 1]), `the start after it: ${JSON.stringify(said)}`);
    figure('the cover\'s steps, first visit', said.map((c) => c.text).join(' / ').slice(0, 300));
  });

  await step('the page for readers: zoom, a named canvas in a landmark, a description, a live region', async () => {
    const found = await pageForReaders(page);
    expect(!found.zoomBlocked, `the viewport blocks zoom: ${found.viewport}`);
    expect(found.role && found.name && found.landmark,
           `the canvas: role "${found.role}", name "${found.name}", landmark "${found.landmark}"`);
    expect(found.touchAction === 'pinch-zoom', `the canvas's touch-action: ${found.touchAction}`);
    expect(found.description.length > 50, `the description: "${found.description}"`);
    expect(/ polite$/.test(found.live), `the live region: "${found.live}"`);
    expect(found.lang && found.title, `language "${found.lang}", title "${found.title}"`);
    const violations = await axeViolations(page);
    figure('axe-core violations, the intro', `${violations.length}${violations.length ? `: ${violations.join('; ')}` : ''}`, '0');
    expect(violations.length === 0, `axe-core: ${violations.join('; ')}`);
  });

  await step('the intro and the menus by touch and the back button, sound after the first tap', async () => {
    figure('audio context before the first tap', await page.evaluate(() => Module.gdPage.soundState()));
    await skipComic(page);
    await page.waitForFunction(() => Module.gdPage.soundState() === 'running', { timeout: WAIT });
    await scene(page, 'MainMenu');
    await tapView(page, 'loadLevelMenu');
    await scene(page, 'LevelMenu');
    // The phone's back button is the game's back key: the level menu goes back to the main menu.
    await page.evaluate(() => history.back());
    await scene(page, 'MainMenu');
    await tapView(page, 'loadLevelMenu');
    await scene(page, 'LevelMenu');
    await tapView(page, 'continueLevel01');
    await scene(page, 'level1');
  });

  await step('the first game\'s script: one step a tap', async () => {
    let s = await waitFor(page, 'the script', (a) => a.ok && a.tutorStep === 1);
    expect(s.profile.isTutorial, 'the first game runs its script');
    const cells = [[1, 5], [1, 5], [2, 5], [2, 5], [5, 4], [5, 4], [5, 5], [5, 5]];
    for (let i = 0; i < cells.length; i++) {
      const [x, y] = cells[i];
      await tapAt(page, `cell ${x} ${y}`);
      s = await waitFor(page, `script step ${i + 2}`, (a) => a.tutorStep >= i + 2);
      expect(s.tutorStep === i + 2, `one tap moved the script from ${i + 1} to ${s.tutorStep}`);
    }
    await settled(page); // the script's last placement is saved before the script ends
    await tapAt(page, 'cell 0 0');
    await waitFor(page, 'a normal first game', (a) => a.profile && a.profile.isTutorial === false);
  });

  await step('two placements reach IndexedDB', async () => {
    await place(page);
    await place(page);
    await settled(page);
    const bytes = await savedBytes(page);
    expect(bytes.stored.length > 0 && bytes.stored === bytes.live,
           'IndexedDB holds the save file as the game wrote it');
    // A log or journal beside it would mean a copy that can be taken mid-commit.
    expect(bytes.keys.every((k) => !/-(wal|shm|journal)$/.test(k)),
           `only the database file is stored: ${bytes.keys.join(', ')}`);
    const p = await ask(page, 'prefs');
    const s = await ask(page, 'state');
    saved = { board: JSON.stringify(s.board), jewMap: p.prefs.jewMap.value };
    // Each placement checked its stone landed; a merge may take stones away, so no count here.
    expect(emptyCells(s.board).length < 36, `stones on the board: ${saved.board}`);
    if (docs) await steadyShot(page, join(docs, 'web-board.png'));
    // The drawn art the page keeps (and copies to IndexedDB), after the intro and a game.
    const art = await page.evaluate(() => {
      const walk = (dir) => FS.readdir(dir).filter((n) => n !== '.' && n !== '..').reduce((n, name) => {
        const path = `${dir}/${name}`, st = FS.stat(path);
        return n + (FS.isDir(st.mode) ? walk(path) : st.size);
      }, 0);
      return walk('/cache');
    });
    figure('art cache after the intro and a game', `${(art / 1048576).toFixed(2)} MB`, 'under 2 MB');
  });

  await step('a reload finds the same board', async () => {
    const again = await boardAfterLoad(page, `${url}?scene=level1`);
    figure('navigation to first picture, reload, device scale 3', `${Math.round(again.ms)} ms`,
           'under 1 s');
    expect(again.jewMap === saved.jewMap, `stored board ${again.jewMap} != ${saved.jewMap}`);
    expect(again.board === saved.board, `board ${again.board} != ${saved.board}`);
  });

  await step('a returning player: the menu with Continue, one tap to the board', async () => {
    const times = await wayBackIn(page, url);
    figure('returning player, first picture to the main menu', `${Math.round(times.menu)} ms`);
    figure('returning player, first picture to the board\'s answer to a tap, after 1 tap on Continue',
           `${Math.round(times.board)} ms`, 'under 2 s');
  });

  await step('the back button pauses the game, closes the panel, and keeps one history entry', async () => {
    await backInTheGame(page);
  });

  await step('a browser that asks for less motion starts with animations off, once', async () => {
    await lessMotion(browser, url);
  });

  await step('a refused copy is shown, and the first one that goes through after it too', async () => {
    await page.evaluate(() => {
      const put = IDBObjectStore.prototype.put;
      window.gdRefuseSave = true;
      // Each "saving works" call with the notice it left, read at once: the notice stands for
      // seconds of the page's clock, which a busy machine's polls could miss.
      window.gdSaveWorks = [];
      const ccall = Module.ccall;
      Module.ccall = function (name, ...rest) {
        const result = ccall.call(this, name, ...rest);
        if (name === 'gd_page_save_works') {
          window.gdSaveWorks.push(Module.gdPage.query('page').notice);
        }
        return result;
      };
      IDBObjectStore.prototype.put = function (value, key) {
        if (window.gdRefuseSave && key === Module.gdPage.saveFile) {
          throw new DOMException('the quota is used up', 'QuotaExceededError');
        }
        return put.call(this, value, key);
      };
    });
    await place(page);
    await waitFor(page, 'the refused save\'s notice', (a) => /^Saving has stopped/.test(a.notice), 'page');
    await page.evaluate(() => { window.gdRefuseSave = false; });
    await place(page);
    const works = () => page.evaluate(() => window.gdSaveWorks);
    await page.waitForFunction(() => window.gdSaveWorks.length >= 2, { timeout: WAIT, polling: 100 });
    const shown = await works();
    expect(shown[0] === 'Saving works again.' && shown[1] === '',
           `the notices of the copy that went through: ${JSON.stringify(shown)}`);
    await waitFor(page, 'the notice gone', (a) => a.notice === '', 'page');
    await settled(page);
    const bytes = await savedBytes(page);
    expect(bytes.stored === bytes.live, 'IndexedDB holds the save file as the game wrote it');
    const p = await ask(page, 'prefs');
    const s = await ask(page, 'state');
    saved = { board: JSON.stringify(s.board), jewMap: p.prefs.jewMap.value };
  });

  await step('a copy held up by another page\'s transaction is said to be late, and saving works again once it lands', async () => {
    await page.evaluate(() => {
      window.gdTold = []; // the notice left by each of the page's saving calls, read at once
      const ccall = Module.ccall;
      Module.ccall = function (name, ...rest) {
        const result = ccall.call(this, name, ...rest);
        if (/^gd_page_save_/.test(name)) window.gdTold.push(Module.gdPage.query('page').notice);
        return result;
      };
      // A transaction of another connection on the save's files, kept going until let go.
      window.gdHold = true;
      const r = indexedDB.open('/save');
      r.onsuccess = () => {
        const db = r.result;
        const files = db.transaction(['FILE_DATA'], 'readwrite').objectStore('FILE_DATA');
        const spin = () => {
          if (window.gdHold) files.get('').onsuccess = spin;
          else db.close();
        };
        spin();
        window.gdHolding = true;
      };
    });
    await page.waitForFunction(() => window.gdHolding, { timeout: WAIT, polling: 50 });
    await place(page);
    await page.waitForFunction(() => window.gdTold.length >= 1, { timeout: WAIT, polling: 100 });
    await page.evaluate(() => { window.gdHold = false; });
    await page.waitForFunction(() => window.gdTold.length >= 2, { timeout: WAIT, polling: 100 });
    const told = await page.evaluate(() => window.gdTold);
    expect(/^Saving has stopped \(this browser has not stored it/.test(told[0]) &&
           told[1] === 'Saving works again.', `the notices: ${JSON.stringify(told)}`);
    await settled(page);
    const bytes = await savedBytes(page);
    expect(bytes.stored === bytes.live, 'IndexedDB holds the save file as the game wrote it');
    const p = await ask(page, 'prefs');
    saved = { board: await board(page), jewMap: p.prefs.jewMap.value };
  });

  await step('a second tab says it will not save', async () => {
    const second = await phonePage(browser.defaultBrowserContext(), 3);
    await open(second, url);
    const info = await ask(second, 'page');
    expect(!info.saving, 'the second tab has a memory store');
    expect(/will not save/.test(info.notice), `the second tab's notice: "${info.notice}"`);
    await second.close();
  });

  await step('a second tab shows the saved board at once, its notice clear of the score and the coins, and keeps the save once the first tab closes', async () => {
    const second = await phonePage(browser.defaultBrowserContext(), 3);
    await second.evaluateOnNewDocument(countSavePuts);
    const ms = await open(second, `${url}?scene=level1`);
    figure('navigation to first picture, a second tab, device scale 3', `${Math.round(ms)} ms`,
           'under 1 s');
    await scene(second, 'level1');
    const shown = await board(second);
    expect(shown === saved.board, `the second tab shows ${shown}, not the saved ${saved.board}`);
    const info = await ask(second, 'page');
    expect(!info.saving && /will not save/.test(info.notice),
           `the second tab saves (${info.saving}) or does not say it will not: "${info.notice}"`);
    // Measured once the game's fade from black is over: darkened stones match the bar's colour.
    await waitFor(second, 'the fade from black', async () => !(await isOpen(second, 'mask')), 'page');
    const bar = await noticeBar(second);
    const tray = await ask(second, 'where view slotTray'); // under the score and the coins
    expect(bar && bar.top > tray.y,
           `the notice's bar ${JSON.stringify(bar)} reaches the score and the coins (above ${tray.y})`);
    if (docs) await steadyShot(second, join(docs, 'web-second-tab.png'));

    const stored = (await savedBytes(page)).stored;
    await place(second);
    await twoFrames(second);
    expect(await second.evaluate(() => window.gdSavePuts) === 0, 'the second tab wrote the save');
    await page.bringToFront(); // a tab behind another draws no frames and takes no touches
    await place(page);
    await settled(page);
    const first = await savedBytes(page);
    expect(first.stored !== stored && first.stored === first.live,
           'the first tab goes on saving its own turns');
    const kept = await board(page);

    await page.close();
    await second.bringToFront();
    await keeping(second);
    await scene(second, 'level1');
    const now = await board(second);
    expect(now === kept, `after the takeover the tab shows ${now}, not the saved ${kept}`);
    const told = await ask(second, 'page');
    expect(told.saving && /now keeps your progress/.test(told.notice),
           `the tab that took over saves (${told.saving}) and says so: "${told.notice}"`);
    page = second;
    await place(page);
    await settled(page);
    const bytes = await savedBytes(page);
    expect(bytes.stored === bytes.live, 'IndexedDB holds the save file as the second tab wrote it');
    const p = await ask(page, 'prefs');
    saved = { board: await board(page), jewMap: p.prefs.jewMap.value };
  });

  await step('a browser restart finds the same board', async () => {
    await browser.close();
    browser = await launch();
    page = await phonePage(browser.defaultBrowserContext(), 3);
    const again = await boardAfterLoad(page, `${url}?scene=level1`);
    expect(again.jewMap === saved.jewMap, `stored board ${again.jewMap} != ${saved.jewMap}`);
    expect(again.board === saved.board, `board ${again.board} != ${saved.board}`);
    expect((await ask(page, 'page')).saving, 'the only tab saves');
  });

  await step('a first read of the save that fails is tried again before anything is written', async () => {
    await page.close();
    page = await phonePage(browser.defaultBrowserContext(), 3);
    await page.evaluateOnNewDocument(firstOpenFails);
    await openKeeping(page, `${url}?scene=level1`);
    expect(await page.evaluate(() => sessionStorage.getItem('gdFailedOnce')) === '1',
           'the first open of the save failed');
    await scene(page, 'level1');
    const shown = await board(page);
    expect(shown === saved.board, `the page shows ${shown}, not the saved ${saved.board}`);
    const info = await ask(page, 'page');
    expect(info.saving && info.notice === '', `saving ${info.saving}, notice "${info.notice}"`);
    await place(page);
    await settled(page);
    const bytes = await savedBytes(page);
    expect(bytes.stored === bytes.live, 'IndexedDB holds the save file as the game wrote it');
    const p = await ask(page, 'prefs');
    saved = { board: await board(page), jewMap: p.prefs.jewMap.value };
  });

  await step('while IndexedDB refuses, the game plays on a memory copy and says so; the saved game comes back once it can be read', async () => {
    await page.close();
    page = await phonePage(browser.defaultBrowserContext(), 3);
    await page.evaluateOnNewDocument(opensRefusedFor, 5000);
    await page.evaluateOnNewDocument(countSavePuts);
    await page.goto(`${url}?scene=level1`, { waitUntil: 'domcontentloaded', timeout: WAIT });
    await page.waitForFunction(() => window.Module && Module.gdPage && Module.gdPage.firstFrameAt > 0,
                               { timeout: WAIT, polling: 100 });
    const stored = (await savedBytes(page)).stored;
    const info = await ask(page, 'page');
    expect(!info.saving && /not being kept/.test(info.notice),
           `while the save cannot be read: saving ${info.saving}, notice "${info.notice}"`);
    expect(await noticeBar(page), 'the notice is on the screen');
    await twoFrames(page);
    expect(await page.evaluate(() => window.gdSavePuts) === 0, 'the page wrote the save');
    expect((await savedBytes(page)).stored === stored, 'the save is as it was');
    await page.evaluate(() => sessionStorage.setItem('gdLooked', '1'));

    await keeping(page);
    await scene(page, 'level1');
    const shown = await board(page);
    expect(shown === saved.board, `once it can be read the page shows ${shown}, not ${saved.board}`);
    const back = await ask(page, 'page');
    expect(back.saving && /read again/.test(back.notice),
           `once it can be read: saving ${back.saving}, notice "${back.notice}"`);
  });

  await step('without Web Locks one tab saves: the other\'s turns never reach IndexedDB, and it takes over once the first closes', async () => {
    const context = await browser.createBrowserContext();
    try {
      const tab = async () => {
        const p = await phonePage(context, 1);
        await p.evaluateOnNewDocument(withoutWebLocks);
        await p.evaluateOnNewDocument(countSavePuts);
        return p;
      };
      const a = await tab();
      await openKeeping(a, `${url}?scene=MainMenu&seed=3`);
      for (const line of ['set firstPlay int 1', 'set mapType int 1',
        'set jewMap str 1_2_3_4_5_6_2_3_4_5_6_7_3_4_5_6_7_8_4_5_0_0_0_0_5_6_0_0_0_0_6_7_0_0_0_0_',
        'set cjew int 1', 'set cpreview int 2', 'scene level1']) {
        expect((await ask(a, line)).ok, line);
      }
      await scene(a, 'level1');
      await settled(a);
      const b = await tab();
      await open(b, `${url}?scene=level1`);
      await scene(b, 'level1');
      const info = await ask(b, 'page');
      expect(!info.saving && /will not save/.test(info.notice),
             `the second tab saves (${info.saving}) or does not say it will not: "${info.notice}"`);
      expect(await board(b) === await board(a), 'the second tab shows the saved board');
      await place(b);
      await place(b);
      await twoFrames(b);
      await a.bringToFront(); // a tab behind another draws no frames and takes no touches
      await place(a);
      await settled(a);
      expect(await b.evaluate(() => window.gdSavePuts) === 0, 'the second tab wrote the save');
      const bytes = await savedBytes(a);
      expect(bytes.stored === bytes.live, 'IndexedDB holds the first tab\'s save');
      const kept = await board(a);
      expect(kept !== await board(b), 'the two tabs played different turns');

      await a.close();
      await b.bringToFront();
      await keeping(b);
      await scene(b, 'level1');
      expect(await board(b) === kept, 'the tab that took over shows the saved board');
      await place(b);
      await settled(b);
      const now = await savedBytes(b);
      expect(now.stored === now.live, 'IndexedDB holds the save of the tab that took over');
    } finally {
      await context.close();
    }
  });

  await step('the next page keeps the save at once, and back then forward leave one page keeping it', async () => {
    await page.evaluateOnNewDocument(() => window.addEventListener('pageshow', (e) => {
      if (e.persisted) sessionStorage.setItem('gdRestored', Number(sessionStorage.getItem('gdRestored')) + 1);
    }));
    await openKeeping(page, `${url}?scene=MainMenu&seed=5`);
    const ms = await openKeeping(page, `${url}?scene=level1`);
    figure('navigation to first picture, the next page of the tab, device scale 3',
           `${Math.round(ms)} ms`, 'under 1 s');
    await scene(page, 'level1');
    expect((await ask(page, 'page')).saving, 'the next page saves');
    await page.goBack({ waitUntil: 'domcontentloaded', timeout: WAIT });
    await keeping(page);
    await page.goForward({ waitUntil: 'domcontentloaded', timeout: WAIT });
    await keeping(page);
    await scene(page, 'level1');
    expect((await ask(page, 'page')).saving, 'the page gone back to saves');
    const locks = await page.evaluate(async () => {
      const all = await navigator.locks.query();
      const mine = (list) => list.filter((l) => l.name === 'glimmerdeep-save').length;
      return { held: mine(all.held), pending: mine(all.pending) };
    });
    expect(locks.held === 1 && locks.pending === 0,
           `pages holding the save ${locks.held}, waiting for it ${locks.pending}`);
    // A page back from the cache finds that the other saved meanwhile, and reloads to show it.
    figure('back then forward: pages back from the back/forward cache',
           `${await page.evaluate(() => Number(sessionStorage.getItem('gdRestored')))} of 2`);
    const p = await ask(page, 'prefs');
    saved = { board: await board(page), jewMap: p.prefs.jewMap.value };
  });

  await step('offline, a reload still plays', async () => {
    await page.waitForFunction(async () => {
      const r = await navigator.serviceWorker.ready;
      return !!r.active && !!navigator.serviceWorker.controller;
    }, { timeout: WAIT, polling: 200 });
    await page.setOfflineMode(true);
    const ms = await open(page, `${url}?scene=level1`);
    figure('navigation to first picture, offline reload, device scale 3', `${Math.round(ms)} ms`,
           'under 1 s');
    await scene(page, 'level1');
    const s = await waitFor(page, 'the board', (a) => a.ok && a.board);
    expect(JSON.stringify(s.board) === saved.board, 'the offline page has the saved board');
    const [x, y] = emptyCells(s.board)[0];
    await tapAt(page, `cell ${x} ${y}`);
    await waitFor(page, 'a preview offline', (a) => a.cBlock === `${x}_${y}`);
    await page.setOfflineMode(false);
  });

  await step('wasm memory', async () => {
    const bytes = await page.evaluate(() => Module.HEAP8.length);
    figure('wasm memory', `${(bytes / 1048576).toFixed(1)} MB`, 'under 48 MB');
  });

  await step('the live region says the panel that opens, and the board with a panel passes axe-core', async () => {
    const context = await browser.createBrowserContext();
    try {
      const p = await phonePage(context, 3);
      await open(p, `${url}?scene=MainMenu&seed=3`);
      for (const line of ['set firstPlay int 1', 'set mapType int 1', 'scene level1']) {
        expect((await ask(p, line)).ok, line);
      }
      await waitFor(p, 'the board', (a) => a.ok && a.board && a.profile.isLock === 0);
      await tapView(p, 'btnPause');
      await p.waitForFunction(() => Module.gdPage.said.includes('Paused') &&
                              document.getElementById('said').textContent.startsWith('Paused'),
                              { timeout: WAIT, polling: 100 });
      const violations = await axeViolations(p);
      figure('axe-core violations, the board with the pause panel', `${violations.length}${violations.length ? `: ${violations.join('; ')}` : ''}`, '0');
      expect(violations.length === 0, `axe-core: ${violations.join('; ')}`);
    } finally {
      await context.close();
    }
  });

  await step('frames during merges at the default density, traced', async () => {
    const context = await browser.createBrowserContext();
    try {
      const p = await phonePage(context, 3);
      await open(p, `${url}?scene=MainMenu&seed=3`);
      const { intervals, longTasks, long } = await mergeFrames(p);
      expect(intervals.length >= 10, `frames seen during merges: ${intervals.length}`);
      figure('frame time during merges, device scale 3 (density 2)',
             `median ${percentile(intervals, 50).toFixed(1)} ms, p95 ${percentile(intervals, 95).toFixed(1)} ms, ` +
             `worst ${Math.max(...intervals).toFixed(1)} ms over ${intervals.length} frames`, 'p95 20 ms');
      const kinds = Object.entries(long).sort((a, b) => b[1] - a[1]).slice(0, 6)
        .map(([k, v]) => `${k} ${v.toFixed(0)} ms`).join(', ');
      figure('long tasks (over 16 ms) on the page\'s thread during merges', `${longTasks}${kinds ? ` (${kinds})` : ''}`);
    } finally {
      await context.close();
    }
  });

  await step('the first picture of a first visit against the bare page with the same SDL renderer, after the cover\'s contentful paint', async () => {
    const game = [], bare = [], paints = [];
    for (let i = 0; i < 3; i++) {
      const visit = await firstVisit(url);
      game.push(visit.ms);
      paints.push(visit.paints);
      bare.push((await firstVisit(`${url}bare/`)).ms);
    }
    const [g, b] = [percentile(game, 50), percentile(bare, 50)];
    figure('first picture, first visit, median of 3: the game against the bare page',
           `${Math.round(g)} ms against ${Math.round(b)} ms (${(g / b).toFixed(2)}x)`, '1.4x');
    // The cover gives the page its largest contentful paint, before the game's canvas draws.
    expect(paints.every((p) => p.length > 0 && p.every((e) => e.what !== 'CANVAS')),
           `the largest contentful paints of the first visits: ${JSON.stringify(paints)}`);
    figure('largest contentful paint, first visits', paints.map((p) => {
      const last = p[p.length - 1];
      return `${last.at} ms (${last.what})`;
    }).join(', '));
  });

  await step('a first visit on a phone-like device: the cover counts the download, then the first picture', async () => {
    const game = await firstVisit(url, { slow: true, shot: docs ? join(docs, 'web-loading.png') : '' });
    const bare = await firstVisit(`${url}bare/`, { slow: true });
    figure('first picture, first visit on a phone-like device (CPU 4x slower, 150 ms, 1.6 Mbit/s): the game against the bare page',
           `${(game.ms / 1000).toFixed(1)} s against ${(bare.ms / 1000).toFixed(1)} s`, 'the game under 4 s');
    const steps = game.cover.filter((c) => /^Downloading/.test(c.text) && c.value > 0 && c.value < 1);
    figure('the cover\'s download steps on the slow network', `${steps.length}, the first at ${Math.round(steps[0]?.at)} ms`);
    expect(steps.length >= 3, `the cover's steps on the slow network: ${JSON.stringify(game.cover).slice(0, 600)}`);
  });

  await step('a replay code made on the desktop replays to the same end on the page', async () => {
    const code = readFileSync(new URL('../data/replay_code.txt', import.meta.url), 'utf8').trim();
    const context = await browser.createBrowserContext();
    const p = await phonePage(context, 3);
    await open(p, `${url}?replay=${code}`);
    await waitFor(p, 'the replay', (a) => a.ok && a.replayTurn !== undefined && a.scene === 'level1');
    const end = await ask(p, 'replayend');
    expect(end.ok && end.replayMatches === true, `the replay's end: ${JSON.stringify(end).slice(0, 400)}`);
    figure('replay of the kept 94-turn code on the page', `turn ${end.replayTurn}, ${end.replay.verdict}`);
    if (docs) await steadyShot(p, join(docs, 'web-replay.png'));
    await context.close();
  });

  await step('the score board at phone size', async () => {
    const context = await browser.createBrowserContext();
    const p = await phonePage(context, 3);
    await open(p, `${url}?scene=MainMenu&seed=3`);
    // In the art set a player sees: the level menu stores mapType 1 on the way into a game.
    for (const line of ['set firstPlay int 1', 'set mapType int 1',
      'set jewMap str 1_2_3_4_5_6_2_3_4_5_6_7_3_4_5_6_7_8_4_5_6_7_8_9_5_6_7_8_9_1_6_7_8_9_1_0_',
      'set cjew int 4', 'set cpreview int 2', 'set score str 2400', 'set bestScore str 12800',
      'scene level1']) {
      expect((await ask(p, line)).ok, line);
    }
    await waitFor(p, 'the board', (a) => a.ok && a.board && a.board[5][5] === 0 &&
                  a.profile.isLock === 0);
    await tapAt(p, 'cell 5 5');
    await waitFor(p, 'the preview', (a) => a.cBlock === '5_5');
    await tapAt(p, 'cell 5 5');
    await waitFor(p, 'the game over', (a) => a.ok && a.profile && a.profile.isFail);
    if (docs) await steadyShot(p, join(docs, 'web-score-board.png')); // after its entry animation
    await context.close();
  });

  await step('the whole screen on a notched phone: the background and the bars reach its edges, the game keeps inside the safe area; an item in hand with its stock, a lifted monster', async () => {
    const context = await browser.createBrowserContext();
    const p = await phonePage(context, 2);
    const cdp = await p.createCDPSession();
    const safe = { top: 47, bottom: 34 };
    await cdp.send('Emulation.setSafeAreaInsetsOverride', {
      insets: { top: safe.top, topMax: safe.top, bottom: safe.bottom, bottomMax: safe.bottom,
                left: 0, leftMax: 0, right: 0, rightMax: 0 } });
    await open(p, `${url}?scene=MainMenu&seed=3`);
    for (const line of ['set firstPlay int 1', 'set mapType int 1',
      'set jewMap str 1_2_0_1001_3_200_4_0_5_2_0_201_0_6_1001_0_7_0_8_0_3_202_0_1_2_1001_0_4_9_0_0_10_1_0_5_3_',
      'set cjew int 6', 'set cpreview int 2', 'set ready1 int 4', 'set nBomb int 3',
      'set nShove int 1', 'set coin str 1250', 'scene level1']) {
      expect((await ask(p, line)).ok, line);
    }
    await waitFor(p, 'the board', (a) => a.ok && a.board && a.profile.isLock === 0);
    const canvas = await p.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { x: r.left, y: r.top, w: r.width, h: r.height };
    });
    expect(canvas.x === 0 && canvas.y === 0 && canvas.w === PHONE.width && canvas.h === PHONE.height,
           `the canvas covers the screen: ${JSON.stringify(canvas)}`);
    // The game's screen: as wide as the phone, centred in the part between the notch and the
    // home bar.
    const { screen } = await ask(p, 'page');
    const top = screen.y * PHONE.height, bottom = (screen.y + screen.h) * PHONE.height;
    const centred = safe.top + (PHONE.height - safe.top - safe.bottom - screen.h * PHONE.height) / 2;
    figure('the game\'s screen on a notched phone (insets 47 and 34 CSS px)',
           `${Math.round(top)} to ${Math.round(bottom)} of ${PHONE.height} CSS px, ${Math.round(screen.w * PHONE.width)} wide`);
    expect(Math.abs(screen.w - 1) < 1e-3, `the screen keeps the phone's width: ${JSON.stringify(screen)}`);
    expect(top >= safe.top - 0.5 && bottom <= PHONE.height - safe.bottom + 0.5 && Math.abs(top - centred) < 1,
           `the screen inside the safe area: ${top} to ${bottom}`);
    // Nothing black along the edges under the notch and the home bar.
    const dark = await darkEdgePixels(p, safe);
    expect(dark.top === 0 && dark.bottom === 0,
           `black pixels under the notch ${dark.top}, over the home bar ${dark.bottom} (of ${dark.each} each)`);
    // A tap still lands on the cell it is meant for.
    await tapAt(p, 'cell 2 0');
    await waitFor(p, 'the preview on 2 0', (a) => a.cBlock === '2_0');
    await tapAt(p, 'cell 2 0');
    await waitFor(p, 'the stone on 2 0', (a) => a.board[2][0] !== 0 && a.cBlock === '');
    await settled(p);
    await tapView(p, 'bomb');
    await waitFor(p, 'the bomb in hand', (a) => a.slots.cJewNo === 102);
    // Three held, one in hand: the bomb's button says two are left.
    const badge = (await ask(p, 'views stock2')).views[0];
    const counts = (await ask(p, 'views Label')).views.filter((v) => v.active && /^x\d/.test(v.text));
    expect(badge.active && counts.length === 2 && counts.some((v) => v.text === 'x2'),
           `the stock badges: ${JSON.stringify({ badge, counts })}`);
    if (docs) await steadyShot(p, join(docs, 'web-item-stock.png'));
    // The shove lifts a monster into NOW (wherever the placement's turn has walked it).
    await tapView(p, 'shove');
    const held = await waitFor(p, 'the shove in hand', (a) => a.slots.cJewNo === 103);
    const x = held.board.findIndex((column) => column.includes(1001));
    const y = held.board[x].indexOf(1001);
    // The first tap shows the shove over it, the second lifts it.
    await tapAt(p, `cell ${x} ${y}`);
    await new Promise((r) => setTimeout(r, 300));
    await tapAt(p, `cell ${x} ${y}`);
    await waitFor(p, 'the monster lifted', (a) => a.slots.cJewNo === 1001);
    if (docs) await steadyShot(p, join(docs, 'web-lifted-monster.png'));
    await context.close();
  });

  for (const [scale, density] of [[1, 0], [2, 0], [3, 3], [3, 0]]) {
    await step(`frame time at device scale ${scale}${density ? ', uncapped' : ''}`, async () => {
      const { ms, pixels } = await measureFrames(browser, url, scale, density);
      figure(`animation frame time, device scale ${scale}${density ? ' uncapped' : ''} (canvas ${pixels})`,
             `${ms.toFixed(1)} ms, ${Math.round(1000 / ms)} fps`);
    });
  }

  await step('the save-loss window: the page closed or the browser killed just after the placing touch', async () => {
    // Every trial starts from this board, with a 2 to place on (2, 3), where it joins nothing.
    const start = `5_${'0_'.repeat(34)}7_`;
    const [x, y] = [2, 3];
    let at; // where the placing tap lands
    const stored = async () => {
      const p = (await ask(page, 'prefs')).prefs;
      return { jewMap: p.jewMap?.value, cjew: p.cjew?.value };
    };
    // A page that keeps the save, on the trial's board, with the cell chosen; returns the board
    // and the current tile as the last trial left them.
    const ready = async () => {
      page = await phonePage(browser.defaultBrowserContext(), 1);
      await openKeeping(page, `${url}?scene=MainMenu&seed=7`);
      const left = await stored();
      // At score 0: a rank the earlier steps' points reach would open its panel over the board.
      for (const line of ['set firstPlay int 1', 'set mapType int 1', `set jewMap str ${start}`,
        'set cjew int 2', 'set cpreview int 4', 'set score str 0', 'scene level1']) {
        expect((await ask(page, line)).ok, line);
      }
      await waitFor(page, 'the trial\'s board', (a) => a.ok && a.board &&
                    emptyCells(a.board).length === 34 && a.board[x][y] === 0 &&
                    a.profile.isLock === 0 && !a.profile.isTutorial);
      await tapAt(page, `cell ${x} ${y}`);
      await waitFor(page, 'the preview', (a) => a.cBlock === `${x}_${y}`);
      await settled(page);
      const c = await ask(page, `where cell ${x} ${y}`);
      const box = await page.evaluate(() => {
        const r = document.getElementById('canvas').getBoundingClientRect();
        return { x: r.left, y: r.top, w: r.width, h: r.height };
      });
      at = [box.x + c.x * box.w, box.y + c.y * box.h];
      return left;
    };

    await page.close();
    await ready();
    await page.evaluate(() => {
      for (const type of ['touchstart', 'touchend']) {
        document.addEventListener(type, () => { window[type] = performance.now(); }, true);
      }
    });
    await page.touchscreen.tap(...at);
    await waitFor(page, 'the stone', (a) => a.board[x][y] !== 0 && a.cBlock === '');
    await settled(page);
    // The game places at the touch; its copy may be stored before the finger lifts.
    const lag = await page.evaluate(() => [Module.gdPage.copiedAt - window.touchstart,
                                           Module.gdPage.copiedAt - window.touchend]);
    figure('a placement in IndexedDB after the touch (after the finger lifts)',
           `${lag[0].toFixed(1)} ms (${lag[1].toFixed(1)} ms)`);
    const placed = await stored();
    expect(placed.cjew === 4 && placed.jewMap !== start,
           `the placement stored ${JSON.stringify(placed)}`);
    // A placement kept leaves the board with the 2 on it and the 4 current; one lost, the
    // trial's board and the 2 current; anything else mixes the two.
    const outcome = (left) => {
      if (left.jewMap === placed.jewMap && left.cjew === 4) return 'kept';
      if (left.jewMap === start && left.cjew === 2) return 'lost';
      return `mixed (${JSON.stringify(left)})`;
    };
    await page.close();

    // The fault comes so many ms after the placing touch reached the page (the finger lifts at
    // once): soon enough, the game has not even drawn the stone yet.
    const delays = [0, 8, 16, 24, 32, 48, 100, 300];
    const results = { close: [], kill: [] };
    let left = await ready();
    expect(outcome(left) === 'kept', `the placement without a fault: ${outcome(left)}`);
    for (const way of ['close', 'kill']) {
      for (const ms of delays) {
        await page.touchscreen.touchStart(...at);
        const touched = Date.now();
        const lifted = page.touchscreen.touchEnd().catch(() => {}); // the page may go first
        const wait = touched + ms - Date.now();
        if (wait > 0) await new Promise((r) => setTimeout(r, wait));
        if (way === 'close') {
          await page.close();
        } else {
          const proc = browser.process();
          const gone = once(proc, 'exit');
          proc.kill('SIGKILL');
          await gone;
          browser = await launch();
        }
        await lifted;
        left = await ready();
        results[way].push(`${ms} ms ${outcome(left)}`);
      }
    }
    const mixed = [...results.close, ...results.kill].filter((r) => / mixed/.test(r));
    for (const way of ['close', 'kill']) {
      const lost = results[way].filter((r) => / lost$/.test(r)).map((r) => r.split(' ')[0]);
      figure(`save-loss window, the ${way === 'close' ? 'page closed' : 'browser killed'} ` +
             `${delays[0]}-${delays[delays.length - 1]} ms after the placing touch`,
             `${lost.length} of ${delays.length} turns lost${lost.length ? ` (at ${lost.join(', ')} ms)` : ''}, ` +
             `${results[way].filter((r) => / mixed/.test(r)).length} boards mixed`, '0 mixed');
    }
    expect(mixed.length === 0, `boards mixed: ${mixed.join('; ')}`);
  });

  await step('a save file goes from the page to the desktop and back: the Save screen\'s download and upload', async () => {
    const game = process.env.GD_DESKTOP_GAME;
    if (!game) {
      results.push('skip  the save file between the page and the desktop: no desktop game built');
      return;
    }
    const dir = mkdtempSync(join(tmpdir(), 'glimmerdeep-save-file-'));
    const desktopPrefs = (path) => JSON.parse(execFileSync(game, ['--headless', '--prefs', path],
      { input: 'prefs\nquit\n', stdio: ['pipe', 'pipe', 'ignore'] }).toString().split('\n')[0]).prefs;
    const context = await browser.createBrowserContext();
    try {
      const p = await phonePage(context, 3);
      const cdp = await p.createCDPSession();
      await cdp.send('Browser.setDownloadBehavior',
                     { behavior: 'allow', downloadPath: dir, browserContextId: context.id });
      await open(p, `${url}?scene=MainMenu&seed=5`);
      await keeping(p);
      // Quest records as a quest leaves them: with the level numbering they follow.
      for (const line of ['set firstPlay int 1', 'set coin str 2468', 'set levelNumbering int 2',
        'set levelStar_2 int 3', 'set quest4_jewMap str 1_2_3_', 'scene level1']) {
        expect((await ask(p, line)).ok, line);
      }
      await waitFor(p, 'the board', (a) => a.ok && a.board && a.profile.isLock === 0);
      await place(p);
      expect((await ask(p, 'scene MainMenu')).ok, 'the main menu');
      await tapView(p, 'btnSave');
      await scene(p, 'SaveFile');
      const onPage = (await ask(p, 'prefs')).prefs;
      await tapView(p, 'btnExport');
      const downloaded = () => readdirSync(dir).filter((n) => /^glimmerdeep-save-.*\.json$/.test(n));
      await waitFor(p, 'the download', () => downloaded().length === 1, 'page');
      const file = join(dir, downloaded()[0]);
      execFileSync(game, ['--prefs', join(dir, 'desktop', 'prefs.sqlite3'), '--import', file, '--yes'],
                   { stdio: ['ignore', 'pipe', 'ignore'] });
      const imported = desktopPrefs(join(dir, 'desktop', 'prefs.sqlite3'));
      expect(JSON.stringify(imported) === JSON.stringify(onPage),
             `the desktop differs from the page in ${differing(imported, onPage)}`);

      // The other way: a save of the desktop's own, uploaded through the Save screen's Import.
      const other = join(dir, 'other', 'prefs.sqlite3');
      execFileSync(game, ['--headless', '--prefs', other],
                   { input: 'set firstPlay int 1\nscene MainMenu\nframes 5\nset coin str 97531\nset bestScore str 64000\nquit\n',
                     stdio: ['pipe', 'ignore', 'ignore'] });
      const fromDesktop = join(dir, 'from-desktop.json');
      execFileSync(game, ['--prefs', other, '--export', fromDesktop], { stdio: ['ignore', 'pipe', 'ignore'] });
      const [chooser] = await Promise.all([p.waitForFileChooser({ timeout: WAIT }), tapView(p, 'btnImport')]);
      await chooser.accept([fromDesktop]);
      await waitFor(p, 'the question to replace', (a) => a.ok, 'where view btnReplace');
      const summary = (await ask(p, 'views importSummary')).views[0].text;
      expect(/^Coins 97531, best score 64000/.test(summary), `the summary on the page: ${summary}`);
      await tapView(p, 'btnReplace');
      await scene(p, 'MainMenu');
      await settled(p);
      const after = (await ask(p, 'prefs')).prefs;
      const expected = desktopPrefs(other);
      expect(JSON.stringify(after) === JSON.stringify(expected),
             `the page differs from the desktop in ${differing(after, expected)}`);
      const bytes = await savedBytes(p);
      expect(bytes.stored === bytes.live, 'IndexedDB holds the imported save');
      const kept = await p.evaluate(() => Module.gdPage.downloads);
      expect(kept.some((n) => /-replaced\.json$/.test(n)), `the replaced save was not handed over: ${kept}`);
    } finally {
      await context.close();
      rmSync(dir, { recursive: true, force: true });
    }
  });

  await step('no page errors', async () => {
    expect(errors.length === 0, errors.join('; '));
  });
} finally {
  await browser.close().catch(() => {});
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}

console.log('\nweb page figures:');
for (const f of figures) console.log(f);
console.log('');
for (const r of results) console.log(r);
console.log(`web: ${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
