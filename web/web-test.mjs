// Plays the web version in Debian's Chromium (headless, a phone's touch screen and its sound policy)
// as a player would: the first tap starts the sound; a hidden page is silent and still; menu ->
// level chooser -> runner, which pauses when the phone is turned upright -> a jump by a swipe -> the
// idle hero loses -> menu, buys a box, closes the tab right away and opens the game again: the
// balance and the new hero are still there. Then, with the server gone, the game starts from the
// service worker's copy, and a new build replaces that copy on the next visit.
// The game's state is read through the page's memeGet (the automation driver's `get`), never from
// pixels; screenshots go to the folder given as the first argument.
//
//   node web/web-test.mjs SCREENSHOT_DIR       (after scripts/web-build.sh)
import { execFileSync } from 'node:child_process';
import { cp, mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { get as httpGet } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  Checks, cdpOf, centre, firstFrame, get, launchPhoneBrowser, newTabOf, phone, quiet, reload, shootInto, startServer,
  swipe, tap, waitFor,
} from './harness.mjs';

const built = fileURLToPath(new URL('../build/web/site/', import.meta.url));
const shots = process.argv[2] || fileURLToPath(new URL('../build/web-test/', import.meta.url));
const checks = new Checks();
const { check } = checks;
const newTab = (context) => newTabOf(context, check);
const shoot = (page, name) => shootInto(shots, page, name);

// Opens the game and waits for its first frame, without touching the page; returns the time it took.
async function open(context, url) {
  const page = await newTab(context);
  const shown = firstFrame(page);
  await page.goto(url);
  const ms = await shown;
  const ready = await quiet(page, 'Module.memeRuntimeMs');
  console.log(`  files loaded and compiled after ${ready} ms, the game's start took ${ms - ready} ms`);
  return { page, ms };
}

// Whether the hero jumped within two seconds: it left the ground, or the jump's sound played (played
// only once the jump's push is given). The ground is seen once a frame, and a page slowed to a few
// frames a second (two busy cores drawing WebGL without a graphics card) may show the hero on the
// ground in every frame of a short jump.
async function jumpOf(page) {
  return waitFor(page, 'the jump', async () =>
    (await get(page, '@Player.isGrounded')) === false || (await get(page, 'sounds')).includes('jump'), 2)
    .catch(() => false);
}

// A hidden page, as a phone's browser makes it: the page hears of it, and no frame comes until it
// shows again (headless Chromium never hides a page by itself).
function hide(page) {
  return quiet(page, `(() => {
    window.heldFrames = [];
    window.realAnimationFrame = window.requestAnimationFrame;
    window.requestAnimationFrame = (frame) => { window.heldFrames.push(frame); return 0; };
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  })()`);
}
function show(page) {
  return quiet(page, `(() => {
    delete document.visibilityState;
    window.requestAnimationFrame = window.realAnimationFrame;
    document.dispatchEvent(new Event('visibilitychange'));
    window.heldFrames.splice(0).forEach((frame) => requestAnimationFrame(frame));
  })()`);
}
const sound = (page) => quiet(page, 'Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state');
const awake = (page) => quiet(page, 'Module.memeScreenKeptAwake()');

// A request as it stands, not tidied by a client: "/..%2F" must not leave the site's folder.
function rawStatus(port, path) {
  return new Promise((resolve) => {
    httpGet({ host: '127.0.0.1', port, path }, (res) => { res.resume(); resolve(res.statusCode); })
      .on('error', () => resolve(0));
  });
}

// A progress file as the game wrote it before its rows had checksums, base64: the table of keys and
// values alone, made by the machine's own SQLite.
async function legacyStore(folder, values) {
  const file = join(folder, 'legacy.db');
  execFileSync('python3', ['-c', `import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute('CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID')
db.executemany('INSERT INTO kv VALUES(?, ?)', json.loads(sys.argv[2]).items())
db.commit()`, file, JSON.stringify(values)]);
  return (await readFile(file)).toString('base64');
}

async function main() {
  await mkdir(shots, { recursive: true });
  // A copy of the site beside a file of the build folder that must never be served, so that a new
  // build can be played through in the copy.
  const folder = await mkdtemp(join(tmpdir(), 'meme-web-'));
  const site = join(folder, 'site');
  await cp(built, site, { recursive: true });
  await writeFile(join(folder, 'CMakeCache.txt'), 'not for browsers');
  let server = await startServer(site);
  const url = server.url;
  const browser = await launchPhoneBrowser();
  // A Russian phone: the game's own language, which the checks below read.
  const context = await browser.newContext({ ...phone, locale: 'ru-RU' });
  const encodings = {};
  context.on('response', (r) => { encodings[new URL(r.url()).pathname] = r.headers()['content-encoding']; });
  await checks.run('browser', async () => {
    let { page, ms } = await open(context, url);
    // Printed, not checked: a busy machine is slower (the goal is under 1 s on localhost).
    console.log(`first frame after ${ms} ms${ms < 1000 ? '' : ' (over the 1 s goal)'}`);
    // Nothing but the tap may count as a gesture before it: every look is a quiet one.
    const canvas = await quiet(page, '[Module.canvas.width, Module.canvas.height]');
    check(canvas[0] === 844 * 3 && canvas[1] === 390 * 3, `the canvas fills the page at the pixel ratio (${canvas})`);
    check((await get(page, 'scene')) === 'menu', 'the game starts in the menu');
    const coins = await get(page, 'store coins');
    const crystals = await get(page, 'store kristal');
    check(coins === 500 && crystals === 150, `a first start has 500 coins and 150 crystals (${coins}, ${crystals})`);
    await shoot(page, '01-menu');
    check((await sound(page)) === 'suspended', `the sound waits for the first tap (${await sound(page)})`);
    check((await get(page, '/Canvas/Welcome.active')) === true, 'a first start welcomes the new player');
    await tap(page, '/Canvas/Welcome/Window/Ok');
    check((await get(page, '/Canvas/Welcome.active')) === false, 'a tap closes the welcome');
    const playing = await waitFor(page, 'the sound', async () => (await sound(page)) === 'running', 3).catch(() => false);
    check(playing, `the first tap starts the sound (${await sound(page)})`);
    check(encodings['/index.wasm'] === 'br' && encodings['/index.data'] === 'br',
          `the code and the data come packed with brotli (${encodings['/index.wasm']}, ${encodings['/index.data']})`);

    // Hidden in the menu, the music stops; shown again, it plays on.
    await hide(page);
    check((await sound(page)) === 'suspended', `a hidden page is silent (${await sound(page)})`);
    await show(page);
    const again = await waitFor(page, 'the sound', async () => (await sound(page)) === 'running', 3).catch(() => false);
    check(again, `shown again, the sound plays on (${await sound(page)})`);

    // A phone turned upright is asked to turn back.
    await page.setViewportSize({ width: 390, height: 844 });
    await page.waitForTimeout(200);
    check(await page.isVisible('#rotate'), 'an upright phone sees "Поверните телефон"');
    await shoot(page, '02-upright');
    await page.setViewportSize({ width: 844, height: 390 });
    await page.waitForTimeout(200);
    check(!(await page.isVisible('#rotate')), 'turned sideways again, the game shows');
    const resized = await quiet(page, '[Module.canvas.width, Module.canvas.height]');
    check(resized[0] === 844 * 3 && resized[1] === 390 * 3, `the canvas follows the rotation (${resized})`);
    check(!(await awake(page)), 'the menu lets the screen dim');

    await tap(page, '/Canvas/MainButtons/Play');
    check((await get(page, '/Canvas/GameModePanel.active')) === true, 'Играть opens the level chooser');
    await shoot(page, '03-chooser');
    await tap(page, '/Canvas/GameModePanel/Window/Runner');
    await waitFor(page, 'the runner', async () => (await get(page, 'scene')) === 'runner');
    check(true, 'the runner card starts the runner');
    check(await waitFor(page, 'the wake lock', () => awake(page), 3).catch(() => false), 'a run keeps the screen awake');
    await page.waitForTimeout(500);
    await shoot(page, '04-runner');
    const going = () => waitFor(page, 'the run going on', async () => (await get(page, 'timescale')) >= 1, 6)
      .catch(() => false);

    // The keyboard pauses and resumes.
    await page.keyboard.press('Escape');
    await page.waitForTimeout(100);
    check((await get(page, 'timescale')) === 0, 'Escape pauses the run');
    await page.keyboard.press('Escape');
    check(await going(), 'Escape again resumes it');

    // A hidden page pauses the run at once, with no frame to do it in, and is silent.
    await hide(page);
    check((await get(page, '/Canvas/PauseScreen.active')) === true && (await get(page, 'timescale')) === 0,
          'a hidden page pauses the run without a frame');
    check((await sound(page)) === 'suspended', 'a hidden run is silent');
    await page.waitForTimeout(100);
    check(!(await awake(page)), 'a hidden page lets the screen go');
    await show(page);
    check(await waitFor(page, 'the sound', async () => (await sound(page)) === 'running', 3).catch(() => false),
          'shown again, the sound is back');
    check(await waitFor(page, 'the wake lock', () => awake(page), 3).catch(() => false),
          'shown again, the screen is kept awake again');
    check((await get(page, '/Canvas/PauseScreen.active')) === true, 'shown again, the run waits on its pause screen');
    const resume = await centre(page, '/Canvas/PauseScreen/Window/Resume');
    await page.mouse.click(resume.x, resume.y);  // the mouse acts as a finger
    // The run goes on after its 3-2-1.
    check(await going(), 'a click on Resume resumes the run');

    // Turned upright mid-run, the run pauses behind the request to turn, and stands still.
    await page.setViewportSize({ width: 390, height: 844 });
    await page.waitForTimeout(300);
    const score = await get(page, '/Canvas/Score/Value.text');
    const hearts = await get(page, '/Canvas/Hearts/Value.text');
    check((await get(page, 'timescale')) === 0 && (await get(page, '/Canvas/PauseScreen.active')) === true,
          'turned upright, the run pauses');
    await page.waitForTimeout(1500);
    const still = [await get(page, '/Canvas/Score/Value.text'), await get(page, '/Canvas/Hearts/Value.text')];
    check(still[0] === score && still[1] === hearts, `upright, the run stands still (score ${score} -> ${still[0]}, ` +
          `hearts ${hearts} -> ${still[1]})`);
    await page.setViewportSize({ width: 844, height: 390 });
    await page.waitForTimeout(200);
    await tap(page, '/Canvas/PauseScreen/Window/Resume');
    check(await going(), 'turned back, Resume goes on with the run');

    // A hero that has just run into a crate may not be on the ground when the swipe lands: as a
    // player would, swipe again (three tries).
    let jumped = false;
    for (let attempt = 1; attempt <= 3 && !jumped; attempt++) {
      await waitFor(page, 'the hero on the ground', () => get(page, '@Player.isGrounded'));
      await get(page, 'sounds');  // what played so far
      await swipe(page, '/Canvas/SwipeArea', -120);
      jumped = await jumpOf(page);
      if (!jumped) {
        const state = [await get(page, '@Player.isGrounded'), await get(page, '@Player.curHp'), await get(page, 'timescale')];
        console.log(`  swipe ${attempt} made no jump (grounded, hearts, time scale: ${state}); ` +
                    `the game's log: ${JSON.stringify(await get(page, 'log'))}`);
      }
    }
    check(jumped, 'an upward swipe makes the hero jump');
    await shoot(page, '05-jump');

    // Two fingers: one holds «Огонь», the other swipes up; the hero fires and jumps together.
    {
      const cdp = await cdpOf(page);
      const fire = await centre(page, '/Canvas/Fire');
      const area = await centre(page, '/Canvas/SwipeArea');
      const held = { x: fire.x, y: fire.y, id: 1 };
      const swiping = (dy) => ({ x: area.x, y: area.y + dy, id: 2 });
      let both = false;
      for (let attempt = 1; attempt <= 3 && !both; attempt++) {
        await waitFor(page, 'the hero on the ground', () => get(page, '@Player.isGrounded'));
        await get(page, 'sounds');
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [held] });
        await page.waitForTimeout(50);
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [held, swiping(0)] });
        for (let i = 1; i <= 5; i++) {
          await page.waitForTimeout(16);
          await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [held, swiping(-24 * i)] });
        }
        const jumpedToo = await jumpOf(page);
        const firing = await get(page, '@Gun.btnDownOn');
        // A move that leaves a point out lifts that finger alone (a touchEnd lifts every finger).
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [held] });
        await page.waitForTimeout(50);
        const stillFiring = await get(page, '@Gun.btnDownOn');
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
        await page.waitForTimeout(50);
        both = jumpedToo && firing && stillFiring && (await get(page, '@Gun.btnDownOn')) === false;
        if (!both) console.log(`  two fingers, try ${attempt}: jumped ${jumpedToo}, firing ${firing}, ${stillFiring}`);
      }
      check(both, 'two fingers: «Огонь» held and a swipe up fire and jump together');
    }

    // Standing still, the hero runs into the obstacles until the run is lost.
    await waitFor(page, 'the lose screen', () => get(page, '/Canvas/LoseScreen.active'), 60);
    const won = Number(await get(page, '/Canvas/LoseScreen/Window/Coins/Value.text'));
    check(await get(page, '/Canvas/LoseScreen.active'), `the idle hero loses the run (${won} coins)`);
    await shoot(page, '06-lose');
    await tap(page, '/Canvas/LoseScreen/Window/Menu');
    await waitFor(page, 'the menu', async () => (await get(page, 'scene')) === 'menu');
    await page.waitForTimeout(300);
    check(!(await awake(page)), 'back in the menu, the screen may dim again');
    const banked = await get(page, 'store coins');
    check(banked === coins + won, `the run's coins are banked (${coins} + ${won} = ${banked})`);
    check((await get(page, '/Canvas/Coins/Value.text')) === String(banked), 'the menu shows the balance');
    await shoot(page, '07-menu-after-run');
    // The driver refuses what it cannot read with its message: the game's exceptions work here too.
    const refusal = await get(page, 'no such thing here').then(() => '', (e) => e.message);
    check(refusal.includes('cannot read'), `a malformed read is refused with a message (${refusal.split('\n')[0]})`);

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
    const second = await newTab(context);
    const secondShown = firstFrame(second);
    await second.goto(url);
    await second.waitForTimeout(1000);
    check(!(await quiet(second, 'Module.memeFirstFrameMs')) &&
          (await second.textContent('#loading')).includes('другой вкладке'), 'a second tab waits for the first');
    await shoot(second, '10-second-tab');
    await page.close({ runBeforeUnload: true });
    await secondShown;
    page = second;
    check((await get(page, 'store coins')) === banked, 'the second tab starts once the first is closed');
    // And a reload after the page has saved.
    await quiet(page, 'Module.memeSynced()');
    await reload(page);
    check((await get(page, 'store coins')) === banked, 'the balance survives a reload');
    await shoot(page, '09-reopened');

    // A phone types into a text element of the page: a tap on the promo field focuses one over it,
    // and what the keyboard types, Cyrillic included, reaches the field; Enter confirms.
    await tap(page, '/Canvas/SideButtons/Promo');
    await tap(page, '/Canvas/PromoPanel/Window/Field');
    check((await quiet(page, 'document.activeElement.tagName')) === 'INPUT', 'a tap on the promo field focuses a text element');
    await (await cdpOf(page)).send('Input.insertText', { text: 'пельмень' });
    await page.waitForTimeout(100);
    check((await get(page, '/Canvas/PromoPanel/Window/Field.text')) === 'пельмень',
          `typed Cyrillic reaches the field (${await get(page, '/Canvas/PromoPanel/Window/Field.text')})`);
    await shoot(page, '10-promo-typed');
    await page.keyboard.press('Enter');
    await page.waitForTimeout(100);
    check((await quiet(page, 'document.activeElement.tagName')) !== 'INPUT', 'Enter ends the edit and hides the element');
    await tap(page, '/Canvas/PromoPanel/Window/Close');

    // A store of an earlier version, whose rows have no checksums yet, is upgraded where it stands
    // (the page's own SQLite alters the table), and its balance plays on.
    const legacy = await legacyStore(folder, { coins: 1234, kristal: 77 });
    await quiet(page, `new Promise((resolve) => {
      FS.writeFile('/libsdl/MemeArcade/MemeArcade/progress.db', Uint8Array.from(atob('${legacy}'), (c) => c.charCodeAt(0)));
      FS.syncfs(false, resolve);
    })`);
    await reload(page);
    check((await get(page, 'store coins')) === 1234 && (await get(page, 'store kristal')) === 77,
          `a store of an earlier version is upgraded with its balance (${await get(page, 'store coins')})`);

    // A damaged store is set aside, as on the desktop, and a fresh one starts.
    await quiet(page, `new Promise((resolve) => {
      FS.writeFile('/libsdl/MemeArcade/MemeArcade/progress.db', 'not a store at all, just some words');
      FS.syncfs(false, resolve);
    })`);
    await reload(page);
    check((await get(page, 'store coins')) === 500, 'a damaged store gives way to a fresh one');
    const aside = `FS.readdir('/libsdl/MemeArcade/MemeArcade').filter((n) => n.includes('damaged'))`;
    const kept = await quiet(page, aside);
    check(kept.length === 1, `the damaged file is kept aside (${kept})`);
    await quiet(page, 'Module.memeSynced()');
    await reload(page);
    const still2 = await quiet(page, aside);
    check(still2.length === 1 && (await get(page, 'store coins')) === 500, 'the fresh store and the aside copy are saved');

    // The page installs to a home screen: a manifest with the game's name, a landscape full screen
    // and its icons.
    const manifest = await quiet(page, `fetch(document.querySelector('link[rel=manifest]').href).then((r) => r.json())`);
    check(manifest.name === 'Meme Arcade' && manifest.display === 'fullscreen' && manifest.orientation === 'landscape',
          `the manifest names the game, full screen and landscape (${manifest.name}, ${manifest.display}, ${manifest.orientation})`);
    const widths = await quiet(page, `Promise.all(${JSON.stringify(manifest.icons.map((i) => i.src))}.map((src) =>
      fetch(src).then((r) => r.arrayBuffer()).then((b) => new DataView(b).getUint32(16))))`);
    check(widths.join() === '192,512', `the icons are 192 and 512 pixels wide (${widths})`);
    check(await rawStatus(server.port, '/..%2FCMakeCache.txt') === 404 && await rawStatus(server.port, '/index.wasm.br') === 404,
          'the server gives out the site\'s files only');

    // A phone in English plays in English, the page's own words too.
    const english = await browser.newContext({ ...phone, locale: 'en-US' });
    const { page: englishPage } = await open(english, url);
    check((await get(englishPage, 'lang')) === 'en', `an English phone gets the game in English (${await get(englishPage, 'lang')})`);
    check((await get(englishPage, '/Canvas/MainButtons/Play/Label.text')) === 'Play', 'the menu says Play');
    check((await quiet(englishPage, 'document.documentElement.lang')) === 'en' &&
          (await englishPage.textContent('#rotate')) === 'Turn your phone sideways', 'the page speaks English too');
    await shoot(englishPage, '11-english');
    await english.close();

    // With the server gone the game starts from the service worker's copy.
    const caches = () => quiet(page, 'caches.keys()');
    await quiet(page, 'navigator.serviceWorker.ready');
    const before = await waitFor(page, 'the offline copy', async () => {
      const names = await caches();
      return names.length === 1 && names;
    });
    await server.stop();
    await reload(page);
    check((await get(page, 'scene')) === 'menu' && (await get(page, 'store coins')) === 500,
          `offline, the game starts from its copy (${before})`);

    // A new build on the server replaces the copy on the next visit, and plays on the one after.
    const build = JSON.parse(await readFile(join(site, 'build.json'), 'utf8'));
    await writeFile(join(site, 'build.json'), JSON.stringify({ ...build, version: 'next-build' }));
    const html = await readFile(join(site, 'index.html'), 'utf8');
    await writeFile(join(site, 'index.html'), html.replace('<head>', '<head><meta name="meme-build" content="next">'));
    for (const name of ['build.json', 'index.html']) {
      for (const packed of ['.gz', '.br']) await rm(join(site, name + packed), { force: true });
    }
    server = await startServer(site, server.port);
    await reload(page);
    const replaced = await waitFor(page, 'the new copy', async () => (await caches()).join() === 'meme-arcade-next-build')
      .catch(() => false);
    check(replaced, `the next visit replaces the copy with the new build (${await caches()})`);
    await reload(page);
    check((await quiet(page, `document.querySelector('meta[name="meme-build"]')?.content`)) === 'next',
          'the visit after plays the new build');
  }, async () => {
    await browser.close();
    await server.stop();
    await rm(folder, { recursive: true, force: true });
  });
}

main();
