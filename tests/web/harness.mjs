// What every browser test stands on: a static server for the built page on 127.0.0.1, Debian's
// chromium started headless with a profile of its own, and pixel checks of screenshots.
import { createServer } from 'node:http';
import { readFile, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
};

// Serves `folder` until close(); only files inside it.
export async function serve(folder) {
  const root = path.resolve(folder);
  const server = createServer(async (request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    const file = path.resolve(root, '.' + decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname));
    if (!file.startsWith(root + path.sep)) { response.writeHead(403).end(); return; }
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] ?? 'application/octet-stream',
                                'Cache-Control': 'no-store' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((r) => server.close(r)) };
}

// Debian's chromium, headless, with a new empty profile that is removed on close().
export async function startBrowser() {
  const profile = await mkdtemp(path.join(tmpdir(), 'twentynine-chromium-'));
  const args = ['--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--disable-quic', `--user-data-dir=${profile}`, '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'];
  // Chromium's sandbox cannot start as root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', headless: true, args,
    userDataDir: profile,
  });
  const close = async () => { await browser.close(); await rm(profile, { recursive: true, force: true }); };
  return { browser, close };
}

// A page that collects every console error and page error it sees.
export async function openPage(browser, { width = 1280, height = 720, mobile = false } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: mobile ? 3 : 1, isMobile: mobile, hasTouch: mobile });
  page.problems = [];
  page.on('console', (m) => {
    if (m.type() === 'error') page.problems.push('console error: ' + m.text());
    // The game's own error lines reach the console as warnings; the ad networks' notes
    // ("error: placement loaded") are not failures.
    else if (m.type() === 'warn' && /cannot|failed|not installed|no audio/i.test(m.text())) page.problems.push('game: ' + m.text());
  });
  page.on('pageerror', (e) => page.problems.push('page error: ' + e.message));
  return page;
}

// Loads the page and waits until the game runs its passes.
export async function loadGame(page, url) {
  const started = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && Module.twentynineRunning, { timeout: 30000 });
  return Date.now() - started;
}

// The canvas as the screen shows it: { width, height, data } with RGBA bytes (device pixels).
export async function grab(page) {
  const png = await page.screenshot({ type: 'png' });
  const bitmap = await page.evaluate(async (b64) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + b64;
    await image.decode();
    const c = document.createElement('canvas');
    c.width = image.width; c.height = image.height;
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    return { width: c.width, height: c.height, data: Array.from(g.getImageData(0, 0, c.width, c.height).data) };
  }, Buffer.from(png).toString('base64'));
  return { ...bitmap, png };
}

// Pixels of `shot` inside the box (fractions of the page) that are close to `rgb`.
export function share(shot, box, rgb, tolerance = 40) {
  const [x0, y0, x1, y1] = [box[0] * shot.width, box[1] * shot.height, box[2] * shot.width, box[3] * shot.height].map(Math.round);
  let near = 0, all = 0;
  for (let y = y0; y < y1; y += 2)
    for (let x = x0; x < x1; x += 2) {
      const i = (y * shot.width + x) * 4;
      all++;
      if (Math.abs(shot.data[i] - rgb[0]) + Math.abs(shot.data[i + 1] - rgb[1]) + Math.abs(shot.data[i + 2] - rgb[2]) <= tolerance) near++;
    }
  return all ? near / all : 0;
}

// How many pixels differ between two shots of the same size, as a share of all.
export function difference(a, b) {
  let differ = 0;
  for (let i = 0; i < a.data.length; i += 16)
    if (Math.abs(a.data[i] - b.data[i]) + Math.abs(a.data[i + 1] - b.data[i + 1]) + Math.abs(a.data[i + 2] - b.data[i + 2]) > 30) differ++;
  return differ / (a.data.length / 16);
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
