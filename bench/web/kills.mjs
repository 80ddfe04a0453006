// The browser kill figure: the browser SIGKILLed (or the tab closed, then the browser
// killed) 0-1000 ms after the game showed a purchase, a settings change or a new best score
// as saved; how many of those changes the next start did not find, and how long the page
// showed "saving" (from the commit to the storage's own commit).
//   node bench/web/kills.mjs [SITE] [KILLS]    (KILLS default 40, plus 12 tab closes)
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { serve } from '../../web/serve.mjs';
import { killRun } from '../../web/tests/browser_kill.mjs';

// Kinds in turn (a stage-9 bot game for every tenth), delays spread evenly over 0-1000 ms.
function plan(count, bestEvery) {
  const kinds = Array.from({ length: count }, (_, i) => (i % bestEvery === bestEvery - 1 ? 'best' : i % 2 ? 'setting' : 'purchase'));
  const delays = Array.from({ length: count }, (_, i) => Math.round((i * 1000) / Math.max(1, count - 1)));
  return { kinds, delays };
}

export async function measureKills(base, kills = 40) {
  const scratch = mkdtempSync(join(tmpdir(), 'poopisland-kills-'));
  try {
    const rows = [
      ...await killRun({ base, scratch, ...plan(kills, 10), how: 'kill' }),
      ...await killRun({ base, scratch, ...plan(12, 6), how: 'tab' }),
    ];
    const saving = rows.map((r) => r.savingMs).sort((a, b) => a - b);
    const lost = rows.filter((r) => r.lost.length);
    return {
      kills: rows.filter((r) => r.how === 'kill').length, tabCloses: rows.filter((r) => r.how === 'tab').length,
      byKind: Object.fromEntries(['purchase', 'setting', 'best'].map((k) => [k, rows.filter((r) => r.kind === k).length])),
      lost: lost.length, lostDetail: lost.map((r) => `${r.how} ${r.delayMs} ms after a ${r.kind}: ${r.lost.join('; ')}`),
      savingMs: { median: +saving[Math.floor(saving.length / 2)].toFixed(1), max: +saving[saving.length - 1].toFixed(1) },
    };
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const { server, url } = await serve(resolve(process.argv[2] || 'build-web/site'));
  try {
    console.log(JSON.stringify(await measureKills(url, Number(process.argv[3] || 40)), null, 2));
  } finally {
    server.close();
  }
}
