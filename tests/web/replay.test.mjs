// The last ball's replay on a phone, by touch: the autopilot plays seed 7 up to a ball the player
// faces, a swipe plays the shot, REPLAY is tapped once the ball is over, and the replay's marks
// and words are read against what the game recorded of that ball; DONE lets the match go on.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { GamePage, PHONE, launch, newProfile, removeProfile, startSite } from './browser.mjs';
import { colourCount, decodePng } from './png.mjs';

let site, profile, context, game;

before(async () => {
  site = await startSite();
  profile = newProfile();
  context = await launch(profile);
  game = await GamePage.open(context, site.url + '?test=1&seed=7');
});

after(async () => {
  if (context) await context.close().catch(() => {});
  if (site) site.server.close();
  if (profile) removeProfile(profile);
});

// Resolves after `n` of the page's display frames.
function frames(n) {
  return game.page.evaluate((count) => new Promise((resolve) => {
    let k = 0;
    const tick = () => (++k >= count ? resolve() : requestAnimationFrame(tick));
    requestAnimationFrame(tick);
  }), n);
}

// The page's display frames over `n` of them: the median and the 95th centile, milliseconds.
function frameTimes(n) {
  return game.page.evaluate((count) => new Promise((resolve) => {
    const at = [];
    const tick = (t) => {
      at.push(t);
      if (at.length > count) {
        const d = at.slice(1).map((x, i) => x - at[i]).sort((a, b) => a - b);
        resolve({ median: d[Math.floor(d.length / 2)], p95: d[Math.floor(d.length * 0.95)] });
      } else requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  }), n);
}

// The shots' contact frames after the swipe (content/clips/match_clips.h), seconds.
const CONTACT = { Pull: 0.404, LateCut: 0.458, Sweep: 0.39, UpperCut: 0.431, SquererCut: 0.444, Hook: 0.417 };

test('a ball replayed by taps on a phone', async () => {
  await game.page.evaluate(() => window.cricketTest.setAutopilot(true, 'bat'));
  let s = await game.until('the player batting', (x) => !x.autopilot, 240000, 100);
  const before = s.deliveries;
  // A pull (across to the right) as soon as the needle runs: a slow page must not let the ball
  // go by before the touches arrive (an early shot is timed as well as any).
  let swiped = false, hintSwipes = 0;
  const at = { x: Math.round(PHONE.viewport.width * 0.4), y: Math.round(PHONE.viewport.height * 0.45) };
  s = await game.until('REPLAY after the faced ball', async (x) => {
    const hint = x.buttons.find((b) => b.name === 'OK');
    if (hint) await game.tap(hint.x, hint.y);
    // The swipe hint holds the game for a swipe of its own (the first ball the player faces).
    if ((!swiped && x.needleRunning) || (x.swipeHint && hintSwipes++ < 2)) {
      swiped = true;
      // The press, the move and the lift each in a display frame of its own: touches that a busy
      // page takes in one frame read as a tap, which plays no shot.
      await game.touch('touchStart', at.x, at.y);
      await frames(1);
      await game.touch('touchMove', at.x + 60, at.y);
      await frames(1);
      await game.touch('touchEnd', at.x + 120, at.y);
    }
    return x.deliveries > before && x.buttons.some((b) => b.name === 'ReplayButton');
  }, 60000, 15);
  assert.ok(swiped, 'the ball went by before the swipe');

  await game.tapButton('ReplayButton');
  await game.until('the replay side-on', (x) => x.replay === 'sideOn', 10000, 20);
  const replay = await frameTimes(60);
  s = await game.until('the replay standing still', (x) => x.replay === 'still', 60000, 100);
  const t0 = s.t;
  assert.ok(colourCount(decodePng(await game.screenshot())) > 20, 'the replay looks blank');

  // Where it pitched: the mark on the pitch at the ball's recorded first touch of it.
  if (s.replayBounceX !== undefined) {
    assert.ok(s.replayPitched, 'no pitching mark');
    const off = Math.hypot(s.replayMarkX - s.replayBounceX, s.replayMarkZ - s.replayBounceZ);
    assert.ok(off < 0.03, `the pitching mark is ${off} m from the bounce`);
  }
  // The stumps: HITTING exactly when the ball touched them, and a bowled ball says so.
  if (s.replayStumps) assert.equal(s.replayStumps.includes('HITTING'), s.replayHitStumps, s.replayStumps);
  if (s.replayWicket && s.replayHitStumps) assert.match(s.replayStumps, /HITTING/);
  // The timing: the shot the swipe chose, its contact its clip's time after the swipe's step,
  // and the words' figure against when the ball was level with the middle of its zone.
  console.log(`replay: ${s.replayTiming} | ${s.replayStumps} | bounce ${s.replayBounceX}, ${s.replayBounceZ} mark ${s.replayMarkX}, ${s.replayMarkZ}`);
  assert.equal(s.replayShot, 'Pull', s.replayTiming);
  assert.ok(Math.abs(s.replayContactAt - s.replayShotAt - CONTACT.Pull) < 0.02,
            `contact ${s.replayContactAt} after the swipe at ${s.replayShotAt}`);
  assert.ok(s.replayTiming.startsWith('Pull: '), s.replayTiming);
  if (s.replayMiddleAt >= 0 && s.replayMiddleAt <= s.replayContactAt) {
    const late = s.replayContactAt - s.replayMiddleAt;
    const said = /on time/.test(s.replayTiming) ? 0 : parseFloat(s.replayTiming.slice(6));
    assert.ok(/late|on time/.test(s.replayTiming), s.replayTiming);
    assert.ok(Math.abs(said - late) < 0.011, `${s.replayTiming} for ${late.toFixed(3)} s late`);
  } else {
    assert.match(s.replayTiming, /early|on time/);
  }
  // The match's time stood still behind it; DONE lets it run on.
  await game.page.waitForTimeout(300);
  s = await game.state();
  assert.equal(s.t, t0, 'the match ran on behind the replay');
  await game.tapButton('Done', 'ReplayPage');
  s = await game.until('the match again', (x) => x.replay === 'none' && x.t > t0, 20000);
  // A figure, not a test: the page's frames with the replay's path drawn against the match's.
  const match = await frameTimes(60);
  console.log(`display frames: replay with its path ${replay.median.toFixed(1)} ms (95% ${replay.p95.toFixed(1)}), ` +
              `the match ${match.median.toFixed(1)} ms (95% ${match.p95.toFixed(1)})`);
  assert.deepEqual(game.errors, [], 'console errors or uncaught exceptions');
});
