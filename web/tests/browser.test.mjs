// The browser build in a real browser: Debian's Chromium, headless, driven by
// playwright-core, as a phone (portrait viewport, touch, pixel ratio 2).
//   PI_SITE         the built site (default build-web/site)
//   PI_PLAYWRIGHT   where playwright-core is installed (default: where scripts/setup-web keeps it)
//   CHROMIUM        the browser (default: chromium on PATH)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { execFileSync } from 'node:child_process';
import { serve } from '../serve.mjs';
import { chromium } from '../playwright.mjs';
import { waitForOfflineCopy } from '../../bench/web/first_visit.mjs';
import { makeRecord, putRecord } from './browser_kill.mjs';
import { openGame } from './page.mjs';

const site = resolve(process.env.PI_SITE || 'build-web/site');
const scratch = mkdtempSync(join(tmpdir(), 'poopisland-browser-'));
const START = { x: 540, y: 1280 };  // the menu's START button, in canvas pixels
const NICKNAME = { x: 365, y: 78 };  // the menu's nickname, in canvas pixels
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

const LAUNCH = () => ({
  executablePath: chromiumPath(),
  // As a phone's browser: sound only after a touch.
  ignoreDefaultArgs: ['--autoplay-policy=no-user-gesture-required'],
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
         '--disable-quic', '--autoplay-policy=user-gesture-required', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
});

let browser, server, base;
before(async () => {
  ({ server, url: base } = await serve(site));
  browser = await chromium.launch(LAUNCH());
});
after(async () => {
  await browser?.close();
  server?.close();
  rmSync(scratch, { recursive: true, force: true });
});

const open = (context, query = '') => openGame(context, base + query);

// Every commit so far is in the browser's storage (the page shows nothing as "saving").
const allSaved = (page) => page.waitForFunction(() => {
  const r = window.poopisland.record;
  return r.committed > 0 && r.saved === r.committed && !r.failing;
}, null, { timeout: 10000 });

const sceneIs = (page, name, timeout = 30000) =>
  page.waitForFunction((n) => window.poopisland.scene === n, name, { timeout });

// The canvas's CSS box: taps are given in the game's 1080 x 1920 canvas pixels.
async function tapCanvas(page, x, y) {
  const box = await page.locator('#canvas').boundingBox();
  await page.touchscreen.tap(box.x + (x / 1080) * box.width, box.y + (y / 1920) * box.height);
}

// The record as the game reads it, from a fresh page of the same storage.
async function readRecord(context) {
  const { page, log, errors } = await open(context, '?script=' + encodeURIComponent('wait 0.5\nprefs\nquit\n'));
  await page.waitForFunction(() => window.poopisland.ended, null, { timeout: 30000 });
  await page.close();
  return { record: log.join('\n'), errors };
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

test('on a phone whose notch and system bars cover part of the screen, the game stays inside the safe area', async () => {
  // A 16:9 phone: the game fills its whole height unless the page keeps clear of the bars.
  const context = await browser.newContext({ ...PHONE, viewport: { width: 360, height: 640 } });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const insets = { top: 24, right: 0, bottom: 48, left: 0 };
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
  await page.goto(base);
  await page.waitForFunction(() => window.poopisland?.started, null, { timeout: 60000 });
  const r = await page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().toJSON());
  assert.ok(r.top >= insets.top - 0.5 && r.bottom <= 640 - insets.bottom + 0.5, `the canvas spans ${r.top} to ${r.bottom}`);
  assert.ok(Math.abs(r.width / r.height - 9 / 16) < 0.01, `the canvas is ${r.width} x ${r.height}, not 9:16`);
  assert.ok(r.height >= 640 - insets.top - insets.bottom - 1, 'and as large as the safe area allows');
  // A tap lands where the player sees it: START opens the stage map.
  await sceneIs(page, 'StartGame');
  await page.waitForTimeout(1000);
  await tapCanvas(page, START.x, START.y);
  await sceneIs(page, 'SelectScene');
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
  await allSaved(page);
  await page.close();
  const { record, errors: later } = await readRecord(context);
  assert.match(record, /BEST_SCORE\tint\t[1-9]/, 'the best score of the game is in the record after a reload');
  assert.deepEqual([...errors, ...later], []);
  await context.close();
});

test('a finished game is kept as a replay: ?replays lists it, downloads it, and ?replay=NAME plays it to the same end', async () => {
  const context = await browser.newContext({ ...PHONE, acceptDownloads: true });
  const { page } = await open(context, '?bot&seed=7&scene=GameScene');
  await sceneIs(page, 'StartGame', 240000);
  await allSaved(page);  // the replay is stored with the record
  await page.close();

  const list = await context.newPage();
  await list.goto(base + '?replays');
  await list.waitForSelector('#replays .replay', { timeout: 60000 });
  const names = await list.locator('#replays .replay span').allTextContents();
  assert.ok(names.includes('best.pireplay'), `the best game is kept: ${names}`);
  const game = names.find((n) => /^\d{8}-\d{6}-s1\.pireplay$/.test(n));
  assert.ok(game, `the game is kept under its time and stage: ${names}`);
  const [download] = await Promise.all([list.waitForEvent('download'),
    list.locator('#replays .replay', { hasText: game }).locator('button').click()]);
  assert.equal(download.suggestedFilename(), game);
  const saved = readFileSync(await download.path());
  assert.equal(saved.subarray(0, 4).toString(), 'PIRP', 'the download is the replay file');
  await list.close();

  const { page: replay, log, errors } = await open(context, '?replay=' + encodeURIComponent(game));
  await replay.waitForFunction(() => window.poopisland.ended, null, { timeout: 300000 });
  assert.ok(log.includes('match'), `the replay plays to the game it holds: ${log.filter((l) => /played|claimed|match/.test(l))}`);
  assert.deepEqual(errors, []);
  await context.close();
});

test('at stage 9 the bot is hit, and each hit vibrates the phone', async () => {
  // A record made by the Node build of the same game, put in place of the browser's own.
  const context = await browser.newContext(PHONE);
  await putRecord(context, base, makeRecord(scratch, [['POOPOO_GAMELEVEL', 'int', 9]]));
  // The phone's vibrator, recorded: what the game asks of navigator.vibrate.
  await context.addInitScript(() => {
    const calls = [];
    window.vibrations = calls;
    Object.defineProperty(Navigator.prototype, 'vibrate', { configurable: true, value: (pattern) => { calls.push(pattern); return true; } });
  });
  const script = 'wait scene GameScene 30\nprint txt_GameLevel\nwait 600\nquit\n';
  const { page, log, errors } = await open(context, '?bot&seed=7&scene=GameScene&script=' + encodeURIComponent(script));
  await sceneIs(page, 'GameScene');
  // Stage 9 hits the autoplayer several times a game (it wins 7 games in 100).
  await page.waitForFunction(() => window.vibrations.length >= 2, null, { timeout: 120000 });
  assert.ok(log.includes('txt_GameLevel: Game Level : 9'), 'the game plays the stage of the record put in place');
  const vibrations = await page.evaluate(() => window.vibrations);
  for (const ms of vibrations) assert.ok(Number.isInteger(ms) && ms > 0 && ms <= 2000, `a vibration of ${ms} ms`);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the nickname takes an on-screen keyboard, Korean composition and a physical keyboard, each once', async () => {
  const context = await browser.newContext(PHONE);
  const { page, errors } = await open(context);
  await sceneIs(page, 'StartGame');
  await page.waitForTimeout(1000);
  await tapCanvas(page, NICKNAME.x, NICKNAME.y);
  // The page's field takes the focus, which is what raises a phone's keyboard.
  await page.waitForFunction(() => document.activeElement?.id === 'text-entry', null, { timeout: 5000 });
  const frame = () => page.waitForTimeout(200);  // the game reads what was pushed on its next frames

  // An on-screen keyboard: text arrives as input events, with no key codes.
  await page.keyboard.insertText('Kim');
  await frame();
  // Its Backspace: the field loses a character, still with no key code of its own.
  await page.evaluate(() => {
    const field = document.getElementById('text-entry');
    field.setRangeText('', field.value.length - 1, field.value.length, 'end');
    field.dispatchEvent(new InputEvent('input', { inputType: 'deleteContentBackward', bubbles: true }));
  });
  await frame();
  // An input method composing a syllable, then committing it.
  const cdp = await context.newCDPSession(page);
  await cdp.send('Input.imeSetComposition', { text: 'ㅎ', selectionStart: 1, selectionEnd: 1 });
  await frame();
  await cdp.send('Input.imeSetComposition', { text: '하', selectionStart: 1, selectionEnd: 1 });
  await frame();
  await assertPicture(page, 'nickname_composing.png');
  await cdp.send('Input.insertText', { text: '한' });
  await frame();
  // A physical keyboard: SDL's own key events, and the field stays out of it.
  await page.keyboard.type('Bob');
  await frame();
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.activeElement?.id !== 'text-entry', null, { timeout: 5000 });
  await allSaved(page);
  await page.close();

  const { record, errors: later } = await readRecord(context);
  assert.match(record, /NICK_NAME\tstring\tKi한Bob$/m, 'each way of typing reached the name once');
  assert.deepEqual([...errors, ...later], []);
  await context.close();
});

test('a hidden tab pauses the game with all of it saved, and the game waits for Resume when the tab shows again', async () => {
  const context = await browser.newContext(PHONE);
  const { page, errors } = await open(context, '?scene=GameScene');
  await sceneIs(page, 'GameScene');
  await page.waitForTimeout(4000);  // past the READY count
  assert.equal(await page.evaluate(() => window.poopisland.paused), false, 'the game plays before the tab hides');

  // As the browser does when the player switches tabs or apps.
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  await page.waitForFunction(() => window.poopisland.paused === true, null, { timeout: 5000 });
  await allSaved(page);  // each commit is stored by itself: a page that is never shown again loses nothing
  await page.waitForTimeout(500);
  await setHidden(false);
  await page.waitForTimeout(1500);
  assert.equal(await page.evaluate(() => window.poopisland.paused), true, 'back on the tab, the game waits for the player');
  await assertPicture(page, 'pause_overlay.png');

  await tapCanvas(page, 540, 740);  // the overlay's Resume: 3-2-1, then play
  await page.waitForTimeout(500);
  assert.equal(await page.evaluate(() => window.poopisland.paused), true, 'the countdown still holds the game');
  await page.waitForFunction(() => window.poopisland.paused === false, null, { timeout: 5000 });
  assert.deepEqual(errors, []);
  await context.close();
});

test('the browser back button is the back key: on the menu it asks to quit, and Yes ends through the exit advertisement', async () => {
  const context = await browser.newContext(PHONE);
  const { page, errors } = await open(context);
  await sceneIs(page, 'StartGame');
  await page.waitForTimeout(1000);
  await page.goBack();
  await page.waitForTimeout(1000);
  await assertPicture(page, 'quit_dialog.png');
  await tapCanvas(page, 349, 1104);  // the dialog's Yes
  await page.waitForTimeout(1000);
  assert.equal(await page.evaluate(() => window.poopisland.ended), false, 'the exit advertisement shows first');
  await tapCanvas(page, 990, 69);    // the advertisement's close button
  await page.waitForFunction(() => window.poopisland.ended, null, { timeout: 10000 });
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('ended')).display), 'flex', 'the page offers to play again');
  assert.deepEqual(errors, []);
  await context.close();
});

test('the game is installable, asks to keep its storage and, once visited, starts with no network', async (t) => {
  // A profile of its own: a browser offers no installing in a private window. It is a
  // browser of its own too, closed even when the test fails.
  const context = await chromium.launchPersistentContext(join(scratch, 'profile'), { ...LAUNCH(), ...PHONE });
  t.after(() => context.close());
  // What the page asks of the browser's storage manager.
  await context.addInitScript(() => {
    window.persistRequests = 0;
    const persist = StorageManager.prototype.persist;
    StorageManager.prototype.persist = function () { window.persistRequests++; return persist.call(this); };
  });
  const { page, errors } = await open(context);
  await page.waitForFunction(() => window.poopisland.storageKept !== undefined, null, { timeout: 10000 });
  assert.equal(await page.evaluate(() => window.persistRequests), 1, 'the page asks once to keep its storage');
  const cdp = await context.newCDPSession(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, [], 'the manifest, icons and service worker make it installable');
  // The offline copy is complete once the service worker controls the page and has kept
  // the files the page fetched after its first frame.
  await page.waitForFunction(() => navigator.serviceWorker.controller, null, { timeout: 30000 });
  await waitForOfflineCopy(page, site);
  const copied = await page.evaluate(async () => {
    const name = (await caches.keys()).find((k) => k.startsWith('poopisland-'));
    const cache = await caches.open(name);
    return (await cache.keys()).map((r) => new URL(r.url).pathname.split('/').pop());
  });
  for (const file of ['index.html', 'poopisland.js', 'poopisland.wasm', 'poopisland.data', 'shell.js'])
    assert.ok(copied.includes(file), `${file} is in the offline copy (${copied.join(', ')})`);

  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => window.poopisland?.started, null, { timeout: 60000 });
  await sceneIs(page, 'StartGame');
  await page.waitForTimeout(1000);
  await assertPicture(page, 'menu_offline.png');
  await context.setOffline(false);
  assert.deepEqual(errors, []);
});

test('a second tab waits until the first one closes, then plays on what the first one saved', async () => {
  const context = await browser.newContext(PHONE);
  const { page: first, errors } = await open(context);
  await sceneIs(first, 'StartGame');

  const second = await context.newPage();
  const log = [];
  second.on('console', (m) => log.push(m.text()));
  await second.goto(base + '?script=' + encodeURIComponent('wait 0.5\nprefs\nquit\n'));
  await second.waitForFunction(() => window.poopisland?.waitingForTab, null, { timeout: 30000 });
  assert.equal(await second.evaluate(() => getComputedStyle(document.getElementById('other-tab')).display), 'flex',
               'the second tab says why it waits');

  // The first tab earns something and saves it, then closes.
  await first.waitForTimeout(1000);
  await tapCanvas(first, NICKNAME.x, NICKNAME.y);
  await first.waitForFunction(() => document.activeElement?.id === 'text-entry', null, { timeout: 5000 });
  await first.keyboard.type('First');
  await first.keyboard.press('Enter');
  await first.waitForFunction(() => document.activeElement?.id !== 'text-entry', null, { timeout: 5000 });
  await allSaved(first);
  assert.equal(await second.evaluate(() => window.poopisland.started), false, 'the second tab still waits');
  await first.close();

  await second.waitForFunction(() => window.poopisland.ended, null, { timeout: 60000 });
  assert.match(log.join('\n'), /NICK_NAME\tstring\tFirst$/m, 'the second tab read the record the first one left');
  assert.deepEqual(errors, []);
  await context.close();
});
