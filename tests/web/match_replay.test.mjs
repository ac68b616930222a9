// A match is the same match in the browser and on the desktop: a match recorded on the desktop
// and opened as a link (its recording after '#') plays in the browser with the desktop replay's
// trace byte for byte; a match the autopilot plays in the browser, shared from the records page
// by SHARE, plays on the desktop with the browser's trace; a damaged link says so in one line and
// opens the title page.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { GamePage, PHONE, launch, newProfile, removeProfile, startSite } from './browser.mjs';

const root = resolve(fileURLToPath(new URL('../..', import.meta.url)));
const cricket = process.env.CRICKET_BIN || join(root, 'build', 'dev', 'cricket');
let site, dir;
// The desktop's screen: a match plays on the screen it was recorded on.
const DESKTOP = { viewport: { width: 1280, height: 720 }, isMobile: false, hasTouch: true, deviceScaleFactor: 1 };

before(async () => {
  site = await startSite();
  dir = mkdtempSync(join(tmpdir(), 'cricket-replay-'));
});

after(() => {
  if (site) site.server.close();
  if (dir) rmSync(dir, { recursive: true, force: true });
});

function run(args) {
  return execFileSync(cricket, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
}

const lines = (text) => text.split('\n').filter((l) => l);

// The stretch of a page's trace that is its one match: from the menu's load that began it to the
// result that ended it.
function matchStretch(trace) {
  const all = lines(trace);
  const start = all.findIndex((l) => l.includes('"event":"scene"') && l.includes('"scene":"Menu"'));
  const end = all.findIndex((l) => l.includes('"event":"result"'));
  assert.ok(start >= 0 && end > start, 'the page traced a whole match');
  return all.slice(start, end + 1);
}

async function withPage(url, body, device = PHONE) {
  const profile = newProfile();
  const context = await launch(profile, device);
  try {
    const game = await GamePage.open(context, url);
    await body(game);
  } finally {
    await context.close().catch(() => {});
    removeProfile(profile);
  }
}

test('a desktop match opened as a link plays in the browser as it played', async () => {
  const db = join(dir, 'desktop.db'), shared = join(dir, 'desktop.txt'), trace = join(dir, 'desktop.jsonl');
  run(['--headless', '--overs', '2', '--seed', '7', '--prefs', db, '--quiet']);
  run(['--export-replay', '1', shared, '--prefs', db]);
  run(['--headless', '--replay', shared, '--trace', trace, '--quiet']);
  const link = readFileSync(shared, 'utf8').trim();
  assert.ok(link.startsWith('CRR2z.'), 'the desktop writes a packed link');
  await withPage(site.url + '?test=1&mute=1#' + link, async (game) => {
    await game.page.evaluate(() => window.cricketTest.setFast(true));
    await game.until('the replay to come back to the title page', (x) => x.matches >= 1 && x.page === 'Title', 300000, 200);
    const web = matchStretch(await game.page.evaluate(() => window.cricketTest.trace()));
    assert.deepEqual(web, lines(readFileSync(trace, 'utf8')));
    assert.deepEqual(game.errors, []);
  }, DESKTOP);
});

test('a browser match shared by SHARE plays on the desktop as it played', async () => {
  let link = '', webMatch = [];
  await withPage(site.url + '?test=1&mute=1&seed=9&overs=2', async (game) => {
    await game.page.evaluate(() => window.cricketTest.setAutopilot(true, 'match'));
    await game.until('the result claimed', (x) => !x.autopilot && x.matches === 1 && x.page === 'Title', 300000, 200);
    webMatch = matchStretch(await game.page.evaluate(() => window.cricketTest.trace()));
    // The rating prompt a finished match brings goes first.
    await game.tapButton('CloseBtn', 'Box');
    await game.tapButton('RecordsBtn');
    await game.tapButton('RecordShare');
    await game.page.waitForFunction(() => !!window.cricketTest.page.sharedLink, null, { timeout: 10000 });
    link = await game.page.evaluate(() => window.cricketTest.page.sharedLink);
  });
  const hash = link.slice(link.indexOf('#') + 1);
  assert.ok(hash.startsWith('CRR2z.'), 'the link carries the packed recording');
  console.log(`share link for a 2-over match: ${link.length} characters`);
  const file = join(dir, 'browser.txt'), trace = join(dir, 'browser.jsonl');
  writeFileSync(file, hash + '\n');
  run(['--headless', '--replay', file, '--trace', trace, '--quiet']);
  assert.deepEqual(lines(readFileSync(trace, 'utf8')), webMatch);
});

test('a damaged link says so and opens the title page', async () => {
  await withPage(site.url + '?test=1&mute=1#CRR1z.AAAAbroken', async (game) => {
    const s = await game.until('the title page', (x) => x.page === 'Title', 60000, 200);
    assert.equal(s.matches, 0);
    const said = await game.until('the line about the link', (x) => (x.toast || '').includes('This replay link cannot be played'), 20000, 100);
    assert.ok(said);
  });
});
