// The record in the browser's storage, in Debian's Chromium as a phone: what the screen shows
// as saved survives the browser's SIGKILL; a storage that is missing, fails or is cleared is
// said by the game's warning strip, the game plays on, and the record is written again once
// the storage works.
//   PI_BROWSER_KILLS  kills in the kill test (`make soak` gives 40); a handful by default
// (PI_SITE, PI_PLAYWRIGHT, CHROMIUM as in browser.test.mjs.)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import { serve } from '../serve.mjs';
import { killRun, makeRecord, putRecord, recordIn, lineOf, DUMPED } from './browser_kill.mjs';

const require = createRequire(import.meta.url);
const { chromium } = require(process.env.PI_PLAYWRIGHT || 'playwright-core');
const site = resolve(process.env.PI_SITE || 'build-web/site');
const scratch = mkdtempSync(join(tmpdir(), 'poopisland-storage-'));
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// The strip's text is two lines, and the console gets each line by itself.
const WARNING = 'go_Save_Warning/text: 진행 상황을 저장할 수 없습니다.';
const showsWarning = (log) => log.some((line) => line.trimEnd() === WARNING);

let browser, server, base;
before(async () => {
  ({ server, url: base } = await serve(site));
  const executablePath = process.env.CHROMIUM ||
    execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
  browser = await chromium.launch({ executablePath, args: ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'] });
});
after(async () => {
  await browser?.close();
  server?.close();
  rmSync(scratch, { recursive: true, force: true });
});

async function open(context, script) {
  const page = await context.newPage();
  const log = [], errors = [];
  page.on('console', (m) => { (m.type() === 'error' ? errors : log).push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(base + '?script=' + encodeURIComponent(script));
  await page.waitForFunction(() => window.poopisland?.started, null, { timeout: 60000 });
  return { page, log, errors };
}

const allSaved = (page) => page.waitForFunction(() => {
  const r = window.poopisland.record;
  return r.saved === r.committed && !r.failing && !window.poopisland.saving;
}, null, { timeout: 20000 });

async function readRecord(context) {
  const { page, log, errors } = await open(context, 'wait 0.5\nprefs\nprint go_Save_Warning/text\nquit\n');
  await lineOf(page, log, DUMPED);
  await page.waitForFunction(() => window.poopisland.ended, null, { timeout: 30000 });
  await page.close();
  assert.deepEqual(errors, []);
  return recordIn(log);
}

const VIBRATION_OFF = 'wait 0.5\ntap btn_Settings\nwait 0.3\ntap btn_Vibration\nwait 0.3\nprint txt_Vibration\n';

// The kills: a few here, 40 or more in `make soak`, spread over 0-1000 ms after the change showed as saved.
test('what the screen showed as saved is there after the browser is killed', async () => {
  const count = Number(process.env.PI_BROWSER_KILLS || 0);
  let kinds = ['purchase', 'setting', 'purchase', 'setting', 'best'];
  let delays = [0, 0, 50, 200, 0];
  if (count > 0) {
    kinds = Array.from({ length: count }, (_, i) => (i % 10 === 9 ? 'best' : i % 2 ? 'setting' : 'purchase'));
    delays = Array.from({ length: count }, (_, i) => Math.round((i * 1000) / Math.max(1, count - 1)));
  }
  const rows = await killRun({ base, scratch, kinds, delays,
    report: (r) => console.log(`kill ${r.delayMs} ms after a ${r.kind} showed as saved (${r.savingMs.toFixed(0)} ms saving): ${r.lost.length ? 'LOST ' + r.lost.join('; ') : 'kept'}`) });
  assert.equal(rows.length, kinds.length);
  for (const r of rows) {
    assert.deepEqual(r.lost, [], `a ${r.kind} killed ${r.delayMs} ms after it showed as saved`);
    assert.deepEqual(r.errors, []);
  }
});

const NO_STORAGE = [
  { name: 'no IndexedDB at all', init: () => Object.defineProperty(window, 'indexedDB', { configurable: true, get: () => undefined }) },
  { name: 'opening IndexedDB throws', init: () => {
    IDBFactory.prototype.open = () => { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); };
  } },
  { name: 'IndexedDB never answers', init: () => { IDBFactory.prototype.open = () => ({}); } },
];
for (const c of NO_STORAGE) {
  test(`${c.name}: the game starts, keeps progress for the run and shows the warning strip`, async () => {
    const context = await browser.newContext(PHONE);
    await context.addInitScript(c.init);
    const { page, log, errors } = await open(context, 'wait visible go_Save_Warning 15\nprint go_Save_Warning/text\n' +
      VIBRATION_OFF + 'prefs\nwait 600\n');
    await lineOf(page, log, /^VIBRATION\t/);  // the last key of the dump
    assert.ok(showsWarning(log), 'the menu shows the warning strip');
    assert.equal(recordIn(log).VIBRATION, 'int\t0', 'the change is kept for the run');
    assert.ok(log.some((l) => l.startsWith('poopisland: progress cannot be saved in the browser\'s storage')), 'the console says why');
    const page2 = await page.evaluate(() => ({ failing: window.poopisland.record.failing, saving: window.poopisland.saving }));
    assert.deepEqual(page2, { failing: true, saving: false }, 'no "saving" that never ends');
    await page.locator('#canvas').screenshot({ path: join(scratch, `no_storage_${NO_STORAGE.indexOf(c)}.png`) });
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test('a full storage shows the warning strip, and the record is stored once space is back', async () => {
  const context = await browser.newContext(PHONE);
  const cdp = await context.newCDPSession(await context.newPage());
  const origin = new URL(base).origin;
  await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });
  const { page, log, errors } = await open(context, VIBRATION_OFF + 'wait visible go_Save_Warning 15\nprint go_Save_Warning/text\nwait 600\n');
  await lineOf(page, log, /^go_Save_Warning\/text: /);
  assert.ok(showsWarning(log), 'the warning strip shows');
  assert.match(await page.evaluate(() => window.poopisland.record.problem), /full/);
  await cdp.send('Storage.overrideQuotaForOrigin', { origin });  // the player made room
  await allSaved(page);  // written again by itself, the warning gone
  await page.close();
  const record = await readRecord(context);
  assert.equal(record.VIBRATION, 'int\t0', 'the change made while the storage was full is stored');
  assert.equal(record.FIRST_GAME_RUN, 'int\t1', 'and so is the first visit');
  assert.deepEqual(errors, []);
  await context.close();
});

test('a storage cleared while the game runs gets the whole record again at once', async () => {
  const context = await browser.newContext(PHONE);
  const { page, log, errors } = await open(context, VIBRATION_OFF + 'wait 600\n');
  await lineOf(page, log, /^txt_Vibration: /);
  await allSaved(page);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Storage.clearDataForOrigin', { origin: new URL(base).origin, storageTypes: 'indexeddb' });
  await page.waitForFunction(() => window.poopisland.record.opens >= 2, null, { timeout: 10000 });
  await allSaved(page);
  assert.ok(log.some((l) => /closed the storage/.test(l)), 'the loss was noticed');
  await page.close();
  const record = await readRecord(context);
  assert.equal(record.VIBRATION, 'int\t0');
  assert.equal(record.FIRST_GAME_RUN, 'int\t1');
  assert.deepEqual(errors, []);
  await context.close();
});

test('the record an earlier build kept in its copied folder is taken over', async () => {
  const context = await browser.newContext(PHONE);
  const bytes = makeRecord(scratch, [['FIRST_GAME_RUN', 'int', 1], ['COIN_COUNT', 'int', 321], ['NICK_NAME', 'string', '옛날']]);
  const page = await context.newPage();
  await page.goto(base + 'manifest.webmanifest');
  // As emscripten's IDBFS kept the persistent folder: one entry per file, named by its path.
  await page.evaluate(async (data) => {
    const db = await new Promise((ok, fail) => {
      const r = indexedDB.open('/libsdl', 21);
      r.onupgradeneeded = () => r.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
      r.onsuccess = () => ok(r.result);
      r.onerror = () => fail(r.error);
    });
    const t = db.transaction('FILE_DATA', 'readwrite');
    const files = t.objectStore('FILE_DATA');
    files.put({ timestamp: new Date(), mode: 16877 }, '/libsdl/poopisland');
    files.put({ timestamp: new Date(), mode: 33188, contents: new Uint8Array(data) }, '/libsdl/poopisland/progress.db');
    await new Promise((ok) => { t.oncomplete = ok; });
    db.close();
  }, Array.from(bytes));
  await page.close();
  const first = await readRecord(context);
  assert.equal(first.COIN_COUNT, 'int\t321');
  assert.equal(first.NICK_NAME, 'string\t옛날');
  // Kept in the new form: without the old folder it is still there.
  const other = await context.newPage();
  await other.goto(base + 'manifest.webmanifest');
  await other.evaluate(() => new Promise((ok, fail) => { const r = indexedDB.deleteDatabase('/libsdl'); r.onsuccess = ok; r.onerror = fail; }));
  await other.close();
  assert.equal((await readRecord(context)).COIN_COUNT, 'int\t321');
  await context.close();
});

test('a record put in place is the one the game plays', async () => {
  // The helper the other browser tests use to start from a given record.
  const context = await browser.newContext(PHONE);
  await putRecord(context, base, makeRecord(scratch, [['FIRST_GAME_RUN', 'int', 1], ['POOPOO_GAMELEVEL', 'int', 7]]));
  assert.equal((await readRecord(context)).POOPOO_GAMELEVEL, 'int\t7');
  await context.close();
});
