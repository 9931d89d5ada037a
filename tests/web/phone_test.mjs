// The web page played in headless Chromium as a 390x844 touch phone at device scale 3, from an
// empty profile: the intro, the menus and the first game's script by touch, two placements, the
// same board after a reload and after a browser restart (read from the save), an offline reload,
// a second tab that does not save, sound after the first tap, no page errors. Prints the
// download size, the time to the first picture, frame times and memory.
//   node phone_test.mjs SITE_DIR [DOCS_DIR]
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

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

// The page's server on a free port of the loopback interface.
async function startServer() {
  const server = spawn('python3', [new URL('../../web/serve.py', import.meta.url).pathname, site, '0'],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (d) => {
      text += d;
      const m = text.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (m) resolve(m[0]);
    });
    server.on('exit', (code) => reject(new Error(`the page server stopped (${code})`)));
    setTimeout(() => reject(new Error('the page server did not start')), 20_000);
  });
  return { server, url };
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

// A screenshot once the picture stands still (a scene's fade from black, a stone's landing),
// or after some seconds of change.
async function steadyShot(page, path) {
  const deadline = Date.now() + 10_000;
  let last = null;
  for (;;) {
    const shot = Buffer.from(await page.screenshot());
    if ((last && shot.equals(last)) || Date.now() > deadline) {
      writeFileSync(path, shot);
      return;
    }
    last = shot;
    await new Promise((r) => setTimeout(r, 400));
  }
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

// The comic's Skip: the mask over the comic takes taps after two seconds of the comic and shows
// Skip for four. A tap that reaches Skip after it went (a slow machine) is tried again.
async function skipComic(page) {
  for (;;) {
    await tapView(page, 'Maskbtn');
    await tapView(page, 'Skipbtn');
    const next = await waitFor(page, 'the comic to go or offer its mask again', async (s) =>
      s.scene !== 'Comic' || (await ask(page, 'where view Maskbtn')).ok, 'page');
    if (next.scene !== 'Comic') return;
  }
}

async function settled(page) {
  await page.waitForFunction(() => Module.gdPage.settled(), { timeout: WAIT, polling: 100 });
}

// The save file as IndexedDB holds it, and as the game's file system holds it.
async function savedBytes(page) {
  return page.evaluate(async () => {
    const file = Module.gdPage.saveFile;
    const db = await new Promise((resolve, reject) => {
      const r = indexedDB.open('/save');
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
             live: hex(FS.readFile(file)), keys };
  });
}

async function boardAfterLoad(page, url) {
  await open(page, url);
  await scene(page, 'level1');
  const s = await waitFor(page, 'the board', (a) => a.ok && a.board);
  const p = await ask(page, 'prefs');
  return { board: JSON.stringify(s.board), jewMap: p.prefs.jewMap && p.prefs.jewMap.value };
}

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
async function place(page) {
  const before = await ask(page, 'state');
  const [x, y] = emptyCells(before.board)[0];
  await tapAt(page, `cell ${x} ${y}`);
  await waitFor(page, `the preview on ${x} ${y}`, (s) => s.cBlock === `${x}_${y}`);
  await tapAt(page, `cell ${x} ${y}`);
  await waitFor(page, `the stone on ${x} ${y}`, (s) => s.board[x][y] !== 0 && s.cBlock === '');
}

const { server, url } = await startServer();
let browser = await launch();
let page;
let saved;
try {
  const context = browser.defaultBrowserContext();
  page = await phonePage(context, 3);

  await step('first load shows the intro', async () => {
    const ms = await open(page, url);
    figure('navigation to first picture, first visit, device scale 3', `${Math.round(ms)} ms`);
    const sizes = await page.evaluate(() => {
      const all = [...performance.getEntriesByType('navigation'),
                   ...performance.getEntriesByType('resource')];
      return all.map((e) => ({ name: e.name, bytes: e.encodedBodySize }));
    });
    const total = sizes.reduce((n, e) => n + e.bytes, 0);
    figure('gzipped download', `${(total / 1048576).toFixed(2)} MB`, 'under 2 MB');
    expect((await ask(page, 'page')).scene === 'Comic', 'the intro comic opens first');
    if (docs) await page.screenshot({ path: join(docs, 'web-first-frame.png') });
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
  });

  await step('a reload finds the same board', async () => {
    const again = await boardAfterLoad(page, `${url}?scene=level1`);
    expect(again.jewMap === saved.jewMap, `stored board ${again.jewMap} != ${saved.jewMap}`);
    expect(again.board === saved.board, `board ${again.board} != ${saved.board}`);
  });

  await step('a refused copy is shown, and the first one that goes through after it too', async () => {
    await page.evaluate(() => {
      const real = IDBFS.syncfs;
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
      IDBFS.syncfs = function (mount, populate, done) {
        if (window.gdRefuseSave && mount.mountpoint === '/save') {
          done(new Error('the quota is used up'));
        } else {
          real.call(this, mount, populate, done);
        }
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

  await step('a second tab says it will not save', async () => {
    const second = await phonePage(browser.defaultBrowserContext(), 3);
    await open(second, url);
    const info = await ask(second, 'page');
    expect(!info.saving, 'the second tab has a memory store');
    expect(/will not save/.test(info.notice), `the second tab's notice: "${info.notice}"`);
    await second.close();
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

  for (const [scale, density] of [[1, 0], [2, 0], [3, 3], [3, 0]]) {
    await step(`frame time at device scale ${scale}${density ? ', uncapped' : ''}`, async () => {
      const { ms, pixels } = await measureFrames(browser, url, scale, density);
      figure(`animation frame time, device scale ${scale}${density ? ' uncapped' : ''} (canvas ${pixels})`,
             `${ms.toFixed(1)} ms, ${Math.round(1000 / ms)} fps`);
    });
  }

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
