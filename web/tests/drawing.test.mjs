// How the page draws: on a software WebGL (Chromium's SwiftShader here) the game picks
// its CPU compositor and shows the canvas whole in the page's picture; asked for WebGL,
// it draws with WebGL. Both show the same menu, colours the right way round.
//   PI_SITE, PI_PLAYWRIGHT, CHROMIUM as for browser.test.mjs
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import { serve } from '../serve.mjs';

const require = createRequire(import.meta.url);
const { chromium } = require(process.env.PI_PLAYWRIGHT || 'playwright-core');
const site = resolve(process.env.PI_SITE || 'build-web/site');
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const chromiumPath = () => process.env.CHROMIUM ||
  execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();

let browser, server, base;
before(async () => {
  ({ server, url: base } = await serve(site));
  browser = await chromium.launch({ executablePath: chromiumPath(),
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
           '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'] });
});
after(async () => {
  await browser?.close();
  server?.close();
});

// The menu as the page shows it, after a moment to settle: what was logged, the canvas's
// backing size and a screenshot of it.
async function menu(query) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const log = [], errors = [];
  page.on('console', (m) => { (m.type() === 'error' ? errors : log).push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(base + query);
  await page.waitForFunction(() => window.poopisland?.started && window.poopisland.scene === 'StartGame', null, { timeout: 60000 });
  await page.waitForTimeout(2500);
  const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  const png = await page.locator('#canvas').screenshot();
  await context.close();
  return { log, errors, size, png };
}

// Two screenshots, each cut to 27 x 48 cells: the mean difference of each channel (0..255)
// and the share of cells off by more than 40 in some channel (the menu's animations move a
// few between two page loads).
async function difference(a, b) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const d = await page.evaluate(async ([one, two]) => {
    const cells = async (bytes) => {
      const bitmap = await createImageBitmap(new Blob([new Uint8Array(bytes)], { type: 'image/png' }));
      const canvas = new OffscreenCanvas(27, 48);
      const g = canvas.getContext('2d');
      g.drawImage(bitmap, 0, 0, 27, 48);
      return g.getImageData(0, 0, 27, 48).data;
    };
    const [p, q] = [await cells(one), await cells(two)];
    const mean = [0, 0, 0];
    let off = 0;
    for (let i = 0; i < p.length; i += 4) {
      let most = 0;
      for (let c = 0; c < 3; ++c) {
        const diff = Math.abs(p[i + c] - q[i + c]);
        mean[c] += diff / (p.length / 4);
        most = Math.max(most, diff);
      }
      if (most > 40) off += 1 / (p.length / 4);
    }
    return { mean, off };
  }, [Array.from(a), Array.from(b)]);
  await context.close();
  return d;
}

test('on a software WebGL the menu is drawn on the CPU, as WebGL draws it', async () => {
  const cpu = await menu('');
  assert.deepEqual(cpu.errors, []);
  assert.ok(cpu.log.some((l) => /WebGL is .*SwiftShader.*drawing on the CPU/.test(l)), 'the software WebGL is told and the CPU chosen');
  assert.deepEqual(cpu.size, [1080, 1920], 'the page takes the whole canvas and scales it');

  const gl = await menu('?renderer=gpu');
  assert.deepEqual(gl.errors, []);
  assert.ok(!gl.log.some((l) => l.includes('drawing on the CPU')), 'asked for, WebGL draws');

  // The same menu both ways (scaled by the page or by WebGL, so not to the byte): red and
  // blue swapped, a picture shifted or a blank canvas would be tens of levels off.
  const { mean, off } = await difference(cpu.png, gl.png);
  for (const [c, m] of mean.entries()) assert.ok(m < 6, `channel ${c} differs by ${m.toFixed(1)} on average`);
  assert.ok(off < 0.05, `${(100 * off).toFixed(1)}% of the cells differ`);
  assert.ok(cpu.png.length > 40000, 'a picture, not a flat fill');
});
