// The web build's figures, measured in Debian's headless Chromium with software WebGL:
//   the site's sizes (as built, brotli, gzip); first visits on a fresh profile each, over the
//   links of --network (Chromium's own emulation): bytes on the wire (the service worker's
//   install included), the progress bar's first paint, the first drawn frame; then frame times
//   during a seeded autopilot match at a 1280 × 720 drawing buffer (or --size WxH), the module's
//   own work a frame, and that match's delivery events against the desktop's trace of the seed.
//   node frontend/web/tools/figures.mjs [--seed 7] [--overs 2] [--runs 5] [--size 1280x720]
//                                       [--network loopback,9m,3g] [--no-match] [--compare TRACE]...
// CRICKET_SITE=DIR measures another build's site (one without precompressed copies is sent gzip
// as the server compresses it). Needs the site (cmake --build --preset web) and the npm packages
// (npm ci --ignore-scripts).
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants as zlibConstants, gzipSync } from 'node:zlib';
import { GamePage, NETWORKS, PHONE, launch, newProfile, removeProfile, siteDir, startSite } from '../../../tests/web/browser.mjs';

const argv = process.argv.slice(2);
const arg = (name, fallback) => {
  const i = argv.indexOf('--' + name);
  return i >= 0 && i + 1 < argv.length ? argv[i + 1] : fallback;
};
const compare = argv.flatMap((a, i) => (a === '--compare' && i + 1 < argv.length ? [argv[i + 1]] : []));
const seed = arg('seed', '7'), overs = arg('overs', '2'), runs = Number(arg('runs', '5'));
const [width, height] = arg('size', '1280x720').split('x').map(Number);
const networks = arg('network', 'loopback').split(',');
for (const n of networks) {
  if (!(n in NETWORKS)) throw new Error(`--network takes ${Object.keys(NETWORKS).join(', ')} (comma-separated), not ${n}`);
}

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor((v.length - 1) / 2)];
const percentile = (v, p) => [...v].sort((a, b) => a - b)[Math.min(v.length - 1, Math.round(p * (v.length - 1)))];
const kb = (n) => (n / 1024).toFixed(0) + ' KB';
// Milliseconds, or a dash for a mark the measured site does not make (an older build's).
const ms = (v) => (Number.isFinite(median(v)) ? median(v).toFixed(0) + ' ms' : '-');

// ---- sizes of the site's files ----
const brotli = (bytes) => brotliCompressSync(bytes, { params: { [zlibConstants.BROTLI_PARAM_QUALITY]: 11,
                                                                 [zlibConstants.BROTLI_PARAM_LGWIN]: 24 } });
let total = 0;
for (const file of readdirSync(siteDir).filter((f) => !/\.(br|gz)$/.test(f)).sort()) {
  const bytes = readFileSync(join(siteDir, file));
  total += bytes.length;
  if (!['index.html', 'cricket.js', 'cricket.wasm'].includes(file)) continue;
  const shipped = (suffix) => (existsSync(join(siteDir, file + suffix)) ? ' (shipped)' : '');
  console.log(`${file}: ${kb(bytes.length)}, brotli ${kb(brotli(bytes).length)}${shipped('.br')}, ` +
              `gzip ${kb(gzipSync(bytes, { level: 9 }).length)}${shipped('.gz')}`);
}
console.log(`whole site as built: ${kb(total)}`);

const site = await startSite();

// ---- first visits: a fresh profile each time, nothing cached ----
for (const name of networks) {
  const wire = [], paints = [], firsts = [], fetches = [], arrived = [], compiled = [], mains = [];
  for (let i = 0; i < runs; i++) {
    const profile = newProfile();
    const context = await launch(profile, PHONE);
    const bytesBefore = site.server.wireBytes(), servedBefore = site.server.served.length;
    const game = await GamePage.open(context, site.url + '?test=1&mute=1', { network: NETWORKS[name], wait: false });
    await game.waitForFirstFrame(120000);
    const times = await game.page.evaluate(() => ({
      paint: (performance.getEntriesByName('first-contentful-paint')[0] || {}).startTime,
      frame: window.cricketTest.page.firstFrameAt,
      arrived: window.cricketLoad ? window.cricketLoad.arrivedAt : null,
      compiled: window.cricketTest.page.compiledAt,
      main: window.cricketTest.page.storeReadAt,
    }));
    // The service worker's install belongs to the first visit: counted once it has a cache.
    await game.page.evaluate(() => navigator.serviceWorker.ready.then((r) => new Promise((ok) => {
      const done = () => (r.active && r.active.state === 'activated' ? ok() : setTimeout(done, 50));
      done();
    })));
    await game.page.waitForTimeout(300);
    wire.push(site.server.wireBytes() - bytesBefore);
    fetches.push(site.server.served.slice(servedBefore).filter((r) => r.path === '/cricket.wasm' && r.status === 200).length);
    paints.push(times.paint);
    firsts.push(times.frame);
    arrived.push(times.arrived);
    compiled.push(times.compiled);
    mains.push(times.main);
    await context.close();
    removeProfile(profile);
  }
  console.log(`first visit, ${name} (phone, ${runs} fresh profiles, medians): bytes on the wire ${kb(median(wire))} ` +
              `(module fetched ${median(fetches)} time${median(fetches) === 1 ? '' : 's'}); progress bar's first paint ` +
              `${ms(paints)}; first drawn frame ${ms(firsts)} ` +
              `(max ${Math.max(...firsts).toFixed(0)} ms); on the way: module here ${ms(arrived)}, ` +
              `instantiated ${ms(compiled)}, store read and main started ${ms(mains)}`);
}
if (argv.includes('--no-match')) {
  site.server.close();
  process.exit(0);
}

// ---- a seeded autopilot match at a width × height drawing buffer, at the game's own pace ----
const profile = newProfile();
const context = await launch(profile, { viewport: { width, height }, deviceScaleFactor: 1 });
const game = await GamePage.open(context, site.url + `?test=1&autopilot=1&mute=1&seed=${seed}&overs=${overs}`);
await game.page.evaluate(() => {
  // Display frame intervals while the match scene is on.
  window.cricketFrames = [];
  let last = 0, scene = '', n = 0;
  const tick = (now) => {
    if (n++ % 30 === 0) scene = window.cricketTest.state().scene;
    if (last && scene === 'Game') window.cricketFrames.push(now - last);
    last = now;
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
});
const started = Date.now();
const s = await game.until('the match to end', (x) => x.matches >= 1, 3600000, 2000);
const intervals = await game.page.evaluate(() => window.cricketFrames);
const steady = intervals.slice(60);
console.log(`match (seed ${seed}, ${overs} overs) played in ${((Date.now() - started) / 1000).toFixed(0)} s; ` +
            `drawing buffer ${s.bufferWidth} x ${s.bufferHeight}`);
console.log(`display frame interval in the match: median ${median(steady).toFixed(2)} ms, ` +
            `p99 ${percentile(steady, 0.99).toFixed(2)} ms (${steady.length} frames)`);
console.log('the module\'s own frame work (step + draw calls issued):\n  ' +
            (await game.page.evaluate(() => window.cricketTest.frames())).trim().split('\n').join('\n  '));
const store = await game.page.evaluate(() => ({ flushes: window.cricketTest.page.flushes, ms: window.cricketTest.page.lastFlushMs }));
console.log(`store write-backs to IndexedDB during the run: ${store.flushes}, the last took ${store.ms.toFixed(1)} ms ` +
            '(a kill loses what changed since the last one that finished: at most about a second)');
const webTrace = await game.page.evaluate(() => window.cricketTest.trace());
await context.close();
removeProfile(profile);
site.server.close();

// ---- the same seed elsewhere ----
const deliveries = (text) => text.split('\n').filter((l) => l.includes('"event":"delivery"'));
const web = deliveries(webTrace);
console.log(`web trace: ${web.length} deliveries`);
for (const file of compare) {
  const other = deliveries(readFileSync(file, 'utf8'));
  const differs = web.findIndex((line, i) => line !== other[i]);
  const same = web.length === other.length && differs < 0;
  console.log(`${file}: ${other.length} deliveries; ${same ? 'identical to the web\'s, byte for byte' :
              `differs at delivery ${differs + 1}:\n  web:   ${web[differs]}\n  other: ${other[differs]}`}`);
}
