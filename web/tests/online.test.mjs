// The world score table in the browser: with "Online scores" off a whole bot game and the
// rank screen's world tab send nothing to the server's origin; turned on in the settings,
// the finished game goes there through fetch() and the world tab shows the table.
// Debian's Chromium, headless, as a phone (touch, pixel ratio 2); the server is a small
// stand-in on loopback that answers as the real one does and counts what reaches it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { execFileSync } from 'node:child_process';
import { serve } from '../serve.mjs';
import { chromium } from '../playwright.mjs';
import { openGame } from './page.mjs';

const site = resolve(process.env.PI_SITE || 'build-web/site');
const scratch = mkdtempSync(join(tmpdir(), 'poopisland-online-'));
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const ID = 'ab'.repeat(32);

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

// The stand-in server: every request counted, CORS as the real server answers it. While
// `busy`, a game sent is answered 503, as a server with its verifiers full does.
const seen = [];
let busy = false;
const api = createServer((req, res) => {
  seen.push(`${req.method} ${req.url}`);
  res.setHeader('Access-Control-Allow-Origin', '*');
  res.setHeader('Access-Control-Allow-Headers', '*');
  res.setHeader('Access-Control-Allow-Methods', 'GET, POST, PUT, DELETE, OPTIONS');
  req.resume();
  req.on('end', () => {
    if (req.method === 'OPTIONS') return res.writeHead(204).end();
    res.setHeader('Content-Type', 'application/json');
    if (req.method === 'POST' && req.url === '/v1/scores' && busy)
      return res.writeHead(503).end(JSON.stringify({ error: 'busy', reason: 'the verification queue is full' }));
    if (req.method === 'POST' && req.url === '/v1/scores')
      return res.writeHead(201).end(JSON.stringify({ id: ID, stage: 1, score: 1234, place: 2, duplicate: false }));
    if (req.method === 'GET' && req.url.startsWith('/v1/scores?stage='))
      return res.writeHead(200).end(JSON.stringify({ stage: 1, scores: [
        { place: 1, nickname: '<img src=x onerror=alert(1)>', score: 4321, when: '2027-01-02T12:00:00Z', replay: 'cd'.repeat(32) },
        { place: 2, nickname: '플레이어 Player', score: 1234, when: '2027-01-02T12:01:00Z', replay: ID },
      ] }));
    res.writeHead(404).end(JSON.stringify({ error: 'not_found', reason: 'no such route' }));
  });
});

let browser, server, base, origin;
before(async () => {
  ({ server, url: base } = await serve(site));
  await new Promise((done) => api.listen(0, '127.0.0.1', done));
  origin = `http://127.0.0.1:${api.address().port}`;
  browser = await chromium.launch({
    executablePath: chromiumPath(),
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
           '--disable-quic', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
});
after(async () => {
  await browser?.close();
  server?.close();
  api.close();
  rmSync(scratch, { recursive: true, force: true });
});

const sceneIs = (page, name, timeout = 30000) =>
  page.waitForFunction((n) => window.poopisland.scene === n, name, { timeout });
const script = (text) => '&script=' + encodeURIComponent(text);

// Opens a page of `context` and counts the requests it makes to the server's origin.
async function openCounting(context, query) {
  const opened = await openGame(context, base + query);
  opened.toServer = [];
  opened.page.on('request', (r) => { if (r.url().startsWith(origin)) opened.toServer.push(r.url()); });
  return opened;
}

async function playAndOpenTheWorldTab(context, afterGame = () => {}) {
  const online = '?online=' + encodeURIComponent(origin);
  const game = await openCounting(context, online + '&bot&seed=7&scene=GameScene');
  await sceneIs(game.page, 'StartGame', 240000);  // the autoplayer leaves the result panel by Home
  await game.page.waitForTimeout(1000);
  await game.page.close();
  afterGame();
  const rank = await openCounting(context, online + '&scene=GameRank' +
                                  script('tap btn_TabWorld\nwait 30\n'));
  await rank.page.waitForTimeout(4000);  // the script keeps the page on the world tab meanwhile
  return { game, rank };
}

test('with "Online scores" off a whole game and the world tab send nothing to the server', async () => {
  seen.length = 0;
  const context = await browser.newContext(PHONE);
  const { game, rank } = await playAndOpenTheWorldTab(context);
  assert.deepEqual([...game.toServer, ...rank.toServer], [], 'the page asked the server for nothing');
  assert.deepEqual(seen, [], 'nothing reached the server');
  assert.deepEqual([...game.errors, ...rank.errors], []);
  await rank.page.locator('#canvas').screenshot({ path: join(scratch, 'world_off.png') });
  await context.close();
});

test('turned on in the settings, the finished game is kept while the server is busy, sent once from the next page, and the world tab shows the table', async () => {
  seen.length = 0;
  const context = await browser.newContext(PHONE);
  const menu = await openGame(context, base + '?script=' + encodeURIComponent(
    'wait 1\ntap btn_Settings\nwait 0.5\ntap btn_OnlineScores\nwait 0.5\nexpect text txt_OnlineScores 온라인 점수 켜짐\\r\\n(Online scores on)\nquit\n'));
  await menu.page.waitForFunction(() => window.poopisland.ended, null, { timeout: 30000 });
  await menu.page.close();
  busy = true;
  let triedWhileBusy = 0;
  const { rank } = await playAndOpenTheWorldTab(context, () => {
    triedWhileBusy = seen.filter((s) => s === 'POST /v1/scores').length;
    busy = false;
  });
  assert.ok(triedWhileBusy >= 1, `the game was sent while the server was busy: ${seen}`);
  const posts = () => seen.filter((s) => s === 'POST /v1/scores').length;
  assert.equal(posts(), triedWhileBusy + 1, `the kept game was sent from the next page, once: ${seen}`);
  assert.ok(seen.some((s) => s.startsWith('GET /v1/scores?stage=')), `the table was asked for: ${seen}`);
  const shot = join(process.env.PI_SCREENSHOTS || scratch, 'world_table_phone.png');
  await rank.page.screenshot({ path: shot });
  assert.deepEqual(rank.errors, []);
  await rank.page.close();
  // Taken by the server: a later page has nothing to send.
  const later = await openCounting(context, '?online=' + encodeURIComponent(origin) + script('wait 3\nquit\n'));
  await later.page.waitForFunction(() => window.poopisland.ended, null, { timeout: 30000 });
  assert.equal(posts(), triedWhileBusy + 1, `nothing sent twice: ${seen}`);
  await context.close();
});
