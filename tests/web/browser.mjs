// Starts the browser the page checks run in: Debian's headless Chromium, found on PATH, with
// WebGL 2 through ANGLE on its CPU renderer. puppeteer-core comes from NODE_PATH (scripts/test
// --web installs it under the web cache).
import {execFileSync} from 'node:child_process';
import {createRequire} from 'node:module';

const require = createRequire(import.meta.url);
export const puppeteer = require('puppeteer-core');

function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (scripts/setup --web installs it)');
}

export function launchBrowser() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // root has no sandbox
  return puppeteer.launch({executablePath: findChromium(), headless: true, args});
}

// Calls one of the page's queries (app/player_app/src/page_queries.cpp) once the game runs, with
// string arguments; those named *_int or *_showing answer a number, the rest a string. Null
// before the game has started.
export function ask(page, fn, ...args) {
  return page.evaluate(
      (fn, args) => typeof Module !== 'undefined' && Module.calledRun ?
          Module.ccall(fn, fn.endsWith('_int') || fn.endsWith('_showing') ? 'number' : 'string',
                       args.map(() => 'string'), args) : null,
      fn, args);
}

// The middle of a UI element in the page's CSS pixels, or null while it is not on screen.
export async function where(page, target) {
  const text = await ask(page, 'menagerie_ui_rect', target);
  if (!text || text === 'null') return null;
  const r = JSON.parse(text);
  return page.evaluate((r) => {
    const box = Module.canvas.getBoundingClientRect();
    const sx = box.width / Module.canvas.width, sy = box.height / Module.canvas.height;
    return {x: box.left + (r.x + r.w / 2) * sx, y: box.top + (r.y + r.h / 2) * sy};
  }, r);
}

// What `test` answers once it answers something, trying every `everyMs`; null after `seconds`.
export async function waitFor(test, seconds, everyMs = 100) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test().catch(() => null);
    if (value) return value;
    if (Date.now() > end) return null;
    await new Promise((r) => setTimeout(r, everyMs));
  }
}
