// What the browser tests and figures share: the web game's server, Debian's chromium driven by
// playwright-core (it downloads no browser), a phone-shaped page, and the relay that performs
// the bots' input (queued by the page at window.deadline.pilot) as real touches and keys.
import { spawn, execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
export const site = process.env.DEADLINE_WEB_SITE || path.join(root, 'build-web', 'site');

// A phone in portrait: 390 x 844 CSS pixels at 2 device pixels each, with touch.
export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// The chromium to drive: DEADLINE_CHROMIUM, else the first chromium on PATH.
export function chromiumPath() {
  if (process.env.DEADLINE_CHROMIUM) return process.env.DEADLINE_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH (scripts/setup installs Debian\'s; or set DEADLINE_CHROMIUM)');
}

export async function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    // WebGL2 on the CPU (no GPU on a build machine), and none of the browser's own traffic.
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
  });
}

// Serves the site on a free port of 127.0.0.1; resolves to { url, stop }.
export function serve() {
  if (!existsSync(path.join(site, 'index.html')) || !existsSync(path.join(site, 'deadline.wasm')))
    throw new Error(`${site} has no built game: run scripts/build web first`);
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'tools/web/serve.py'), site, '--port', '0'],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    server.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m) resolve({ url: m[0], stop: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error(`the web server ended (${code}) before serving: ${out}`)));
  });
}

export async function status(page) {
  return page.evaluate(() => (window.deadline && window.deadline.ready ? window.deadline.status() : { state: 'loading' }));
}

// Performs what the page's relay queued, as real input: touches through the browser's
// input pipeline (CDP touch events), typing on the keyboard. Returns the number performed.
export async function relayOnce(page, cdp) {
  const events = await page.evaluate(() => (window.deadline && window.deadline.pilot ? window.deadline.pilot.take() : []));
  for (const e of events) {
    const point = [{ x: e.x, y: e.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    if (e.kind === 'down') await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
    else if (e.kind === 'move') await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point });
    else if (e.kind === 'up') await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    else if (e.kind === 'text') await page.keyboard.type(e.text);
    else if (e.kind === 'backspace') await page.keyboard.press('Backspace');
    else if (e.kind === 'submit') await page.keyboard.press('Enter');
  }
  if (events.length) await page.evaluate((n) => window.deadline.pilot.done(n), events.length);
  return events.length;
}

// Relays the bots' input until `until(status)` holds; throws after `seconds` of real time.
export async function playUntil(page, cdp, until, seconds, onStatus) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const s = await status(page);
    if (onStatus) await onStatus(s);
    if (until(s)) return s;
    if (Date.now() > end) throw new Error(`still ${JSON.stringify(s)} after ${seconds} s`);
    if ((await relayOnce(page, cdp)) === 0) await page.waitForTimeout(10);
  }
}
