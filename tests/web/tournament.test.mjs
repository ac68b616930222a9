// A tournament on a phone, by touch: TOURNAMENT on the title page, a 2-over tournament started,
// the player's first match taken to the toss by taps and played to its claim (the autopilot plays
// the match's stretches, as in the phone test), the table changed by it, then the page reloaded
// and the tournament resumed at its next match.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { GamePage, launch, newProfile, removeProfile, startSite } from './browser.mjs';

let site, profile, context, game;

before(async () => {
  site = await startSite();
  profile = newProfile();
  context = await launch(profile);
  game = await GamePage.open(context, site.url + '?test=1&seed=11');
});

after(async () => {
  if (context) await context.close().catch(() => {});
  if (site) site.server.close();
  if (profile) removeProfile(profile);
});

test('a tournament played by touch, left and resumed', async (t) => {
  let played = 0;
  await t.test('started, the first match played to its end, the table changed', async () => {
    await game.until('the title page', (x) => x.scene === 'Menu' && x.page === 'Title');
    await game.tapButton('TournamentBtn');
    let s = await game.until('the tournament page', (x) => x.page === 'Tournament');
    assert.equal(s.tournamentPlayed, -1, 'no tournament yet');
    await game.tapButton('Overs2');
    await game.tapButton('StartBtn');
    // The other sides' matches before the player's first are played aside, then PLAY.
    s = await game.until('the player\'s first match to play', (x) =>
      x.tournamentPlayed >= 0 && x.buttons.some((b) => b.name === 'PlayBtn' && b.parent === 'Hub'), 60000);
    const before = s.tournamentPlayed;
    await game.tapButton('PlayBtn', 'Hub');
    await game.until('the toss', (x) => x.page === 'Toss');
    await game.tapButton('HeadsBtn');
    s = await game.until('the toss decided', (x) => x.scene !== 'Menu' ||
                         x.buttons.some((b) => b.name === 'BowlBtn'), 30000);
    if (s.scene === 'Menu') await game.tapButton('BowlBtn');
    await game.until('the squad scene', (x) => x.scene === 'GameStart', 30000);
    await game.page.evaluate(() => window.cricketTest.setAutopilot(true, 'match'));
    await game.until('the result claimed', (x) => !x.autopilot && x.matches === 1, 300000, 200);
    s = await game.until('the tournament page after the match', (x) =>
      x.scene === 'Menu' && x.page === 'Tournament' && x.tournamentPlayed > before, 60000);
    s = await game.until('the page settled', (x) => x.buttons.length > 0, 10000);
    // The rating prompt a first finished match may bring, closed.
    if (s.buttons.some((b) => b.name === 'CloseBtn' && b.parent === 'Box')) await game.tapButton('CloseBtn', 'Box');
    // The other sides' matches up to the player's next, then the store's write-back (about once
    // a second) before the page is left.
    s = await game.until('the next match to play', (x) =>
      x.buttons.some((b) => b.name === 'PlayBtn' && b.parent === 'Hub'), 60000);
    played = s.tournamentPlayed;
    await game.page.waitForFunction(() => window.cricketTest.page.saved(), null, { timeout: 10000 });
    assert.deepEqual(game.errors, [], 'no console errors');
  });

  await t.test('left and come back: the tournament resumes at its next match', async () => {
    await game.reload();
    // The title page, or the tournament's page at once when the game was left on its way to a
    // tournament match.
    let s = await game.until('the menu', (x) => x.scene === 'Menu' && (x.page === 'Title' || x.page === 'Tournament'));
    if (s.page === 'Title') await game.tapButton('TournamentBtn');
    s = await game.until('the tournament page', (x) => x.page === 'Tournament' && x.tournamentPlayed >= 0);
    assert.equal(s.tournamentPlayed, played, 'every match played is kept, and none played again');
    s = await game.until('the next match to play', (x) =>
      x.buttons.some((b) => b.name === 'PlayBtn' && b.parent === 'Hub'), 60000);
    await game.tapButton('PlayBtn', 'Hub');
    await game.until('the toss of the next match', (x) => x.page === 'Toss');
    assert.deepEqual(game.errors, [], 'no console errors');
  });
});
