// The wait a tournament's first round makes in the browser: a tournament started by touch on
// the phone (TOURNAMENT, the overs, START), and the time from the tap on START until the hub
// offers the player's first match (PLAY), while the other sides' matches before it are played
// aside with the bar; each match's own time from the moment the table counts it. A match that
// is not counted within --stall seconds is reported and the run ends there. With the seed the
// draw is the same each run; --runs takes the median.
//   node frontend/web/tools/tournament_round.mjs [--overs 20] [--seed 11] [--runs 3] [--stall 60]
// CRICKET_SITE=DIR measures another build's site. Needs the site (cmake --build --preset web)
// and the npm packages (npm ci --ignore-scripts).
import { GameSession } from '../../../tests/web/browser.mjs';

const argv = process.argv.slice(2);
const arg = (name, fallback) => {
  const i = argv.indexOf('--' + name);
  return i >= 0 && i + 1 < argv.length ? argv[i + 1] : fallback;
};
const overs = arg('overs', '20'), seed = arg('seed', '11'), runs = Number(arg('runs', '3'));
const stall = Number(arg('stall', '60'));
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor((v.length - 1) / 2)];
const seconds = (ms) => (ms / 1000).toFixed(1);

const waits = [], perMatch = [];
for (let r = 0; r < runs; ++r) {
  const run = await GameSession.start(`?test=1&mute=1&seed=${seed}`);
  const game = run.game;
  await game.until('the title page', (x) => x.scene === 'Menu' && x.page === 'Title');
  await game.tapButton('TournamentBtn');
  await game.until('the tournament page', (x) => x.page === 'Tournament');
  await game.tapButton('Overs' + overs);
  await game.tapButton('StartBtn');
  const start = Date.now();
  let played = 0, last = start, ready = false;
  const times = [];
  while (!ready) {
    const s = await game.state();
    const now = Date.now();
    if (s.tournamentPlayed > played) {
      // The page may play more than one between two looks: they share the time.
      for (let k = played; k < s.tournamentPlayed; ++k) times.push((now - last) / (s.tournamentPlayed - played));
      played = s.tournamentPlayed;
      last = now;
    }
    ready = s.buttons.some((b) => b.name === 'PlayBtn' && b.parent === 'Hub');
    if (!ready && now - last > stall * 1000) {
      const texts = await game.page.evaluate(() => window.cricketTest.texts());
      const progress = texts.find((t) => t.parent === 'Progress');
      console.log(`run ${r + 1}: match ${played + 1} not played after ${stall} s` +
                  (progress ? ` ("${progress.text}")` : '') + `; the ${played} before it: ` +
                  times.map(seconds).join(', ') + ' s');
      break;
    }
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  if (ready) waits.push(Date.now() - start);
  perMatch.push(...times);
  if (game.errors.length) console.log('console errors: ' + game.errors.join(' | '));
  await run.close();
}
if (perMatch.length) console.log(`${overs} overs, seed ${seed}: a match aside ${seconds(median(perMatch))} s (median of ${perMatch.length})`);
if (waits.length) {
  console.log(`START to PLAY ${seconds(median(waits))} s (median of ${waits.length}: ` +
              `${waits.map(seconds).join(', ')})`);
}
