// The daily challenge sent as an address: `?challenge=YYYY-MM-DD` opened on a phone (844 × 390,
// touch) shows that day's page first; PLAY, tapped, starts the match scene in the situation the
// page states (the store's target, score, wickets and balls at the first delivery); a delivery
// is faced by a swipe, and the match goes on to its result. The same address in a second fresh
// browser states the same situation.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { GamePage, PHONE, launch, newProfile, removeProfile, startSite } from './browser.mjs';
import { colourCount, decodePng } from './png.mjs';

// A day on which you bat: the computer picks its bowler, and your first touch is a swipe.
const DAY = '2027-01-03';
let site, profile, context, game;

before(async () => {
  site = await startSite();
  profile = newProfile();
  context = await launch(profile);
  game = await GamePage.open(context, `${site.url}?test=1&challenge=${DAY}`);
});

after(async () => {
  if (context) await context.close().catch(() => {});
  if (site) site.server.close();
  if (profile) removeProfile(profile);
});

// A point of the screen where a press reaches no button.
function freePoint(s) {
  const candidates = [[0.5, 0.45], [0.5, 0.25], [0.25, 0.45], [0.75, 0.45], [0.5, 0.7]];
  for (const [fx, fy] of candidates) {
    const x = Math.round(PHONE.viewport.width * fx), y = Math.round(PHONE.viewport.height * fy);
    if (!s.buttons.some((b) => Math.abs(b.x - x) < b.w / 2 + 4 && Math.abs(b.y - y) < b.h / 2 + 4)) return { x, y };
  }
  return { x: 422, y: 180 };
}

// The OK of a help hint takes the next tap.
async function answerHints(s, except) {
  for (const hint of (s.hints || '').split('|').filter((h) => h && h !== except)) {
    const ok = s.buttons.find((b) => b.name === 'OK' && b.parent === hint);
    if (ok) {
      await game.tap(ok.x, ok.y);
      await game.until(`the hint ${hint} answered`, (x) => !(x.hints || '').split('|').includes(hint), 10000);
      return true;
    }
  }
  return false;
}

const stated = (s) => ({ target: s.statedTarget, score: s.statedScore, wickets: s.statedWickets, balls: s.statedBalls });

test('a sent challenge is played by touch from its address', async (t) => {
  let page;
  await t.test('the address opens the day\'s page, and PLAY starts the match in its situation', async () => {
    page = await game.until('the challenge page', (x) => x.scene === 'Menu' && x.page === 'Challenge' &&
                            x.statedTarget > 0);
    assert.equal(page.statedYouBat, true, `${DAY} is a day on which you bat`);
    const png = decodePng(await game.screenshot());
    assert.ok(colourCount(png) > 20, 'the challenge page is drawn');
    await game.tapButton('PlayBtn', 'ChallengePage');
    const s = await game.until('the match scene', (x) => x.scene === 'Game', 60000);
    assert.equal(s.challenge, DAY);
    assert.equal(s.inning, 2);
    assert.equal(s.deliveries, 0);
    // The first delivery's preparation may have counted its ball already.
    const balls = s.balls === page.statedBalls + 1 ? page.statedBalls : s.balls;
    assert.deepEqual({ target: s.target, score: s.score, wickets: s.wickets, balls }, stated(page));
    assert.deepEqual(game.errors, [], 'no console errors before the first ball');
  });

  await t.test('a ball faced by a swipe, then the challenge played on to its result', async () => {
    let s = await game.until('the bowler running in', (x) => x.scene === 'Game' && !x.bowling && x.throwing, 60000);
    const before = s.deliveries;
    let swiped = false;
    s = await game.until('the faced delivery to end', async (x) => {
      if (x.deliveries > before) return true;
      if (await answerHints(x, 'SwipeToHitPage')) return false;
      if (!swiped && (x.swipeHint || (x.needleRunning && x.needle >= 330))) {
        swiped = true;
        const c = freePoint(x);
        await game.drag(c, { x: c.x + 120, y: c.y }, 3, 10);
      }
      return false;
    }, 60000, 15);
    assert.ok(swiped, 'the delivery was faced by a swipe');
    await game.page.evaluate(() => window.cricketTest.setAutopilot(true, 'match'));
    s = await game.until('the challenge\'s result claimed', (x) => x.matches === 1 && x.scene === 'Menu', 400000, 200);
    assert.equal(s.challenge, '', 'no challenge in progress after its result');
    assert.ok(s.deliveries > before, `the challenge went on after the swipe (${s.deliveries} deliveries)`);
    assert.deepEqual(game.errors, [], 'no console errors during the challenge');
  });

  await t.test('the same address in another fresh browser states the same situation', async () => {
    const otherProfile = newProfile();
    const other = await launch(otherProfile);
    try {
      const second = await GamePage.open(other, `${site.url}?test=1&challenge=${DAY}`);
      const s = await second.until('the challenge page', (x) => x.page === 'Challenge' && x.statedTarget > 0);
      assert.deepEqual(stated(s), stated(page));
      assert.deepEqual(second.errors, []);
    } finally {
      await other.close().catch(() => {});
      removeProfile(otherProfile);
    }
  });
});
