// Kills of the browser while the game shows a change as saved, as a phone's system kills a
// browser: Chromium is started on a profile of its own (a scratch folder), the game shows a
// purchase, a settings change or a game's new best score as done, and after a chosen delay
// every process of that Chromium gets SIGKILL. A Chromium started again on the same profile
// then reads the record through the game: what was shown must be there. Used by the browser
// tests (a few kills) and by bench/web/kills.mjs (the figure over many).
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const { chromium } = require(process.env.PI_PLAYWRIGHT || 'playwright-core');

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

// A Chromium of its own process group (so that one signal reaches all of its processes),
// driven over its DevTools socket.
export async function startChromium(profile) {
  const proc = spawn(chromiumPath(), [
    '--headless', '--no-sandbox', '--remote-debugging-port=0', `--user-data-dir=${profile}`,
    '--no-first-run', '--no-default-browser-check', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--disable-quic', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--window-size=390,844', 'about:blank',
  ], { detached: true, stdio: ['ignore', 'ignore', 'pipe'] });
  const exited = new Promise((ok) => proc.once('exit', ok));
  const endpoint = await new Promise((ok, fail) => {
    let text = '';
    const timer = setTimeout(() => fail(new Error('Chromium did not start: ' + text)), 30000);
    proc.stderr.on('data', (d) => {
      text += d;
      const m = /DevTools listening on (ws:\/\/\S+)/.exec(text);
      if (m) { clearTimeout(timer); ok(m[1]); }
    });
    proc.once('exit', (code) => { clearTimeout(timer); fail(new Error(`Chromium ended (${code}): ${text}`)); });
  });
  proc.stderr.resume();
  const browser = await chromium.connectOverCDP(endpoint);
  const context = browser.contexts()[0];
  return {
    context,
    // SIGKILL to every process of this Chromium at once: nothing of it runs on.
    async kill() {
      try { process.kill(-proc.pid, 'SIGKILL'); } catch { /* already gone */ }
      await exited;
    },
    async close() {
      await browser.close().catch(() => {});
      try { process.kill(-proc.pid, 'SIGKILL'); } catch { /* already gone */ }
      await exited;
    },
  };
}

// A page of the game running `script`; its console lines are collected.
export async function openGame(context, base, query, script) {
  const page = await context.newPage();
  await page.setViewportSize({ width: 390, height: 844 });
  const log = [], errors = [];
  page.on('console', (m) => { (m.type() === 'error' ? errors : log).push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(base + query + (query ? '&' : '?') + 'script=' + encodeURIComponent(script));
  await page.waitForFunction(() => window.poopisland?.started, null, { timeout: 60000 });
  return { page, log, errors };
}

export async function lineOf(page, log, pattern, timeout = 30000) {
  const t0 = Date.now();
  for (;;) {
    const line = log.find((l) => pattern.test(l));
    if (line) return line;
    if (Date.now() - t0 > timeout) throw new Error(`no line like ${pattern} in:\n${log.join('\n')}`);
    await page.waitForTimeout(20);
  }
}

// The record as the game's `prefs` command prints it: key -> "type\tvalue".
export function recordIn(log) {
  const entries = {};
  for (const line of log) {
    const m = /^([A-Z_]+)\t(int|float|string)\t(.*)$/.exec(line);
    if (m) entries[m[1]] = `${m[2]}\t${m[3]}`;
  }
  return entries;
}

// Waits until every commit sent so far is committed by the browser's storage: from then on
// the page shows the change as done. Returns how long that took after the last commit (ms).
export async function shownAsSaved(page) {
  const handle = await page.waitForFunction(() => {
    const r = window.poopisland.record;
    return r.committed > 0 && r.saved === r.committed && !r.failing && !window.poopisland.saving &&
      { ms: r.savedAt - r.committedAt };
  }, null, { timeout: 20000, polling: 'raf' });
  return (await handle.jsonValue()).ms;
}

// What each kind of change shows and keeps: the page to act in, the script lines that make
// the change, and from what the game printed, the record's entries the change must leave.
// Every scene that plays has the warning strip: its line marks the end of the record's dump.
const FIRST = 'wait 0.5\nprefs\nprint go_Save_Warning/text\n';
export const DUMPED = /^go_Save_Warning\/text: /;
export const CHANGES = {
  purchase: {
    query: '?scene=StoreScene',
    script: FIRST + 'wait 0.5\ntap ClickItemButton(2)\ntap btn_buy_Item\nwait 0.2\nprint txt_My_Coin_Count\nprint txt_Item_Count_Array[2]\nwait 600\n',
    shown: /^txt_Item_Count_Array\[2\]: \d+$/,
    keeps(log) {
      const coins = /^txt_My_Coin_Count: (\d+)$/.exec(log.find((l) => l.startsWith('txt_My_Coin_Count: ')))[1];
      const held = /: (\d+)$/.exec(log.find((l) => l.startsWith('txt_Item_Count_Array[2]: ')))[1];
      return { COIN_COUNT: `int\t${Number(coins)}`, UMBERLLA_COUNT: `int\t${Number(held)}` };
    },
  },
  setting: {
    query: '',
    script: FIRST + 'wait 0.5\ntap btn_Settings\nwait 0.3\ntap btn_Vibration\nwait 0.2\nprint txt_Vibration\nwait 600\n',
    shown: /^txt_Vibration: /,
    keeps(log) {
      const off = log.find((l) => l.startsWith('txt_Vibration: ')).includes('off');
      return { VIBRATION: `int\t${off ? 0 : 1}` };
    },
  },
  best: {
    // A bot game at stage 9 is short (the chief's poops end it) and scores; the menu then shows the best.
    query: '?bot&seed=7&scene=GameScene',
    script: FIRST + 'wait scene StartGame 400\nwait 0.3\nprint txt_MyCoinCount\nprint txt_MyBestScore\nwait 600\n',
    shown: /^txt_MyBestScore: /,
    timeout: 400000,
    keeps(log) {
      const number = (name) => Number(/(\d[\d,]*)\D*$/.exec(log.find((l) => l.startsWith(name + ': ')))[1].replace(/,/g, ''));
      // The result panel keeps the game's coins too.
      return { BEST_SCORE: `int\t${number('txt_MyBestScore')}`, COIN_COUNT: `int\t${number('txt_MyCoinCount')}` };
    },
  },
};

// A record made by the Node build of the game (`prefs set` on a scratch file), as the bytes
// of its file; the keys are set in the order given.
export function makeRecord(scratch, entries) {
  const node = resolve(process.env.PI_NODE_GAME || 'build-web/game/bin/poopisland-node.js');
  const folder = mkdtempSync(join(scratch, 'record-'));
  const file = join(folder, 'r.db');
  for (const [key, type, value] of entries)
    execFileSync(process.execPath, [node, 'prefs', 'set', key, type, String(value), '--store', file]);
  execFileSync(process.execPath, [node, 'prefs', 'list', '--store', file]);  // leaves it checkpointed, log-free
  return readFileSync(file);
}

// Puts `bytes` in place of the record the page keeps in the browser's storage.
export async function putRecord(context, base, bytes) {
  const page = await context.newPage();
  await page.goto(base + 'manifest.webmanifest');
  await page.evaluate(async (data) => {
    const db = await new Promise((ok, fail) => {
      const r = indexedDB.open('poopisland', 1);
      r.onupgradeneeded = () => r.result.createObjectStore('record');
      r.onsuccess = () => ok(r.result);
      r.onerror = () => fail(r.error);
    });
    const t = db.transaction('record', 'readwrite', { durability: 'strict' });
    t.objectStore('record').put(new Uint8Array(data), 'progress.db');
    await new Promise((ok, fail) => { t.oncomplete = ok; t.onabort = () => fail(t.error); });
    db.close();
  }, Array.from(bytes));
  await page.close();
}

// Runs one kill per entry of `kinds`, `delays[i]` ms after the change of kind `kinds[i]` showed
// as saved, on one profile (`how`: 'kill' kills the browser; 'tab' closes the tab first). Returns one row per kill: what was shown, what the next start read, and
// whether anything shown was lost. `report` gets each row as it comes.
export async function killRun({ base, scratch, kinds, delays, how = 'kill', report = () => {} }) {
  const profile = mkdtempSync(join(scratch, 'profile-'));
  const shown = {};  // every entry shown so far, as the record must hold it
  let first = await startChromium(profile);
  try {
    // The store needs coins to sell, and stage 9 makes the bot's game short.
    await putRecord(first.context, base, makeRecord(scratch, [
      ['FIRST_GAME_RUN', 'int', 1], ['COIN_COUNT', 'int', 100000], ['VACCINE_COUNT', 'int', 50],
      ['POOPOO_GAMELEVEL', 'int', 9], ['PARTS_COUNT', 'int', 8]]));
  } finally { await first.close(); }

  const rows = [];
  const check = (log, row) => {
    const read = recordIn(log);
    row.lost = Object.entries(shown).filter(([k, v]) => read[k] !== v).map(([k, v]) => `${k}: shown ${v}, read ${read[k]}`);
    // A loss counts once: later kills are judged on what this start read.
    for (const k of Object.keys(shown)) if (read[k] !== shown[k]) { if (read[k] === undefined) delete shown[k]; else shown[k] = read[k]; }
  };
  let previous = null;
  for (let i = 0; i <= kinds.length; i++) {
    const kind = kinds[i] ? CHANGES[kinds[i]] : null;
    const chromium = await startChromium(profile);
    try {
      const { page, log, errors } = await openGame(chromium.context, base, kind ? kind.query : '', kind ? kind.script : FIRST + 'quit\n');
      await lineOf(page, log, DUMPED);  // the record as this start read it
      if (previous) { check(log, previous); report(previous); rows.push(previous); }
      if (!kind) { await chromium.close(); break; }
      await lineOf(page, log, kind.shown, kind.timeout);
      const savingMs = await shownAsSaved(page);
      Object.assign(shown, kind.keeps(log));
      if (delays[i] > 0) await new Promise((ok) => setTimeout(ok, delays[i]));
      // Or the player closes the tab, and the system kills the browser soon after.
      if (how === 'tab') await page.close();
      await chromium.kill();
      previous = { kind: kinds[i], how, delayMs: delays[i], savingMs, shown: { ...kind.keeps(log) }, errors };
    } catch (e) {
      await chromium.close();
      throw e;
    }
  }
  return rows;
}
