// The page's load and frame figures, measured in Debian's headless Chromium: what the page
// downloads (bytes on the wire, gzip, per file), how long after navigation the first frame is
// drawn from a local server and under the browser's "Fast 4G" network emulation (each try in a
// fresh profile, so nothing comes from the browser's cache), and the wasm time per frame in each
// mode at 1280x720, reached by clicks as a player reaches it. Figures only: it fails only when
// the page does not start or a mode cannot be reached.
//
//   node tests/web/page_figures.mjs URL [TRIES]
//
// Prints one line per figure and, last, the figures as one JSON line.
import {ask as askPage, launchBrowser, puppeteer, waitFor, where} from './browser.mjs';

const url = process.argv[2];
const tries = Number(process.argv[3] || 3);
if (!url) {
  console.error('usage: node tests/web/page_figures.mjs URL [TRIES]');
  process.exit(2);
}

const browser = await launchBrowser();
const figures = {};
let problems = 0;

// Before the page's own scripts: the main loop's hooks time each frame's wasm work, and the
// first frame's end, in milliseconds after navigation.
function timeFrames() {
  let module;
  window.pageFrames = {first: null, spans: []};
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get() { return module; },
    set(value) {
      module = value;
      let start = 0;
      value.preMainLoop = () => { start = performance.now(); };
      value.postMainLoop = () => {
        const now = performance.now();
        if (window.pageFrames.first === null) window.pageFrames.first = now;
        window.pageFrames.spans.push(now - start);
      };
    },
  });
}

async function freshPage(context, network) {
  const page = await context.newPage();
  await page.setViewport({width: 1280, height: 720, deviceScaleFactor: 1});
  await page.evaluateOnNewDocument(timeFrames);
  if (network) await page.emulateNetworkConditions(puppeteer.PredefinedNetworkConditions[network]);
  return page;
}

// One cold load: milliseconds to the first frame, and what each file cost on the wire.
async function coldLoad(network) {
  const context = await browser.createBrowserContext();
  const page = await freshPage(context, network);
  await page.goto(url, {waitUntil: 'load', timeout: 120000});
  const first = await waitFor(() => page.evaluate(() => window.pageFrames.first), 120);
  // The models and then the baked navigation meshes come after the first frame, each in a
  // package of its own.
  const models = await waitFor(() => page.evaluate(() => Module.laterContentArrived &&
      performance.now()), 60);
  const navigation = await waitFor(() => page.evaluate(() =>
      Module.FS.analyzePath('/content/navigation/goat_gameplay.navmesh').exists &&
      performance.now()), 60);
  const files = await page.evaluate(() => performance.getEntriesByType('resource').map((e) => ({
    name: e.name.split('/').pop(), wire: e.transferSize, raw: e.decodedBodySize,
    end: e.responseEnd})));
  await context.close();
  return {first, models, navigation, files};
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

for (const network of [null, 'Fast 4G']) {
  const firsts = [];
  let files = [];
  for (let i = 0; i < tries; i++) {
    const load = await coldLoad(network);
    if (load.first === null) {
      console.log(`FAIL no first frame (${network || 'local'})`);
      problems++;
      break;
    }
    firsts.push(load.first);
    const by = (ms) => (ms ? Math.round(ms) + ' ms' : 'never');
    console.log(`  first frame at ${Math.round(load.first)} ms, the models there by ` +
                `${by(load.models)}, the navigation meshes by ${by(load.navigation)}`);
    if (!load.models || !load.navigation) problems++;
    files = load.files;
    if (network) {
      for (const f of load.files.filter((f) => /\.(js|wasm|data)$/.test(f.name)))
        console.log(`  ${f.name} arrived at ${Math.round(f.end)} ms`);
    }
  }
  if (!firsts.length) continue;
  const name = network || 'local';
  figures[`first frame ms, ${name}`] = {median: Math.round(median(firsts)),
                                        tries: firsts.map(Math.round)};
  console.log(`first frame after navigation, ${name}: median ${Math.round(median(firsts))} ms ` +
              `(${firsts.map(Math.round).join(', ')})`);
  if (!network) {
    for (const f of files.filter((f) => /\.(js|wasm|data|html)$/.test(f.name))) {
      figures[`download ${f.name}`] = {wire: f.wire, raw: f.raw};
      console.log(`download ${f.name}: ${(f.wire / 1e6).toFixed(2)} MB on the wire, ` +
                  `${(f.raw / 1e6).toFixed(2)} MB raw`);
    }
  }
}

// The modes, each reached from the goat menu by clicks as a player reaches it, then timed for a
// few seconds once its scene is up.
const toFamilyMenu = ['/Canvas/MainMenu/PlayButton', '/Canvas/PlayerSelection/SelectButton',
                      '/Canvas/ModePanel/Mode4Button', '/Canvas/ModePanel/NextButton',
                      '/Canvas/MainPanel/PlayButton'];
const routes = {
  'goat menu': {scene: 'GoatMainMenu', clicks: []},
  'goat mission': {scene: 'GoatGameplay',
                   clicks: ['/Canvas/MainMenu/PlayButton', '/Canvas/PlayerSelection/SelectButton',
                            '/Canvas/ModePanel/Mode0Button',
                            '/Canvas/LevelSelection/MissionScrol/Mission1']},
  'goat open world': {scene: 'GoatGameplay',
                      clicks: ['/Canvas/MainMenu/PlayButton', '/Canvas/PlayerSelection/SelectButton',
                               '/Canvas/ModePanel/Mode1Button', '/Canvas/ModePanel/NextButton']},
  'runner': {scene: 'Runner',
             clicks: ['/Canvas/MainMenu/PlayButton', '/Canvas/PlayerSelection/SelectButton',
                      '/Canvas/ModePanel/Mode2Button', '/Canvas/ModePanel/NextButton']},
  'family story': {scene: 'Gameplay_porana',
                   clicks: [...toFamilyMenu, '/Canvas/ModePanel/StoryButton',
                            '/Canvas/LevelPanel/Levels/Level1']},
  'hunting world': {scene: 'Gameplay_openworld',
                    clicks: [...toFamilyMenu, '/Canvas/ModePanel/HuntingWorldButton']},
};

const context = await browser.createBrowserContext();
const page = await freshPage(context, null);
const ask = (fn, ...a) => askPage(page, fn, ...a);

async function click(target) {
  await waitFor(async () => (await ask('menagerie_ad_showing')) === 0, 20);
  const at = await waitFor(() => where(page, target), 30, 50);
  if (!at) return false;
  await page.mouse.click(at.x, at.y, {delay: 60});  // down and up in frames of their own
  await new Promise((r) => setTimeout(r, 300));
  return true;
}

await page.goto(url, {waitUntil: 'load'});
await waitFor(() => ask('menagerie_scene'), 60);
await click('/Canvas/ConsentPanel/Card/OkButton');
for (const [mode, route] of Object.entries(routes)) {
  await page.reload({waitUntil: 'load'});
  await waitFor(async () => (await ask('menagerie_scene')) === 'GoatMainMenu', 60);
  let reached = true;
  for (const target of route.clicks) reached = reached && await click(target);
  const scene = await waitFor(async () => (await ask('menagerie_scene')) === route.scene, 60);
  if (!reached || !scene) {
    console.log(`FAIL ${mode} not reached (scene ${await ask('menagerie_scene')})`);
    problems++;
    continue;
  }
  await new Promise((r) => setTimeout(r, 3000));  // past the scene's own loading
  await page.evaluate(() => { window.pageFrames.spans = []; });
  const started = Date.now();
  await new Promise((r) => setTimeout(r, 4000));
  const spans = (await page.evaluate(() => window.pageFrames.spans)).sort((a, b) => a - b);
  const mean = spans.reduce((a, b) => a + b, 0) / Math.max(spans.length, 1);
  const at = (q) => spans[Math.min(spans.length - 1, Math.floor(spans.length * q))] || 0;
  const fps = spans.length / ((Date.now() - started) / 1000);
  figures[`frame ms, ${mode}`] = {median: +at(0.5).toFixed(2), mean: +mean.toFixed(2),
                                  p95: +at(0.95).toFixed(2), fps: +fps.toFixed(1)};
  console.log(`wasm time per frame, ${mode}: median ${at(0.5).toFixed(2)} ms, mean ` +
              `${mean.toFixed(2)} ms, 95th percentile ${at(0.95).toFixed(2)} ms, ` +
              `${fps.toFixed(1)} frames a second`);
}
await browser.close();
console.log(JSON.stringify(figures));
process.exit(problems ? 1 : 0);
