// The web build's figures, measured in Debian's headless Chromium with software WebGL:
//   transfer size of the site (gzip), navigation to the first drawn frame, frame times during a
//   seeded autopilot match at a 1280 × 720 drawing buffer (or --size WxH), and that match's
//   delivery events against the desktop's trace of the same seed.
//   node frontend/web/tools/figures.mjs [--seed 7] [--overs 2] [--runs 5] [--size 1280x720]
//                                       [--compare TRACE]...
// Needs the site (cmake --build --preset web) and the npm packages (npm ci --ignore-scripts).
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { GamePage, PHONE, launch, newProfile, removeProfile, siteDir, startSite } from '../../../tests/web/browser.mjs';

const argv = process.argv.slice(2);
const arg = (name, fallback) => {
  const i = argv.indexOf('--' + name);
  return i >= 0 && i + 1 < argv.length ? argv[i + 1] : fallback;
};
const compare = argv.flatMap((a, i) => (a === '--compare' && i + 1 < argv.length ? [argv[i + 1]] : []));
const seed = arg('seed', '7'), overs = arg('overs', '2'), runs = Number(arg('runs', '5'));
const [width, height] = arg('size', '1280x720').split('x').map(Number);

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor((v.length - 1) / 2)];
const percentile = (v, p) => [...v].sort((a, b) => a - b)[Math.min(v.length - 1, Math.round(p * (v.length - 1)))];
const mb = (n) => (n / 1048576).toFixed(2) + ' MB';

// ---- transfer size ----
let total = 0, core = 0;
for (const file of readdirSync(siteDir)) {
  const size = gzipSync(readFileSync(join(siteDir, file)), { level: 9 }).length;
  total += size;
  if (['index.html', 'cricket.js', 'cricket.wasm'].includes(file)) {
    core += size;
    console.log(`gzip ${file}: ${(size / 1024).toFixed(0)} KB`);
  }
}
console.log(`transfer size, page + script + module (gzip -9): ${mb(core)}; whole site: ${mb(total)}`);

const site = await startSite();

// ---- navigation to the first drawn frame (a fresh profile each time: nothing cached) ----
const firsts = [];
for (let i = 0; i < runs; i++) {
  const profile = newProfile();
  const context = await launch(profile, PHONE);
  const game = await GamePage.open(context, site.url + '?test=1&mute=1');
  firsts.push(await game.page.evaluate(() => window.cricketTest.page.firstFrameAt));
  await context.close();
  removeProfile(profile);
}
console.log(`navigation to first frame (phone, ${runs} cold loads): median ${median(firsts).toFixed(0)} ms, ` +
            `max ${Math.max(...firsts).toFixed(0)} ms`);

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
