// How long the web version's first visit takes until the menu shows, on this machine and on a
// simulated phone (9 Mbit/s, 150 ms from a request to its answer, a CPU 4 times slower), the site
// served as web/serve.py serves it (compressed). Prints each run, the median, the median time of each
// step of the start (the page's performance marks: the downloads' ends, the code compiled, the data
// unpacked with the progress read, then the game's own steps), and when each of the phone's first
// downloads began and ended, to show what waits for what.
//
//   node web/web-measure.mjs [SITE_FOLDER] [--runs N]      (default build/web/site, 5 runs)
import { fileURLToPath } from 'node:url';
import { launchPhoneBrowser, phone, startServer } from './harness.mjs';

const args = process.argv.slice(2);
const runsAt = args.indexOf('--runs');
const runs = runsAt >= 0 ? Number(args.splice(runsAt, 2)[1]) : 5;
const site = args[0] || fileURLToPath(new URL('../build/web/site/', import.meta.url));
const profiles = [
  { name: 'localhost', network: null, cpu: 1 },
  { name: 'phone (9 Mbit/s, 150 ms, 4x slower CPU)', cpu: 4,
    network: { offline: false, latency: 150, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 } },
];

// One first visit in a fresh browser context; the milliseconds from the start of the navigation to
// the game's first frame, to each step of the start, and the downloads.
async function visit(browser, url, profile) {
  const context = await browser.newContext({ ...phone, serviceWorkers: 'block' });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  if (profile.network) await cdp.send('Network.emulateNetworkConditions', profile.network);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: profile.cpu });
  const downloads = new Map();
  let origin = 0;
  cdp.on('Network.requestWillBeSent', (e) => {
    if (!origin) origin = e.timestamp;
    downloads.set(e.requestId, { url: e.request.url.replace(url, '') || '/', start: e.timestamp });
  });
  cdp.on('Network.loadingFinished', (e) => {
    const d = downloads.get(e.requestId);
    if (d) Object.assign(d, { end: e.timestamp, bytes: e.encodedDataLength });
  });
  const firstFrame = new Promise((resolve) => page.on('console', (m) => {
    const found = /first frame after (\d+) ms/.exec(m.text());
    if (found) resolve(Number(found[1]));
  }));
  await page.goto(url);
  const ms = await Promise.race([firstFrame, page.waitForTimeout(60000).then(() => NaN)]);
  const { ready, steps } = await page.evaluate(() => {
    const at = {};
    for (const r of performance.getEntriesByType('resource')) {
      const file = r.name.split('/').pop();
      if (/^index\.(wasm|data|js)$/.test(file)) at[file] = r.responseEnd;
    }
    for (const m of performance.getEntriesByType('mark')) if (m.name.startsWith('meme-')) at[m.name.slice(5)] = m.startTime;
    return { ready: Module.memeRuntimeMs, steps: at };
  });
  await context.close();
  const timeline = [...downloads.values()].map((d) => ({
    file: d.url, from: Math.round((d.start - origin) * 1000), to: Math.round(((d.end || d.start) - origin) * 1000),
    kB: Math.round((d.bytes || 0) / 1024),
  }));
  return { ms, ready, steps, timeline };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function main() {
  const server = await startServer(site);
  const url = server.url;
  const browser = await launchPhoneBrowser();
  try {
    for (const profile of profiles) {
      const times = [], starts = [], steps = {};
      let shown = false;
      for (let i = 0; i < runs; i++) {
        const { ms, ready, steps: reached, timeline } = await visit(browser, url, profile);
        times.push(ms);
        starts.push(ms - ready);
        for (const [step, at] of Object.entries(reached)) (steps[step] ||= []).push(at);
        if (profile.network && !shown) {
          shown = true;
          for (const t of timeline) {
            console.log(`  ${t.file.padEnd(22)} ${String(t.from).padStart(5)} -> ${String(t.to).padStart(5)} ms  ${t.kB} kB`);
          }
        }
      }
      console.log(`${profile.name}: menu after ${times.join(', ')} ms; median ${median(times)} ms ` +
                  `(the game's own start after the files: ${starts.join(', ')} ms)`);
      const order = Object.keys(steps).sort((a, b) => median(steps[a]) - median(steps[b]));
      console.log(`  steps, median ms: ${order.map((step) => `${step} ${Math.round(median(steps[step]))}`).join(', ')}`);
    }
  } finally {
    await browser.close();
    await server.stop();
  }
}

main().catch((e) => { console.error(e); process.exit(1); });
