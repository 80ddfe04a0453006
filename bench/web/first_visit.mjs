// A player's first visit, cold (a browser profile that has never seen the game), through
// a server that emulates the link and counts what it sends (link.mjs): the time to the
// game's first frame, the bytes sent before it and in all, and how many times each file
// was sent, until everything the page fetches after the first frame has come and the
// service worker's offline copy holds every file.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { serveThroughLink, bytesSent } from './link.mjs';

export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

/// The files of the offline copy, as the build wrote them into the site's service worker.
export function siteFiles(site) {
  const text = readFileSync(join(site, 'sw.js'), 'utf8');
  const list = /const FILES = (\[.*\]);/.exec(text);
  return JSON.parse(list[1].replace(/'/g, '"')).map(([path, , when]) => ({ path, when }));
}

/// The paths the service worker's offline copy holds (none before it has one).
export function offlineCopy(page) {
  return page.evaluate(async () => {
    const name = (await caches.keys()).find((k) => k.startsWith('poopisland-'));
    return name ? (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname.slice(1)) : [];
  });
}

/// Waits until the offline copy holds every file of `site`.
export async function waitForOfflineCopy(page, site, timeoutMs = 30000) {
  const wanted = siteFiles(site).length;
  for (const until = Date.now() + timeoutMs; ;) {
    const held = await offlineCopy(page);
    if (held.length >= wanted) return held;
    if (Date.now() > until) throw new Error(`the offline copy holds ${held.length} of ${wanted} files: ${held.join(', ')}`);
    await page.waitForTimeout(250);
  }
}

/// Resolves to { firstFrameMs, beforeFirstFrame, total, perFile: { path: { answers, bytes } },
/// offlineCopy: [paths], log, errors } for one visit of `site` in a new context of `browser`.
export async function firstVisit(browser, site, link = {}, { timeoutMs = 120000 } = {}) {
  const served = await serveThroughLink(site, link);
  const context = await browser.newContext(PHONE);
  const errors = [], log = [];
  try {
    const page = await context.newPage();
    page.on('pageerror', (e) => errors.push(String(e)));
    page.on('console', (m) => (m.type() === 'error' ? errors : log).push(m.text()));
    await page.goto(served.url, { waitUntil: 'commit', timeout: timeoutMs });
    await page.waitForFunction(() => window.poopisland?.firstFrameAt, null, { timeout: timeoutMs, polling: 50 });
    const { origin, firstFrameAt } = await page.evaluate(() => ({ origin: performance.timeOrigin, firstFrameAt: window.poopisland.firstFrameAt }));
    await page.waitForFunction(() => window.poopislandMoreFiles?.progress.finished, null, { timeout: timeoutMs });
    const copied = await waitForOfflineCopy(page, site, timeoutMs);
    await page.waitForTimeout(1000);  // anything still on its way is counted too
    const perFile = {};
    for (const entry of served.sent) {
      const file = (perFile[entry.path] ??= { answers: 0, bytes: 0 });
      if (entry.status === 200) file.answers++;
      file.bytes += entry.bytes;
    }
    return {
      firstFrameMs: Math.round(firstFrameAt), beforeFirstFrame: bytesSent(served.sent, origin + firstFrameAt),
      total: bytesSent(served.sent), perFile, offlineCopy: copied, log, errors,
    };
  } finally {
    await context.close();
    served.close();
  }
}
