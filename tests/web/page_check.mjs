// The served page in a phone-sized headless Chromium with touch: it loads, the consent screen
// answers a tap, and the consent given by that tap survives a reload 100 ms later; the goat menu
// comes up, the mode panel and then the portrait runner are reached by taps (the runner asking
// to turn the phone while it is held sideways), and each picture is neither blank nor stretched;
// two videos pay for a goat, and the purchase survives a reload 100 ms after it; a browser that
// keeps no storage shows one message and plays on. Then touch play: the canvas draws at the size
// a small and a dense phone show it (capped), and fingers play the goat's open world reached by
// taps, a thumb on the on-screen stick walking the goat while a second finger taps Jump.
//
//   node tests/web/page_check.mjs URL [SCREENSHOT_FOLDER]
//
// Chromium is Debian's, found on PATH; puppeteer-core comes from NODE_PATH (scripts/test --web
// installs it). Prints one line per step; exit code 0 when every step passed.
import {execFileSync} from 'node:child_process';
import {mkdirSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';

const require = createRequire(import.meta.url);
const puppeteer = require('puppeteer-core');

const url = process.argv[2];
const shots = process.argv[3] || '/tmp/menagerie-page-check';
if (!url) {
  console.error('usage: node tests/web/page_check.mjs URL [SCREENSHOT_FOLDER]');
  process.exit(2);
}
mkdirSync(shots, {recursive: true});

function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (scripts/setup --web installs it)');
}

const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
              '--autoplay-policy=no-user-gesture-required'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // root has no sandbox
const browser = await puppeteer.launch({executablePath: findChromium(), headless: true, args});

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

const ask = (fn, ...a) => page.evaluate(
    (fn, a) => typeof Module !== 'undefined' && Module.calledRun ?
        Module.ccall(fn, fn.endsWith('_int') || fn.endsWith('_showing') ? 'number' : 'string',
                     a.map(() => 'string'), a) : null, fn, a);

async function waitFor(what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test().catch(() => null);
    if (value) return value;
    if (Date.now() > end) return null;
    await new Promise((r) => setTimeout(r, 100));
  }
}

// Where a UI element is, in the page's CSS pixels.
async function where(target) {
  const text = await ask('menagerie_ui_rect', target);
  if (!text || text === 'null') return null;
  const r = JSON.parse(text);
  return page.evaluate((r) => {
    const box = Module.canvas.getBoundingClientRect();
    const sx = box.width / Module.canvas.width, sy = box.height / Module.canvas.height;
    return {x: box.left + (r.x + r.w / 2) * sx, y: box.top + (r.y + r.h / 2) * sy};
  }, r);
}

async function tap(target, seconds = 10) {
  // A full-screen ad (the app-open ad of a second launch) takes the taps until it is over.
  await waitFor('no ad', async () => (await ask('menagerie_ad_showing')) === 0, 20);
  const at = await waitFor(target, () => where(target), seconds);
  if (!at) return report(false, `tap ${target}`, 'not on screen');
  await page.touchscreen.tap(at.x, at.y);
  return report(true, `tap ${target}`);
}

async function sceneIs(name, seconds) {
  const found = await waitFor(name, async () => (await ask('menagerie_scene')) === name, seconds);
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

async function touchPlay() {
  const p = await browser.newPage();
  const errors = [];
  p.on('pageerror', (e) => errors.push(String(e)));
  await p.setViewport({width: 640, height: 360, deviceScaleFactor: 1, isMobile: true,
                       hasTouch: true, isLandscape: true});
  const askHere = (fn, ...a) => p.evaluate(
      (fn, a) => typeof Module !== 'undefined' && Module.calledRun ?
          Module.ccall(fn, fn.endsWith('_int') || fn.endsWith('_showing') ? 'number' : 'string',
                       a.map(() => 'string'), a) : null, fn, a);
  const whereHere = async (target) => {
    const text = await askHere('menagerie_ui_rect', target);
    if (!text || text === 'null') return null;
    const r = JSON.parse(text);
    return p.evaluate((r) => {
      const box = Module.canvas.getBoundingClientRect();
      const sx = box.width / Module.canvas.width, sy = box.height / Module.canvas.height;
      return {x: box.left + (r.x + r.w / 2) * sx, y: box.top + (r.y + r.h / 2) * sy};
    }, r);
  };
  const tapHere = async (target) => {
    await waitFor('no ad', async () => (await askHere('menagerie_ad_showing')) === 0, 20);
    const at = await waitFor(target, () => whereHere(target), 10);
    if (!at) return report(false, `tap ${target}`, 'not on screen');
    await p.touchscreen.tap(at.x, at.y);
    return report(true, `tap ${target}`);
  };
  const position = async (target) => {
    const text = await askHere('menagerie_position', target);
    return text && text !== 'null' ? JSON.parse(text) : null;
  };

  await p.goto(url, {waitUntil: 'load'});
  const menu = await waitFor('menu', async () => (await askHere('menagerie_scene')) === 'GoatMainMenu', 60);
  report(!!menu, 'touch play: the goat menu comes up');
  await new Promise((r) => setTimeout(r, 500));
  await canvasFollowsTheScreen(p, 'a small phone (640 x 360 at 1x)');
  await p.setViewport({width: 915, height: 412, deviceScaleFactor: 2, isMobile: true,
                       hasTouch: true, isLandscape: true});
  await new Promise((r) => setTimeout(r, 500));
  await canvasFollowsTheScreen(p, 'a dense 20:9 phone (915 x 412 at 2x)');

  await tapHere('/Canvas/MainMenu/PlayButton');
  await tapHere('/Canvas/PlayerSelection/SelectButton');
  await tapHere('/Canvas/ModePanel/Mode1Button');
  await tapHere('/Canvas/ModePanel/NextButton');
  const inGame = await waitFor('gameplay', async () => (await askHere('menagerie_scene')) === 'GoatGameplay', 40);
  report(!!inGame, 'touch play: taps reach the open world');
  const jump = await waitFor('controls', () => whereHere('/PlayerCanvas/JumpButton'), 30);
  await waitFor('no ad', async () => (await askHere('menagerie_ad_showing')) === 0, 20);
  await new Promise((r) => setTimeout(r, 1000));
  const start = await position('/Goat');

  // Finger 1 lands on the free left half and slides up: the stick walks the goat.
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
  report(!!await waitFor('stick', () => whereHere('/PlayerCanvas/Thumbstick/Ring'), 3),
         'touch play: the stick shows under the thumb');
  // Not far: a few units ahead of the start the goat's way is blocked.
  await new Promise((r) => setTimeout(r, 500));
  const walked = await position('/Goat');

  // Finger 2 taps Jump while the thumb still walks: the goat leaves the ground as it walks.
  let highest = walked ? walked.y : 0;
  if (jump) {
    const second = {id: 2, x: jump.x, y: jump.y};
    await touch(cdp, 'touchStart', [tilted, second]);
    await new Promise((r) => setTimeout(r, 80));
    await touch(cdp, 'touchEnd', [second]);
    const end = Date.now() + 800;
    while (Date.now() < end) {
      const now = await position('/Goat');
      if (now) highest = Math.max(highest, now.y);
      await new Promise((r) => setTimeout(r, 40));
    }
  }
  await picture_of(p, 'goat_open_world_touch');
  const after = await position('/Goat');
  await touch(cdp, 'touchEnd', [tilted]);
  const moved = start && walked ? Math.hypot(walked.x - start.x, walked.z - start.z) : 0;
  report(moved > 0.8, 'touch play: a thumb on the stick walks the goat', `${moved.toFixed(2)} units`);
  report(!!jump && highest > walked.y + 0.3, 'touch play: a second finger jumps at the same time',
         `rose ${(highest - (walked ? walked.y : 0)).toFixed(2)}`);
  const further = after && walked ? Math.hypot(after.x - walked.x, after.z - walked.z) : 0;
  report(further > 0.5, 'touch play: and the thumb walks on through the jump',
         `${further.toFixed(2)} units, from ${JSON.stringify(walked)} to ${JSON.stringify(after)}`);
  report(!!await waitFor('stick gone', async () => !(await whereHere('/PlayerCanvas/Thumbstick/Ring')), 3),
         'touch play: the stick goes when the thumb lifts');
  report(errors.length === 0, 'touch play: no page errors', errors.join('; '));
  await p.close();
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
  report(!!await waitFor('start', () => ask('menagerie_scene'), 60), 'the page starts the game',
         `after ${((Date.now() - navigated) / 1000).toFixed(1)} s`);
  await tap('/Canvas/ConsentPanel/Card/OkButton', 20);
  // The tap's write is copied out as it happens: a reload 100 ms later still knows it.
  const consent = await waitFor('consent', async () => (await ask('menagerie_stored_int', 'ConsentAd')) === 1, 5);
  report(!!consent, 'consent is stored');
  await new Promise((r) => setTimeout(r, 100));
  await page.reload({waitUntil: 'load'});
  await waitFor('restart', () => ask('menagerie_scene'), 60);
  report(await ask('menagerie_stored_int', 'ConsentAd') === 1, 'consent survives a reload 100 ms later');

  await sceneIs('GoatMainMenu', 30);
  await waitFor('no ad', async () => (await ask('menagerie_ad_showing')) === 0, 20);
  await picture('goat_menu');

  // Two coin videos pay for a goat; the purchase survives a reload 100 ms after it.
  const coins = () => ask('menagerie_stored_int', 'Coins');
  for (const want of [1000, 2000]) {
    await tap('/Canvas/FreeCoinsButton');
    report(!!await waitFor('coins', async () => (await coins()) === want, 60),
           `a watched video pays up to ${want} coins`);
  }
  await tap('/Canvas/MainMenu/PlayButton');
  await tap('/Canvas/PlayerSelection/NextGoatButton');
  await tap('/Canvas/PlayerSelection/NextGoatButton');
  await tap('/Canvas/PlayerSelection/BuyButton');
  const bought = await waitFor('bought', async () => (await ask('menagerie_stored_int', 'Goat2')) === 1, 5);
  report(!!bought, 'a tap bought the goat');
  await new Promise((r) => setTimeout(r, 100));
  await page.reload({waitUntil: 'load'});
  await waitFor('restart', () => ask('menagerie_scene'), 60);
  report(await ask('menagerie_stored_int', 'Goat2') === 1 && await coins() === 1000,
         'the goat and the change survive a reload 100 ms later', `coins ${await coins()}`);
  await sceneIs('GoatMainMenu', 30);
  await tap('/Canvas/MainMenu/PlayButton');
  await tap('/Canvas/PlayerSelection/SelectButton');
  await tap('/Canvas/ModePanel/Mode1Button');
  report(!!await waitFor('mode', async () => (await ask('menagerie_stored_int', 'Mode')) === 1, 5),
         'a tap chose the open world');
  await picture('mode_panel');

  // The runner is portrait: held sideways the page asks to turn the phone; turned, it fits.
  await tap('/Canvas/ModePanel/Mode2Button');
  await tap('/Canvas/ModePanel/NextButton');
  await sceneIs('Runner', 40);
  const overlay = () => page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
  report(!!await waitFor('turn', async () => (await overlay()) === 'flex', 5),
         'a portrait scene held sideways asks to turn the phone');
  await page.setViewport({width: 412, height: 915, deviceScaleFactor: 2, isMobile: true,
                          hasTouch: true, isLandscape: false});
  report(!!await waitFor('turned', async () => (await overlay()) === 'none', 5),
         'turned upright, the request goes');
  await new Promise((r) => setTimeout(r, 1000));
  await picture('runner');
  report(pageErrors.length === 0, 'no page errors', pageErrors.join('; '));

  // A browser that keeps nothing: one message, and the game plays on.
  const closed = await browser.newPage();
  await closed.setViewport({width: 915, height: 412, isMobile: true, hasTouch: true});
  await closed.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', {value: undefined});
  });
  await closed.goto(url, {waitUntil: 'load'});
  const message = await waitFor('message', () => closed.evaluate(() => {
    const box = document.getElementById('message');
    return box.style.display === 'block' ? box.textContent : null;
  }), 30);
  report(!!message, 'a browser without storage is told progress will not be kept', message || '');
  const plays = await waitFor('plays', () => closed.evaluate(() =>
      typeof Module !== 'undefined' && Module.calledRun ? Module.ccall('menagerie_scene', 'string', [], []) : null), 60);
  report(!!plays, 'and the game plays on', plays || '');
  await closed.close();

  // One game at a time on the stored data: the first page goes before the touch play.
  await page.close();
  await touchPlay();
} catch (e) {
  report(false, 'the check ran to its end', String(e));
} finally {
  await browser.close();
}
console.log(failures ? `${failures} failed` : 'all passed');
process.exit(failures ? 1 : 0);
