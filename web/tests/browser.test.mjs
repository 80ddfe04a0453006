// The browser build in a real browser: Debian's Chromium, headless, driven by
// playwright-core, as a phone (portrait viewport, touch, pixel ratio 2).
//   PI_SITE         the built site (default build-web/site)
//   PI_PLAYWRIGHT   where playwright-core is installed (default: resolved normally)
//   CHROMIUM        the browser (default: chromium on PATH)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import { serve } from '../serve.mjs';

const require = createRequire(import.meta.url);
const { chromium } = require(process.env.PI_PLAYWRIGHT || 'playwright-core');
const site = resolve(process.env.PI_SITE || 'build-web/site');
const scratch = mkdtempSync(join(tmpdir(), 'poopisland-browser-'));
const START = { x: 540, y: 1280 };  // the menu's START button, in canvas pixels
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

let browser, server, base;
before(async () => {
  ({ server, url: base } = await serve(site));
  browser = await chromium.launch({
    executablePath: chromiumPath(),
    // As a phone's browser: sound only after a touch.
    ignoreDefaultArgs: ['--autoplay-policy=no-user-gesture-required'],
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
           '--disable-quic', '--autoplay-policy=user-gesture-required', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
});
after(async () => {
  await browser?.close();
  server?.close();
  rmSync(scratch, { recursive: true, force: true });
});

// A page of the game with what it logs collected; `context` keeps storage between pages.
async function open(context, query = '') {
  const page = await context.newPage();
  const log = [], errors = [];
  page.on('console', (m) => { (m.type() === 'error' ? errors : log).push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(base + query);
  await page.waitForFunction(() => window.poopisland?.started, null, { timeout: 60000 });
  return { page, log, errors };
}

const sceneIs = (page, name, timeout = 30000) =>
  page.waitForFunction((n) => window.poopisland.scene === n, name, { timeout });

// The canvas's CSS box: taps are given in the game's 1080 x 1920 canvas pixels.
async function tapCanvas(page, x, y) {
  const box = await page.locator('#canvas').boundingBox();
  await page.touchscreen.tap(box.x + (x / 1080) * box.width, box.y + (y / 1920) * box.height);
}

// A screenshot that shows a picture: many distinct colours, not one flat fill.
async function assertPicture(page, name) {
  const path = join(scratch, name);
  const png = await page.locator('#canvas').screenshot({ path });
  assert.ok(png.length > 40000, `${name} is ${png.length} bytes: a blank or flat picture`);
  return path;
}

test('the menu loads with no console error and shows its picture', async () => {
  const context = await browser.newContext(PHONE);
  const { page, errors } = await open(context);
  await sceneIs(page, 'StartGame');
  await page.waitForTimeout(1500);
  await assertPicture(page, 'menu.png');
  const fit = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { w: r.width, h: r.height, scrollable: document.scrollingElement.scrollHeight > innerHeight };
  });
  assert.ok(Math.abs(fit.w / fit.h - 9 / 16) < 0.01, `the canvas is ${fit.w} x ${fit.h}, not 9:16`);
  assert.equal(fit.w, 390, 'a portrait phone is filled edge to edge');
  assert.equal(fit.scrollable, false);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a tap on START goes through the map into the game, and the music starts with the touch', async () => {
  const context = await browser.newContext(PHONE);
  const { page, log, errors } = await open(context);
  await sceneIs(page, 'StartGame');
  await page.waitForTimeout(1000);
  // Headless Chromium lets an audio context run before any touch, so only the after is checked.
  await tapCanvas(page, START.x, START.y);
  await page.waitForFunction(() => Module.SDL2?.audioContext?.state === 'running', null, { timeout: 10000 });
  assert.ok(log.some((l) => /audio: music ".*" plays/.test(l)), 'a tune was started');
  await sceneIs(page, 'SelectScene');
  await sceneIs(page, 'GameScene', 30000);
  await page.waitForTimeout(3000);
  await assertPicture(page, 'game.png');
  assert.deepEqual(errors, []);
  await context.close();
});

test('a bot game ends with a result, and the record survives a reload', async () => {
  const context = await browser.newContext(PHONE);
  const { page, errors } = await open(context, '?bot&seed=7&scene=GameScene');
  await sceneIs(page, 'GameScene');
  // The autoplayer leaves the result panel by its Home button.
  await sceneIs(page, 'StartGame', 240000);
  await page.waitForFunction(() => Module.lastSync && !window.poopisland.syncing, null, { timeout: 10000 });
  await page.close();
  const again = await open(context, '?script=' + encodeURIComponent('wait 0.5\nprefs\nquit\n'));
  await again.page.waitForFunction(() => window.poopisland.ended, null, { timeout: 30000 });
  const record = again.log.join('\n');
  assert.match(record, /BEST_SCORE\tint\t[1-9]/, 'the best score of the game is in the record after a reload');
  assert.deepEqual([...errors, ...again.errors], []);
  await context.close();
});
