// The web build on a phone: the site served on loopback, opened in Debian's Chromium held as a
// phone (844 × 390, touch, 3 device pixels a CSS pixel) and played by touch events only, from the
// loader to a result; then the store across a reload and a killed browser, the back action, the
// portrait message and the offline start. The page's read-only state (?test=1) says where the game
// stands; every input is a touch, except where the autopilot is asked to play a stretch.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { GamePage, GameSession, PHONE } from './browser.mjs';
import { colourCount, decodePng } from './png.mjs';

let run, game;

before(async () => {
  run = await GameSession.start();
  game = run.game;
});

after(async () => {
  if (run) await run.close();
});

function assertNoErrors(where) {
  assert.deepEqual(game.errors, [], `console errors or uncaught exceptions ${where}`);
}

async function assertDrawn(where) {
  const png = decodePng(await game.screenshot());
  assert.ok(colourCount(png) > 20, `the canvas looks blank ${where} (${colourCount(png)} colours)`);
}

test('a phone plays the game by touch', async (t) => {
  await t.test('loader, title, match options, teams, stadium, statistics and toss by taps', async () => {
    let s = await game.until('the title page', (x) => x.scene === 'Menu' && x.page === 'Title');
    await assertDrawn('on the title page');
    const audio = () => game.page.evaluate(() => window.cricketTest.page.audioState());
    assert.equal(await audio(), 'none', 'no sound before a gesture');
    await game.tapButton('PlayBtn');
    await game.page.waitForFunction(() => window.cricketTest.page.audioState() === 'running', null, { timeout: 5000 });
    await game.until('the match options', (x) => x.page === 'Menu');
    await game.tapButton('Overs2');
    await game.until('2 overs chosen', (x) => x.overs === 2);
    await game.tapButton('DifficultyEASY');
    await game.tapButton('Match1');
    await game.until('the team selection', (x) => x.page === 'TeamSelection');
    await game.tapButton('ConfirmBtn');
    s = await game.until('the stadiums', (x) => x.page === 'StadiumSelection');
    if (s.buttons.some((b) => b.name === 'NoBtn')) await game.tapButton('NoBtn');
    await game.tapButton('Stadium1');
    await game.until('the statistics', (x) => x.page === 'PlayerStat');
    await assertDrawn('on the statistics page');
    await game.tapButton('ContinueBtn');
    await game.until('the toss', (x) => x.page === 'Toss');
    await game.tapButton('HeadsBtn');
    s = await game.until('the toss decided', (x) => x.scene !== 'Menu' ||
                         x.buttons.some((b) => b.name === 'BowlBtn'), 30000);
    if (s.scene === 'Menu') await game.tapButton('BowlBtn');
    // The match preview goes on with a tap anywhere once it takes taps; then a team sheet.
    s = await game.until('the match preview', (x) => x.scene === 'GameStart', 30000);
    // The preview takes taps two seconds of game time after it opens: one at about a second is
    // let go by, one after two and a half goes on.
    const opened = s.t;
    let early = false, late = -1;
    s = await game.until('a team sheet of the player', async (x) => {
      if (x.sheet || x.scene === 'Game') return true;
      if (x.action !== 'VS') return false;
      const since = x.t - opened;
      if (!early && since >= 0.8 && since < 1.6) {
        early = true;
        const p = game.freePoint(x);
        await game.tap(p.x, p.y);
      } else if (since > 2.5 && late < 0) {
        late = x.t;
        const p = game.freePoint(x);
        await game.tap(p.x, p.y);
      }
      return false;
    }, 30000, 100);
    assert.ok(early, 'a tap came in the preview\'s first two seconds');
    assert.ok(late >= 0 && s.t >= late, `the preview went on after the late tap, not the early one (${(s.t - opened).toFixed(2)} s in)`);
    await assertDrawn('on the team sheet');
    assertNoErrors('before the match');
  });

  await t.test('a delivery bowled and one faced by touch, the match played on to the claim', async () => {
    // The team sheets and the stretches between the two touch deliveries are the autopilot's.
    await game.page.evaluate(() => window.cricketTest.setAutopilot(true, 'bowl|bat'));
    let s = await game.until('the player bowling or batting', (x) => !x.autopilot, 240000, 100);
    const first = s.bowling ? 'bowl' : 'bat';
    s = first === 'bowl' ? await game.bowlByTouch() : await game.faceByTouch();
    await assertDrawn('in the match');
    await game.page.evaluate((u) => window.cricketTest.setAutopilot(true, u), first === 'bowl' ? 'bat' : 'bowl');
    s = await game.until('the other side of the game', (x) => !x.autopilot, 240000, 100);
    s = first === 'bowl' ? await game.faceByTouch() : await game.bowlByTouch();
    assert.ok(s.deliveries >= 2, 'two deliveries recorded');
    await game.page.evaluate(() => window.cricketTest.setAutopilot(true, 'match'));
    s = await game.until('the result claimed', (x) => !x.autopilot && x.matches === 1, 300000, 200);
    s = await game.until('the menu after the result', (x) => x.scene === 'Menu', 30000);
    await assertDrawn('after the match');
    assertNoErrors('during the match');
  });

  await t.test('a reload keeps the coins and settings the match left', async () => {
    const beforeReload = await game.state();
    // The store is written back about once a second: wait for the write-back after the match.
    await game.page.waitForFunction(() => window.cricketTest.page.saved(), null, { timeout: 10000 });
    await game.reload();
    const s = await game.until('the menu after the reload', (x) => x.scene === 'Menu');
    for (const key of ['coins', 'overs', 'difficulty', 'team', 'opponent']) {
      assert.deepEqual(s[key], beforeReload[key], `${key} after the reload`);
    }
    assert.equal(s.overs, 2);
    assertNoErrors('after the reload');
  });

  await t.test('the back action goes back a menu page; a second finger does not move the first', async () => {
    let s = await game.until('the title page', (x) => x.page === 'Title');
    // The first finger on Play, a second one down and dragged elsewhere, then both lift.
    const play = s.buttons.find((b) => b.name === 'PlayBtn');
    const other = { x: 60, y: 60, id: 2, radiusX: 4, radiusY: 4, force: 1 };
    const first = { x: play.x, y: play.y, id: 1, radiusX: 4, radiusY: 4, force: 1 };
    await game.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [first] });
    await game.frames(3);
    await game.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [first, other] });
    await game.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [first, { ...other, x: 300, y: 300 }] });
    await game.frames(3);
    await game.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await game.until('the match options', (x) => x.page === 'Menu');
    await game.page.evaluate(() => history.back());
    await game.until('the title page again', (x) => x.page === 'Title', 10000);
    assert.match(game.page.url(), /test=1/, 'still on the game page');
  });

  await t.test('held upright the game shows the turn message and waits', async () => {
    await game.page.setViewportSize({ width: 390, height: 844 });
    let s = await game.until('the portrait message', (x) => x.portrait, 10000);
    const shown = await game.page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
    assert.equal(shown, 'flex');
    const t0 = s.t;
    await game.frames(30);
    s = await game.state();
    assert.equal(s.t, t0, 'no game time passes over 30 frames upright');
    await game.page.setViewportSize(PHONE.viewport);
    s = await game.until('landscape again', (x) => !x.portrait && x.t > t0, 10000);
    assertNoErrors('turning the phone');
  });

  await t.test('a page sent to the background waits, silent, and comes back', async () => {
    // Headless Chromium keeps every tab visible, so the page is told what a phone tells it when
    // the browser goes to the background.
    // Hidden or shown, then `after` of the page's frames, then the game time: one call, so
    // that nothing but those frames passes between the change and the reading.
    const setHidden = (hidden, after) => game.page.evaluate(async ([h, n]) => {
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
      for (let k = 0; k < n; k++) await new Promise((r) => requestAnimationFrame(r));
      return window.cricketTest.state().t;
    }, [hidden, after]);
    const t0 = await setHidden(true, 0);
    // Ninety frames hidden: at least a second and a half at 60 a second or slower.
    await game.frames(90);
    let s = await game.state();
    assert.equal(s.t, t0, 'no game time passes over 90 frames in the background');
    const audio = () => game.page.evaluate(() => window.cricketTest.page.audioState());
    await game.page.waitForFunction(() => window.cricketTest.page.audioState() === 'suspended', null, { timeout: 5000 });
    // Six frames after coming back: a frame's step each (0.1 s at the very most), where time
    // owed for the background would add a tenth of a second every frame until paid.
    const t1 = await setHidden(false, 6);
    assert.ok(t1 > t0, 'the game goes on');
    assert.ok(t1 - t0 < 0.45, `no time owed for the background (${(t1 - t0).toFixed(3)} s in 6 frames)`);
    await game.page.waitForFunction(() => window.cricketTest.page.audioState() === 'running', null, { timeout: 5000 });
    assert.equal(await audio(), 'running');
    assertNoErrors('in the background');
  });

  await t.test('a killed browser leaves the store whole, losing at most the last write-back', async (tt) => {
    // A write that has been written back, then one the kill may beat.
    await game.until('the match options', (x) => x.page === 'Menu' || x.page === 'Title');
    if ((await game.state()).page === 'Title') await game.tapButton('PlayBtn');
    await game.until('the match options', (x) => x.page === 'Menu');
    const flushes = await game.page.evaluate(() => window.cricketTest.page.flushes);
    await game.tapButton('Overs5');
    await game.until('5 overs chosen', (x) => x.overs === 5);
    await game.page.waitForFunction((n) => window.cricketTest.page.flushes > n, flushes, { timeout: 10000 });
    await game.tapButton('Overs10');
    await game.until('10 overs chosen', (x) => x.overs === 10);
    const chosen = Date.now();
    game = await run.relaunch();
    const killedAfterMs = run.killedAt - chosen;
    const s = await game.until('the menu after the kill', (x) => x.scene === 'Menu');
    assert.ok(s.overs === 5 || s.overs === 10, `the overs chosen before the kill (${s.overs})`);
    tt.diagnostic(`after the kill the store holds ${s.overs} overs (10 was chosen ${killedAfterMs} ms before the kill)`);
    assert.equal(s.overs >= 5 && s.team !== '', true, 'the rest of the store is there');
    assertNoErrors('after the kill');
  });

  await t.test('once loaded the page starts offline', async () => {
    await game.page.evaluate(() => navigator.serviceWorker.ready);
    await game.page.waitForFunction(async () => {
      const keys = await caches.keys();
      for (const k of keys) if (await (await caches.open(k)).match('cricket.wasm')) return true;
      return false;
    }, null, { timeout: 20000 });
    await run.context.setOffline(true);
    await game.reload();
    await game.until('the title page offline', (x) => x.scene === 'Menu');
    await assertDrawn('offline');
    await run.context.setOffline(false);
  });

  await t.test('a browser that keeps no storage plays from memory and says so once', async () => {
    const page = await run.context.newPage();
    await page.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', { get() { throw new Error('storage is off'); } });
    });
    const lonely = new GamePage(page);
    lonely.cdp = await run.context.newCDPSession(page);
    await lonely.goto(run.site.url + '?test=1&seed=7');
    await lonely.until('the title page', (x) => x.page === 'Title');
    await lonely.tapButton('PlayBtn');
    await lonely.until('the match options', (x) => x.page === 'Menu');
    const lines = [...lonely.warnings, ...lonely.errors].filter((l) => /progress|store/i.test(l));
    assert.equal(lines.length, 1, lines.join('\n'));
    assert.deepEqual(lonely.errors, []);
    await page.close();
  });
});
