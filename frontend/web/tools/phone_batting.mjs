// Bats the player's innings of the seed-7 two-over match by touch in the phone-sized browser
// (844 x 390 CSS pixels, 3 device pixels each), as a new player reads the screen: where to stand
// from the screenshot (the blue ring's middle and the red destination ring's middle, dragged into
// line, looked at again and put right), when to swipe from the green band of the timing column
// (its ends from the page's state, since a screenshot here takes half a second) and the needle,
// watched frame by frame in the page, the finger lifting in the same frames. The first innings,
// the team sheets and the menus are the autopilot's. Writes the README's phone pictures of the
// batting (the first look, with the hint; the swipe hint; a later ball with the rings in line and
// its band; the pause page) and prints the swipes and hits.
//   node frontend/web/tools/phone_batting.mjs [OUTPUT_DIR]   (default docs/screenshots)
import { writeFileSync } from 'node:fs';
import { GamePage, launch, newProfile, removeProfile, startSite } from '../../../tests/web/browser.mjs';
import { decodePng } from '../../../tests/web/png.mjs';

const out = process.argv[2] || 'docs/screenshots';
const site = await startSite();
const profile = newProfile();
const context = await launch(profile);
const game = await GamePage.open(context, site.url + `?test=1&mute=1&seed=7&overs=2`);
await game.until('the title page', (s) => s.page === 'Title');
await game.page.evaluate(() => window.cricketTest.setAutopilot(true, 'bat'));
await game.until('the player batting', (s) => !s.autopilot && s.scene === 'Game' && !s.bowling, 600000, 50);
const DPR = 3;

async function shot(name, clip) {
  const buf = clip ? await game.page.screenshot({ clip }) : await game.screenshot();
  if (name) writeFileSync(`${out}/${name}.png`, buf);
  const png = decodePng(buf);
  png.ox = clip ? clip.x : 0; png.oy = clip ? clip.y : 0;
  return png;
}
// Components of pixels matching `is`, on a grid of `step` device pixels, in CSS pixels.
function blobs(png, is, step = 2, y0 = 0, y1 = 1e9) {
  const W = Math.floor(png.width / step), H = Math.floor(png.height / step);
  const mark = new Int32Array(W * H).fill(-1);
  const at = (x, y) => { const i = ((y * step) * png.width + x * step) * 4; return is(png.rgba[i], png.rgba[i + 1], png.rgba[i + 2]); };
  const found = [];
  for (let y = 0; y < H; y++) for (let x = 0; x < W; x++) {
    if (mark[y * W + x] >= 0 || !at(x, y)) continue;
    const b = { minx: x, maxx: x, miny: y, maxy: y, n: 0 };
    const stack = [[x, y]]; mark[y * W + x] = found.length;
    while (stack.length) {
      const [cx, cy] = stack.pop(); b.n++;
      b.minx = Math.min(b.minx, cx); b.maxx = Math.max(b.maxx, cx); b.miny = Math.min(b.miny, cy); b.maxy = Math.max(b.maxy, cy);
      for (const [dx, dy] of [[1, 0], [-1, 0], [0, 1], [0, -1], [2, 0], [-2, 0]]) {
        const nx = cx + dx, ny = cy + dy;
        if (nx < 0 || ny < 0 || nx >= W || ny >= H || mark[ny * W + nx] >= 0 || !at(nx, ny)) continue;
        mark[ny * W + nx] = found.length; stack.push([nx, ny]);
      }
    }
    found.push(b);
  }
  return found.map((b) => ({ x: png.ox + (b.minx + b.maxx) / 2 * step / DPR, y: png.oy + (b.miny + b.maxy) / 2 * step / DPR, w: (b.maxx - b.minx) * step / DPR, n: b.n }));
}
const widest = (list) => list.filter((b) => b.n > 8).sort((a, b) => b.w - a.w)[0];
const blue = (r, g, b) => Math.abs(r - 64) < 40 && Math.abs(g - 160) < 40 && b > 215;
const red = (r, g, b) => r > 215 && g < 110 && b < 110;
function rings(png) {
  return { blue: widest(blobs(png, blue, 2)), red: widest(blobs(png, red, 2)) };
}
const free = { x: 422, y: 120 };
const log = [];
let swipes = 0, pictures = 0, sawSwipeHint = false, dragPerGap = 1.5;
const dirs = [[1, 0], [0, -1], [-1, 0], [0, 1]]; // pull, upper cut, hook, sweep (screen y down)
for (let ball = 0; ball < 14; ball++) {
  let s;
  // A new batsman's team sheet (a wicket) is the autopilot's, as in the browser test.
  const now = await game.state();
  if (now.scene !== 'Game' && now.squad && now.matches === 0) {
    await game.page.evaluate(() => window.cricketTest.setAutopilot(true, 'bat|match'));
    await game.until('back at the crease', (x) => !x.autopilot, 120000, 50).catch(() => {});
  }
  try {
    s = await game.until('a delivery to bat', (x) => x.scene === 'Game' && !x.bowling && x.throwing, 60000, 20);
  } catch (e) {
    const end = await game.state();
    if (end.action !== 'GameComplete') console.log('stopped:', String(e).slice(0, 600));
    break;
  }
  const before = s.deliveriesEnded;
  // Where to stand: the two rings, looked at and dragged together, a few times as the bowler runs.
  let looks = [], lastGap = null, lastDrag = 0;
  for (let look = 0; look < 3; look++) {
    const st = await game.state();
    const png = pictures++ === 0 ? await shot('phone_batting_hint') : await shot(null, { x: 250, y: 40, width: 350, height: 120 });
    if (!st.throwing) break;
    const r = rings(png);
    if (!r.blue || !r.red) { looks.push('no rings'); await game.page.waitForTimeout(150); continue; }
    const gap = r.red.x - r.blue.x;
    looks.push(gap.toFixed(1));
    if (st.hints.includes('MoveBatsmanHand') && look >= 2) {
      const ok = st.buttons.find((b) => b.name === 'OK' && b.parent === 'MoveBatsmanHand');
      await game.tap(ok.x, ok.y);
      continue;
    }
    if (Math.abs(gap) < 1.5) break;
    // A finger's pixel moves the ring less than a pixel on screen here: learnt from the looks.
    if (lastGap !== null && lastDrag && Math.abs(lastGap - gap) > 3) dragPerGap = Math.min(3, Math.max(0.8, lastDrag / (lastGap - gap)));
    lastGap = gap; lastDrag = gap * dragPerGap;
    await game.drag(free, { x: free.x + lastDrag, y: free.y }, 4, 16);
    if (look >= 1) break;
    await game.page.waitForTimeout(60);
  }
  // The swipe: once the band shows, when the needle is in its middle.
  let band = null, swiped = false, last = null;
  const dir = dirs[ball % 4];
  const end = Date.now() + 20000;
  while (Date.now() < end) {
    const st = await game.state();
    if (st.deliveriesEnded !== before || st.scene !== 'Game') break;
    if (st.hints.includes('MoveBatsmanHand')) {
      const ok = st.buttons.find((b) => b.name === 'OK' && b.parent === 'MoveBatsmanHand');
      await game.tap(ok.x, ok.y);
      continue;
    }
    if (!st.needleRunning) { await game.page.waitForTimeout(5); continue; }
    if (!band) {
      if (!st.bandHigh) { await game.page.waitForTimeout(5); continue; }
      band = { lo: st.bandLow, hi: st.bandHigh };
      // The README's picture of a later ball: the rings in line, this ball's band under the
      // needle (the half second it takes makes this one swipe a guess, said in the log).
      if (ball === 3) { await shot('phone_batting'); log.push({ ball, picture: 'phone_batting' }); }
      continue;
    }
    // The needle is watched frame by frame in the page, as an eye follows it; the finger lifts
    // about a tenth of a second after the eye decides.
    const mid = (band.lo + band.hi) / 2;
    const seen = await game.page.evaluate(({ mid, leadMs, dir }) => new Promise((resolve) => {
      // The finger, in the page: touches on the canvas the moment the eye decides.
      const canvas = document.querySelector('canvas');
      const r = canvas.getBoundingClientRect();
      const finger = (type, x, y) => {
        const t = new Touch({ identifier: 7, target: canvas, clientX: x, clientY: y, pageX: x, pageY: y, screenX: x, screenY: y, radiusX: 4, radiusY: 4, force: 1 });
        canvas.dispatchEvent(new TouchEvent(type, { bubbles: true, cancelable: true, touches: type === 'touchend' ? [] : [t], targetTouches: type === 'touchend' ? [] : [t], changedTouches: [t] }));
      };
      let last = null;
      const tick = () => {
        const x = window.cricketTest.state();
        const now = performance.now();
        if (x.swipeHint) return resolve({ hint: true, needle: x.needle });
        if (!x.needleRunning) return resolve({ gone: true });
        if (!last) last = { n: x.needle, t: now };
        if (now - last.t >= 100) {
          const rate = (x.needle - last.n) / (now - last.t);
          if (rate > 0 && x.needle + rate * leadMs >= mid) {
            const fx = r.left + r.width / 2, fy = r.top + r.height / 2;
            finger('touchstart', fx, fy);
            requestAnimationFrame(() => {
              finger('touchmove', fx + dir[0] * 60, fy + dir[1] * 60);
              finger('touchend', fx + dir[0] * 60, fy + dir[1] * 60);
              resolve({ needle: x.needle, rate, swiped: true });
            });
            return;
          }
          if (now - last.t >= 300) last = { n: x.needle, t: now };
        }
        requestAnimationFrame(tick);
      };
      tick();
    }), { mid, leadMs: 20, dir });
    if (seen.gone) break;
    if (seen.hint && !sawSwipeHint) { sawSwipeHint = true; await shot('phone_batting_swipe_hint'); }
    swiped = true; swipes++;
    const after = await game.state();
    log.push({ ball, looks, band: [Math.round(band.lo), Math.round(band.hi)], decided: seen.needle, released: after.needle });
    break;
    await game.page.waitForTimeout(3);
  }
  if (!swiped) log.push({ ball, looks, band, at: null });
  await game.until('the delivery over', async (x) => {
    if (x.swipeHint) {
      // The swipe hint holds the game until a swipe: it shows the shots' compass.
      if (!sawSwipeHint) { sawSwipeHint = true; await shot('phone_batting_swipe_hint'); }
      await game.touch('touchStart', 422, 200);
      await game.touch('touchMove', 422, 140);
      await game.touch('touchEnd', 422, 140);
      swipes++;
    }
    return x.deliveriesEnded !== before || x.scene !== 'Game';
  }, 60000, 30).catch(() => {});
  // Once, between two deliveries: the pause page with the shots under its buttons.
  if (ball === 4) {
    const st = await game.state();
    const pause = st.scene === 'Game' && st.buttons.find((b) => b.name === 'PauseButton' && !b.refused);
    if (pause) {
      await game.tap(pause.x, pause.y);
      await game.until('the pause page', (x) => x.paused, 10000);
      await game.page.waitForTimeout(600);
      await shot('phone_pause');
      await game.tapButton('Resume');
      await game.until('play again', (x) => !x.paused, 10000);
    }
  }
}
const trace = await game.page.evaluate(() => window.cricketTest.trace());
const mine = trace.split('\n').filter((l) => l.includes('"delivery"')).map((l) => JSON.parse(l)).filter((d) => d.inning === 2 || d.innings === 2);
console.log(JSON.stringify(log, null, 0));
console.log('swipes', swipes, 'trace deliveries', mine.length, 'hits', mine.filter((d) => d.hit).length);
for (const l of trace.split('\n').filter((x) => x.includes('"result"'))) console.log(l);
await context.close(); removeProfile(profile); site.server.close();
