// The cloud copy between the browser and the desktop build, against the server's own
// PostgreSQL (scripts/online-sandbox in a scratch folder), in Debian's Chromium as a phone:
// a copy made natively is restored in the page through the settings panel (the record
// replaced only after the player confirms, and kept in the browser's storage), and a copy the
// page backs up by itself restores natively to the same entries.
//   PI_NATIVE_POOPISLAND   the native game (default build-test/bin/poopisland)
//   POOPISLAND_SERVER      the server (default: the newest build*/bin/poopisland-server)
//   PI_SHOTS               a folder to keep the phone's screenshots in
// (PI_SITE, PI_PLAYWRIGHT, CHROMIUM as in browser.test.mjs.)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import { serve } from '../serve.mjs';
import { makeRecord, putRecord, recordIn, lineOf, DUMPED } from './browser_kill.mjs';

const require = createRequire(import.meta.url);
const { chromium } = require(process.env.PI_PLAYWRIGHT || 'playwright-core');
const site = resolve(process.env.PI_SITE || 'build-web/site');
const native = resolve(process.env.PI_NATIVE_POOPISLAND || 'build-test/bin/poopisland');
const sandboxScript = resolve('scripts/online-sandbox');
const scratch = mkdtempSync(join(tmpdir(), 'poopisland-cloud-'));
const sandbox = join(scratch, 'sandbox');
const shots = process.env.PI_SHOTS || scratch;  // where the phone's screenshots go (kept when set)
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

let browser, server, base, online;
before(async () => {
  mkdirSync(sandbox);
  online = execFileSync(sandboxScript, ['start', sandbox], { encoding: 'utf8' }).trim();
  ({ server, url: base } = await serve(site));
  const executablePath = process.env.CHROMIUM ||
    execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
  browser = await chromium.launch({ executablePath, args: ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'] });
});
after(async () => {
  await browser?.close();
  server?.close();
  try { execFileSync(sandboxScript, ['stop', sandbox]); } finally { rmSync(scratch, { recursive: true, force: true }); }
});

const game = (...args) => execFileSync(native, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
const progress = (entries) => Object.fromEntries(Object.entries(entries).filter(([k]) => !k.startsWith('ONLINE_')));
const nativeRecord = (store) => progress(recordIn(game('prefs', 'list', '--store', store).split('\n')));

async function open(context, script) {
  const page = await context.newPage();
  const log = [], errors = [];
  page.on('console', (m) => { (m.type() === 'error' ? errors : log).push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(base + '?online=' + encodeURIComponent(online) + '&script=' + encodeURIComponent(script));
  await page.waitForFunction(() => window.poopisland?.started, null, { timeout: 60000 });
  return { page, log, errors };
}

const allSaved = (page) => page.waitForFunction(() => {
  const r = window.poopisland.record;
  return r.saved === r.committed && !r.failing && !window.poopisland.saving;
}, null, { timeout: 20000 });

// What the page's record holds, read by a page of its own (what the browser's storage kept).
async function pageRecord(context, wait = 0.5) {
  const { page, log, errors } = await open(context, `wait ${wait}\nprefs\nprint go_Save_Warning/text\nquit\n`);
  await lineOf(page, log, DUMPED, 60000);
  await page.waitForFunction(() => window.poopisland.ended, null, { timeout: 30000 });
  await page.close();
  assert.deepEqual(errors, []);
  return recordIn(log);
}

// Entries of each type, a Korean nickname with quotes among them.
const ENTRIES = [
  ['FIRST_GAME_RUN', 'int', 1], ['POOPOO_GAMELEVEL', 'int', 7], ['PARTS_COUNT', 'int', 6], ['COIN_COUNT', 'int', 4321],
  ['VACCINE_COUNT', 'int', 3], ['PLAYER_UPGRADE_PERCENT', 'float', 0.1], ['MUSIC_VOLUME', 'float', 0.30000001],
  ['NICK_NAME', 'string', '똥침왕 "Kim"'], ['TOILET_COUNT', 'int', 2],
];

test('a copy made natively is restored in the browser after the player confirms', async () => {
  const store = join(scratch, 'native', 'progress.db');
  for (const [key, type, value] of ENTRIES) game('prefs', 'set', '--store', store, key, type, '--', String(value));
  const code = game('online', 'backup', '--server', online, '--store', store).trim();
  assert.match(code, /^[0-9A-Z]{5}(-[0-9A-Z]{5}){3}$/);

  const context = await browser.newContext(PHONE);
  const before = await pageRecord(context);  // a fresh record of the page's own
  const { page, log, errors } = await open(context, [
    'wait 0.5', 'tap btn_Settings', 'wait 0.2', 'tap btn_RestoreFromCode', `type ${code.toLowerCase()}`, 'wait 0.1',
    'tap btn_FetchCopy', 'wait visible go_RestoreConfirmPanel 10', 'print txt_CopyHolds', 'wait 600',
  ].join('\n') + '\n');
  // The console gets each of the text's lines by itself.
  await lineOf(page, log, /^txt_CopyHolds: 단계 \(Stage\) 7\s*$/, 30000);
  await lineOf(page, log, /^코인 \(Coins\) 4321\s*$/);
  await lineOf(page, log, /^배 부품 \(Ship parts\) 6\/9\s*$/);
  await page.screenshot({ path: join(shots, 'cloud_confirm.png') });
  await page.close();
  assert.deepEqual(errors, []);
  // Not replaced before the player says so.
  assert.deepEqual(progress(await pageRecord(context)), progress(before));

  // Confirmed: the record is the copy's, and the browser's storage keeps it.
  const { page: p2, log: l2, errors: e2 } = await open(context, [
    'wait 0.5', 'tap btn_Settings', 'wait 0.2', 'tap btn_RestoreFromCode', `type ${code}`, 'wait 0.1',
    'tap btn_FetchCopy', 'wait visible go_RestoreConfirmPanel 10', 'tap btn_ConfirmRestore', 'wait scene StartGame 5',
    'wait visible go_RestoreNotice 5', 'print txt_RestoreNotice', 'wait 600',
  ].join('\n') + '\n');
  await lineOf(p2, l2, /^txt_RestoreNotice: 진행 상황을 복원했습니다/, 30000);
  await allSaved(p2);
  await p2.screenshot({ path: join(shots, 'cloud_restored.png') });
  await p2.close();
  assert.deepEqual(e2, []);
  const after = await pageRecord(context);
  assert.deepEqual(progress(after), nativeRecord(store));
  assert.equal(after.ONLINE_RECOVERY_CODE, `string\t${code}`);
  // The record it replaced is kept beside it in the browser's storage.
  const look = await context.newPage();
  await look.goto(base + 'manifest.webmanifest');
  const kept = await look.evaluate(async () => {
    const db = await new Promise((ok, fail) => { const r = indexedDB.open('poopisland', 1); r.onsuccess = () => ok(r.result); r.onerror = () => fail(r.error); });
    const keys = await new Promise((ok) => { const r = db.transaction('record').objectStore('record').getAllKeys(); r.onsuccess = () => ok(r.result); });
    return keys.map(String).filter((k) => k.includes('/replaced-records/'));
  });
  assert.equal(kept.length, 1, `kept: ${kept}`);
  await context.close();
});

test('a copy the page backs up by itself restores natively to the same entries', async () => {
  const context = await browser.newContext(PHONE);
  await putRecord(context, base, makeRecord(scratch, [...ENTRIES, ['ONLINE_BACKUP', 'int', 1]]));
  const inPage = await pageRecord(context, 4);  // backed up while it played
  const code = /^string\t(.+)$/.exec(inPage.ONLINE_RECOVERY_CODE ?? '')?.[1];
  assert.ok(code, `the page made no copy: ${JSON.stringify(inPage)}`);
  await context.close();

  const store = join(scratch, 'from-browser', 'progress.db');
  const shown = game('online', 'restore', code, '--server', online, '--store', store, '--yes');
  assert.match(shown, /stage 7, coins 4321, ship parts 6\/9/);
  assert.deepEqual(nativeRecord(store), progress(inPage));
});
