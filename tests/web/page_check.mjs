// The served page in a phone-sized headless Chromium with touch: it loads, the consent screen
// answers a tap, and the consent given by that tap survives a reload 100 ms later; the goat menu
// comes up, the mode panel and then the portrait runner are reached by taps (the runner asking
// to turn the phone while it is held sideways, then steered by a finger's drag), and each
// picture is neither blank nor stretched;
// two videos pay for a goat, and the purchase survives a reload 100 ms after it; a browser that
// keeps no storage shows one message and plays on. Then touch play: the canvas draws at the size
// a small and a dense phone show it (capped), and the goat's open world, the hunting world and
// the family story, each reached by taps, are played a few seconds by the browser's own touch
// events: a thumb on the on-screen stick walks the animal while a second finger taps Jump. The
// models, fetched after the first screen, hold the game on it until they are in.
//
//   node tests/web/page_check.mjs URL [SCREENSHOT_FOLDER]
//
// Chromium and puppeteer-core as tests/web/browser.mjs finds them (scripts/test --web
// installs them). Prints one line per step; exit code 0 when every step passed.
import {mkdirSync, writeFileSync} from 'node:fs';
import path from 'node:path';
import {ask as askPage, launchBrowser, waitFor, where as wherePage} from './browser.mjs';

const url = process.argv[2];
const shots = process.argv[3] || '/tmp/menagerie-page-check';
if (!url) {
  console.error('usage: node tests/web/page_check.mjs URL [SCREENSHOT_FOLDER]');
  process.exit(2);
}
mkdirSync(shots, {recursive: true});

const browser = await launchBrowser();

let failures = 0;
function report(ok, what, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  if (!ok) failures++;
  return ok;
}

// A 20:9 phone held sideways, with touch.
let page = await browser.newPage();
await page.setViewport({width: 915, height: 412, deviceScaleFactor: 2, isMobile: true,
                        hasTouch: true, isLandscape: true});
const pageErrors = [];
page.on('pageerror', (e) => pageErrors.push(String(e)));

const ask = (fn, ...a) => askPage(page, fn, ...a);
const where = (target) => wherePage(page, target);

async function tap(target, seconds = 10) {
  // A full-screen ad (the app-open ad of a second launch) takes the taps until it is over.
  await waitFor(async () => (await ask('menagerie_ad_showing')) === 0, 20);
  const at = await waitFor(() => where(target), seconds);
  if (!at) return report(false, `tap ${target}`, 'not on screen');
  await page.touchscreen.tap(at.x, at.y);
  return report(true, `tap ${target}`);
}

async function sceneIs(name, seconds) {
  const found = await waitFor(async () => (await ask('menagerie_scene')) === name, seconds);
  return report(!!found, `scene ${name}`, found ? '' : `still ${await ask('menagerie_scene')}`);
}

// Not blank: many distinct colours. Not stretched: the canvas shows the drawing's own aspect.
async function picture(name) {
  const file = path.join(shots, name + '.png');
  writeFileSync(file, await page.screenshot());
  // The page's own picture, read back through an image: a WebGL canvas keeps no pixels once
  // they are on screen.
  const shot = 'data:image/png;base64,' + await page.screenshot({encoding: 'base64'});
  const look = await page.evaluate(async (shot) => {
    const c = Module.canvas, box = c.getBoundingClientRect();
    const image = new Image();
    image.src = shot;
    await image.decode();
    const copy = document.createElement('canvas');
    copy.width = 64;
    copy.height = 36;
    const g = copy.getContext('2d');
    const sx = image.width / window.innerWidth, sy = image.height / window.innerHeight;
    g.drawImage(image, box.left * sx, box.top * sy, box.width * sx, box.height * sy, 0, 0, 64, 36);
    const px = g.getImageData(0, 0, 64, 36).data;
    const colours = new Set();
    for (let i = 0; i < px.length; i += 4)
      colours.add((px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | px[i + 2] >> 4);
    return {colours: colours.size, drawn: c.width / c.height, shown: box.width / box.height};
  }, shot);
  report(look.colours >= 8, `${name} is not blank`, `${look.colours} colours, ${file}`);
  report(Math.abs(look.shown / look.drawn - 1) < 0.02, `${name} is not stretched`,
         `drawn ${look.drawn.toFixed(3)}, shown ${look.shown.toFixed(3)}`);
}

// ---- Touch play: the canvas follows the screen, and fingers play the goat's open world ----

// The canvas draws at the size the page shows it (device pixels, the ratio at most 2, at most
// 1280 x 720 in all) and keeps the scene's aspect.
async function canvasFollowsTheScreen(p, name) {
  const look = await p.evaluate(() => {
    const c = Module.canvas, box = c.getBoundingClientRect();
    return {w: c.width, h: c.height, cssW: box.width, cssH: box.height,
            ratio: Math.min(window.devicePixelRatio || 1, 2)};
  });
  const wantW = Math.min(look.cssW * look.ratio, Math.sqrt(1280 * 720 * look.w / look.h));
  const capped = look.w * look.h <= 1280 * 720;
  const shown = Math.abs(look.w - wantW) <= 2;
  report(capped && shown, `${name}: the canvas draws at the size it is shown`,
         `${look.w} x ${look.h} for ${look.cssW.toFixed(0)} x ${look.cssH.toFixed(0)} CSS px at ` +
         `${look.ratio}x (want ${wantW.toFixed(0)} wide)`);
}

// Fingers through the browser's own touch events, several at once, each {id, x, y} in CSS
// pixels: a start names every finger on the screen (the new ones land), a move every finger
// still down, a lift only the fingers that leave.
const touch = (cdp, type, points) => cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points});

// The portrait runner played by a finger: a tap starts the run, a drag sideways steers the squad.
async function runnerByFinger() {
  await tap('/Canvas/StartPanel/TapToStart');
  await new Promise((r) => setTimeout(r, 500));
  const squad = async () => {
    const text = await ask('menagerie_position', '/Squad');
    return text && text !== 'null' ? JSON.parse(text) : null;
  };
  const before = await squad();
  const box = await page.evaluate(() => {
    const b = Module.canvas.getBoundingClientRect();
    return {left: b.left, top: b.top, width: b.width, height: b.height};
  });
  const cdp = await page.createCDPSession();
  const finger = {id: 1, x: box.left + box.width * 0.4, y: box.top + box.height * 0.75};
  await touch(cdp, 'touchStart', [finger]);
  for (let step = 1; step <= 10; step++) {
    await new Promise((r) => setTimeout(r, 50));
    await touch(cdp, 'touchMove', [{...finger, x: finger.x + box.width * 0.03 * step}]);
  }
  await touch(cdp, 'touchEnd', [{...finger, x: finger.x + box.width * 0.3}]);
  await new Promise((r) => setTimeout(r, 300));
  const after = await squad();
  const steered = before && after ? Math.abs(after.x - before.x) : 0;
  const ran = before && after ? after.z - before.z : 0;
  report(steered > 0.3 && ran > 0.5, 'runner: a finger dragged sideways steers the running squad',
         `${steered.toFixed(2)} across, ${ran.toFixed(2)} ahead`);
}

// A page of its own for touch play, with the queries and taps on it.
async function touchPage() {
  const p = await browser.newPage();
  const errors = [];
  p.on('pageerror', (e) => errors.push(String(e)));
  await p.setViewport({width: 915, height: 412, deviceScaleFactor: 2, isMobile: true,
                       hasTouch: true, isLandscape: true});
  const h = {p, errors};
  h.ask = (fn, ...a) => askPage(p, fn, ...a);
  h.where = (target) => wherePage(p, target);
  h.noAd = () => waitFor(async () => (await h.ask('menagerie_ad_showing')) === 0, 20);
  h.tap = async (target) => {
    await h.noAd();
    const at = await waitFor(() => h.where(target), 15);
    if (!at) return report(false, `tap ${target}`, 'not on screen');
    await p.touchscreen.tap(at.x, at.y);
    await new Promise((r) => setTimeout(r, 200));
    return report(true, `tap ${target}`);
  };
  h.scene = (name, seconds) =>
    waitFor(async () => (await h.ask('menagerie_scene')) === name, seconds);
  h.position = async (target) => {
    const text = await h.ask('menagerie_position', target);
    return text && text !== 'null' ? JSON.parse(text) : null;
  };
  await p.goto(url, {waitUntil: 'load'});
  report(!!await h.scene('GoatMainMenu', 60), 'touch play: the goat menu comes up');
  await h.noAd();
  return h;
}

// Plays a mode reached by taps a few seconds by touch: a thumb on the free left half walks the
// animal with the stick, and a second finger taps Jump while the thumb walks on.
async function playByThumb(h, mode) {
  const {p} = h;
  const jump = await waitFor(() => h.where(mode.jump), 30);
  report(!!jump, `${mode.name}: its controls are on screen`);
  await h.noAd();
  await new Promise((r) => setTimeout(r, 1000));
  const start = await h.position(mode.animal);

  const box = await p.evaluate(() => {
    const b = Module.canvas.getBoundingClientRect();
    return {left: b.left, top: b.top, width: b.width, height: b.height};
  });
  const thumb = {id: 1, x: box.left + box.width * 0.25, y: box.top + box.height * 0.55};
  const cdp = await p.createCDPSession();
  await touch(cdp, 'touchStart', [thumb]);
  await new Promise((r) => setTimeout(r, 150));
  const tilted = {...thumb, y: thumb.y - box.height * 0.2};
  await touch(cdp, 'touchMove', [tilted]);
  report(!!await waitFor(() => h.where(mode.ring), 3),
         `${mode.name}: the stick shows under the thumb`);
  // Not far: a few units ahead of some starts the way is blocked.
  await new Promise((r) => setTimeout(r, 500));
  const walked = await h.position(mode.animal);

  let highest = walked ? walked.y : 0;
  if (jump) {
    const second = {id: 2, x: jump.x, y: jump.y};
    await touch(cdp, 'touchStart', [tilted, second]);
    await new Promise((r) => setTimeout(r, 80));
    await touch(cdp, 'touchEnd', [second]);
    const end = Date.now() + 800;
    while (Date.now() < end) {
      const now = await h.position(mode.animal);
      if (now) highest = Math.max(highest, now.y);
      await new Promise((r) => setTimeout(r, 40));
    }
  }
  await picture_of(p, mode.picture);
  const after = await h.position(mode.animal);
  await touch(cdp, 'touchEnd', [tilted]);
  const apart = (a, b) => (a && b ? Math.hypot(a.x - b.x, a.z - b.z) : 0);
  report(apart(start, walked) > 0.8, `${mode.name}: a thumb on the stick walks the animal`,
         `${apart(start, walked).toFixed(2)} units`);
  report(!!jump && !!walked && highest > walked.y + 0.3,
         `${mode.name}: a second finger jumps at the same time`,
         `rose ${(highest - (walked ? walked.y : 0)).toFixed(2)}`);
  report(apart(walked, after) > 0.5, `${mode.name}: and the thumb walks on through the jump`,
         `${apart(walked, after).toFixed(2)} units, from ${JSON.stringify(walked)} to ` +
         `${JSON.stringify(after)}`);
  report(!!await waitFor(async () => !(await h.where(mode.ring)), 3),
         `${mode.name}: the stick goes when the thumb lifts`);
}

// The models come after the first screen, in a package of their own: held back on the wire,
// the game keeps its first screen past the splash's own time and reads no model; let through,
// the goat menu comes up with every model drawn (no stand-in named in the log).
async function modelsComeLater() {
  const p = await browser.newPage();
  await p.setViewport({width: 915, height: 412, deviceScaleFactor: 2, isMobile: true,
                       hasTouch: true, isLandscape: true});
  const log = [];
  p.on('console', (m) => log.push(m.text()));
  await p.setRequestInterception(true);
  let held = null;
  p.on('request', (r) => {
    if (r.url().endsWith('/models.data')) held = r;
    else r.continue();
  });
  const scene = () => p.evaluate(() => typeof Module !== 'undefined' && Module.calledRun ?
      Module.ccall('menagerie_scene', 'string', [], []) : null);
  await p.goto(url, {waitUntil: 'load'});
  report(!!await waitFor(async () => held && await scene(), 60),
         'the page asks for the models once the game runs');
  await new Promise((r) => setTimeout(r, 16000));  // the splash alone lasts 12 s
  report(await scene() === 'Start', 'without the models the first screen stays',
         `scene ${await scene()}`);
  if (held) held.continue();
  report(!!await waitFor(async () => (await scene()) === 'GoatMainMenu', 30),
         'with them in, the goat menu comes up');
  const standIns = log.filter((line) => /stand-in/.test(line));
  report(standIns.length === 0, 'and draws no stand-in', standIns.slice(0, 3).join('; '));
  await p.close();
}

async function touchPlay() {
  // The canvas follows the screen: a small phone, then a dense one.
  let h = await touchPage();
  await h.p.setViewport({width: 640, height: 360, deviceScaleFactor: 1, isMobile: true,
                         hasTouch: true, isLandscape: true});
  await new Promise((r) => setTimeout(r, 500));
  await canvasFollowsTheScreen(h.p, 'a small phone (640 x 360 at 1x)');
  await h.p.setViewport({width: 915, height: 412, deviceScaleFactor: 2, isMobile: true,
                         hasTouch: true, isLandscape: true});
  await new Promise((r) => setTimeout(r, 500));
  await canvasFollowsTheScreen(h.p, 'a dense 20:9 phone (915 x 412 at 2x)');

  // The goat's open world.
  for (const t of ['/Canvas/MainMenu/PlayButton', '/Canvas/PlayerSelection/SelectButton',
                   '/Canvas/ModePanel/Mode1Button', '/Canvas/ModePanel/NextButton'])
    await h.tap(t);
  report(!!await h.scene('GoatGameplay', 40), 'goat open world: reached by taps');
  await playByThumb(h, {name: 'goat open world', animal: '/Goat',
                        ring: '/PlayerCanvas/Thumbstick/Ring', jump: '/PlayerCanvas/JumpButton',
                        picture: 'goat_open_world_touch'});
  report(h.errors.length === 0, 'goat open world: no page errors', h.errors.join('; '));
  await h.p.close();

  // The family menu's hunting world and its story, each on a page of its own.
  const toFamily = ['/Canvas/MainMenu/PlayButton', '/Canvas/PlayerSelection/SelectButton',
                    '/Canvas/ModePanel/Mode4Button', '/Canvas/ModePanel/NextButton'];
  h = await touchPage();
  for (const t of toFamily) await h.tap(t);
  report(!!await h.scene('main_menu_animated', 40), 'family menu: reached by taps');
  await h.tap('/Canvas/MainPanel/PlayButton');
  await h.tap('/Canvas/ModePanel/HuntingWorldButton');
  report(!!await h.scene('Gameplay_openworld', 40), 'hunting world: reached by taps');
  await playByThumb(h, {name: 'hunting world', animal: '/Player',
                        ring: '/HudCanvas/Controls/Thumbstick/Ring',
                        jump: '/HudCanvas/Controls/JumpButton', picture: 'hunting_world_touch'});
  report(h.errors.length === 0, 'hunting world: no page errors', h.errors.join('; '));
  await h.p.close();

  h = await touchPage();
  for (const t of toFamily) await h.tap(t);
  await h.scene('main_menu_animated', 40);
  await h.tap('/Canvas/MainPanel/PlayButton');
  await h.tap('/Canvas/ModePanel/StoryButton');
  await h.tap('/Canvas/LevelPanel/Levels/Level1');
  report(!!await h.scene('Gameplay_porana', 40), 'family story: reached by taps');
  await h.tap('/Hud/WelcomePanel/Card/OkButton');
  await new Promise((r) => setTimeout(r, 3000));  // the objective is typed out first
  await h.tap('/Hud/ObjectivePanel/Card/OkButton');
  await h.tap('/Hud/SkipButton');
  await playByThumb(h, {name: 'family story', animal: '/Tiger',
                        ring: '/Hud/GamePlay/Controls/Thumbstick/Ring',
                        jump: '/Hud/GamePlay/Controls/JumpButton', picture: 'family_story_touch'});
  report(h.errors.length === 0, 'family story: no page errors', h.errors.join('; '));
  await h.p.close();
}

// The same picture checks, on another page.
async function picture_of(p, name) {
  const saved = page;
  page = p;
  try {
    await picture(name);
  } finally {
    page = saved;
  }
}

try {
  const navigated = Date.now();
  await page.goto(url, {waitUntil: 'load'});
  report(!!await waitFor(() => ask('menagerie_scene'), 60), 'the page starts the game',
         `after ${((Date.now() - navigated) / 1000).toFixed(1)} s`);
  await tap('/Canvas/ConsentPanel/Card/OkButton', 20);
  // The tap's write is copied out as it happens: a reload 100 ms later still knows it.
  const consent = await waitFor(async () => (await ask('menagerie_stored_int', 'ConsentAd')) === 1, 5);
  report(!!consent, 'consent is stored');
  await new Promise((r) => setTimeout(r, 100));
  await page.reload({waitUntil: 'load'});
  await waitFor(() => ask('menagerie_scene'), 60);
  report(await ask('menagerie_stored_int', 'ConsentAd') === 1, 'consent survives a reload 100 ms later');

  await sceneIs('GoatMainMenu', 30);
  await waitFor(async () => (await ask('menagerie_ad_showing')) === 0, 20);
  await picture('goat_menu');

  // Two coin videos pay for a goat; the purchase survives a reload 100 ms after it.
  const coins = () => ask('menagerie_stored_int', 'Coins');
  for (const want of [1000, 2000]) {
    await tap('/Canvas/FreeCoinsButton');
    report(!!await waitFor(async () => (await coins()) === want, 60),
           `a watched video pays up to ${want} coins`);
  }
  await tap('/Canvas/MainMenu/PlayButton');
  await tap('/Canvas/PlayerSelection/NextGoatButton');
  await tap('/Canvas/PlayerSelection/NextGoatButton');
  await tap('/Canvas/PlayerSelection/BuyButton');
  const bought = await waitFor(async () => (await ask('menagerie_stored_int', 'Goat2')) === 1, 5);
  report(!!bought, 'a tap bought the goat');
  await new Promise((r) => setTimeout(r, 100));
  await page.reload({waitUntil: 'load'});
  await waitFor(() => ask('menagerie_scene'), 60);
  report(await ask('menagerie_stored_int', 'Goat2') === 1 && await coins() === 1000,
         'the goat and the change survive a reload 100 ms later', `coins ${await coins()}`);
  await sceneIs('GoatMainMenu', 30);
  await tap('/Canvas/MainMenu/PlayButton');
  await tap('/Canvas/PlayerSelection/SelectButton');
  await tap('/Canvas/ModePanel/Mode1Button');
  report(!!await waitFor(async () => (await ask('menagerie_stored_int', 'Mode')) === 1, 5),
         'a tap chose the open world');
  await picture('mode_panel');

  // The runner is portrait: held sideways the page asks to turn the phone; turned, it fits.
  await tap('/Canvas/ModePanel/Mode2Button');
  await tap('/Canvas/ModePanel/NextButton');
  await sceneIs('Runner', 40);
  const overlay = () => page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
  report(!!await waitFor(async () => (await overlay()) === 'flex', 5),
         'a portrait scene held sideways asks to turn the phone');
  await page.setViewport({width: 412, height: 915, deviceScaleFactor: 2, isMobile: true,
                          hasTouch: true, isLandscape: false});
  report(!!await waitFor(async () => (await overlay()) === 'none', 5),
         'turned upright, the request goes');
  await new Promise((r) => setTimeout(r, 1000));
  await picture('runner');
  await runnerByFinger();
  report(pageErrors.length === 0, 'no page errors', pageErrors.join('; '));

  // A browser that keeps nothing: one message, and the game plays on.
  const closed = await browser.newPage();
  await closed.setViewport({width: 915, height: 412, isMobile: true, hasTouch: true});
  await closed.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', {value: undefined});
  });
  await closed.goto(url, {waitUntil: 'load'});
  const message = await waitFor(() => closed.evaluate(() => {
    const box = document.getElementById('message');
    return box.style.display === 'block' ? box.textContent : null;
  }), 30);
  report(!!message, 'a browser without storage is told progress will not be kept', message || '');
  const plays = await waitFor(() => closed.evaluate(() =>
      typeof Module !== 'undefined' && Module.calledRun ? Module.ccall('menagerie_scene', 'string', [], []) : null), 60);
  report(!!plays, 'and the game plays on', plays || '');
  await closed.close();

  // One game at a time on the stored data: the first page goes before the touch play.
  await page.close();
  await modelsComeLater();
  await touchPlay();
} catch (e) {
  report(false, 'the check ran to its end', String(e));
} finally {
  await browser.close();
}
console.log(failures ? `${failures} failed` : 'all passed');
process.exit(failures ? 1 : 0);
