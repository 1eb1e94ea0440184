// Plays the web version on the smallest common phone held sideways (740x360 CSS pixels, three pixels
// a point, touch only), as a player would: the menu's screens are laid out for fingers (every control
// at least 44x44 CSS pixels, every letter at least 12, no keyboard hints), and a promo code is checked
// while the frames go on (a wrong one leaves no frame waiting, a right one pays).
// The build's promo codes are swapped for a test list of the same cost (its codes, slots 1 to 13:
// odin, dva, kotik, chetyre, pyat, shest, sem, vosem, pelmen, desyat, odinnadtsat, dvenadtsat,
// trinadtsat), written into a copy of the site's data package; nothing else of the page changes.
//
//   node web/web-phone-test.mjs SCREENSHOT_DIR       (after scripts/web-build.sh)
import { cp, mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  Checks, firstFrame, get, launchPhoneBrowser, newTabOf, phone, quiet, shootInto, startServer, tap, waitFor,
} from './harness.mjs';

const source = (path) => fileURLToPath(new URL(`../${path}`, import.meta.url));
const shots = process.argv[2] || source('build/web-phone-test/');
const checks = new Checks();
const { check } = checks;
const shoot = (page, name) => shootInto(shots, page, name);

// The smallest common phone landscape: at 740x360 the 1280x720 design is drawn at half its size.
// A Russian phone: the texts this test reads are the game's own.
const smallPhone = { ...phone, locale: 'ru-RU', viewport: { width: 740, height: 360 } };
// The same at one pixel a point, for timing the page's own frames: the software renderer takes a
// sixth of a second to draw 2220x1080 pixels on a busy machine, which has nothing to do with them.
const smallPhoneTimed = { ...smallPhone, deviceScaleFactor: 1 };

// A copy of the site whose data package holds the test list in place of the build's promo codes:
// entries of one cost have one length, so every other byte of the package stays where it was.
async function siteWithTestCodes(folder) {
  const site = join(folder, 'site');
  await cp(source('build/web/site/'), site, { recursive: true });
  const own = JSON.parse(await readFile(source('config/settings.json'), 'utf8')).promoCodes;
  const test = JSON.parse(await readFile(source('tests/fixtures/settings/promo_codes_game_cost.json'), 'utf8'))
    .promoCodes;
  let data = await readFile(join(site, 'index.data'), 'latin1');
  own.forEach((entry, i) => {
    if (entry.length !== test[i].length || !data.includes(entry)) throw new Error(`promo code ${i + 1} cannot be swapped`);
    data = data.replace(entry, test[i]);
  });
  await writeFile(join(site, 'index.data'), data, 'latin1');
  for (const packed of ['.gz', '.br']) await rm(join(site, 'index.data' + packed), { force: true });
  return site;
}

async function open(context, url) {
  const page = await newTabOf(context, check);
  const shown = firstFrame(page);
  await page.goto(url);
  await shown;
  return page;
}

// The page's frames, timed by the browser itself: the longest gap between two animation frames since
// the meter was last reset.
function meterFrames(page) {
  return quiet(page, `(() => {
    const meter = window.frameMeter = { last: 0, longest: 0, frames: 0 };
    const frame = (t) => {
      if (meter.last) meter.longest = Math.max(meter.longest, t - meter.last);
      meter.last = t;
      meter.frames++;
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  })()`);
}
const resetMeter = (page) => quiet(page, 'window.frameMeter.longest = 0, window.frameMeter.frames = 0');
const meter = (page) => quiet(page, '({ ...window.frameMeter })');

// Types a code into the promo panel's field as a player does: a tap on it, then the keys.
async function typeCode(page, code) {
  await tap(page, '/Canvas/PromoPanel/Window/Field');
  for (let i = 0; i < 16; i++) await page.keyboard.press('Backspace');
  await page.keyboard.type(code, { delay: 20 });
  await page.waitForTimeout(100);
}

// The controls and labels on the screen, their sizes in CSS pixels of the page (the canvas letterboxes
// the 1280x720 design).
function uiOnPage(page) {
  return quiet(page, `(() => {
    const ui = JSON.parse(Module.ccall('meme_web_ui_sizes', 'string', [], []));
    const r = Module.canvas.getBoundingClientRect();
    const scale = Math.min(r.width / 1280, r.height / 720);
    ui.controls.forEach((c) => { c.w *= scale; c.h *= scale; });
    ui.texts.forEach((t) => { t.size *= scale; });
    return ui;
  })()`);
}

const kLeastControl = 44;  // CSS pixels: a fingertip
const kLeastText = 12;

async function checkScreen(page, name) {
  await page.waitForTimeout(400);  // the panel has eased in
  const ui = await uiOnPage(page);
  // The first few that fall short, named.
  const named = (list, size) => (list.length ? ` (${list.slice(0, 4).map((e) => `${e.path} ${size(e)}`).join(', ')})` : '');
  const small = ui.controls.filter((c) => c.w < kLeastControl - 0.01 || c.h < kLeastControl - 0.01);
  check(ui.controls.length > 0 && small.length === 0, `${name}: all ${ui.controls.length} controls at least ` +
        `${kLeastControl}x${kLeastControl} CSS px${named(small, (c) => `${c.w.toFixed(1)}x${c.h.toFixed(1)}`)}`);
  const tiny = ui.texts.filter((t) => t.size < kLeastText - 0.01);
  check(ui.texts.length > 0 && tiny.length === 0,
        `${name}: all ${ui.texts.length} texts at least ${kLeastText} CSS px${named(tiny, (t) => t.size.toFixed(1))}`);
  const keys = ui.texts.filter((t) => /Клавиш|Esc|пробел/.test(t.text));
  check(keys.length === 0, `${name}: no keyboard hints${keys.length ? ` (${keys[0].path}: ${keys[0].text})` : ''}`);
  await shoot(page, name);
  return ui;
}

// The menu's screens, each opened and closed with a tap as a player does.
const kPanels = [
  ['chooser', '/Canvas/MainButtons/Play', '/Canvas/GameModePanel/Window/Close'],
  ['boxes', '/Canvas/MainButtons/Boxes', '/Canvas/BoxesPanel/Window/Close'],
  ['collection', '/Canvas/MainButtons/Collection', '/Canvas/CollectionPanel/Window/Close'],
  ['pass', '/Canvas/MainButtons/Passes', '/Canvas/PassPanel/Window/Close'],
  ['profile', '/Canvas/MainButtons/Profile', '/Canvas/ProfilePanel/Window/Close'],
  ['statistics', '/Canvas/SideButtons/Statistics', '/Canvas/StatsPanel/Window/Close'],
  ['settings', '/Canvas/SideButtons/Settings', '/Canvas/SettingsPanel/Window/Close'],
  ['friends', '/Canvas/SideButtons/Friends', '/Canvas/FriendsPanel/Window/Close'],
  ['gift', '/Canvas/SideButtons/Gift', '/Canvas/GiftPanel/Window/Close'],
  ['adverts', '/Canvas/SideButtons/Adverts', '/Canvas/AdvertsPanel/Window/Close'],
  ['promo', '/Canvas/SideButtons/Promo', '/Canvas/PromoPanel/Window/Close'],
];

async function screensForFingers(page) {
  check(await quiet(page, "matchMedia('(pointer: coarse)').matches"), 'the phone\'s pointer is a finger');
  const welcome = await checkScreen(page, 'welcome');
  check(welcome.touch === true, 'the game lays its screens out for fingers');
  await tap(page, '/Canvas/Welcome/Window/Ok');
  await checkScreen(page, 'menu');
  for (const [name, open, close] of kPanels) {
    await tap(page, open);
    const panel = close.slice(0, close.indexOf('/Window'));
    check((await get(page, `${panel}.active`)) === true, `a tap opens the ${name} screen`);
    await checkScreen(page, name);
    await tap(page, close);
    check((await get(page, `${panel}.active`)) === false, `a tap closes the ${name} screen`);
  }
  // A run's hint tells of the fingers alone.
  await tap(page, '/Canvas/MainButtons/Play');
  await tap(page, '/Canvas/GameModePanel/Window/Runner');
  await waitFor(page, 'the runner', async () => (await get(page, 'scene')) === 'runner');
  const hint = await get(page, '/Canvas/Hint.text');
  check(hint.startsWith('Свайп вверх') && !hint.includes('Клавиши'), `the runner's hint has no keys (${hint.replace('\n', ' / ')})`);
  await checkScreen(page, 'runner');
  await tap(page, '/Canvas/Pause');
  await tap(page, '/Canvas/PauseScreen/Window/Menu');
  await waitFor(page, 'the menu', async () => (await get(page, 'scene')) === 'menu');
  await page.waitForTimeout(300);
}

const popup = (page) => get(page, '/Canvas/Popup/Label.text');
const activateLabel = (page) => get(page, '/Canvas/PromoPanel/Window/Activate/Label.text');

async function promoCodes(page) {
  await tap(page, '/Canvas/SideButtons/Promo');
  check((await get(page, '/Canvas/PromoPanel.active')) === true, 'Промокод opens the promo panel');
  await typeCode(page, 'nekod');
  check((await get(page, '@Promocodes.inputFieldPromocod.text')) === 'nekod', 'the code is typed into the field');
  const crystals = await get(page, 'store kristal');

  // A wrong code: the check runs while the frames go on, the button saying so.
  // A busy machine draws slowly whatever the page does: the gaps before the check are its own. On
  // two cores the worker's derivation takes one of them, which may double the page's own gaps; a
  // check on the page's thread would stop the frames for the whole derivation (over a second there).
  await resetMeter(page);
  await page.waitForTimeout(1000);
  const before = (await meter(page)).longest;
  const allowed = Math.max(100, 2 * before);
  if (before > 60) console.log(`  a busy machine: frames ${Math.round(before)} ms apart before the check, ${allowed} ms allowed`);
  await resetMeter(page);
  const started = Date.now();
  await tap(page, '/Canvas/PromoPanel/Window/Activate');
  check((await activateLabel(page)) === 'Проверяем…', `while the code is checked the button says so (${await activateLabel(page)})`);
  await shoot(page, 'promo-checking');
  if ((await activateLabel(page)) === 'Проверяем…') await tap(page, '/Canvas/PromoPanel/Window/Activate');
  const refused = await waitFor(page, 'the answer', async () => (await get(page, '/Canvas/Popup.active')) === true, 30)
    .catch(() => false);
  const took = Date.now() - started;
  const frames = await meter(page);
  check(refused && (await popup(page)) === 'Такой промокод не существует или был использован ранее',
        `a wrong code is refused after ${took} ms (${await popup(page)})`);
  check(frames.longest <= allowed, `no frame waits for the check: the longest gap between frames is ` +
        `${Math.round(frames.longest)} ms over ${frames.frames} frames`);
  check(await waitFor(page, 'the button', async () => (await activateLabel(page)) === 'Активировать', 5)
    .catch(() => false), 'the button is back once the answer comes');
  check((await get(page, 'store kristal')) === crystals, 'a wrong code pays nothing, a second press included');
  await page.waitForTimeout(1200);  // the popup's second

  // A right code still pays, once.
  await typeCode(page, 'pelmen');
  await tap(page, '/Canvas/PromoPanel/Window/Activate');
  const paid = await waitFor(page, 'the pay', async () => (await get(page, 'store kristal')) === crystals + 300, 30)
    .catch(() => false);
  check(paid && (await get(page, 'store promocode9')) === 1, `slot 9's code pays 300 crystals (${await get(page, 'store kristal')})`);
  check((await popup(page)) === 'Промокод принят: +300 кристаллов', `and says so (${await popup(page)})`);
  check((await get(page, '/Canvas/PromoPanel.active')) === false, 'and closes the promo panel');
  await page.waitForTimeout(1200);
}

async function main() {
  await mkdir(shots, { recursive: true });
  const folder = await mkdtemp(join(tmpdir(), 'meme-web-phone-'));
  const server = await startServer(await siteWithTestCodes(folder));
  const browser = await launchPhoneBrowser();
  await checks.run('phone', async () => {
    await screensForFingers(await open(await browser.newContext(smallPhone), server.url));
    const page = await open(await browser.newContext(smallPhoneTimed), server.url);
    await tap(page, '/Canvas/Welcome/Window/Ok');
    await meterFrames(page);
    await promoCodes(page);
  }, async () => {
    await browser.close();
    await server.stop();
    await rm(folder, { recursive: true, force: true });
  });
}

main();
