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

  // Every text on the screen now: [{name, parent, text}].
  texts() {
    return this.page.evaluate(() => window.cricketTest.texts());
  }

  // Polls the screen's texts until one matches `pattern`; returns that text.
  async untilText(what, pattern, timeout = 10000) {
    const end = Date.now() + timeout;
    let shown = [];
    while (Date.now() < end) {
      shown = await this.texts();
      const hit = shown.find((t) => pattern.test(t.text));
      if (hit) return hit.text;
      await this.page.waitForTimeout(40);
    }
    throw new Error(`timed out waiting for ${what} (${pattern}); the screen shows ${JSON.stringify(shown.map((t) => t.text))}`);
  }

  // The autopilot plays the player's side, unpaced, until one of `until` ("bowl|bat|delivery|match").
  setAutopilot(on, until = '') {
    return this.page.evaluate(([o, u]) => window.cricketTest.setAutopilot(o, u), [on, until]);
  }

  // Resolves after `n` of the page's display frames: a stretch set in frames of the game's own
  // loop, whatever the wall clock does meanwhile.
  frames(n) {
    return this.page.evaluate((count) => new Promise((resolve) => {
      let k = 0;
      const tick = () => (++k >= count ? resolve() : requestAnimationFrame(tick));
      requestAnimationFrame(tick);
    }), n);
  }

  // A point of the screen where a press reaches no button.
  freePoint(s) {
    const { width, height } = this.page.viewportSize();
    const candidates = [[0.5, 0.45], [0.5, 0.25], [0.25, 0.45], [0.75, 0.45], [0.5, 0.7]];
    for (const [fx, fy] of candidates) {
      const x = Math.round(width * fx), y = Math.round(height * fy);
      if (!s.buttons.some((b) => Math.abs(b.x - x) < b.w / 2 + 4 && Math.abs(b.y - y) < b.h / 2 + 4)) return { x, y };
    }
    return { x: Math.round(width / 2), y: Math.round(height * 0.46) };
  }

  // The OK buttons of the game's help hints take the next tap; answered before the gesture.
  async answerHints(s, except) {
    for (const hint of (s.hints || '').split('|').filter((h) => h && h !== except)) {
      const ok = s.buttons.find((b) => b.name === 'OK' && b.parent === hint);
      if (ok) {
        await this.tap(ok.x, ok.y);
        await this.until(`the hint ${hint} answered`, (x) => !(x.hints || '').split('|').includes(hint), 10000);
        return true;
      }
    }
    return false;
  }

  // One delivery bowled by touch from the force bar on; returns the state once it has ended.
  async bowlByTouch() {
    // (Past the over's last ball the bar is only up until the over's end takes it down.)
    const s = await this.until('the force bar running', (x) => x.scene === 'Game' && x.bowling && x.forceBar && x.ball <= 6);
    const before = s.deliveries;
    // Held, then lifted clear of every button (a lift on one is the button's, the first
    // delivery's hint OK included): the bar stops where it stands when the finger leaves the glass.
    const at = this.freePoint(s);
    await this.touch('touchStart', at.x, at.y);
    await this.frames(20);
    await this.touch('touchEnd', at.x, at.y);
    // Then the aiming mark, which follows a drag anywhere on the pitch: a little to the right and
    // shorter. A hint that comes up first takes its OK.
    let aimed = false;
    return this.until('the bowled delivery to end', async (x) => {
      if (x.deliveries > before) return true;
      if (await this.answerHints(x)) return false;
      if (x.throwing && !x.forceBar && !aimed) {
        aimed = true;
        const from = this.freePoint(x);
        await this.drag(from, { x: from.x + 30, y: from.y - 20 });
      }
      return false;
    }, 60000);
  }

  // One delivery faced by touch from the bowler's run-up on; returns the state once it has ended.
  async faceByTouch() {
    const s = await this.until('the bowler running in', (x) => x.scene === 'Game' && !x.bowling && x.throwing);
    const before = s.deliveries;
    // Swipe as the needle comes into the upper third (or when the hint holds the game for it);
    // the batsman's hint takes its OK first.
    let swiped = false;
    return this.until('the faced delivery to end', async (x) => {
      if (x.deliveries > before) return true;
      if (await this.answerHints(x, 'SwipeToHitPage')) return false;
      if (!swiped && (x.swipeHint || (x.needleRunning && x.needle >= 330))) {
        swiped = true;
        const c = this.freePoint(x);
        await this.drag(c, { x: c.x + 120, y: c.y }, 3, 10);  // a pull: across to the right
      }
      return false;
    }, 60000, 15);
  }
}

// What most browser tests start from: the site, a profile of its own, a browser held as
// `device` and the game's page at `query`. `relaunch` kills the browser process (as a phone's
// system does) and starts a new one on the same profile; `close` undoes it all.
export class GameSession {
  static async start(query = '?test=1&seed=7', device = PHONE) {
    const run = new GameSession();
    run.query = query;
    run.device = device;
    run.site = await startSite();
    run.profile = newProfile();
    run.context = await launch(run.profile, device);
    run.game = await GamePage.open(run.context, run.site.url + query);
    return run;
  }

  async relaunch() {
    const pid = browserPid(this.profile);
    if (!(pid > 0)) throw new Error('the browser process was not found');
    process.kill(pid, 'SIGKILL');
    this.killedAt = Date.now();
    await this.context.close().catch(() => {});
    this.context = await launch(this.profile, this.device);
    this.game = await GamePage.open(this.context, this.site.url + this.query);
    return this.game;
  }

  async close() {
    if (this.context) await this.context.close().catch(() => {});
    if (this.site) this.site.server.close();
    if (this.profile) removeProfile(this.profile);
  }
}
