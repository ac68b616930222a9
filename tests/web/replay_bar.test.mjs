// The replay's bar on a phone, by touch alone: a match the autopilot played is watched again from
// the records page, and the page says it is a replay; 4× plays it four times as fast, SKIP goes
// to the run-up of the next wicket or boundary and it comes, BACK comes back to the records page;
// the store is as it was before WATCH.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { GameSession } from './browser.mjs';

let run, game;

before(async () => {
  run = await GameSession.start('?test=1&mute=1&seed=7&overs=2');
  game = run.game;
});

after(async () => {
  if (run) await run.close();
});

test('WATCH, then 4×, SKIP and BACK tapped on the bar', async () => {
  await game.setAutopilot(true, 'match');
  await game.until('the result claimed', (x) => !x.autopilot && x.matches === 1 && x.page === 'Title', 300000, 200);
  // The rating prompt a finished match brings goes first.
  await game.tapButton('CloseBtn', 'Box');
  await game.tapButton('RecordsBtn');
  let s = await game.until('the records page', (x) => x.page === 'Records', 10000);
  const before = { store: s.store, records: s.records, coins: s.coins };
  assert.ok(before.records >= 1);
  assert.equal(s.replaySpeed, 0);

  await game.tapButton('RecordWatch');
  s = await game.until('the replay in the match scene', (x) => x.replaySpeed === 1 && x.scene === 'Game', 120000);
  await game.untilText('the bar saying it is a replay', /^REPLAY$/);
  await game.untilText('the bar saying what plays', /^MATCH$/);
  for (const name of ['Speed1', 'Speed2', 'Speed4', 'Skip', 'Back']) {
    const b = s.buttons.find((x) => x.name === name && x.parent === 'Panel');
    assert.ok(b, `no ${name} on the bar`);
    assert.ok(b.w >= 44 && b.h >= 44, `${name} is ${b.w} x ${b.h} CSS pixels`);
  }

  await game.tapButton('Speed4', 'Panel');
  s = await game.until('4×', (x) => x.replaySpeed === 4, 10000);

  // SKIP, while the next wicket or boundary's run-up is well ahead: there at once, faster than
  // 4× could have brought it, and the wicket or the boundary follows.
  for (let i = 0; i < 3 && s.replayNextRunUp >= 0 && s.replayNextRunUp - s.t < 6; i++) {
    await game.tapButton('Skip', 'Panel');
    const runUp = s.replayNextRunUp;
    s = await game.until('a skip to a run-up', (x) => x.t >= runUp - 0.01, 20000, 20);
  }
  assert.ok(s.replayNextRunUp - s.t >= 6, `no wicket or boundary well ahead (${s.replayNextRunUp} at ${s.t})`);
  const runUp = s.replayNextRunUp, from = s.t;
  const tappedAt = Date.now();
  await game.tapButton('Skip', 'Panel');
  s = await game.until('the skip to the run-up', (x) => x.t >= runUp - 0.01, 20000, 20);
  const took = (Date.now() - tappedAt) / 1000;
  assert.ok(s.t - from > 4 * took + 1, `${(s.t - from).toFixed(2)} s of the match in ${took.toFixed(2)} s: no skip`);
  assert.ok(s.t < runUp + 1, `skipped past the run-up (${s.t} for ${runUp})`);
  console.log(`SKIP: ${(s.t - from).toFixed(1)} s of the match in ${took.toFixed(2)} s on the page`);
  const score = s.score, wickets = s.wickets;
  await game.until('the wicket or boundary', (x) => x.score >= score + 4 || x.wickets > wickets, 30000, 50);

  await game.tapButton('Back', 'Panel');
  s = await game.until('the records page again', (x) => x.replaySpeed === 0 && x.page === 'Records', 20000);
  assert.deepEqual({ store: s.store, records: s.records, coins: s.coins }, before);
  const texts = await game.texts();
  assert.ok(!texts.some((t) => t.text === 'REPLAY'), 'the bar outlived its replay');
  assert.deepEqual(game.errors, [], 'console errors or uncaught exceptions');
});
