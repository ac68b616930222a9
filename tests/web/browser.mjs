// Debian's Chromium driven by playwright-core, for the browser test and the web figures: the
// site served on a free loopback port, a page held as a phone (or any size), touches sent as real
// touch events, and the game's read-only state (?test=1) polled until something holds.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from '../../frontend/web/serve.mjs';

const root = resolve(fileURLToPath(new URL('../..', import.meta.url)));
export const siteDir = process.env.CRICKET_SITE || join(root, 'build', 'web', 'site');

// The chromium to drive: CRICKET_CHROMIUM, else the one on PATH.
export function chromiumPath() {
  if (process.env.CRICKET_CHROMIUM) return process.env.CRICKET_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', 'command -v "$1"', 'sh', name], { encoding: 'utf8' }).trim();
    } catch (e) {
      // not this name
    }
  }
  throw new Error('no chromium on PATH (tools/setup.sh installs it)');
}

// Software WebGL, and nothing that reaches for the network: the machine's network is closed.
export function chromiumArgs() {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  // Chromium refuses to start as root with its sandbox on; a user keeps the sandbox.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

// Links for Chromium's own network emulation (throughput in bytes a second, latency in ms).
export const NETWORKS = {
  loopback: null,
  '9m': { offline: false, latency: 40, downloadThroughput: 9e6 / 8, uploadThroughput: 3e6 / 8 },
  '3g': { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 },
};

export const PHONE = { viewport: { width: 844, height: 390 }, isMobile: true, hasTouch: true, deviceScaleFactor: 3 };

export async function startSite() {
  readFileSync(join(siteDir, 'index.html'));  // fails clearly when the site was not built
  const server = await serve({ root: siteDir, host: '127.0.0.1', port: 0 });
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

// A browser profile of its own (IndexedDB, the service worker's cache), kept across launches
// until `remove`.
export function newProfile() {
  return mkdtempSync(join(tmpdir(), 'cricket-web-'));
}
export function removeProfile(dir) {
  rmSync(dir, { recursive: true, force: true });
}

export async function launch(profile, device = PHONE) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(), args: chromiumArgs(), headless: true, ...device,
  });
  return context;
}

// The pid of the browser process that uses `profile` (not one of its helpers), for the kill test.
export function browserPid(profile) {
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let cmdline;
    try {
      cmdline = readFileSync(`/proc/${entry}/cmdline`, 'utf8').split('\0');
    } catch (e) {
      continue;
    }
    if (cmdline.includes(`--user-data-dir=${profile}`) && !cmdline.some((a) => a.startsWith('--type='))) {
      return Number(entry);
    }
  }
  return 0;
}

// One page of the game with its console watched: errors and uncaught exceptions are collected.
export class GamePage {
  constructor(page) {
    this.page = page;
    this.errors = [];
    this.warnings = [];
    page.on('console', (m) => {
      if (m.type() === 'error') this.errors.push(m.text());
      if (m.type() === 'warning') this.warnings.push(m.text());
    });
    page.on('pageerror', (e) => this.errors.push('uncaught: ' + e.message));
  }

  // `network`: one of NETWORKS, the page's link from before its first request. `wait: false`
  // returns once the navigation has begun instead of at the first drawn frame.
  static async open(context, url, { network = null, wait = true } = {}) {
    const page = context.pages()[0] || (await context.newPage());
    const game = new GamePage(page);
    game.cdp = await context.newCDPSession(page);
    if (network) {
      await game.cdp.send('Network.enable');
      await game.cdp.send('Network.emulateNetworkConditions', network);
    }
    if (wait) await game.goto(url);
    else await page.goto(url, { waitUntil: 'commit' });
    return game;
  }

  async goto(url) {
    await this.page.goto(url);
    await this.waitForFirstFrame();
  }

  async reload() {
    await this.page.reload();
    await this.waitForFirstFrame();
  }

  async waitForFirstFrame(timeout = 30000) {
    await this.page.waitForFunction(() => window.cricketTest && window.cricketTest.page.firstFrameAt > 0, null, { timeout });
  }

  state() {
    return this.page.evaluate(() => window.cricketTest.state());
  }

  // Polls the state until `holds(state)`; returns that state. `what` names it in the failure.
  async until(what, holds, timeout = 60000, every = 50) {
    const end = Date.now() + timeout;
    let s;
    while (Date.now() < end) {
      s = await this.state();
      if (await holds(s)) return s;
      await this.page.waitForTimeout(every);
    }
    throw new Error(`timed out waiting for ${what}; the game is at ${JSON.stringify({ ...s, buttons: s && s.buttons.map((b) => b.parent + '/' + b.name) })}`);
  }

  // Touch events, as a finger makes them (CSS pixels of the page).
  async touch(type, x, y) {
    await this.cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }],
    });
  }
  async tap(x, y) {
    await this.touch('touchStart', x, y);
    await this.page.waitForTimeout(60);
    await this.touch('touchEnd', x, y);
  }
  async drag(from, to, steps = 6, stepMs = 20) {
    await this.touch('touchStart', from.x, from.y);
    for (let i = 1; i <= steps; i++) {
      await this.page.waitForTimeout(stepMs);
      await this.touch('touchMove', from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
    }
    await this.touch('touchEnd', to.x, to.y);
  }

  // Waits for a button a tap reaches, standing still (pages slide in), and taps its centre.
  async tapButton(name, parent, timeout = 30000) {
    let last = null;
    const s = await this.until(`button ${parent ? parent + '/' : ''}${name}`, (st) => {
      const b = st.buttons.find((x) => x.name === name && (!parent || x.parent === parent));
      const still = b && last && b.x === last.x && b.y === last.y;
      last = b || null;
      return still;
    }, timeout, 80);
    const b = s.buttons.find((x) => x.name === name && (!parent || x.parent === parent));
    await this.tap(b.x, b.y);
    return s;
  }

  async screenshot() {
    return this.page.screenshot();
  }
}
