// Plays the web version in Debian's Chromium (headless, with a touch screen) as a player would:
// menu -> level chooser -> runner -> a jump by a swipe -> the idle hero loses -> menu, buys a box,
// closes the tab right away and opens the game again: the balance and the new hero are still there.
// The game's state is read through the page's memeGet (the automation driver's `get`), never from
// pixels; screenshots go to the folder given as the first argument.
//
//   node web/web-test.mjs SCREENSHOT_DIR       (after scripts/web-build.sh)
import { chromium } from 'playwright-core';
import { createServer } from 'node:http';
import { readFile, mkdir } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { fileURLToPath } from 'node:url';

const site = fileURLToPath(new URL('../build/web/', import.meta.url));
const shots = process.argv[2] || fileURLToPath(new URL('../build/web-test/', import.meta.url));
const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };
let failures = 0;
let passes = 0;

function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (ok) passes++; else failures++;
  return ok;
}

// The build folder on a loopback port of its own.
function serve() {
  const server = createServer(async (req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^\/+/, '');
    const file = path || 'index.html';
    try {
      const body = await readFile(join(site, file));
      res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
      res.end(body);
    } catch {
      res.writeHead(404);
      res.end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const get = (page, expr) => page.evaluate((e) => Module.memeGet(e), expr);

async function waitFor(page, what, test, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    let value;
    try { value = await test(); } catch (e) { value = undefined; }
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await page.waitForTimeout(50);
  }
}

// Opens the game and waits for its first frame; returns the time it took.
async function open(context, url) {
  const page = await context.newPage();
  page.on('console', (m) => { if (m.type() === 'warning' || m.type() === 'error') console.log(`  page: ${m.text()}`); });
  page.on('response', (r) => { if (r.status() >= 400) console.log(`  page: ${r.status()} for ${r.url()}`); });
  page.on('pageerror', (e) => check(false, `no script error on the page (${e.message})`));
  await page.goto(url);
  const ms = await waitFor(page, 'the first frame', () => page.evaluate(() => window.Module && Module.memeFirstFrameMs), 30);
  const ready = await page.evaluate(() => Module.memeRuntimeMs);
  console.log(`  files loaded and compiled after ${ready} ms, the game's start took ${ms - ready} ms`);
  return { page, ms };
}

async function centre(page, path) {
  const at = await page.evaluate((p) => Module.memeCentre(p), path);
  if (!at) throw new Error(`${path} is not in the scene`);
  return at;
}

async function tap(page, path) {
  const at = await centre(page, path);
  await page.touchscreen.tap(at.x, at.y);
  await page.waitForTimeout(100);  // a few frames for the tap to take effect
}

// A finger that moves `dy` CSS pixels (negative: up) over a few frames, through the DevTools protocol.
async function swipe(page, cdp, path, dy) {
  const at = await centre(page, path);
  const point = (y) => [{ x: at.x, y, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(at.y) });
  for (let i = 1; i <= 5; i++) {
    await page.waitForTimeout(16);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(at.y + (dy * i) / 5) });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function shoot(page, name) {
  await page.screenshot({ path: join(shots, `${name}.png`) });
}

async function main() {
  await mkdir(shots, { recursive: true });
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/`;
  const asRoot = process.getuid && process.getuid() === 0;
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // Chromium's sandbox refuses to start as root; WebGL runs on the software rasteriser.
    args: [...(asRoot ? ['--no-sandbox'] : []), '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
  // A phone held sideways: wider than 16:9, so the game is letterboxed, at twice the pixels.
  const context = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 2,
                                             hasTouch: true, isMobile: true });
  try {
    let { page, ms } = await open(context, url);
    // Printed, not checked: a busy machine is slower (the goal is under 1 s on localhost).
    console.log(`first frame after ${ms} ms${ms < 1000 ? '' : ' (over the 1 s goal)'}`);
    const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    check(canvas[0] === 844 * 2 && canvas[1] === 390 * 2, `the canvas fills the page at the pixel ratio (${canvas})`);
    check((await get(page, 'scene')) === 'menu', 'the game starts in the menu');
    const coins = await get(page, 'store coins');
    const crystals = await get(page, 'store kristal');
    check(coins === 500 && crystals === 150, `a first start has 500 coins and 150 crystals (${coins}, ${crystals})`);
    await shoot(page, '01-menu');
    const sound = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    // Headless Chromium lets sound start by itself; a phone's browser holds it until the first tap,
    // as the page does here with the sound held back.
    await page.evaluate(() => Module.SDL2.audioContext.suspend());
    check((await sound()) === 'suspended', `sound held back before the first tap (${await sound()})`);
    check((await get(page, '/Canvas/Welcome.active')) === true, 'a first start welcomes the new player');
    await tap(page, '/Canvas/Welcome/Window/Ok');
    check((await get(page, '/Canvas/Welcome.active')) === false, 'a tap closes the welcome');
    check((await sound()) === 'running', `sound plays after the first tap (${await sound()})`);

    // A phone turned upright is asked to turn back.
    await page.setViewportSize({ width: 390, height: 844 });
    await page.waitForTimeout(200);
    check(await page.isVisible('#rotate'), 'an upright phone sees "Поверните телефон"');
    await shoot(page, '02-upright');
    await page.setViewportSize({ width: 844, height: 390 });
    await page.waitForTimeout(200);
    check(!(await page.isVisible('#rotate')), 'turned sideways again, the game shows');
    const resized = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    check(resized[0] === 844 * 2 && resized[1] === 390 * 2, `the canvas follows the rotation (${resized})`);

    await tap(page, '/Canvas/MainButtons/Play');
    check((await get(page, '/Canvas/GameModePanel.active')) === true, 'Играть opens the level chooser');
    await shoot(page, '03-chooser');
    await tap(page, '/Canvas/GameModePanel/Window/Runner');
    await waitFor(page, 'the runner', async () => (await get(page, 'scene')) === 'runner');
    check(true, 'the runner card starts the runner');
    await page.waitForTimeout(500);
    await shoot(page, '04-runner');

    // The keyboard pauses and resumes; a hidden page pauses too.
    await page.keyboard.press('Escape');
    await page.waitForTimeout(100);
    check((await get(page, 'timescale')) === 0, 'Escape pauses the run');
    await page.keyboard.press('Escape');
    const going = await waitFor(page, 'the run going on', async () => (await get(page, 'timescale')) >= 1, 6)
      .catch(() => false);
    check(going, 'Escape again resumes it');
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
      delete document.visibilityState;
    });
    await page.waitForTimeout(100);
    check((await get(page, '/Canvas/PauseScreen.active')) === true, 'a hidden page pauses the run');
    const resume = await centre(page, '/Canvas/PauseScreen/Window/Resume');
    await page.mouse.click(resume.x, resume.y);  // the mouse acts as a finger
    // The run goes on after its 3-2-1.
    const resumed = await waitFor(page, 'the run going on', async () => (await get(page, 'timescale')) >= 1, 6)
      .catch(() => false);
    check(resumed, 'a click on Resume resumes the run');

    // A hero that has just run into a crate may not be on the ground when the swipe lands: as a
    // player would, swipe again (three tries).
    const cdp = await context.newCDPSession(page);
    let jumped = false;
    for (let attempt = 1; attempt <= 3 && !jumped; attempt++) {
      await waitFor(page, 'the hero on the ground', () => get(page, '@Player.isGrounded'));
      await swipe(page, cdp, '/Canvas/SwipeArea', -120);
      jumped = await waitFor(page, 'the jump', async () => (await get(page, '@Player.isGrounded')) === false, 2)
        .catch(() => false);
      if (!jumped) console.log(`  swipe ${attempt} made no jump; the game's log: ${JSON.stringify(await get(page, 'log'))}`);
    }
    check(jumped, 'an upward swipe makes the hero jump');
    await shoot(page, '05-jump');

    // Standing still, the hero runs into the obstacles until the run is lost.
    await waitFor(page, 'the lose screen', () => get(page, '/Canvas/LoseScreen.active'), 60);
    const won = Number(await get(page, '/Canvas/LoseScreen/Window/Coins/Value.text'));
    check(await get(page, '/Canvas/LoseScreen.active'), `the idle hero loses the run (${won} coins)`);
    await shoot(page, '06-lose');
    await tap(page, '/Canvas/LoseScreen/Window/Menu');
    await waitFor(page, 'the menu', async () => (await get(page, 'scene')) === 'menu');
    await page.waitForTimeout(300);
    const banked = await get(page, 'store coins');
    check(banked === coins + won, `the run's coins are banked (${coins} + ${won} = ${banked})`);
    check((await get(page, '/Canvas/Coins/Value.text')) === String(banked), 'the menu shows the balance');
    await shoot(page, '07-menu-after-run');

    // A box bought with crystals brings a second hero.
    await tap(page, '/Canvas/MainButtons/Boxes');
    await tap(page, '/Canvas/BoxesPanel/Window/Box0/Buy');
    check((await get(page, 'store kristal')) === 100, 'the box costs 50 crystals');
    await page.waitForTimeout(200);
    await shoot(page, '08-box');
    await tap(page, '/Canvas/OpenBoxPanel/Box');
    await waitFor(page, 'the hero out of the box', async () => (await get(page, 'store NumberOpenFighters')) === 2, 5);
    // Closed right after the write that brought the hero, then opened again: nothing is lost.
    await page.close({ runBeforeUnload: true });
    check(true, 'opening the box brings a second hero');
    ({ page, ms } = await open(context, url));
    console.log(`first frame after ${ms} ms (opened again)`);
    check((await get(page, 'store coins')) === banked, `the balance survives closing the tab (${banked})`);
    check((await get(page, 'store kristal')) === 100, 'the crystals survive closing the tab');
    check((await get(page, 'store NumberOpenFighters')) === 2, 'the bought hero survives closing the tab');
    check((await get(page, '/Canvas/HeroCount/Label.text')) === '2 из 149\nгероев', 'the menu counts both heroes');
    // A second tab waits for the first to close, then starts with what the first one saved.
    const second = await context.newPage();
    await second.goto(url);
    await second.waitForTimeout(1000);
    check(!(await second.evaluate(() => Module.memeFirstFrameMs)) &&
          (await second.textContent('#loading')).includes('другой вкладке'), 'a second tab waits for the first');
    await shoot(second, '10-second-tab');
    await page.close({ runBeforeUnload: true });
    await waitFor(second, 'the second tab', () => second.evaluate(() => Module.memeFirstFrameMs), 30);
    page = second;
    check((await get(page, 'store coins')) === banked, 'the second tab starts once the first is closed');
    // And a reload after the page has saved.
    await page.evaluate(() => Module.memeSynced());
    await page.reload();
    await waitFor(page, 'the first frame', () => page.evaluate(() => window.Module && Module.memeFirstFrameMs), 30);
    check((await get(page, 'store coins')) === banked, 'the balance survives a reload');
    await shoot(page, '09-reopened');

    // A damaged store is set aside, as on the desktop, and a fresh one starts.
    await page.evaluate(() => new Promise((resolve) => {
      FS.writeFile('/libsdl/MemeArcade/MemeArcade/progress.db', 'not a store at all, just some words');
      FS.syncfs(false, resolve);
    }));
    await page.reload();
    await waitFor(page, 'the first frame', () => page.evaluate(() => window.Module && Module.memeFirstFrameMs), 30);
    check((await get(page, 'store coins')) === 500, 'a damaged store gives way to a fresh one');
    const kept = await page.evaluate(() => FS.readdir('/libsdl/MemeArcade/MemeArcade').filter((n) => n.includes('damaged')));
    check(kept.length === 1, `the damaged file is kept aside (${kept})`);
    await page.evaluate(() => Module.memeSynced());
    await page.reload();
    await waitFor(page, 'the first frame', () => page.evaluate(() => window.Module && Module.memeFirstFrameMs), 30);
    const still = await page.evaluate(() => FS.readdir('/libsdl/MemeArcade/MemeArcade').filter((n) => n.includes('damaged')));
    check(still.length === 1 && (await get(page, 'store coins')) === 500, 'the fresh store and the aside copy are saved');
  } catch (e) {
    check(false, e.message);
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`browser: ${passes} passed, ${failures} failed`);
  process.exit(failures ? 1 : 0);
}

main();
