// The web build's figures, one "name value unit" line each (bench/run prints them with the
// native ones). Usage: node bench.mjs [FILTER] (a regular expression on the names).
//   web_bundle_gz_bytes    what a first visit downloads before play: deadline.wasm, deadline.js,
//                          the page's loader and deadline.data (content and subset fonts), each
//                          gzipped at level 9 (a server compresses them so)
//   web_optional_fonts_gz_bytes  the fonts fetched only when a text needs them (not in the above)
//   web_interactive_ms     page load to the home menu on screen, headless chromium (median of 3)
//   web_frame_notebook_ms  median time between frames while the notebook pilot plays level 1
// Pages are phone-shaped (390 x 844 at 2 device pixels); chromium draws WebGL2 on the CPU here,
// so the frame figures measure the game and a software rasteriser, not a phone's GPU.
import { readFileSync, readdirSync, existsSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import path from 'node:path';
import { launch, serve, phone, status, playUntil, site } from './lib/browser.mjs';

const filter = new RegExp(process.argv[2] || '.');
const want = (name) => filter.test(name);
const gz = (file) => gzipSync(readFileSync(file), { level: 9 }).length;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

if (want('web_bundle_gz_bytes'))
  console.log(`web_bundle_gz_bytes ${['deadline.wasm', 'deadline.js', 'loader.js', 'deadline.data'].reduce((s, f) => s + gz(path.join(site, f)), 0)} bytes`);
if (want('web_optional_fonts_gz_bytes')) {
  const dir = path.join(site, 'fonts');
  const files = existsSync(dir) ? readdirSync(dir).map((f) => path.join(dir, f)) : [];
  console.log(`web_optional_fonts_gz_bytes ${files.reduce((s, f) => s + gz(f), 0)} bytes`);
}

if (want('web_interactive_ms') || want('web_frame_notebook_ms')) {
  const server = await serve();
  const browser = await launch();
  try {
    if (want('web_interactive_ms')) {
      const times = [];
      for (let i = 0; i < 3; ++i) {
        const context = await browser.newContext(phone);
        const page = await context.newPage();
        await page.goto(server.url);
        await page.waitForFunction(() => window.deadline && window.deadline.homeAt, null, { timeout: 60000 });
        times.push(await page.evaluate(() => window.deadline.homeAt));
        await context.close();
      }
      console.log(`web_interactive_ms ${median(times).toFixed(0)} ms`);
    }
    if (want('web_frame_notebook_ms')) {
      const context = await browser.newContext(phone);
      const page = await context.newPage();
      const cdp = await context.newCDPSession(page);
      await page.goto(server.url + '?relay=1');
      await page.waitForFunction(() => window.deadline && window.deadline.homeAt, null, { timeout: 60000 });
      const s = await playUntil(page, cdp, (x) => x.state === 'Playing', 60);
      if (s.mode !== 'notebook') throw new Error(`level 1 is ${s.mode}, not the notebook`);
      await page.evaluate(() => {
        const d = (window.deadline.frameTimes = []);
        let last = performance.now();
        const tick = (t) => { d.push(t - last); last = t; requestAnimationFrame(tick); };
        requestAnimationFrame(tick);
      });
      await playUntil(page, cdp, (x) => x.state !== 'Playing', 240);
      const frames = await page.evaluate(() => window.deadline.frameTimes.slice(1));
      console.log(`web_frame_notebook_ms ${median(frames).toFixed(1)} ms`);
      await context.close();
    }
  } finally {
    await browser.close();
    server.stop();
  }
}
