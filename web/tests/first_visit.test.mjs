// A player's first visit, through a server that counts what it sends (bench/web/link.mjs)
// and, as a host that only gzips, sends gzip: each file of the site comes once, what
// comes before the first frame and what comes in all stay inside their byte budgets,
// and the offline copy ends up holding every file. A budget of bytes, not of time.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createHash } from 'node:crypto';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { execFileSync } from 'node:child_process';
import { firstVisit, siteFiles, PHONE, offlineCopy, waitForOfflineCopy } from '../../bench/web/first_visit.mjs';
import { serveThroughLink } from '../../bench/web/link.mjs';
import { chromium } from '../playwright.mjs';

const site = resolve(process.env.PI_SITE || 'build-web/site');
const MiB = 1024 * 1024;
const BEFORE_FIRST_FRAME = 2 * MiB;
const IN_ALL = 5 * MiB;

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

let browser;
before(async () => {
  browser = await chromium.launch({
    executablePath: chromiumPath(),
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
           '--disable-quic', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
});
after(async () => { await browser?.close(); });

test('a first visit downloads each file once, the menu within its budget, and keeps every file for offline play', async () => {
  const visit = await firstVisit(browser, site, { encodings: 'gzip' });
  const files = siteFiles(site).map((f) => f.path).filter((p) => p !== './');
  for (const path of files)
    assert.equal(visit.perFile[path]?.answers, 1, `${path} was sent ${visit.perFile[path]?.answers ?? 0} times`);
  for (const [path, { answers }] of Object.entries(visit.perFile))
    assert.ok(answers <= 1, `${path} was sent ${answers} times`);
  const mib = (bytes) => (bytes / MiB).toFixed(2) + ' MiB';
  assert.ok(visit.beforeFirstFrame <= BEFORE_FIRST_FRAME, `${mib(visit.beforeFirstFrame)} came before the first frame`);
  assert.ok(visit.total <= IN_ALL, `${mib(visit.total)} came in all`);
  assert.ok(visit.total > visit.beforeFirstFrame, 'the tunes and the full faces come after the first frame');
  for (const path of files) assert.ok(visit.offlineCopy.includes(path), `${path} is in the offline copy`);
  // What came later reached the game: the menu's tune plays, the full faces came.
  assert.ok(visit.log.some((l) => l.includes('audio: music "bgm_menu" plays when its file comes')), 'the menu asked for its tune before it came');
  assert.ok(visit.log.some((l) => /audio: music "bgm_menu" plays$/.test(l)), 'and it started when it came');
  assert.ok(visit.log.some((l) => l.includes('NanumBarunGothic.ttf came')), 'the full body face came (drawn with from the next screen on)');
  assert.deepEqual(visit.errors, []);
});

test('a nickname typed before the full faces came has them fetched next, before the game\'s tunes', async () => {
  // A slow link, so that the player taps while the menu's tune is still on its way.
  const served = await serveThroughLink(site, { mbps: 1.6, encodings: 'gzip' });
  const context = await browser.newContext(PHONE);
  try {
    const page = await context.newPage();
    const log = [];
    page.on('console', (m) => log.push(m.text()));
    await page.goto(served.url);
    await page.waitForFunction(() => window.poopisland?.firstFrameAt, null, { timeout: 120000, polling: 50 });
    const box = await page.locator('#canvas').boundingBox();
    await page.touchscreen.tap(box.x + (365 / 1080) * box.width, box.y + (78 / 1920) * box.height);  // the nickname
    await page.waitForFunction(() => document.activeElement?.id === 'text-entry', null, { timeout: 10000 });
    await page.keyboard.insertText('똠방');
    await page.waitForFunction(() => window.poopislandMoreFiles.progress.arrived >= 4, null, { timeout: 60000 });
    // The tune on its way when the typing began comes whole first (the menu's, or on a
    // slow tap the game's first); then the faces, before the tunes listed ahead of them.
    const order = served.sent.map((e) => e.path).filter((p) => p.startsWith('more/'));
    const face = order.indexOf('more/fonts/truetype/nanum/NanumBarunGothic.ttf');
    assert.ok(face >= 1 && face <= 2, `the files came in this order: ${order.join(', ')}`);
    assert.equal(order[face + 1], 'more/fonts/truetype/nanum/NanumBarunGothicBold.ttf');
    assert.ok(log.some((l) => l.includes('NanumBarunGothic.ttf came')), 'the full face came');
    // The player is typing: the faces are drawn with at once, not from the next screen on.
    const swapped = (l) => l.includes('texts are drawn with the full faces from now on');
    for (let i = 0; i < 50 && !log.some(swapped); ++i) await page.waitForTimeout(100);
    assert.ok(log.some(swapped), 'the full faces were swapped in for the name being typed');
  } finally {
    await context.close();
    served.close();
  }
});

test('a new version of the game downloads only the files that changed', async () => {
  const scratch = mkdtempSync(join(tmpdir(), 'poopisland-update-'));
  const copy = join(scratch, 'site');
  cpSync(site, copy, { recursive: true });
  const served = await serveThroughLink(copy, { encodings: 'gzip' });
  const context = await browser.newContext(PHONE);
  try {
    const page = await context.newPage();
    await page.goto(served.url);
    await waitForOfflineCopy(page, copy);
    // The next version changes one file: the build writes its new hash and version into the worker.
    const hash = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 16);
    const before = readFileSync(join(copy, 'shell.js'));
    const after = Buffer.concat([before, Buffer.from('// the next version\n')]);
    writeFileSync(join(copy, 'shell.js'), after);
    const worker = readFileSync(join(copy, 'sw.js'), 'utf8');
    writeFileSync(join(copy, 'sw.js'), worker.replace(hash(before), hash(after)).replace(/const VERSION = '[^']*'/, "const VERSION = 'next'"));
    served.sent.length = 0;

    await page.reload();
    await page.waitForFunction(() => window.poopislandMoreFiles?.progress.finished, null, { timeout: 30000 });
    // The browser looks for a new version of the worker when it likes (after a navigation,
    // at most once a day without one); the test asks it to now.
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    for (const until = Date.now() + 30000; ; await page.waitForTimeout(250)) {
      const names = await page.evaluate(() => caches.keys());
      if (names.length === 1 && names[0] === 'poopisland-next' && (await offlineCopy(page)).length >= siteFiles(copy).length) break;
      assert.ok(Date.now() < until, `the new version's copy never completed (${names.join(', ')})`);
    }
    const downloaded = served.sent.filter((e) => e.status === 200).map((e) => e.path).sort();
    assert.deepEqual(downloaded, ['shell.js', 'sw.js'], 'the unchanged files came from the old copy');
  } finally {
    await context.close();
    served.close();
    rmSync(scratch, { recursive: true, force: true });
  }
});
