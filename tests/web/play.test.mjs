// A match on a phone that survives what phones do to pages, and buttons that answer, played by
// touch (844 × 390, three device pixels a CSS pixel): the title page's CONTINUE after a reload in
// the middle of an over and after a killed browser, with the score as it stood; the back action
// during play and on the pause page; HOME's question; the game's own page from MORE GAMES and
// RATE US; SHARE; the line a refused tap shows; the chase line and the result's margin. The
// stretches between the moments looked at are the autopilot's.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { GameSession } from './browser.mjs';

let run, game;
let stadiumPrice = 0;  // the locked stadium's, as its refused tap said it

before(async () => {
  run = await GameSession.start();
  game = run.game;
  await run.context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(run.site.url).origin });
});

after(async () => {
  if (run) await run.close();
});

const find = (s, name, parent) => s.buttons.find((b) => b.name === name && (!parent || b.parent === parent) && !b.refused);
const continueOffered = (s) => s.page === 'Title' && !!find(s, 'ContinueBtn', 'ContinueHolder');
const counts = (s) => ({ inning: s.inning, score: s.score, wickets: s.wickets, balls: s.balls });
// The phone's back gesture reaches the page as the history's back.
const back = () => game.page.evaluate(() => history.back());

function assertNoErrors(where) {
  assert.deepEqual(game.errors, [], `console errors or uncaught exceptions ${where}`);
}

// `tap` opens the game's own page: a new tab on the site's about.html, which loads.
async function expectGamePage(tap, what) {
  const opened = run.context.waitForEvent('page', { timeout: 15000 });
  await tap();
  const page = await opened;
  await page.waitForLoadState('load');
  assert.equal(page.url(), run.site.url + 'about.html', `${what} opens the game's page in the site`);
  assert.match(await page.textContent('h1'), /Cricket/, `${what}: the page has loaded`);
  assert.match(await page.textContent('body'), /How to play/);
  await page.close();
}

// The title page's score line for the kept delivery: the batting side, its runs and wickets and
// the overs bowled before the delivery in progress (the probe counts it from its preparation).
function scoreLine(s) {
  const batting = (s.bowling ? s.opponent : s.team).toUpperCase();
  const bowled = s.balls - 1;
  return `${batting} ${s.score}/${s.wickets} (${Math.floor(bowled / 6)}.${bowled % 6} OV)`;
}

// The autopilot plays to the player's next delivery, bowling or batting, whose preparation has
// been counted, until one for which `holds`; the player's hands then hold the game there. Within
// the match in progress unless `anyMatch`.
async function playerDelivery(what, holds, anyMatch = false) {
  const start = await game.state();
  for (let first = true; ; first = false) {
    if (!first) {
      await game.setAutopilot(true, 'delivery');
      await game.until('a delivery played', (x) => !x.autopilot, 240000, 20);
    }
    await game.setAutopilot(true, 'bowl|bat');
    const s = await game.until(`the player's delivery (${what})`, (x) => !x.autopilot, 240000, 20);
    if (!anyMatch && s.matches > start.matches) {
      const trace = (await game.page.evaluate(() => window.cricketTest.trace())).trim().split('\n');
      const kept = join(tmpdir(), 'cricket-web-play-trace.jsonl');
      writeFileSync(kept, trace.join('\n') + '\n');
      throw new Error(`the match ended before ${what} (the page's trace in ${kept}); it ends\n${trace.slice(-8).join('\n')}`);
    }
    if (holds(s)) return s;
  }
}
// The title page once it takes taps, the rating prompt (which may greet a player back from a
// match) closed.
async function titlePage(what) {
  for (;;) {
    const s = await game.until(what, (x) => x.page === 'Title' && (find(x, 'PlayBtn') || find(x, 'Star1')), 60000);
    if (!find(s, 'Star1')) return s;
    await game.tapButton('CloseBtn', 'Box');
    await game.until('the rating prompt closed', (x) => !find(x, 'Star1'), 10000);
  }
}
const midOver = (s) => s.scene === 'Game' && s.balls % 6 >= 2;

// Back at the title page after the game went away: CONTINUE shows `s`'s score, and a tap on it
// goes back to that delivery with the counts as they were.
async function continueAt(s, where) {
  await titlePage(`the title page ${where}`);
  await game.until(`CONTINUE on the title page ${where}`, continueOffered, 10000);
  assert.equal(await game.untilText('the score line', /\(\d+\.\d OV\)$/), scoreLine(s), `the score line ${where}`);
  await game.tapButton('ContinueBtn', 'ContinueHolder');
  const resumed = await game.until(`the delivery in progress ${where}`,
                                   (x) => x.scene === 'Game' && (x.forceBar || x.throwing), 60000);
  assert.deepEqual(counts(resumed), counts(s), `the score after CONTINUE ${where}`);
  assert.equal(resumed.bowling, s.bowling, `the same side bowling ${where}`);
  return resumed;
}

test('a match on a phone survives the page going away, and every button answers', async (t) => {
  await t.test('the title page: nothing to continue; MORE GAMES, RATE US and SHARE answer', async () => {
    const s = await game.until('the title page', (x) => x.page === 'Title' && find(x, 'PlayBtn'));
    assert.ok(!continueOffered(s), 'no CONTINUE before any match');
    await expectGamePage(() => game.tapButton('MoreGamesBtn'), 'MORE GAMES');
    await game.tapButton('SettingsBtn');
    await expectGamePage(() => game.tapButton('RateBtn'), 'RATE US');

    // A browser with no share sheet: the address goes on the clipboard, and the line says so.
    await game.page.evaluate(() => Object.defineProperty(navigator, 'share', { value: undefined, configurable: true }));
    await game.tapButton('ShareBtn');
    await game.untilText('the copied line', /address is copied/);
    assert.equal(await game.page.evaluate(() => navigator.clipboard.readText()), run.site.url);
    // One with a share sheet: the sheet takes the game's address, and the clipboard is left alone.
    await game.page.evaluate(async () => {
      window.shared = [];
      Object.defineProperty(navigator, 'share', { value: (d) => { window.shared.push(d); return Promise.resolve(); }, configurable: true });
      await navigator.clipboard.writeText('left alone');
    });
    await game.frames(160);  // the copied line's time runs out
    await game.tapButton('ShareBtn');
    await game.page.waitForFunction(() => window.shared.length === 1, null, { timeout: 5000 });
    assert.equal(await game.page.evaluate(() => window.shared[0].url), run.site.url);
    assert.equal(await game.page.evaluate(() => navigator.clipboard.readText()), 'left alone');
    assert.ok(!(await game.texts()).some((x) => /copied/.test(x.text)), 'no copied line with a share sheet');
    await game.tapButton('CloseBtn');
    assertNoErrors('on the title page');
  });

  await t.test('set up by taps: a locked stadium without the coins, PLAY with nobody chosen say why', async () => {
    await game.tapButton('PlayBtn');
    await game.until('the match options', (x) => x.page === 'Menu');
    await game.tapButton('Overs2');
    await game.until('2 overs chosen', (x) => x.overs === 2);
    await game.tapButton('DifficultyEASY');
    await game.tapButton('Match1');
    await game.until('the team selection', (x) => x.page === 'TeamSelection');
    await game.tapButton('ConfirmBtn');
    let s = await game.until('the stadiums', (x) => x.page === 'StadiumSelection' && find(x, 'Stadium2'));
    if (find(s, 'NoBtn')) await game.tapButton('NoBtn');
    await game.tapButton('Stadium2');
    const line = await game.untilText('the locked stadium\'s line', /costs \d+ coins: \d+ more needed/);
    const [, price, more] = line.match(/costs (\d+) coins: (\d+) more needed/).map(Number);
    s = await game.state();
    assert.ok(s.coins < price, `${s.coins} coins, the stadium costs ${price}`);
    assert.equal(more, price - s.coins, line);
    stadiumPrice = price;
    assert.equal(s.page, 'StadiumSelection', 'the refused tap stays on the stadiums');

    await game.tapButton('Stadium1');
    await game.until('the statistics', (x) => x.page === 'PlayerStat');
    await game.tapButton('ContinueBtn');
    await game.until('the toss', (x) => x.page === 'Toss');
    await game.tapButton('HeadsBtn');
    s = await game.until('the toss decided', (x) => x.scene !== 'Menu' || find(x, 'BowlBtn'), 30000);
    if (s.scene === 'Menu') await game.tapButton('BowlBtn');
    s = await game.until('the match preview', (x) => x.scene === 'GameStart', 30000);
    const opened = s.t;
    s = await game.until('a team sheet of the player', async (x) => {
      if (x.sheet) return true;
      if (x.action === 'VS' && x.t - opened > 2.5) await game.tap(...Object.values(game.freePoint(x)));
      return false;
    }, 30000, 200);
    // PLAY with nobody chosen stays on the sheet and says what is missing.
    const sheetPage = s.sheet === 'batsmen' ? 'BatsmanSelection' : 'BowlerSelection';
    await game.tapButton('Play', sheetPage);
    await game.untilText('the team sheet\'s line', s.sheet === 'batsmen' ? /^Choose two batsmen first$/ : /^Choose a bowler first$/);
    assert.equal((await game.state()).sheet, s.sheet, 'the sheet stays');
    assertNoErrors('setting up the match');
  });

  await t.test('a reload in the middle of an over: CONTINUE with the score, at the delivery in progress', async (tt) => {
    const s = await playerDelivery('mid-over', midOver);
    const written = await game.page.evaluate(() => window.cricketTest.page.saved());
    tt.diagnostic(`reloaded at ${JSON.stringify(counts(s))}, the last write-back ${written ? 'had' : 'had not'} taken the delivery's point`);
    await game.reload();
    await continueAt(s, 'after the reload');
    assertNoErrors('after the reload');
  });

  await t.test('back during play opens the pause page and back on it plays on; HOME asks first', async () => {
    await game.until('play with the pause button', (x) => x.scene === 'Game' && find(x, 'PauseButton'), 30000);
    await back();
    await game.until('the pause page', (x) => x.paused, 10000);
    await back();
    await game.until('play again', (x) => !x.paused && find(x, 'PauseButton'), 10000);
    await back();
    await game.until('the pause page again', (x) => x.paused && find(x, 'Home'), 10000);
    await game.tapButton('Home');
    await game.until('HOME\'s question', (x) => x.homeQuestion, 10000);
    await game.untilText('the question', /^Leave the match\? It will not be kept\.$/);
    await game.tapButton('No', 'HomeConfirm');
    let s = await game.until('STAY: the pause page', (x) => !x.homeQuestion && x.paused && x.scene === 'Game', 10000);
    await game.tapButton('Home');
    await game.until('HOME\'s question again', (x) => x.homeQuestion, 10000);
    await back();
    s = await game.until('the back key stays', (x) => !x.homeQuestion && x.paused, 10000);
    assert.equal(s.scene, 'Game');
    await expectGamePage(() => game.tapButton('MoreGames'), 'the pause page\'s MORE GAMES');
    s = await game.state();
    assert.ok(s.paused && s.scene === 'Game', 'the game stays paused under the game\'s page');
    await back();
    await game.until('play once more', (x) => !x.paused, 10000);
    assertNoErrors('pausing');
  });

  await t.test('a bowler who has bowled his over says so', async () => {
    // The player's own last ball of an over, bowled by touch, then the sheet for the next one.
    let s = await playerDelivery('the last ball of an over', (x) => x.bowling && x.balls % 6 === 0 && x.balls < 12);
    // Bowled by touch until the over is done: a no ball is bowled again.
    do {
      await game.bowlByTouch();
      s = await game.until('the next over\'s bowler sheet or a ball bowled again',
                           (x) => x.sheet === 'bowler' || (x.scene === 'Game' && x.bowling && x.forceBar && x.ball <= 6), 60000);
    } while (s.sheet !== 'bowler');
    assert.equal(s.sheet, 'bowler', 'the player chooses the next over\'s bowler');
    const refused = s.buttons.filter((b) => b.refused && b.parent === 'BowlerSheet');
    assert.equal(refused.length, 1, 'the bowler of the last over, and only he, is refused');
    await game.tap(refused[0].x, refused[0].y);
    await game.untilText('the bowled bowler\'s line', /^\S.* has bowled his over: choose another bowler$/);
    assert.equal((await game.state()).sheet, 'bowler', 'the sheet stays');
    assertNoErrors('at the over\'s end');
  });

  await t.test('a killed browser in the middle of an over: CONTINUE with the score as last written', async (tt) => {
    const s = await playerDelivery('mid-over', (x) => midOver(x) && x.deliveries > 0);
    // A killed browser keeps the last write-back (about once a second): the kill comes after it.
    await game.page.waitForFunction(() => window.cricketTest.page.saved(), null, { timeout: 10000 });
    const store = await game.page.evaluate(() => ({ bytes: window.cricketTest.page.storeBytes(), ms: window.cricketTest.page.lastFlushMs }));
    tt.diagnostic(`the store's files hold ${store.bytes} bytes; the last write-back took ${store.ms.toFixed(1)} ms`);
    game = await run.relaunch();
    await continueAt(s, 'after the kill');
    assertNoErrors('after the kill');
  });

  await t.test('the chase line and the result\'s margin', async () => {
    let s;
    // The chase: the target and what is needed from the balls left, at one of the player's
    // deliveries in the second innings.
    s = await playerDelivery('the chase', (x) => x.inning === 2);
    const chase = await game.untilText('the chase line', /^TARGET \d+: NEED \d+ FROM \d+ BALLS?$/);
    s = await game.state();
    const [, target, need, left] = chase.match(/TARGET (\d+): NEED (\d+) FROM (\d+)/).map(Number);
    assert.equal(target, s.target, chase);
    assert.equal(need, Math.max(0, target - s.score), chase);
    assert.equal(left, 12 - (s.balls - 1), `${chase}: the delivery in progress is one of the balls left`);
    // The match played out a delivery at a time, to the result page and its margin.
    const over = (x) => x.inning === 2 && (x.balls >= 12 || x.wickets >= 10 || x.score >= x.target);
    const claimed = s.matches;
    while (!over(s)) {
      await game.setAutopilot(true, 'delivery');
      s = await game.until('a delivery played', (x) => !x.autopilot, 240000, 20);
      assert.equal(s.matches, claimed, 'the result waits for the player\'s claim');
    }
    const margin = await game.untilText('the margin', /^(BY \d+ (RUNS?|WICKETS?)|SCORES LEVEL)$/, 60000);
    s = await game.state();
    const first = s.target - 1, second = s.score;
    const expected = first > second ? `BY ${first - second} RUN${first - second === 1 ? '' : 'S'}`
      : second > first ? `BY ${10 - s.wickets} WICKET${10 - s.wickets === 1 ? '' : 'S'}` : 'SCORES LEVEL';
    assert.equal(margin, expected, `first innings ${first}, second ${second}/${s.wickets}`);
    const played = s.matches;
    await game.setAutopilot(true, 'match');
    await game.until('the result claimed', (x) => !x.autopilot && x.matches > played, 120000, 20);
    s = await titlePage('the title page after the result');
    assert.ok(!continueOffered(s), 'a finished match is not offered again');
    assertNoErrors('to the result');
  });

  await t.test('HOME and LEAVE: the match is not kept', async () => {
    await playerDelivery('a new match', (x) => x.scene === 'Game' && find(x, 'PauseButton'), true);
    await back();
    await game.until('the pause page', (x) => x.paused && find(x, 'Home'), 10000);
    await game.tapButton('Home');
    await game.until('HOME\'s question', (x) => x.homeQuestion, 10000);
    await game.tapButton('Yes', 'HomeConfirm');
    let s = await titlePage('the title page');
    assert.ok(!continueOffered(s), 'no CONTINUE after LEAVE');
    await game.page.waitForFunction(() => window.cricketTest.page.saved(), null, { timeout: 10000 });
    await game.reload();
    s = await titlePage('the title page after a reload');
    assert.ok(!continueOffered(s), 'no CONTINUE after LEAVE and a reload');
    assertNoErrors('leaving');
  });
  await t.test('buying a stadium asks first, with its price', async () => {
    // The coins page's videos (five seconds each, paid at the end) until the price is there.
    await titlePage('the title page');
    await game.tapButton('PlayBtn');
    await game.until('the match options', (x) => x.page === 'Menu');
    await game.tapButton('PlusBtn');
    let s = await game.until('the coins page', (x) => find(x, 'WatchVideoBtn'), 10000);
    while (s.coins < stadiumPrice) {
      const coins = s.coins;
      await game.tapButton('WatchVideoBtn');
      s = await game.until('a video paid', (x) => x.coins >= coins + 1000, 60000);
      // The pop-up offers another at once, before the next is ready: no, and the next one from
      // the coins page once it is (some three seconds of play on: four at 60 frames a second).
      await game.tapButton('No', 'YesNoGroup');
      await game.until('the pop-up closed', (x) => !find(x, 'No', 'YesNoGroup'), 10000);
      await game.frames(240);
    }
    await back();
    await game.until('the match options again', (x) => x.page === 'Menu' && find(x, 'Match1'), 10000);
    await game.tapButton('Match1');
    await game.until('the team selection', (x) => x.page === 'TeamSelection');
    await game.tapButton('ConfirmBtn');
    s = await game.until('the stadiums', (x) => x.page === 'StadiumSelection' && find(x, 'Stadium2'));
    const coins = s.coins;
    // NO keeps the coins and the lock; YES pays the price and plays there.
    await game.tapButton('Stadium2');
    await game.untilText('the question', /^BUY STADIUM$/);
    assert.equal(await game.untilText('the price', /^Buy it for \d+ coins\?$/), `Buy it for ${stadiumPrice} coins?`);
    await game.tapButton('No', 'YesNoGroup');
    s = await game.until('the question answered no', (x) => !find(x, 'Yes', 'YesNoGroup'), 10000);
    assert.equal(s.coins, coins, 'NO spends nothing');
    assert.equal(s.page, 'StadiumSelection');
    await game.tapButton('Stadium2');
    await game.untilText('the question again', /^BUY STADIUM$/);
    await game.tapButton('Yes', 'YesNoGroup');
    s = await game.until('the stadium bought', (x) => x.coins !== coins, 10000);
    assert.equal(s.coins, coins - stadiumPrice, 'YES pays the price');
    assertNoErrors('buying a stadium');
  });
});
