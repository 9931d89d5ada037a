// What the Firefox and WebKit tests share: the page server, the report, waiting on what the
// game answers, a placement by two taps, and the trial of closing the page right after one.
// Each test hands in its engine as a `game`:
//   game.ask(line)     the page's answer to Module.gdPage.query(line)
//   game.tap(x, y)     a tap at a point given as a fraction of the canvas
//   game.settled()     Module.gdPage.settled(): the save as it stands is in IndexedDB
import { spawn } from 'node:child_process';

export const WAIT = 90_000; // generous: the software GPU of a busy 2-core machine is slow

export function expect(condition, message) {
  if (!condition) throw new Error(message);
}

export const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// Steps that report one line each and go on after a failure; figures printed at the end.
export function report(engine) {
  const results = [];
  const figures = [];
  let failed = 0;
  return {
    figure(name, value, goal) {
      figures.push(`  ${name}: ${value}${goal ? ` (goal ${goal})` : ''}`);
    },
    // `explain` tells what the page was doing when a step failed.
    async step(name, body, explain) {
      const started = Date.now();
      try {
        await body();
        results.push(`ok    ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
        console.log(`${engine}: ok    ${name}`);
        return true;
      } catch (e) {
        failed++;
        results.push(`FAIL  ${name}: ${e.message}`);
        console.log(`${engine}: FAIL  ${name}: ${e.stack || e}`);
        if (explain) console.log(await explain().catch((why) => `  (no more from the page: ${why.message})`));
        return false;
      }
    },
    finish() {
      console.log(`\n${engine} figures:`);
      for (const f of figures) console.log(f);
      console.log('');
      for (const r of results) console.log(r);
      console.log(`${engine}: ${results.length - failed} passed, ${failed} failed`);
      return failed ? 1 : 0;
    },
  };
}

// The page's server on a free port of the loopback interface.
export async function startServer(site) {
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

// Asks `test` of `probe()` until it holds; the deadline only stops a page that hangs.
export async function until(what, probe, test = (v) => v, every = 100) {
  const deadline = Date.now() + WAIT;
  let last;
  while (Date.now() < deadline) {
    last = await probe();
    if (await test(last)) return last;
    await pause(every);
  }
  throw new Error(`timed out waiting for ${what}; last answer: ${JSON.stringify(last).slice(0, 400)}`);
}

export const waitFor = (game, what, test, line = 'state', every = 100) =>
  until(what, () => game.ask(line), test, every);

export const scene = (game, name) => waitFor(game, `the scene ${name}`, (s) => s.scene === name, 'page');

export function emptyCells(board) {
  const cells = [];
  for (let x = 0; x < board.length; x++) {
    for (let y = 0; y < board[x].length; y++) if (board[x][y] === 0) cells.push([x, y]);
  }
  return cells;
}

export async function tapCell(game, x, y) {
  const at = await game.ask(`where cell ${x} ${y}`);
  expect(at.ok, `no cell ${x} ${y} to tap (${at.error})`);
  await game.tap(at.x, at.y);
}

// The board as the game shows it and as its save holds it.
export async function boardNow(game) {
  const s = await waitFor(game, 'the board', (a) => a.ok && a.board);
  const p = await game.ask('prefs');
  return { board: JSON.stringify(s.board), jewMap: p.prefs.jewMap && p.prefs.jewMap.value };
}

export function expectSameBoard(again, saved) {
  expect(again.jewMap === saved.jewMap, `stored board ${again.jewMap} != ${saved.jewMap}`);
  expect(again.board === saved.board, `board ${again.board} != ${saved.board}`);
}

// One placement by touch: a preview tap and a placing tap on the first empty cell. Returns the
// game's state once the stone is down; `every` is how often to look for it.
export async function place(game, every = 100) {
  const before = await waitFor(game, 'the board', (a) => a.ok && a.board);
  const [x, y] = emptyCells(before.board)[0];
  await tapCell(game, x, y);
  await waitFor(game, `the preview on ${x} ${y}`, (s) => s.cBlock === `${x}_${y}`);
  await tapCell(game, x, y);
  return waitFor(game, `the stone on ${x} ${y}`, (s) => s.board[x][y] !== 0 && s.cBlock === '',
                 'state', every);
}

// What one turn changes together: the board, the score and the stones on offer.
const turn = (s) => JSON.stringify([s.board, s.profile.cScore, s.slots]);

// Closes the page 0-300 ms after a placement, a few times, and opens it again each time: the
// turn is kept, lost (the board before it), or mixed (neither: a save taken half way).
//   trial.open()   a new page on level1 that keeps the save; returns its game
//   trial.close()  closes that page
export async function saveLossTrial(trial, figure) {
  const delays = [0, 75, 150, 225, 300];
  let lost = 0;
  let mixed = 0;
  let game = await trial.open();
  expect((await game.ask('page')).saving, 'the page keeps the save');
  for (const ms of delays) {
    await until('the game to store its board', () => game.settled());
    const before = turn(await waitFor(game, 'the board', (a) => a.ok && a.board));
    const after = turn(await place(game, 5));
    await pause(ms);
    await trial.close();
    game = await trial.open();
    expect((await game.ask('page')).saving, 'the page opened again keeps the save');
    const found = turn(await waitFor(game, 'the board', (a) => a.ok && a.board));
    if (found === before) lost++;
    else if (found !== after) mixed++;
  }
  figure(`the page closed 0-300 ms after a placement, ${delays.length} times`,
         `${lost} turns lost, ${mixed} boards mixed`, '0 mixed');
  return game;
}
