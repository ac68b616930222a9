// The README's picture of the game on a phone: the site in Debian's headless Chromium held as a
// phone (844 × 390 CSS pixels, 3 device pixels each), a seeded match handed to the autopilot
// for the first two deliveries (the first one's hint box would cover the bowler), then until the
// player's force bar runs again, and the page as the phone shows it then: the figures on the
// ground, the pitch, the force bar, the aiming mark and the over so far.
//   node frontend/web/tools/phone_screenshot.mjs [--out docs/screenshots/phone.png] [--seed 7]
import { GamePage, launch, newProfile, removeProfile, startSite } from '../../../tests/web/browser.mjs';

const argv = process.argv.slice(2);
const arg = (name, fallback) => {
  const i = argv.indexOf('--' + name);
  return i >= 0 && i + 1 < argv.length ? argv[i + 1] : fallback;
};
const out = arg('out', 'docs/screenshots/phone.png');
const site = await startSite();
const profile = newProfile();
const context = await launch(profile);
const game = await GamePage.open(context, site.url + `?test=1&mute=1&seed=${arg('seed', '7')}&overs=2`);
await game.until('the title page', (s) => s.page === 'Title');
await game.page.evaluate(() => window.cricketTest.setAutopilot(true, 'match'));
await game.until('two deliveries bowled', (s) => s.deliveries >= 2, 300000, 20);
await game.page.evaluate(() => window.cricketTest.setAutopilot(true, 'bowl'));
await game.until('the player bowling', (s) => !s.autopilot, 300000, 20);
await game.until('no hint on screen and the force bar up', (s) => !s.hints && s.barMilli > 500, 10000, 20);
await game.page.screenshot({ path: out });
console.log('wrote ' + out);
await context.close();
removeProfile(profile);
site.server.close();
