// The wait a tournament's first round makes in the browser: a tournament started by touch on
// the phone (TOURNAMENT, the overs, START), and the time from the tap on START until the hub
// offers the player's first match (PLAY), while the other sides' matches before it are played
// aside with the bar. With the seed the draw is the same each run; --runs takes the median.
//   node frontend/web/tools/tournament_round.mjs [--overs 20] [--seed 11] [--runs 3]
// CRICKET_SITE=DIR measures another build's site. Needs the site (cmake --build --preset web)
// and the npm packages (npm ci --ignore-scripts).
import { GameSession } from '../../../tests/web/browser.mjs';

const argv = process.argv.slice(2);
const arg = (name, fallback) => {
  const i = argv.indexOf('--' + name);
  return i >= 0 && i + 1 < argv.length ? argv[i + 1] : fallback;
};
const overs = arg('overs', '20'), seed = arg('seed', '11'), runs = Number(arg('runs', '3'));
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor((v.length - 1) / 2)];

const waits = [];
let aside = 0;
for (let r = 0; r < runs; ++r) {
  const run = await GameSession.start(`?test=1&mute=1&seed=${seed}`);
  const game = run.game;
  await game.until('the title page', (x) => x.scene === 'Menu' && x.page === 'Title');
  await game.tapButton('TournamentBtn');
  await game.until('the tournament page', (x) => x.page === 'Tournament');
  await game.tapButton('Overs' + overs);
  await game.tapButton('StartBtn');
  const start = Date.now();
  const s = await game.until('the player\'s first match to play', (x) =>
    x.tournamentPlayed >= 0 && x.buttons.some((b) => b.name === 'PlayBtn' && b.parent === 'Hub'), 600000, 20);
  waits.push((Date.now() - start) / 1000);
  aside = s.tournamentPlayed;
  if (game.errors.length) console.log('console errors: ' + game.errors.join(' | '));
  await run.close();
}
console.log(`${overs} overs, seed ${seed}: ${aside} matches aside before the player's first; ` +
            `START to PLAY ${median(waits).toFixed(1)} s (median of ${runs}: ${waits.map((w) => w.toFixed(1)).join(', ')})`);
