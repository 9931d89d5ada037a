// The web page in WebKitGTK's MiniBrowser through WebKitWebDriver, a 447x844 window (the
// narrowest it opens): the first picture, a placement by two taps, the same board after a
// reload, closing the page right after a placement, and a second address of the page drawing
// after the first.
//   xvfb-run -a node webkit_test.mjs SITE_DIR
// (WEBKIT_WEBDRIVER=path and MINIBROWSER=path pick the driver and the browser.)
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import net from 'node:net';
import { Builder, Capabilities, Origin } from 'selenium-webdriver';
import { WAIT, boardNow, expect, expectSameBoard, place, report, saveLossTrial, scene,
  startServer, until, waitFor } from './engine_steps.mjs';

const site = process.argv[2];
const WINDOW = { width: 447, height: 844 };
const { figure, step, finish } = report('webkit');

if (!process.env.DISPLAY) {
  console.log('webkit: no display: run the test under xvfb-run');
  process.exit(1);
}
// Debian keeps it in the architecture's library folder.
const miniBrowser = process.env.MINIBROWSER || readdirSync('/usr/lib')
  .map((arch) => `/usr/lib/${arch}/webkit2gtk-4.1/MiniBrowser`).find((path) => existsSync(path));
expect(miniBrowser, 'no MiniBrowser: scripts/deps.sh --web installs webkit2gtk-driver');

async function freePort() {
  return new Promise((resolve) => {
    const s = net.createServer();
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

// The browser's data folder of its own, fresh: nothing of another run or of the user's.
const data = mkdtempSync(join(tmpdir(), 'glimmerdeep-webkit-'));

async function startDriver() {
  const port = await freePort();
  const driver = spawn(process.env.WEBKIT_WEBDRIVER || 'WebKitWebDriver', [`--port=${port}`],
                       { stdio: 'ignore', env: { ...process.env, XDG_DATA_HOME: data } });
  driver.on('error', (e) => {
    console.log(`webkit: ${e.message}: scripts/deps.sh --web installs webkit2gtk-driver`);
    process.exit(1);
  });
  const address = `http://127.0.0.1:${port}`;
  await until('WebKitWebDriver', () => fetch(`${address}/status`).then((r) => r.json())
    .then((j) => j.value && j.value.ready, () => false));
  return { driver, address };
}

const { server, url } = await startServer(site);
const { driver: webDriver, address } = await startDriver();
let driver;

const game = {
  ask: (line) => driver.executeScript('return Module.gdPage.query(arguments[0])', line),
  settled: () => driver.executeScript('return Module.gdPage.settled()'),
  // WebKitGTK's driver has no touch: its pointer actions arrive as a mouse.
  async tap(fx, fy) {
    const r = await driver.executeScript(
      'const b = document.getElementById("canvas").getBoundingClientRect();' +
      'return { x: b.left, y: b.top, w: b.width, h: b.height };');
    await driver.actions({ async: true })
      .move({ x: Math.round(r.x + fx * r.w), y: Math.round(r.y + fy * r.h), origin: Origin.VIEWPORT })
      .press().release().perform();
  },
};

// Waits for the game's first drawn frame after `load`; returns ms from navigation to it.
async function drawn(load) {
  await load();
  await until('the first picture', () => driver.executeScript(
    'return window.Module && Module.gdPage ? Module.gdPage.firstFrameAt : 0'));
  return driver.executeScript('return Module.gdPage.firstFrameAt');
}
const open = (address) => drawn(() => driver.get(address));

// What a page that does not draw is waiting for: its loading cover stays while the game's start
// waits on run dependencies (the save's load among them).
const explain = async () => {
  const page = await driver.executeScript(
    'return { address: location.href, cover: !!document.getElementById("loading"),' +
    ' runDependencies: typeof runDependencies == "number" ? runDependencies : null,' +
    ' keeps: window.Module && Module.gdPage ? Module.gdPage.keeps : null }');
  return `  the page: ${JSON.stringify(page)}`;
};

// A blank window beside the current one, for the next page once this one closes.
async function blankWindow() {
  const here = await driver.getWindowHandle();
  await driver.switchTo().newWindow('window');
  const made = await driver.getWindowHandle();
  await driver.manage().window().setRect(WINDOW);
  await driver.switchTo().window(here);
  return made;
}

let saved;
try {
  driver = await new Builder().usingServer(address).withCapabilities(new Capabilities({
    browserName: 'MiniBrowser',
    'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] },
  })).build();
  await driver.manage().setTimeouts({ pageLoad: WAIT, script: WAIT });

  await step('the page draws', async () => {
    await driver.manage().window().setRect(WINDOW);
    const ms = await open(`${url}?scene=MainMenu&seed=5`);
    figure('navigation to first picture, first visit', `${Math.round(ms)} ms`);
    expect((await game.ask('page')).scene === 'MainMenu', 'the address opens the main menu');
  }, explain);

  await step('two taps place a stone', async () => {
    // Played before: the board opens without the first game's script.
    for (const line of ['set firstPlay int 1', 'scene level1']) {
      expect((await game.ask(line)).ok, line);
    }
    const s = await waitFor(game, 'the board', (a) => a.ok && a.board);
    expect(!s.profile.isTutorial, 'a normal game, not the first game\'s script');
    await place(game);
    await until('the placement in IndexedDB', () => game.settled());
    saved = await boardNow(game);
    expect(saved.jewMap, 'the board is stored');
  }, explain);

  await step('a reload finds the same board', async () => {
    const ms = await drawn(() => driver.navigate().refresh());
    figure('navigation to first picture, reload', `${Math.round(ms)} ms`);
    await scene(game, 'MainMenu');
    expect((await game.ask('scene level1')).ok, 'scene level1');
    expectSameBoard(await boardNow(game), saved);
  }, explain);

  await step('a second window shows the saved board at once and does not save', async () => {
    const here = await driver.getWindowHandle();
    await driver.switchTo().window(await blankWindow());
    const ms = await open(`${url}?scene=level1`);
    figure('navigation to first picture, second window', `${Math.round(ms)} ms`, 'under 1 s');
    expect(!(await game.ask('page')).saving, 'the second window does not keep the save');
    await scene(game, 'level1');
    expectSameBoard(await boardNow(game), saved);
    await driver.close();
    await driver.switchTo().window(here);
  }, explain);

  await step('closing the page right after a placement', async () => {
    // Each page in a window of its own: the window goes with the page.
    let next = await blankWindow();
    await driver.close();
    await driver.switchTo().window(next);
    await saveLossTrial({
      async open() {
        await open(`${url}?scene=level1`);
        await scene(game, 'level1');
        next = await blankWindow();
        return game;
      },
      async close() {
        await driver.close();
        await driver.switchTo().window(next);
      },
    }, figure);
  }, explain);

  await step('another address of the page draws after the first', async () => {
    saved = await boardNow(game);
    await open(`${url}?scene=MainMenu&seed=5`);
    await scene(game, 'MainMenu');
    const ms = await open(`${url}?scene=level1`);
    figure('navigation to first picture, another address', `${Math.round(ms)} ms`);
    await scene(game, 'level1');
    expectSameBoard(await boardNow(game), saved);
  }, explain);
} finally {
  if (driver) await driver.quit().catch(() => {});
  webDriver.kill();
  server.kill();
  rmSync(data, { recursive: true, force: true });
}
process.exit(finish());
