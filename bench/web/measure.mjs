// Figures of the browser build in Debian's Chromium as a phone (390 x 844, pixel ratio 2):
// gzipped sizes, a cold first visit through emulated links (first_visit.mjs), startup to
// the first frame (first load, then from the offline copy), frame times from the page's
// frame callback over a minute of a bot game, memory, and what the browser's kills lose of
// what showed as saved (kills.mjs; PI_MEASURE_KILLS=0 leaves it out);
// then the frames on a phone-class CPU (frames.mjs; PI_MEASURE_FRAMES=0 leaves them out).
//   node bench/web/measure.mjs [SITE] [QUERY]    (QUERY default "?bot&seed=7&scene=GameScene")
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join, resolve } from 'node:path';
import { execFileSync } from 'node:child_process';
import { serve } from '../../web/serve.mjs';
import { chromium } from '../../web/playwright.mjs';
import { firstVisit, siteFiles } from './first_visit.mjs';
import { measureKills } from './kills.mjs';
import { measureFrames } from './frames.mjs';

const site = resolve(process.argv[2] || 'build-web/site');
const query = process.argv[3] || '?bot&seed=7&scene=GameScene';
const seconds = Number(process.env.PI_MEASURE_SECONDS || 60);

const sizes = {};
let total = 0;
for (const name of ['sw.js', ...siteFiles(site).map((f) => f.path).filter((p) => p !== './')]) {
  const raw = readFileSync(join(site, name));
  const gz = /\.(png|ogg)$/.test(name) ? raw.length : gzipSync(raw, { level: 9 }).length;  // sent as they are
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

// A cold first visit through each link, sent gzipped (as a host that only gzips), and
// once as Chromium asks for it (brotli) with no link: the first frame, the bytes before
// it and in all, and whether each file came once.
const MiB = (bytes) => +(bytes / 1048576).toFixed(2);
const visits = {};
for (const [name, link] of [['10Mbps_40ms', { mbps: 10, rttMs: 40 }], ['1.6Mbps_150ms', { mbps: 1.6, rttMs: 150 }],
                            ['unlimited_brotli', {}]]) {
  const v = await firstVisit(browser, site, name.includes('brotli') ? link : { ...link, encodings: 'gzip' }, { timeoutMs: 300000 });
  visits[name] = { firstFrameMs: v.firstFrameMs, beforeFirstFrameMiB: MiB(v.beforeFirstFrame), inAllMiB: MiB(v.total),
                   filesSentTwice: Object.entries(v.perFile).filter(([, f]) => f.answers > 1).map(([p]) => p) };
}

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
await page.close();
const kills = Number(process.env.PI_MEASURE_KILLS ?? 40) > 0 ? await measureKills(url, Number(process.env.PI_MEASURE_KILLS ?? 40)) : null;
const sorted = run.times.slice().sort((a, b) => a - b);
const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
await browser.close();
server.close();

// --- Frames at CPU 4x: a stage-9 game on WebGL and on the CPU compositor (frames.mjs) ---
const slowCpuFrames = process.env.PI_MEASURE_FRAMES === '0' ? undefined : await measureFrames(site);

console.log(JSON.stringify({
  gzippedTotalKiB: Math.round(total / 1024), sizes, firstVisit: visits,
  startupMs: { firstLoad: first, cached, offline },
  frames: { count: sorted.length, medianMs: at(0.5), p99Ms: at(0.99), maxMs: sorted[sorted.length - 1] },
  memoryMiB: { wasmHeap: run.wasm / 1048576, jsHeap: +(run.heap / 1048576).toFixed(1) },
  kills,
  slowCpuFrames,
}, null, 2));
