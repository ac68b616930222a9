// The web build's first load: the site sent precompressed (brotli when the browser takes it,
// gzip otherwise), a first visit that downloads the module once (the service worker keeps what
// the page fetched), the page's progress bar on screen while the module is still arriving over a
// slow link, and a download that fails saying so, offering to try again, and telling a player
// with no network that the first visit needs one.
import assert from 'node:assert/strict';
import { request } from 'node:http';
import { cpSync, existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { acceptedEncodings, serve } from '../../frontend/web/serve.mjs';
import { GamePage, NETWORKS, PHONE, launch, newProfile, removeProfile, siteDir, startSite } from './browser.mjs';

let site;
const opened = [];

before(async () => {
  site = await startSite();
});

after(async () => {
  for (const { context, profile } of opened) {
    await context.close().catch(() => {});
    removeProfile(profile);
  }
  if (site) site.server.close();
});

async function freshBrowser() {
  const profile = newProfile();
  const context = await launch(profile, PHONE);
  opened.push({ context, profile });
  return context;
}

function get(path, acceptEncoding) {
  return new Promise((ok, fail) => {
    const headers = acceptEncoding === undefined ? {} : { 'Accept-Encoding': acceptEncoding };
    request(site.url + path.replace(/^\//, ''), { headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => ok({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    }).on('error', fail).end();
  });
}

const servedSince = (n) => site.server.served.slice(n);

test('the site is sent as brotli when the browser takes it, else gzip, else as it is', async () => {
  const module = readFileSync(join(siteDir, 'cricket.wasm'));
  const cases = [
    { accept: 'gzip, deflate, br', encoding: 'br' },
    { accept: 'br;q=1.0, gzip;q=0.8', encoding: 'br' },
    { accept: 'gzip, deflate', encoding: 'gzip' },
    { accept: 'br;q=0, gzip', encoding: 'gzip' },
    { accept: 'identity', encoding: undefined },
    { accept: undefined, encoding: undefined },
  ];
  for (const c of cases) {
    const res = await get('/cricket.wasm', c.accept);
    assert.equal(res.status, 200);
    assert.equal(res.headers['content-encoding'], c.encoding, `Accept-Encoding: ${c.accept}`);
    assert.equal(res.headers['content-type'], 'application/wasm');
    assert.match(res.headers.vary || '', /Accept-Encoding/);
    const decoded = c.encoding === 'br' ? brotliDecompressSync(res.body) : c.encoding === 'gzip' ? gunzipSync(res.body) : res.body;
    assert.ok(decoded.equals(module), `the module decodes to the built one (${c.accept})`);
    if (c.encoding === 'br') assert.ok(res.body.length < module.length * 0.45, `brotli sends ${res.body.length} bytes`);
  }
  // A picture is sent as it is, whatever the browser takes.
  assert.equal((await get('/icon-192.png', 'gzip, br')).headers['content-encoding'], undefined);
  assert.deepEqual([...acceptedEncodings(' GZip ;q=0.5, br;q=0 ,deflate')], ['gzip', 'deflate']);

  // And Chromium, which takes brotli, is sent brotli for the page, the script and the module.
  const from = site.server.served.length;
  const context = await freshBrowser();
  const game = await GamePage.open(context, site.url + '?test=1&mute=1');
  const sent = servedSince(from);
  for (const path of ['/', '/cricket.js', '/cricket.wasm']) {
    const r = sent.find((x) => x.path === path && x.status === 200);
    assert.ok(r, `${path} was fetched`);
    assert.equal(r.encoding, 'br', `${path} was sent as ${r.encoding || 'itself'}`);
  }
  assert.deepEqual(game.errors, []);
});

test('a first visit fetches the module once, and what the page fetched starts the game offline', async (t) => {
  const from = site.server.served.length, bytesFrom = site.server.wireBytes();
  const context = await freshBrowser();
  const game = await GamePage.open(context, site.url + '?test=1&mute=1');
  // The service worker, registered once the module is here, keeps the site in its cache.
  await game.page.evaluate(() => navigator.serviceWorker.ready.then((r) => new Promise((ok) => {
    const done = () => (r.active && r.active.state === 'activated' ? ok() : setTimeout(done, 50));
    done();
  })));
  await game.page.waitForTimeout(500);
  const sent = servedSince(from).filter((r) => r.status === 200);
  const times = (path) => sent.filter((r) => r.path === path).length;
  assert.equal(times('/cricket.wasm'), 1, `the module was downloaded ${times('/cricket.wasm')} times`);
  assert.equal(times('/cricket.js'), 1, 'the script was downloaded more than once');
  // The first visit costs the site once: no more than each file's shipped copy, and headers.
  let once = 0;
  for (const file of readdirSync(siteDir).filter((f) => !/\.(br|gz)$/.test(f))) {
    const path = join(siteDir, file);
    once += statSync(existsSync(path + '.br') ? path + '.br' : path).size;
  }
  const wire = site.server.wireBytes() - bytesFrom;
  assert.ok(wire < once + 16 * 1024, `a first visit sent ${wire} bytes, the site once is ${once}`);
  t.diagnostic(`a first visit sent ${wire} bytes on the wire; the site once is ${once}`);

  // Offline now: the page, script and module come from the worker's cache.
  await context.setOffline(true);
  await game.reload();
  assert.deepEqual(game.errors, []);
  await context.setOffline(false);
});

test('a new build\'s worker keeps the new files, not the last build\'s left in the browser\'s cache', async () => {
  // A site of its own, rebuilt under the browser: the same module with another script.
  const work = mkdtempSync(join(tmpdir(), 'cricket-build-'));
  const root = join(work, 'site');
  cpSync(siteDir, root, { recursive: true });
  const own = await serve({ root, host: '127.0.0.1', port: 0 });
  const url = `http://127.0.0.1:${own.address().port}/?test=1&mute=1`;
  try {
    const context = await freshBrowser();
    const game = await GamePage.open(context, url);
    const cached = (file) => game.page.evaluate(async (f) => {
      const names = (await caches.keys()).filter((k) => k.startsWith('cricket-'));
      const hit = names.length === 1 && (await (await caches.open(names[0])).match(f));
      return { names, text: hit ? await hit.text() : null };
    }, file);
    // The worker's cache once it holds the script (polled: the page's promises are awaited).
    const cacheOtherThan = async (old) => {
      for (const end = Date.now() + 30000; Date.now() < end; await game.page.waitForTimeout(200)) {
        const c = await cached('cricket.js');
        if (c.names.length === 1 && c.names[0] !== old && c.text) return c;
      }
      const state = await game.page.evaluate(async () => {
        const r = await navigator.serviceWorker.getRegistration();
        return { active: r && r.active && r.active.scriptURL, installing: !!(r && r.installing), waiting: !!(r && r.waiting),
                 keys: await caches.keys() };
      });
      throw new Error(`no worker cache other than ${old}: ${JSON.stringify(state)}`);
    };
    const first = await cacheOtherThan('');

    const moduleDir = join(work, 'module');
    cpSync(join(siteDir, 'cricket.wasm'), moduleDir + '.wasm');
    writeFileSync(moduleDir + '.js', readFileSync(join(siteDir, 'cricket.js'), 'utf8') + '\n// the next build\n');
    execFileSync(process.execPath, [new URL('../../frontend/web/tools/make_site.mjs', import.meta.url).pathname,
                                    '--source', new URL('../../frontend/web/site', import.meta.url).pathname,
                                    '--module', moduleDir, '--out', root]);
    // The browser looks for a new worker on its own after navigations, in its own time; here
    // the page asks at once (under another address, which the browser never puts off). The new
    // worker fills its own cache and drops the old one.
    await game.page.reload();
    await game.page.evaluate(() => navigator.serviceWorker.register('sw.js?next'));
    const next = await cacheOtherThan(first.names[0]);
    assert.notEqual(next.names[0], first.names[0], JSON.stringify({ first: first.names, next: next.names }));
    assert.ok(next.text && next.text.endsWith('// the next build\n'), 'the new cache holds the last build\'s script');
    assert.deepEqual(game.errors, []);
  } finally {
    own.close();
    rmSync(work, { recursive: true, force: true });
  }
});

test('the progress bar is on screen, filling, before the module has arrived over a slow link', async () => {
  const context = await freshBrowser();
  const game = await GamePage.open(context, site.url + '?test=1&mute=1', { network: NETWORKS['3g'], wait: false });
  const seen = [];
  let sample;
  for (const end = Date.now() + 60000; Date.now() < end;) {
    sample = await game.page.evaluate(() => {
      const load = window.cricketLoad;
      const bar = document.getElementById('bar').getBoundingClientRect();
      const track = document.getElementById('track').getBoundingClientRect();
      const loading = document.getElementById('loading');
      return {
        received: load ? load.received : -1, total: load ? load.total : 0, done: load ? load.done : false,
        fill: track.width ? bar.width / track.width : 0, shown: getComputedStyle(loading).display !== 'none',
        // Where the bar is going: it slides there over a short transition.
        target: Number((/scaleX\(([\d.e-]+)\)/.exec(document.getElementById('bar').style.transform) || [0, 0])[1]),
        paint: (performance.getEntriesByName('first-contentful-paint')[0] || {}).startTime,
        text: document.getElementById('status').textContent,
      };
    });
    if (sample.done) break;
    if (sample.shown && sample.received > 0) seen.push(sample);
    await game.page.waitForTimeout(100);
  }
  assert.ok(seen.length >= 3, `the bar was seen ${seen.length} times while the module arrived`);
  const middle = seen.find((s) => s.received > s.total * 0.2 && s.received < s.total * 0.8);
  assert.ok(middle, `no sample with the module partly here: ${JSON.stringify(seen.map((s) => s.received))}`);
  // The bar is set to the bytes' share and drawn on its way there, never ahead of them; and it
  // is seen part-filled on the screen.
  assert.ok(Math.abs(middle.target - middle.received / middle.total) < 1e-3,
            `the bar is set to ${middle.target} with ${middle.received} of ${middle.total} bytes`);
  assert.ok(middle.fill > 0.02 && middle.fill <= middle.target + 1e-3, `the bar is drawn at ${middle.fill}, set to ${middle.target}`);
  assert.ok(seen.some((x) => x.fill > 0.15 && x.fill < 0.85), `the bar was drawn at ${JSON.stringify(seen.map((x) => x.fill.toFixed(2)))}`);
  assert.match(middle.text, /\d+ %/);
  assert.ok(middle.paint > 0, 'the page had painted');
  // The bar grows with the bytes.
  for (let i = 1; i < seen.length; i++) assert.ok(seen[i].fill >= seen[i - 1].fill - 1e-6, 'the bar went back');
  await game.waitForFirstFrame(60000);
  assert.deepEqual(game.errors, []);
});

test('a failed download says so and tries again; with no network it says the first visit needs one', async () => {
  const context = await freshBrowser();
  await context.route('**/cricket.wasm', (route) => route.abort('connectionreset'));
  const game = await GamePage.open(context, site.url + '?test=1&mute=1', { wait: false });
  const page = game.page;
  const stalled = () => page.waitForFunction(() => window.cricketLoad && window.cricketLoad.stalled, null, { timeout: 30000 });
  await stalled();
  assert.match(await page.textContent('#status'), /could not be downloaded/);
  assert.ok(await page.isVisible('#retry'), 'no button to try again');

  // No network at all, with nothing cached.
  await context.setOffline(true);
  await page.click('#retry');
  await stalled();
  assert.match(await page.textContent('#status'), /first visit needs the network/);
  assert.ok(await page.isVisible('#retry'));

  // The network is back: the same page downloads the module and the game starts.
  await context.setOffline(false);
  await context.unroute('**/cricket.wasm');
  await page.click('#retry');
  await game.waitForFirstFrame(60000);
  assert.equal(await page.evaluate(() => window.cricketLoad.failures), 2);
  // The console saw the failed fetches, and nothing else went wrong.
  assert.deepEqual(game.errors.filter((e) => !/cricket\.wasm|Failed to load resource|ERR_/.test(e)), []);
});
