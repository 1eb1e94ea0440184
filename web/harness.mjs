// What the browser test and the measuring script share: the site served as a host serves it
// (web/serve.py: compressed, with its cache headers) and Debian's Chromium acting as a phone.
import { chromium } from 'playwright-core';
import { spawn } from 'node:child_process';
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
