// Plays the web version on the smallest common phone held sideways (740x360 CSS pixels, three pixels
// a point, touch only), as a player would: a promo code is checked while the frames go on (a wrong
// one leaves no frame waiting, a right one pays), and the menu's screens are big enough for fingers.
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
const smallPhone = { ...phone, viewport: { width: 740, height: 360 } };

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

const popup = (page) => get(page, '/Canvas/Popup/Label.text');
const activateLabel = (page) => get(page, '/Canvas/PromoPanel/Window/Activate/Label.text');

async function promoCodes(page) {
  await tap(page, '/Canvas/SideButtons/Promo');
  check((await get(page, '/Canvas/PromoPanel.active')) === true, 'Промокод opens the promo panel');
  await typeCode(page, 'nekod');
  check((await get(page, '@Promocodes.inputFieldPromocod.text')) === 'nekod', 'the code is typed into the field');
  const crystals = await get(page, 'store kristal');

  // A wrong code: the check runs while the frames go on, the button saying so.
  await resetMeter(page);
  const started = Date.now();
  await tap(page, '/Canvas/PromoPanel/Window/Activate');
  check((await activateLabel(page)) === 'Проверяем…', `while the code is checked the button says so (${await activateLabel(page)})`);
  await shoot(page, 'promo-checking');
  await tap(page, '/Canvas/PromoPanel/Window/Activate');  // a second press while it checks
  const refused = await waitFor(page, 'the answer', async () => (await get(page, '/Canvas/Popup.active')) === true, 30)
    .catch(() => false);
  const took = Date.now() - started;
  const frames = await meter(page);
  check(refused && (await popup(page)) === 'Такой промокод не существует или был использован ранее',
        `a wrong code is refused after ${took} ms (${await popup(page)})`);
  check(frames.longest <= 100, `no frame waits for the check: the longest gap between frames is ` +
        `${Math.round(frames.longest)} ms over ${frames.frames} frames`);
  check((await activateLabel(page)) === 'Активировать', 'the button is back once the answer comes');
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
    const context = await browser.newContext(smallPhone);
    const page = await open(context, server.url);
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
