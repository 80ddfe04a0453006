// Figures of the browser build in Debian's Chromium as a phone (390 x 844, pixel ratio 2):
// gzipped sizes, startup to the first frame (first load, then from the offline copy),
// frame times from the page's frame callback over a minute of a bot game, and memory;
// then the frames on a phone-class CPU (frames.mjs; PI_MEASURE_FRAMES=0 leaves them out).
//   node bench/web/measure.mjs [SITE] [QUERY]    (QUERY default "?bot&seed=7&scene=GameScene")
import { readFileSync, readdirSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join, resolve } from 'node:path';
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import { serve } from '../../web/serve.mjs';
import { measureFrames } from './frames.mjs';

const require = createRequire(import.meta.url);
const { chromium } = require(process.env.PI_PLAYWRIGHT || 'playwright-core');
const site = resolve(process.argv[2] || 'build-web/site');
const query = process.argv[3] || '?bot&seed=7&scene=GameScene';
const seconds = Number(process.env.PI_MEASURE_SECONDS || 60);

const sizes = {};
let total = 0;
for (const name of ['index.html', 'shell.js', 'sw.js', 'manifest.webmanifest', 'poopisland.js', 'poopisland.wasm', 'poopisland.data',
                    ...readdirSync(join(site, 'icons')).map((f) => 'icons/' + f)]) {
  const raw = readFileSync(join(site, name));
  const gz = gzipSync(raw, { level: 9 }).length;
  sizes[name] = { raw: raw.length, gzip: gz };
  total += gz;
}

const chromiumPath = process.env.CHROMIUM ||
  execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const { server, url } = await serve(site);
const browser = await chromium.launch({ executablePath: chromiumPath,
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
         '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--enable-precise-memory-info'] });
const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true });

async function startup(page, address) {
  const t0 = Date.now();
  await page.goto(address);
  await page.waitForFunction(() => window.poopisland?.started, null, { timeout: 120000 });
  return Date.now() - t0;
}
const page = await context.newPage();
const first = await startup(page, url);
await page.waitForFunction(() => navigator.serviceWorker.controller || navigator.serviceWorker.ready, null, { timeout: 30000 });
await page.waitForTimeout(2000);
const cached = await startup(page, url);
const offline = await (async () => {
  await context.setOffline(true);
  const ms = await startup(page, url);
  await context.setOffline(false);
  return ms;
})();

await page.goto(url + query);
await page.waitForFunction(() => window.poopisland?.started, null, { timeout: 120000 });
await page.waitForFunction(() => window.poopisland.scene === 'GameScene', null, { timeout: 60000 });
await page.evaluate(() => { window.poopisland.frameTimes.length = 0; });
await page.waitForTimeout(seconds * 1000);
const run = await page.evaluate(() => ({
  times: window.poopisland.frameTimes.slice(),
  heap: performance.memory ? performance.memory.usedJSHeapSize : 0,
  wasm: Module.HEAP8 ? Module.HEAP8.length : 0,
}));
const sorted = run.times.slice().sort((a, b) => a - b);
const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
await browser.close();
server.close();

// --- Frames at CPU 4x: a stage-9 game on WebGL and on the CPU compositor (frames.mjs) ---
const slowCpuFrames = process.env.PI_MEASURE_FRAMES === '0' ? undefined : await measureFrames(site);

console.log(JSON.stringify({
  gzippedTotalKiB: Math.round(total / 1024), sizes,
  startupMs: { firstLoad: first, cached, offline },
  frames: { count: sorted.length, medianMs: at(0.5), p99Ms: at(0.99), maxMs: sorted[sorted.length - 1] },
  memoryMiB: { wasmHeap: run.wasm / 1048576, jsHeap: +(run.heap / 1048576).toFixed(1) },
  slowCpuFrames,
}, null, 2));
