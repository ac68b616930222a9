// The game's sound in the browser: nothing before the first tap, then the mix playing through an
// AudioWorklet (not the deprecated ScriptProcessor) with the title music actually in it, silent
// while the page is in the background and back after, and no deprecation warning on the console.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { GameSession } from './browser.mjs';

let run, game;

before(async () => {
  run = await GameSession.start();
  game = run.game;
});

after(async () => {
  if (run) await run.close();
});

const sound = (what) => game.page.evaluate((w) => window.cricketTest.page[w](), what);

// Headless Chromium keeps every tab visible, so the page is told what a phone tells it when the
// browser goes to the background.
const setHidden = (hidden) => game.page.evaluate((h) => {
  Object.defineProperty(document, 'hidden', { value: h, configurable: true });
  Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

// Waits until the speaker has taken more frames than `from`; returns how many it has.
async function playedPast(from, what) {
  await game.page.waitForFunction((f) => window.cricketTest.page.audioPlayed() > f, from, { timeout: 5000 })
    .catch(() => { throw new Error(`the sound does not flow ${what}`); });
  return sound('audioPlayed');
}

test('sound starts at the first tap, plays the mix, and rests in the background', async (t) => {
  await t.test('silent until the first tap, then the worklet plays the title music', async () => {
    await game.until('the title page', (x) => x.scene === 'Menu' && x.page === 'Title');
    assert.equal(await sound('audioState'), 'none', 'no sound before a gesture');
    // A third of a second of play with no gesture, counted in the game's own frames.
    const quiet = (await game.state()).frame;
    await game.until('twenty frames without a gesture', (x) => x.frame >= quiet + 20);
    assert.equal(await sound('audioState'), 'none', 'still none without a gesture');

    const s = await game.state();
    const free = { x: 20, y: 20 };
    assert.ok(!s.buttons.some((b) => Math.abs(b.x - free.x) < b.w / 2 && Math.abs(b.y - free.y) < b.h / 2));
    await game.tap(free.x, free.y);
    await game.page.waitForFunction(() => window.cricketTest.page.audioState() === 'running', null, { timeout: 5000 });
    assert.equal(await sound('audioPath'), 'worklet', 'the mix goes through an AudioWorklet');
    const played = await playedPast(0, 'after the tap');
    await sound('audioPeak');  // from now on
    await playedPast(played + 48000 * 0.5, 'half a second on');
    const peak = await sound('audioPeak');
    assert.ok(peak > 0.02, `the title music is heard (peak ${peak.toFixed(4)})`);
    assert.ok(peak <= 0.8 + 1e-6, `and never past the mixer's ceiling (peak ${peak.toFixed(4)})`);
  });

  await t.test('a page in the background is silent, and sound comes back with it', async () => {
    await setHidden(true);
    await game.page.waitForFunction(() => window.cricketTest.page.audioState() === 'suspended', null, { timeout: 5000 });
    const held = await sound('audioPlayed');
    await game.page.waitForTimeout(400);
    assert.ok((await sound('audioPlayed')) - held <= 1024, 'the speaker takes nothing in the background');
    await setHidden(false);
    await game.page.waitForFunction(() => window.cricketTest.page.audioState() === 'running', null, { timeout: 5000 });
    await playedPast(held + 4800, 'after coming back');
  });

  await t.test('no warning of a deprecated API, no error', async () => {
    const deprecated = game.warnings.filter((w) => /deprecat/i.test(w));
    assert.deepEqual(deprecated, [], 'deprecation warnings on the console');
    assert.deepEqual(game.errors, [], 'console errors or uncaught exceptions');
  });
});
