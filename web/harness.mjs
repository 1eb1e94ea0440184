// What the browser tests and the measuring script share: the site served as a host serves it
// (web/serve.py: compressed, with its cache headers), Debian's Chromium acting as a phone, and the
// ways the tests look at the game and touch it.
import { chromium } from 'playwright-core';
import { spawn } from 'node:child_process';
import { writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

// web/serve.py on a loopback port; resolves once it listens: { url, port, stop() }. Port 0: one the
// system picks.
export function startServer(folder, port = 0) {
  const server = spawn('python3', [fileURLToPath(new URL('serve.py', import.meta.url)), folder, '--port', String(port)],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  const ended = new Promise((resolve) => server.once('exit', resolve));
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    ended.then((code) => reject(new Error(`web/serve.py ended (${code})`)));
    createInterface({ input: server.stdout }).once('line', (line) => {
      const url = line.slice(line.indexOf('http'));
      resolve({ url, port: Number(new URL(url).port), stop: () => { server.kill(); return ended; } });
    });
  });
}

// Headless Chromium with a phone's sound policy: sound starts only after a gesture on the page
// (Playwright's own default lets it start by itself). WebGL runs on the software rasteriser; the
// sandbox refuses to start as root.
export function launchPhoneBrowser() {
  const asRoot = process.getuid && process.getuid() === 0;
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    ignoreDefaultArgs: ['--autoplay-policy=no-user-gesture-required'],
    args: [...(asRoot ? ['--no-sandbox'] : []), '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--autoplay-policy=document-user-activation-required'],
  });
}

// A phone held sideways: wider than 16:9, so the game is letterboxed, at three pixels a point.
export const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

// The DevTools session of a page, for what Playwright's own calls do not do: swipes, taps of a
// finger that rests, and reading the page or its picture without counting as a gesture.
const sessions = new WeakMap();
export function cdpOf(page) {
  if (!sessions.has(page)) sessions.set(page, page.context().newCDPSession(page));
  return sessions.get(page);
}

// Runs an expression in the page as nobody's gesture: Playwright's own evaluate counts as one, and
// would let the sound start before the first tap, as no phone does.
export async function quiet(page, expression) {
  const { result, exceptionDetails } = await (await cdpOf(page)).send('Runtime.evaluate',
    { expression, returnByValue: true, awaitPromise: true });
  if (exceptionDetails) throw new Error(exceptionDetails.exception?.description || exceptionDetails.text);
  return result.value;
}

export const get = (page, expr) => quiet(page, `Module.memeGet(${JSON.stringify(expr)})`);

export async function waitFor(page, what, test, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    let value;
    try { value = await test(); } catch (e) { value = undefined; }
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await page.waitForTimeout(50);
  }
}

// Resolves with the milliseconds the page's first frame took, as the page prints them.
export function firstFrame(page, seconds = 30) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('timed out waiting for the first frame')), seconds * 1000);
    const heard = (m) => {
      const found = /first frame after (\d+) ms/.exec(m.text());
      if (!found) return;
      clearTimeout(timer);
      page.off('console', heard);
      resolve(Number(found[1]));
    };
    page.on('console', heard);
  });
}

// A new tab whose warnings, errors and failed requests are printed; a script error fails `check`.
export async function newTabOf(context, check) {
  const page = await context.newPage();
  page.on('console', (m) => { if (m.type() === 'warning' || m.type() === 'error') console.log(`  page: ${m.text()}`); });
  page.on('response', (r) => { if (r.status() >= 400) console.log(`  page: ${r.status()} for ${r.url()}`); });
  page.on('pageerror', (e) => check(false, `no script error on the page (${e.message})`));
  return page;
}

// Reloads the page and waits for the game's first frame.
export async function reload(page) {
  const shown = firstFrame(page);
  await page.reload();
  return shown;
}

export async function centre(page, path) {
  const at = await quiet(page, `Module.memeCentre(${JSON.stringify(path)})`);
  if (!at) throw new Error(`${path} is not in the scene`);
  return at;
}

// A finger that rests on the object a moment, as a finger does: the browser counts only the lift as
// a gesture, by which time the touch's start is long handled.
export async function tap(page, path) {
  const cdp = await cdpOf(page);
  const at = await centre(page, path);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at.x, y: at.y, id: 1 }] });
  await page.waitForTimeout(80);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.waitForTimeout(100);  // a few frames for the tap to take effect
}

// A finger that moves `dy` CSS pixels (negative: up) over a few frames, through the DevTools protocol.
export async function swipe(page, path, dy) {
  const cdp = await cdpOf(page);
  const at = await centre(page, path);
  const point = (y) => [{ x: at.x, y, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(at.y) });
  for (let i = 1; i <= 5; i++) {
    await page.waitForTimeout(16);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(at.y + (dy * i) / 5) });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// Straight from the DevTools protocol: Playwright's own screenshot counts as a gesture on the page.
export async function shootInto(folder, page, name) {
  const { data } = await (await cdpOf(page)).send('Page.captureScreenshot', { format: 'png' });
  await writeFile(join(folder, `${name}.png`), Buffer.from(data, 'base64'));
}

// The checks of a test run, each printed as it is made.
export class Checks {
  passes = 0;
  failures = 0;
  check = (ok, what) => {
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
    if (ok) this.passes++; else this.failures++;
    return ok;
  };

  // Runs the test (anything it throws fails a check), then `cleanUp`, prints the count and ends the
  // process: status 1 when a check failed.
  async run(name, test, cleanUp) {
    try {
      await test();
    } catch (e) {
      this.check(false, e.message);
    } finally {
      await cleanUp();
    }
    console.log(`${name}: ${this.passes} passed, ${this.failures} failed`);
    process.exit(this.failures ? 1 : 0);
  }
}
