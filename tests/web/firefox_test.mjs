// The web page in headless Firefox ESR (WebDriver BiDi), a 390x844 touch screen from an empty
// profile: the first picture, a placement by two taps, the same board after a reload and after a
// browser restart, closing the page right after a placement, and a reload once the server is gone.
//   node firefox_test.mjs SITE_DIR      (FIREFOX=path picks the browser; default firefox-esr)
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { WAIT, boardNow, emptyCells, expect, expectSameBoard, place, report, saveLossTrial,
  scene, startServer, tapCell, until, waitFor } from './engine_steps.mjs';

const site = process.argv[2];
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const { figure, step, finish } = report('firefox');
const logs = []; // the pages' console, shown when a step fails
const errors = [];
const MISSING = 'not-in-the-offline-copy'; // fetched offline on purpose: its failure is no error

function firefox() {
  if (process.env.FIREFOX) return process.env.FIREFOX;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    try {
      accessSync(join(dir, 'firefox-esr'), constants.X_OK);
      return join(dir, 'firefox-esr');
    } catch {}
  }
  throw new Error('no firefox-esr on PATH: scripts/deps.sh --web installs it');
}

const profile = mkdtempSync(join(tmpdir(), 'glimmerdeep-firefox-'));
const launch = () => puppeteer.launch({ browser: 'firefox', executablePath: firefox(), headless: true,
                                        userDataDir: profile, protocolTimeout: 180_000 });

async function newPage(browser) {
  const page = await browser.newPage();
  page.setDefaultTimeout(WAIT);
  page.on('pageerror', (e) => {
    if (!e.message.includes(MISSING)) errors.push(`page error: ${e.message}`);
  });
  page.on('console', (m) => {
    logs.push(m.text());
    if (m.type() === 'error' && !/favicon/.test(m.text()) && !m.text().includes(MISSING)) {
      errors.push(`console: ${m.text()}`);
    }
  });
  await page.setViewport(PHONE);
  return page;
}

function gameOf(page) {
  return {
    ask: (line) => page.evaluate((l) => Module.gdPage.query(l), line),
    settled: () => page.evaluate(() => Module.gdPage.settled()),
    async tap(fx, fy) {
      const r = await page.evaluate(() => {
        const b = document.getElementById('canvas').getBoundingClientRect();
        return { x: b.left, y: b.top, w: b.width, h: b.height };
      });
      await page.touchscreen.tap(r.x + fx * r.w, r.y + fy * r.h);
    },
  };
}

// Waits for the game's first drawn frame after `load`; returns ms from navigation to it.
async function drawn(page, load) {
  await load();
  await until('the first picture', () => page.evaluate(() =>
    window.Module && Module.gdPage ? Module.gdPage.firstFrameAt : 0));
  return page.evaluate(() => Module.gdPage.firstFrameAt);
}
const open = (page, address) => drawn(page, () =>
  page.goto(address, { waitUntil: 'domcontentloaded', timeout: WAIT }));
const reload = (page) => drawn(page, () => page.reload({ waitUntil: 'domcontentloaded', timeout: WAIT }));

async function levelBoard(game) {
  await scene(game, 'level1');
  return boardNow(game);
}

const explain = async () => `  the page's last console lines:\n    ${logs.slice(-25).join('\n    ')}`;

const { server, url } = await startServer(site);
let browser;
let page;
let game;
let saved;
try {
  browser = await launch();
  page = await newPage(browser);
  game = gameOf(page);

  await step('the page draws', async () => {
    const ms = await open(page, `${url}?scene=MainMenu&seed=5`);
    figure('navigation to first picture, first visit', `${Math.round(ms)} ms`);
    expect((await game.ask('page')).scene === 'MainMenu', 'the address opens the main menu');
    // Played before: the board opens without the first game's script.
    expect((await game.ask('set firstPlay int 1')).ok, 'firstPlay stored');
    await until('the store in IndexedDB', () => game.settled());
  }, explain);

  await step('two taps place a stone', async () => {
    await open(page, `${url}?scene=level1&seed=5`);
    await scene(game, 'level1');
    const s = await waitFor(game, 'the board', (a) => a.ok && a.board);
    expect(!s.profile.isTutorial, 'a normal game, not the first game\'s script');
    await place(game);
    await until('the placement in IndexedDB', () => game.settled());
    saved = await boardNow(game);
    expect(saved.jewMap, 'the board is stored');
  }, explain);

  await step('a reload finds the same board', async () => {
    const ms = await reload(page);
    figure('navigation to first picture, reload', `${Math.round(ms)} ms`);
    expectSameBoard(await levelBoard(game), saved);
  }, explain);

  await step('a browser restart finds the same board', async () => {
    await browser.close();
    browser = await launch();
    page = await newPage(browser);
    game = gameOf(page);
    const ms = await open(page, `${url}?scene=level1`);
    figure('navigation to first picture, after a browser restart', `${Math.round(ms)} ms`);
    expectSameBoard(await levelBoard(game), saved);
    expect((await game.ask('page')).saving, 'the only tab saves');
  }, explain);

  await step('a second tab shows the saved board at once and does not save', async () => {
    const second = await newPage(browser);
    const ms = await open(second, `${url}?scene=level1`);
    figure('navigation to first picture, second tab', `${Math.round(ms)} ms`, 'under 1 s');
    const other = gameOf(second);
    expect(!(await other.ask('page')).saving, 'the second tab does not keep the save');
    expectSameBoard(await levelBoard(other), saved);
    await second.close();
  }, explain);

  await step('closing the page right after a placement', async () => {
    await page.close();
    await saveLossTrial({
      async open() {
        page = await newPage(browser);
        game = gameOf(page);
        await open(page, `${url}?scene=level1`);
        await scene(game, 'level1');
        return game;
      },
      close: () => page.close(),
    }, figure);
  }, explain);

  await step('offline, a reload still plays', async () => {
    await until('the service worker in charge', () => page.evaluate(async () => {
      const r = await navigator.serviceWorker.ready;
      return !!r.active && !!navigator.serviceWorker.controller;
    }), (v) => v, 200);
    saved = await boardNow(game);
    // The server goes: the browser's offline switch does not reach the service worker's fetches.
    await new Promise((resolve) => {
      server.once('exit', resolve);
      server.kill();
    });
    const ms = await reload(page);
    figure('navigation to first picture, offline reload', `${Math.round(ms)} ms`, 'under 1 s');
    const network = await page.evaluate((file) => fetch(file).then(
      (r) => `answered ${r.status}`, () => 'unreachable'), MISSING);
    expect(network === 'unreachable', `the network while offline: ${network}`);
    const again = await levelBoard(game);
    expectSameBoard(again, saved);
    const [x, y] = emptyCells(JSON.parse(again.board))[0];
    await tapCell(game, x, y);
    await waitFor(game, 'a preview offline', (a) => a.cBlock === `${x}_${y}`);
  }, explain);

  await step('no page errors', async () => {
    expect(errors.length === 0, errors.join('; '));
  });
} finally {
  if (browser) await browser.close().catch(() => {});
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
process.exit(finish());
