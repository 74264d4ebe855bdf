// The browser test: the web build in Debian's chromium, in a phone-shaped page with touch.
// Run by scripts/web-test (after scripts/build web); DEADLINE_NATIVE_TOOL names the native
// deadline program for the transcript comparison, DEADLINE_WEB_PICTURES where pictures go.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { launch, serve, phone, status, playUntil, root } from './lib/browser.mjs';

let server, browser;
const pictures = process.env.DEADLINE_WEB_PICTURES || path.join(root, 'build-web', 'pictures');

before(async () => {
  server = await serve();
  browser = await launch();
  mkdirSync(pictures, { recursive: true });
});
after(async () => {
  if (browser) await browser.close();
  if (server) server.stop();
});

// A fresh phone (its own storage), the page opened at `query`, its log kept for the asserts.
async function openPhone(query, { dpr = 1, init } = {}) {
  const context = await browser.newContext({ ...phone, deviceScaleFactor: dpr });
  if (init) await context.addInitScript(init);
  const page = await context.newPage();
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('pageerror: ' + e.message));
  await page.goto(server.url + query);
  return { context, page, log, cdp: await context.newCDPSession(page) };
}

const ended = (s) => s.state === 'Win' || s.state === 'Lose';

test('a notebook level and a judge level are won by touch and typing, and the level is kept after a reload', async () => {
  const { context, page, log, cdp } = await openPhone('?relay=1');
  try {
    await page.waitForFunction(() => window.deadline && window.deadline.homeAt, null, { timeout: 60000 });
    let s = await status(page);
    assert.equal(s.state, 'Home');
    assert.equal(s.level, 1);
    const played = [];
    for (let i = 0; i < 2; ++i) {
      s = await playUntil(page, cdp, (x) => x.state === 'Playing', 60);
      played.push(s.mode);
      s = await playUntil(page, cdp, ended, 240);
      assert.equal(s.state, 'Win', `level ${i + 1} (${played[i]}) was lost`);
      // the win menu is on screen: its panel is drawn (not the scene's colours only)
      await page.waitForTimeout(800);
      if (i === 0) await page.screenshot({ path: path.join(pictures, 'web-win.png') });
      await page.evaluate(() => window.deadline.continueLevel());
    }
    assert.deepEqual([...played].sort(), ['judge', 'notebook']);
    await playUntil(page, cdp, (x) => x.state === 'Home', 60);
    assert.equal((await status(page)).level, 3);
    await page.reload();
    await page.waitForFunction(() => window.deadline && window.deadline.homeAt, null, { timeout: 60000 });
    s = await status(page);
    assert.equal(s.state, 'Home');
    assert.equal(s.level, 3, 'the level counter was not kept across the reload');
    assert.ok(!log.some((l) => l.startsWith('pageerror')), log.join('\n'));
  } finally {
    await context.close();
  }
});

test('the page is drawn by the game at a phone\'s pixel ratio (the README\'s picture)', async () => {
  const { context, page, cdp } = await openPhone('?relay=1', { dpr: 2 });
  try {
    await page.waitForFunction(() => window.deadline && window.deadline.homeAt, null, { timeout: 60000 });
    await playUntil(page, cdp, (x) => x.state === 'Playing', 60);
    const start = Date.now();
    // the notebook open on its first page, the people named above it
    await playUntil(page, cdp, (x) => ended(x) || Date.now() - start > 2000, 120);
    const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    assert.deepEqual(size, [780, 1688], 'the canvas follows the page size times the pixel ratio');
    await page.screenshot({ path: path.join(pictures, 'web-notebook.png') });
  } finally {
    await context.close();
  }
});

test('autoplay in the page prints the native transcript line for line', { skip: !process.env.DEADLINE_NATIVE_TOOL }, async () => {
  const levels = 30, seed = 3;
  const native = execFileSync(process.env.DEADLINE_NATIVE_TOOL,
    ['autoplay', '--levels', String(levels), '--seed', String(seed), '--content', path.join(root, 'content')],
    { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).trimEnd().split('\n');
  const { context, page } = await openPhone(`?autoplay=${levels}&seed=${seed}`);
  try {
    await page.waitForFunction(() => window.deadline && window.deadline.autoplayDone, null, { timeout: 300000, polling: 500 });
    const web = await page.evaluate(() => window.deadline.transcript);
    assert.equal(native.length, levels + 1);
    assert.deepEqual(web, native);
  } finally {
    await context.close();
  }
});

test('a browser without WebGL2 is told so on the page', async () => {
  const init = () => {
    const original = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : original.call(this, kind, ...rest);
    };
  };
  const { context, page } = await openPhone('', { init });
  try {
    await page.waitForFunction(() => window.deadline && window.deadline.message, null, { timeout: 60000 });
    const text = await page.locator('#deadline-message').innerText();
    assert.match(text, /WebGL2/);
    assert.ok(await page.locator('#deadline-message').isVisible());
  } finally {
    await context.close();
  }
});

test('a failed content download is told on the page, with a retry', async () => {
  const { context, page } = await (async () => {
    const context = await browser.newContext(phone);
    let failures = 1;
    await context.route('**/deadline.data', (route) => (failures-- > 0 ? route.fulfill({ status: 503, body: 'busy' }) : route.continue()));
    const page = await context.newPage();
    await page.goto(server.url);
    return { context, page };
  })();
  try {
    await page.waitForFunction(() => window.deadline && window.deadline.message, null, { timeout: 60000 });
    assert.match(await page.locator('#deadline-message').innerText(), /could not be downloaded.*503/s);
    await page.locator('#deadline-message').click();  // the retry: this time the server answers
    await page.waitForFunction(() => window.deadline && window.deadline.homeAt, null, { timeout: 60000 });
    assert.equal((await status(page)).state, 'Home');
  } finally {
    await context.close();
  }
});

test('storage the browser refuses gives a game in memory, said once', async () => {
  const init = () => {
    Object.defineProperty(window, 'localStorage', {
      get() { throw new DOMException('The user denied storage', 'SecurityError'); },
    });
  };
  const { context, page, log } = await openPhone('', { init });
  try {
    await page.waitForFunction(() => window.deadline && window.deadline.homeAt, null, { timeout: 60000 });
    assert.equal((await status(page)).state, 'Home');
    const said = log.filter((l) => /kept in memory only/.test(l));
    assert.equal(said.length, 1, log.join('\n'));
  } finally {
    await context.close();
  }
});

test('a page backgrounded mid-level pauses the game and resumes it when shown', async () => {
  const { context, page, cdp } = await openPhone('?relay=1');
  const visibility = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  try {
    await page.waitForFunction(() => window.deadline && window.deadline.homeAt, null, { timeout: 60000 });
    await playUntil(page, cdp, (x) => x.state === 'Playing', 60);
    await visibility(true);
    let s = await status(page);
    assert.equal(s.paused, true);
    assert.equal(s.pauses, 1);
    await visibility(false);
    s = await status(page);
    assert.equal(s.paused, false);
    assert.equal(s.state, 'Playing');
    s = await playUntil(page, cdp, ended, 240);
    assert.equal(s.state, 'Win');
  } finally {
    await context.close();
  }
});

test('the engine\'s HTTP client works over the browser\'s fetch', async () => {
  const { context, page } = await openPhone('?http-check=manifest.webmanifest');
  try {
    await page.waitForFunction(() => window.deadline && window.deadline.httpCheck && window.deadline.httpCheck.length === 5,
      null, { timeout: 60000 });
    const lines = await page.evaluate(() => window.deadline.httpCheck);
    const manifestBytes = (await (await fetch(server.url + 'manifest.webmanifest')).arrayBuffer()).byteLength;
    const field = (line, name) => line.match(new RegExp(`${name}=(\\S*)`))[1];
    const [get, missing, post, limited, ftp] = lines;
    assert.deepEqual([field(get, 'network_error'), field(get, 'status'), field(get, 'bytes')], ['0', '200', String(manifestBytes)], get);
    assert.deepEqual([field(missing, 'network_error'), field(missing, 'status')], ['0', '404'], missing);
    // the static server refuses a POST with its own status: a reply, not a network error
    assert.deepEqual([field(post, 'network_error'), field(post, 'status')], ['0', '501'], post);
    assert.equal(field(limited, 'network_error'), '1', limited);
    assert.match(limited, /longer than 64 bytes/);
    assert.equal(field(ftp, 'network_error'), '1', ftp);
    assert.match(ftp, /not an http or https address/);
  } finally {
    await context.close();
  }
});

test('the browser is the device: its language and its connection', async () => {
  const context = await browser.newContext({ ...phone, locale: 'fr-FR' });
  try {
    const page = await context.newPage();
    await page.goto(server.url);
    await page.waitForFunction(() => window.deadline && window.deadline.homeAt, null, { timeout: 60000 });
    let s = await status(page);
    assert.equal(s.language, 'French');
    assert.equal(s.reachable, true);
    await context.setOffline(true);
    await page.waitForFunction(() => !window.deadline.status().reachable, null, { timeout: 10000 });
    await context.setOffline(false);
    await page.waitForFunction(() => window.deadline.status().reachable, null, { timeout: 10000 });
  } finally {
    await context.close();
  }
});

test('a runner level is won by dragging', async () => {
  // Progress stored as if three levels were won: the fourth of the rotation is the runner's.
  const init = () => {
    try {
      if (!localStorage.getItem('deadline:/data:prefs'))
        localStorage.setItem('deadline:/data:prefs', JSON.stringify({ LEVEL1: { i: 4 } }));
    } catch (e) {
      // no storage: the test below fails on the mode it finds
    }
  };
  const { context, page, cdp } = await openPhone('?relay=1', { init });
  try {
    await page.waitForFunction(() => window.deadline && window.deadline.homeAt, null, { timeout: 60000 });
    let s = await playUntil(page, cdp, (x) => x.state === 'Playing', 60);
    assert.equal(s.mode, 'runner');
    s = await playUntil(page, cdp, ended, 240);
    assert.equal(s.state, 'Win');
  } finally {
    await context.close();
  }
});

test('a red-light level is won by holding', async () => {
  // Progress stored as if five levels were won: the sixth of the rotation is the red-light race.
  const init = () => {
    try {
      if (!localStorage.getItem('deadline:/data:prefs'))
        localStorage.setItem('deadline:/data:prefs', JSON.stringify({ LEVEL1: { i: 6 } }));
    } catch (e) {
      // no storage: the test below fails on the mode it finds
    }
  };
  const { context, page, cdp } = await openPhone('?relay=1', { init });
  try {
    await page.waitForFunction(() => window.deadline && window.deadline.homeAt, null, { timeout: 60000 });
    let s = await playUntil(page, cdp, (x) => x.state === 'Playing', 60);
    assert.equal(s.mode, 'redlight');
    s = await playUntil(page, cdp, ended, 240);
    assert.equal(s.state, 'Win');
  } finally {
    await context.close();
  }
});

test('a souls level is won by dragging', async () => {
  // Progress stored as if seven levels were won: the eighth of the rotation is the souls level.
  const init = () => {
    try {
      if (!localStorage.getItem('deadline:/data:prefs'))
        localStorage.setItem('deadline:/data:prefs', JSON.stringify({ LEVEL1: { i: 8 } }));
    } catch (e) {
      // no storage: the test below fails on the mode it finds
    }
  };
  const { context, page, cdp } = await openPhone('?relay=1', { init });
  try {
    await page.waitForFunction(() => window.deadline && window.deadline.homeAt, null, { timeout: 60000 });
    let s = await playUntil(page, cdp, (x) => x.state === 'Playing', 60);
    assert.equal(s.mode, 'souls');
    s = await playUntil(page, cdp, ended, 240);
    assert.equal(s.state, 'Win');
  } finally {
    await context.close();
  }
});

test('a word level is won by dragging across the letters', async () => {
  // Progress stored as if 9 levels were won: the tenth of the rotation is the word level.
  const init = () => {
    try {
      if (!localStorage.getItem('deadline:/data:prefs'))
        localStorage.setItem('deadline:/data:prefs', JSON.stringify({ LEVEL1: { i: 10 } }));
    } catch (e) {
      // no storage: the test below fails on the mode it finds
    }
  };
  const { context, page, cdp } = await openPhone('?relay=1', { init });
  try {
    await page.waitForFunction(() => window.deadline && window.deadline.homeAt, null, { timeout: 60000 });
    let s = await playUntil(page, cdp, (x) => x.state === 'Playing', 60);
    assert.equal(s.mode, 'word');
    s = await playUntil(page, cdp, ended, 240);
    assert.equal(s.state, 'Win');
  } finally {
    await context.close();
  }
});

test('a god level is won by touching the hunted walkers', async () => {
  // Progress stored as if 11 levels were won: the twelfth of the rotation is the god level.
  const init = () => {
    try {
      if (!localStorage.getItem('deadline:/data:prefs'))
        localStorage.setItem('deadline:/data:prefs', JSON.stringify({ LEVEL1: { i: 12 } }));
    } catch (e) {
      // no storage: the test below fails on the mode it finds
    }
  };
  const { context, page, cdp } = await openPhone('?relay=1', { init });
  try {
    await page.waitForFunction(() => window.deadline && window.deadline.homeAt, null, { timeout: 60000 });
    let s = await playUntil(page, cdp, (x) => x.state === 'Playing', 60);
    assert.equal(s.mode, 'god');
    s = await playUntil(page, cdp, ended, 240);
    assert.equal(s.state, 'Win');
  } finally {
    await context.close();
  }
});
