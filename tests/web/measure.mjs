// Measures the web build in headless chromium, as the targets ask: the time from navigation
// to the drawn title, the script time of a frame while cards move (at 1280x720, and the deal
// again at 1920x1080 and 3840x2160), the longest
// main-thread task while the strong level plays a hand, the page's CPU while nothing moves,
// and the bytes the page downloads (as they are and gzipped).
//   node tests/web/measure.mjs
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { readdir, readFile } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import { serve, startBrowser, openPage, loadGame, sleep } from './harness.mjs';
import { where, text, hand, until, startMatch } from './game.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = process.env.TWENTYNINE_WEB ?? path.join(root, 'build-web/web');
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)] ?? NaN;
const fmt = (x) => x.toFixed(2);

async function cpuShare(page, seconds) {
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  const task = async () => (await session.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const t0 = await task(), w0 = Date.now();
  await sleep(seconds * 1000);
  const t1 = await task(), w1 = Date.now();
  return (t1 - t0) / ((w1 - w0) / 1000);
}

const server = await serve(site);
const { browser, close } = await startBrowser();
try {
  // Download size.
  let raw = 0, gz = 0;
  for (const name of await readdir(site)) {
    const bytes = await readFile(path.join(site, name));
    raw += bytes.length;
    gz += gzipSync(bytes, { level: 9 }).length;
    console.log(`file ${name}: ${bytes.length} bytes, gzipped ${gzipSync(bytes, { level: 9 }).length}`);
  }
  console.log(`download: ${(raw / 1e6).toFixed(2)} MB as served, ${(gz / 1e6).toFixed(2)} MB gzipped (target 3 MB)`);

  // Title drawn, five fresh loads.
  const titles = [];
  for (let i = 0; i < 5; i++) {
    const page = await openPage(browser);
    await loadGame(page, server.url);
    titles.push(await until('the title', () => page.evaluate(() => Module.titleDrawnAt)));
    await page.close();
  }
  console.log(`title drawn after navigation: median ${Math.round(median(titles))} ms of ${titles.map(Math.round)} (target 1500 ms)`);

  // Idle: the title with nothing moving, then the table waiting for our bid or card.
  const page = await openPage(browser);
  await page.evaluateOnNewDocument(() => {
    window.longTasks = [];
    new PerformanceObserver((list) => { for (const e of list.getEntries()) window.longTasks.push(e.duration); })
      .observe({ type: 'longtask', buffered: true });
  });
  await loadGame(page, server.url + '?level=strong');
  await sleep(3000);
  console.log(`idle title: ${fmt(100 * await cpuShare(page, 10))} % of a core (target 1 %)`);

  // Moving frames: the deal at the table.
  await page.evaluate(() => { Module.passTimes = []; });
  await startMatch(page);
  await sleep(4000);
  const moving = (await page.evaluate(() => Module.passTimes)).filter(([, frame]) => frame).map(([ms]) => ms);
  console.log(`moving frames (the deal) at 1280x720: ${moving.length} frames, script time median ${fmt(median(moving))} ms, longest ${fmt(Math.max(...moving))} ms (target median 3 ms)`);
  for (const [width, height] of [[1920, 1080], [3840, 2160]]) {
    const big = await openPage(browser, { width, height });
    await loadGame(big, server.url);
    await big.evaluate(() => { Module.passTimes = []; });
    await startMatch(big);
    await sleep(4000);
    const frames = (await big.evaluate(() => Module.passTimes)).filter(([, frame]) => frame).map(([ms]) => ms);
    console.log(`moving frames (the deal) at ${width}x${height}: ${frames.length} frames, script time median ${fmt(median(frames))} ms, longest ${fmt(Math.max(...frames))} ms`);
    await big.close();
  }

  // A hand at the strong level, played by Enter (the natural choice each time).
  await page.evaluate(() => { Module.passTimes = []; window.longTasks = []; });
  let idleAtTable = null;
  await until('the hand to be scored', async () => {
    if (idleAtTable === null && (await where(page, 'BidPass'))) {
      await sleep(1500);
      idleAtTable = await cpuShare(page, 5);
    }
    await page.keyboard.press('Enter');
    await sleep(200);
    const score = (await text(page, 'OurScore')) + (await text(page, 'TheirScore'));
    return score !== '00' && (await hand(page)).length === 0;
  }, 400000);
  const passes = (await page.evaluate(() => Module.passTimes)).map(([ms]) => ms);
  const longTasks = await page.evaluate(() => window.longTasks);

  // A hint asks the strong level (in the worker): the next hand's first card.
  await until('our next card', async () => {
    if (await where(page, 'BidPass')) await page.keyboard.press('0');
    if (await where(page, 'SuitSpade')) await page.keyboard.press('2');
    return (await page.evaluate(() => Module.ccall('twentyninePlayableCards', 'string', [], []))) !== '';
  }, 120000);
  await page.evaluate(() => { Module.passTimes = []; });
  await page.keyboard.press('h');
  await sleep(1000);
  const hint = Math.max(...(await page.evaluate(() => Module.passTimes)).map(([ms]) => ms));
  console.log(`a hint at our first card: longest pass meanwhile ${fmt(hint)} ms`);
  console.log(`idle table (our bid asked): ${fmt(100 * idleAtTable)} % of a core`);
  console.log(`a hand at strong: ${passes.length} passes, longest ${fmt(Math.max(...passes))} ms, median ${fmt(median(passes))} ms; main-thread tasks over 50 ms: ${longTasks.length}${longTasks.length ? ' (' + longTasks.map(Math.round) + ' ms)' : ''}`);
  console.log(`problems: ${page.problems.length ? page.problems.join(' | ') : 'none'}`);
} finally {
  await close();
  await server.close();
}
