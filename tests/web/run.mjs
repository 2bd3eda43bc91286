// The browser tests of the web build: each loads the built page (build-web/web) from a local
// server into Debian's headless chromium, plays as a player would and checks screenshots.
// Prints one line per test and closes with "N passed, N failed".
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { mkdir, writeFile } from 'node:fs/promises';
import { serve, startBrowser, openPage, loadGame, grab, share, difference, sleep } from './harness.mjs';
import { probe, where, text, hand, playableCards, until, press, dragUp, playHandByPointer, passOrNameTrump, startMatch } from './game.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = process.env.TWENTYNINE_WEB ?? path.join(root, 'build-web/web');
const shots = process.env.TWENTYNINE_SHOTS ?? path.join(root, 'build-web/browser-shots');
const kFast = '?speed=4';
const kCloth = [38, 128, 76];   // the green of the table cloth
const kButton = [236, 160, 50]; // the gold of the title's buttons
const kCardFace = [245, 245, 245];

function check(condition, what) {
  if (!condition) throw new Error(what);
}

async function keep(page, name) {
  const shot = await grab(page);
  await writeFile(path.join(shots, name + '.png'), shot.png);
  return shot;
}

function noProblems(page) {
  check(page.problems.length === 0, 'the page reported: ' + page.problems.join(' | '));
}

const tests = {
  async 'the title is drawn, in time and without errors'({ browser, url }) {
    const page = await openPage(browser);
    await loadGame(page, url);
    await until('the title picture', () => page.evaluate(() => Module.titleDrawnAt));
    const shot = await keep(page, 'title');
    const [px, py] = await where(page, 'Play');
    const box = (x, y, w, h) => [(x - w) / 1280, (y - h) / 720, (x + w) / 1280, (y + h) / 720];
    check(share(shot, box(px, py + 12, 140, 12), kButton, 90) > 0.5, 'no gold Play button where Play is');
    check(share(shot, [0, 0.3, 0.25, 0.8], kCloth, 60) > 0.8, 'no green cloth at the left');
    check(share(shot, [0.4, 0.08, 0.6, 0.3], kCloth, 60) < 0.7, 'no logo at the top');
    const ms = await page.evaluate(() => Module.titleDrawnAt);
    console.log(`    title drawn ${Math.round(ms)} ms after the navigation began`);
    await sleep(500);
    noProblems(page);
  },

  async 'a whole hand played by clicks: a bid, the trump, cards dragged and tapped; the score changes'({ browser, url }) {
    const page = await openPage(browser);
    await loadGame(page, url + kFast);
    await startMatch(page);
    // A dealer held to 15 after three passes is never asked: such a hand is played out and the
    // next one taken. The score is judged against the start of the hand played, since a hand
    // lost after one won brings it back to where the match began.
    let played, before;
    for (let hands = 0; hands < 4 && !played?.bid; hands++) {
      before = await keep(page, 'table-start');
      played = await playHandByPointer(page, { bid: 'Bid28', trump: 'SuitSpade', dragged: 4 });
    }
    const after = await keep(page, 'table-scored');
    check(played.bid === 'Bid28' && played.trump, `bid and trump: ${JSON.stringify(played)}`);
    check(played.dragged === 4 && played.tapped === 4, `played ${JSON.stringify(played)}`);
    check(played.score !== played.startScore, `the score did not change: ${JSON.stringify(played)}`);
    // The match score at the top left was drawn again with other figures.
    const region = (s) => ({ ...s, data: cut(s, [0, 0, 0.2, 0.05]) });
    check(difference(region(before), region(after)) > 0.01, 'the score on the screen did not change');
    noProblems(page);
  },

  async 'a reload offers Resume and takes up the same hand'({ browser, url }) {
    const page = await openPage(browser);
    await loadGame(page, url + kFast);
    await startMatch(page);
    // Two tricks, then at our turn the saved match holds the six cards left.
    await until('two tricks', async () => {
      await passOrNameTrump(page);
      const cards = await playableCards(page);
      if (cards.length && (await hand(page)).length > 6) {
        const n = (await hand(page)).length;
        await dragUp(page, cards[0]);
        await until('the card to go', async () => (await hand(page)).length < n);
      }
      return (await hand(page)).length === 6 && (await playableCards(page)).length > 0;
    }, 120000);
    const held = (await hand(page)).sort();
    await until('the save in the browser\'s database', () => page.evaluate(() => Module.storedFolderWritten()), 10000);
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.Module && Module.twentynineRunning);
    await until('the resume question', () => where(page, 'ResumeYes'));
    await keep(page, 'resume-offered');
    await press(page, 'ResumeYes');
    await until('the same six cards', async () => JSON.stringify((await hand(page)).sort()) === JSON.stringify(held), 30000);
    await keep(page, 'resumed');
    noProblems(page);
  },

  async 'a hand played with the keyboard alone (with a hint); Escape offers no quit on the title and leaves the table for it'({ browser, url }) {
    const page = await openPage(browser);
    await loadGame(page, url + kFast);
    await page.keyboard.press('Escape');
    await sleep(1500);
    check(!(await where(page, 'QuitYes')), 'the web page offered to quit');
    // Enter plays, and takes the first choice of the first match's question.
    await until('the table', async () => {
      await page.keyboard.press('Enter');
      await sleep(300);
      return where(page, 'OurScore');
    });
    // Hands are played until one asked for our bid (a dealer held to 15 is never asked).
    let bid = false, hinted = false, lastScore = '0|0';
    await until('a hand with our bid to be scored', async () => {
      if (!hinted && (await playableCards(page)).length) {
        // H lights the strong level's card, thought about in the worker.
        await page.keyboard.press('h');
        await until('the hint', () => where(page, 'HintMark'), 20000);
        hinted = true;
      }
      if (!bid && (await where(page, 'BidPass'))) {
        await page.keyboard.press('2');
        await page.keyboard.press('8');
        bid = true;
      } else if (await where(page, 'SuitSpade')) {
        await page.keyboard.press('2');
      } else {
        await page.keyboard.press('Enter');
      }
      const score = (await text(page, 'OurScore')) + '|' + (await text(page, 'TheirScore'));
      if (score === lastScore || (await hand(page)).length !== 0) return false;
      lastScore = score;
      return bid;
    }, 600000);
    await keep(page, 'keyboard-scored');
    check(bid && hinted, `bid ${bid}, hint ${hinted}`);
    // Escape is the back key: the table asks, and leaving it goes to the title.
    await page.keyboard.press('Escape');
    await until('the question', () => where(page, 'QuitYes'));
    await keep(page, 'keyboard-quit-asked');
    await page.keyboard.press('Enter');
    try {
      await until('the title', async () => (await probe(page, 'twentynineScene')) === 'TitleScene');
    } catch (e) {
      // Seen once in two dozen runs: say what the page shows, for the next one who meets it.
      await keep(page, 'keyboard-title-missed');
      const shown = [];
      for (const name of ['QuitYes', 'QuitNo', 'BidPass', 'SuitSpade', 'ResumeYes', 'Play'])
        if (await where(page, name)) shown.push(name);
      throw new Error(`${e.message}; the scene ${await probe(page, 'twentynineScene')}, showing ${shown.join(', ') || 'none of the known controls'}`);
    }
    noProblems(page);
  },

  async 'a phone-sized page lays out the portrait table and takes touches'({ browser, url }) {
    const page = await openPage(browser, { width: 390, height: 844, mobile: true });
    await loadGame(page, url + kFast);
    const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    check(size[0] === 1170 && size[1] === 2532, `the canvas is ${size} device pixels`);
    await keep(page, 'phone-title');
    await startMatch(page, { touch: true });
    await until('our first turn', async () => {
      await passOrNameTrump(page, { touch: true });
      return (await playableCards(page)).length > 0;
    }, 120000);
    const shot = await keep(page, 'phone-table');
    const cards = await playableCards(page);
    for (const [x, y] of cards) check(x > 0 && x < 390 && y > 844 * 0.6, `a card of the hand at ${x},${y}`);
    check(share(shot, [0.05, 0.1, 0.95, 0.5], kCloth, 60) > 0.3, 'no cloth in the middle');
    const n = (await hand(page)).length;
    await dragUp(page, cards[0], { touch: true });
    await until('the card dragged by a finger to be played', async () => (await hand(page)).length < n, 10000);
    noProblems(page);
  },

  async 'Rate us opens a new tab; the sound runs once the page has been tapped'({ browser, url }) {
    const page = await openPage(browser);
    // The link is noted, not followed: the tests reach no other host.
    await page.evaluateOnNewDocument(() => {
      window.openedLinks = [];
      window.open = (link, target) => { window.openedLinks.push([String(link), target]); return null; };
    });
    await loadGame(page, url);
    await press(page, 'Rate');
    const opened = await until('a link opened', () => page.evaluate(() => window.openedLinks[0]), 5000);
    check(/^https?:\/\//.test(opened[0]) && opened[1] === '_blank', 'opened ' + JSON.stringify(opened));
    const state = await until('the audio to start', () =>
      page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state), 5000);
    check(state === 'running', 'the audio context is ' + state);
    noProblems(page);
  },

  async 'the canvas follows the page\'s size and pixel density; the full-screen button works'({ browser, url }) {
    const page = await openPage(browser);
    await loadGame(page, url);
    const canvasSize = () => page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    check(JSON.stringify(await canvasSize()) === '[1280,720]', `the canvas is ${await canvasSize()}`);
    await page.setViewport({ width: 600, height: 900, deviceScaleFactor: 2 });
    await until('the canvas to follow', async () => JSON.stringify(await canvasSize()) === '[1200,1800]', 5000);
    // The title is laid out again for the tall page: Play stays inside it.
    await sleep(500);
    const [x, y] = await where(page, 'Play');
    check(x > 0 && x < 600 && y > 0 && y < 900, `Play is at ${x},${y}`);
    await keep(page, 'resized-title');
    await page.click('#fullscreen');
    await until('full screen', () => page.evaluate(() => document.fullscreenElement !== null), 5000);
    noProblems(page);
  },

  async 'a second tab of the game says it does not save; the first one does'({ browser, url }) {
    const first = await openPage(browser);
    await loadGame(first, url);
    const second = await openPage(browser);
    await loadGame(second, url);
    const shown = (p) => p.evaluate(() => getComputedStyle(document.getElementById('notsaving')).display !== 'none');
    check(!(await shown(first)), 'the first tab says it does not save');
    check(await shown(second), 'the second tab does not say it does not save');
    noProblems(first);
    noProblems(second);
  },

  async 'without WebGL the page says so plainly'({ browser, url }) {
    const page = await openPage(browser);
    await page.evaluateOnNewDocument(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return /webgl/.test(kind) ? null : getContext.call(this, kind, ...rest);
      };
    });
    await page.goto(url, { waitUntil: 'load' });
    const message = await page.$eval('#message', (m) => m.textContent);
    check(/needs WebGL/.test(message), 'the message was ' + JSON.stringify(message));
    noProblems(page);
  },
};

// The bytes of `box` (fractions of the shot), as a flat RGBA array.
function cut(shot, box) {
  const [x0, y0, x1, y1] = [box[0] * shot.width, box[1] * shot.height, box[2] * shot.width, box[3] * shot.height].map(Math.round);
  const out = [];
  for (let y = y0; y < y1; y++) for (let x = x0; x < x1; x++) {
    const i = (y * shot.width + x) * 4;
    out.push(shot.data[i], shot.data[i + 1], shot.data[i + 2], shot.data[i + 3]);
  }
  return out;
}

await mkdir(shots, { recursive: true });
const only = process.argv[2];
let passed = 0, failed = 0;
for (const [name, test] of Object.entries(tests)) {
  if (only && !name.includes(only)) continue;
  const server = await serve(site);
  const { browser, close } = await startBrowser();
  const started = Date.now();
  try {
    await test({ browser, url: server.url });
    passed++;
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (error) {
    failed++;
    console.log(`FAIL ${name}: ${error.message}`);
  } finally {
    await close();
    await server.close();
  }
}
console.log(`${passed} passed, ${failed} failed`);
process.exitCode = failed ? 1 : 0;
