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
