// A replay is its match, byte for byte, across the browser and the desktop. For a table of seeds
// and difficulties, each match with a HOME and a RESTART on the way: the autopilot plays it in the
// browser with its gestures sent as touches on the canvas (the page's own input, as a finger's),
// the page's recording shared by SHARE plays in another browser and on the desktop with the
// page's trace of the match; and the same seed played on the desktop, exported and opened as a
// link, plays in the browser with the desktop's trace.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { GamePage, launch, newProfile, removeProfile, startSite } from './browser.mjs';

const root = resolve(fileURLToPath(new URL('../..', import.meta.url)));
const cricket = process.env.CRICKET_BIN || join(root, 'build', 'dev', 'cricket');
// The desktop's screen: a match plays on the screen it was recorded on.
const DESKTOP = { viewport: { width: 1280, height: 720 }, isMobile: false, hasTouch: true, deviceScaleFactor: 1 };
// Seeds whose matches hold a no ball and a wicket between them, every difficulty.
const CASES = [{ seed: 10, difficulty: 'easy' }, { seed: 11, difficulty: 'medium' }, { seed: 10, difficulty: 'hard' }];
// The first match is left by HOME after two deliveries, the next restarted after three.
const DETOURS = { 'pilot-home': '2', 'pilot-restart': '3' };
let site, dir;
const played = [];

before(async () => {
  site = await startSite();
  dir = mkdtempSync(join(tmpdir(), 'cricket-replay-trace-'));
});

after(() => {
  if (site) site.server.close();
  if (dir) rmSync(dir, { recursive: true, force: true });
});

const run = (args) => execFileSync(cricket, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
const lines = (text) => text.split('\n').filter((l) => l);
const isMenuLoad = (l) => l.includes('"event":"scene"') && l.includes('"scene":"Menu"');
const isResult = (l) => l.includes('"event":"result"');

// Each finished match's stretch of a trace: from the menu's load that began it to the result
// line that ended it (the result of the match before, which follows that load, left out; a match
// left by HOME has none).
function matchStretches(trace) {
  const all = lines(trace), out = [];
  let current = null;
  for (let i = 0; i < all.length; i++) {
    if (isMenuLoad(all[i])) {
      if (current && i + 1 < all.length && isResult(all[i + 1])) out.push([...current, all[i], all[++i]]);
      current = [all[i]];
    } else if (current && !isResult(all[i])) {
      current.push(all[i]);
    }
  }
  return out;
}

async function withPage(url, body) {
  const profile = newProfile();
  const context = await launch(profile, DESKTOP);
  try {
    const game = await GamePage.open(context, url);
    await body(game);
    assert.deepEqual(game.errors, [], 'console errors or uncaught exceptions');
  } finally {
    await context.close().catch(() => {});
    removeProfile(profile);
  }
}

// A shared link's replay in a fresh browser: its trace's match.
async function playLink(hash) {
  let stretch = [];
  await withPage(site.url + '?test=1&mute=1#' + hash, async (game) => {
    await game.page.evaluate(() => window.cricketTest.setFast(true));
    await game.until('the replay to come back to the title page', (x) => x.matches >= 1 && x.page === 'Title', 300000, 200);
    const stretches = matchStretches(await game.page.evaluate(() => window.cricketTest.trace()));
    assert.equal(stretches.length, 1, 'the link played one whole match');
    stretch = stretches[0];
  });
  return stretch;
}

for (const c of CASES) {
  test(`seed ${c.seed}, ${c.difficulty}: the replay is the match in the browser and on the desktop`, async () => {
    const query = new URLSearchParams({ test: '1', mute: '1', seed: String(c.seed), overs: '2', difficulty: c.difficulty, ...DETOURS });
    // The browser's match, by touches, and its recording by SHARE on the records page.
    let match = [], trace = '', hash = '';
    await withPage(site.url + '?' + query, async (game) => {
      await game.page.evaluate(() => window.cricketTest.setAutopilot(true, 'match', true));
      await game.until('the result claimed', (x) => !x.autopilot && x.matches === 1 && x.page === 'Title', 300000, 200);
      trace = await game.page.evaluate(() => window.cricketTest.trace());
      const s = await game.state();
      // The rating prompt a finished match may bring goes first.
      if (s.buttons.some((b) => b.name === 'CloseBtn' && b.parent === 'Box')) await game.tapButton('CloseBtn', 'Box');
      await game.tapButton('RecordsBtn');
      await game.tapButton('RecordShare');
      await game.page.waitForFunction(() => !!window.cricketTest.page.sharedLink, null, { timeout: 10000 });
      const link = await game.page.evaluate(() => window.cricketTest.page.sharedLink);
      hash = link.slice(link.indexOf('#') + 1);
    });
    const stretches = matchStretches(trace);
    assert.equal(stretches.length, 1, 'one finished match');
    match = stretches[0];
    // HOME brought the menu back mid-match; RESTART loaded the match scene from itself.
    assert.equal(lines(trace).filter(isMenuLoad).length, 3, 'no HOME');
    const scenes = match.filter((l) => l.includes('"event":"scene"'));
    assert.ok(scenes.some((l, i) => i > 0 && l.includes('"scene":"Game"') && scenes[i - 1].includes('"scene":"Game"')), 'no RESTART');
    played.push(...match);

    // In another browser, from the link.
    assert.deepEqual(await playLink(hash), match, 'the link in a browser');
    // On the desktop, from the same text.
    const file = join(dir, `web${c.seed}.txt`), replayed = join(dir, `web${c.seed}.jsonl`);
    writeFileSync(file, hash + '\n');
    run(['--headless', '--replay', file, '--trace', replayed, '--quiet']);
    assert.deepEqual(lines(readFileSync(replayed, 'utf8')), match, 'the browser recording on the desktop');

    // And back: the desktop's match of the same options, exported and opened as a link.
    const db = join(dir, `desktop${c.seed}${c.difficulty}.db`), desktopTrace = join(dir, `desktop${c.seed}.jsonl`);
    const exported = join(dir, `desktop${c.seed}.txt`);
    run(['--headless', '--overs', '2', '--seed', String(c.seed), '--difficulty', c.difficulty,
         '--pilot-home', DETOURS['pilot-home'], '--pilot-restart', DETOURS['pilot-restart'],
         '--prefs', db, '--trace', desktopTrace, '--quiet']);
    const desktopMatches = matchStretches(readFileSync(desktopTrace, 'utf8'));
    assert.equal(desktopMatches.length, 1);
    // The match left by HOME took the first id and was dropped.
    run(['--export-replay', '2', exported, '--prefs', db]);
    assert.deepEqual(await playLink(readFileSync(exported, 'utf8').trim()), desktopMatches[0], 'the desktop recording in a browser');
  });
}

test('the table holds no balls and wickets', () => {
  assert.ok(played.some((l) => l.includes('"noBall":true')), 'no no ball');
  assert.ok(played.some((l) => /"wicket":"(bowled|caught)"/.test(l)), 'no wicket');
});
