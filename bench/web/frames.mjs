// Frame figures of the browser build on a phone-class CPU: Chromium's CPU slowed 4x (CDP
// Emulation.setCPUThrottlingRate), the phone's viewport, a stage-9 game played by the bot
// to its end, then Home to the menu. For each way of drawing (WebGL, the CPU compositor,
// and what the game picks itself) it gives the game's own work per frame (the time spent
// in the page's frame callbacks; median, P99, worst), the frame intervals the player
// sees, the main thread's long tasks, and the worst frame of leaving for the menu.
//   node bench/web/frames.mjs [SITE]     (alone, or through measure.mjs)
//   PI_FRAMES_PATHS=gpu,software,auto    which ways to measure (default all three)
//   PI_FRAMES_SECONDS=N                  at most N seconds of game a way (default 120)
//   PI_FRAMES_RATE=4                     the CPU slowdown
//   PI_FRAMES_TRACE=FILE                 also writes a Chromium trace of the first way
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { serve } from '../../web/serve.mjs';

const require = createRequire(import.meta.url);
const here = fileURLToPath(new URL('.', import.meta.url));

// A stage-9 record, made by the Node build of the same game.
function stageNineRecord(nodeGame) {
  const scratch = mkdtempSync(join(tmpdir(), 'poopisland-frames-'));
  try {
    const db = join(scratch, 'progress.db');
    for (const [key, type, value] of [['POOPOO_GAMELEVEL', 'int', '9'], ['FIRST_GAME_RUN', 'int', '1'], ['VACCINE_COUNT', 'int', '5']])
      execFileSync(process.execPath, [nodeGame, 'prefs', 'set', key, type, value, '--store', db], { stdio: 'ignore' });
    return Array.from(readFileSync(db));
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
}

// Runs in the page before its own scripts: the record is written into the page's memory
// file system before the game starts (the game plays on it with --store, leaving the
// browser's own record alone), and every frame callback is timed.
function instrumentPage(record) {
  const times = { work: [], intervals: [], scenes: [], longTasks: [] };
  window.frameFigures = times;
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (m) => {
      if (m && m !== module && Array.isArray(m.preRun))
        m.preRun.push(() => { FS.mkdir('/bench'); FS.writeFile('/bench/progress.db', new Uint8Array(record)); });
      module = m;
    },
  });
  const raf = window.requestAnimationFrame.bind(window);
  let frameAt = -1, work = 0, lastFrame = 0;
  const flush = () => {
    if (frameAt < 0) return;
    times.work.push(work);
    times.scenes.push(window.poopisland?.scene || '');
    if (lastFrame) times.intervals.push(frameAt - lastFrame);
    lastFrame = frameAt;
  };
  window.requestAnimationFrame = (callback) => raf((t) => {
    if (t !== frameAt) { flush(); frameAt = t; work = 0; }
    const t0 = performance.now();
    try { callback(t); } finally { work += performance.now() - t0; }
  });
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) times.longTasks.push({ at: e.startTime, ms: e.duration, scene: window.poopisland?.scene || '' });
  }).observe({ type: 'longtask', buffered: true });
}

const quantiles = (values) => {
  const s = values.slice().sort((a, b) => a - b);
  const at = (q) => s.length ? +s[Math.min(s.length - 1, Math.floor(q * s.length))].toFixed(2) : null;
  return { count: s.length, medianMs: at(0.5), p90Ms: at(0.9), p99Ms: at(0.99), worstMs: s.length ? +s[s.length - 1].toFixed(1) : null };
};

async function measurePath(browser, url, record, way, { seconds, rate, trace }) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await context.addInitScript(instrumentPage, record);
  const page = await context.newPage();
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  if (trace) await browser.startTracing(page, { path: trace, screenshots: false, categories: ['devtools.timeline', 'v8.execute', 'v8',
    'disabled-by-default-devtools.timeline', 'disabled-by-default-v8.cpu_profiler', 'disabled-by-default-v8.gc', 'blink.user_timing'] });
  // The bot plays the game to its end; Home on the result panel leads to the menu.
  const script = `wait scene GameScene 60\nwait visible ClickHomeButton ${seconds}\ntap ClickHomeButton\nwait scene StartGame 60\nwait 4\nquit\n`;
  const args = `?bot&seed=7&scene=GameScene&store=/bench/progress.db${way === 'auto' ? '' : '&renderer=' + way}&script=` + encodeURIComponent(script);
  await page.goto(url + args);
  await page.waitForFunction(() => window.poopisland?.ended, null, { timeout: (seconds + 200) * 1000 * Math.max(1, rate / 2), polling: 1000 });
  if (trace) await browser.stopTracing();
  const f = await page.evaluate(() => window.frameFigures);
  await context.close();

  const inGame = [], home = [];
  let leaving = -1;
  for (let i = 0; i < f.work.length; ++i) {
    if (f.scenes[i] === 'GameScene' && leaving < 0) inGame.push(f.work[i]);
    else if (f.scenes[i] === 'StartGame') { if (leaving < 0) leaving = i; home.push(f.work[i]); }
  }
  // The frame that leaves the game runs while the page still says GameScene: the last
  // game frame and the menu's first frames are the change.
  const change = leaving > 0 ? f.work.slice(leaving - 1, leaving + 5) : [];
  const gameIntervals = f.intervals.filter((_, i) => f.scenes[i + 1] === 'GameScene');
  const picked = log.some((l) => l.includes('Renderer: drawing on the CPU')) ? 'software' : 'gpu';
  return {
    drawing: way === 'auto' ? `auto (picked ${picked})` : way,
    gameFrameWork: quantiles(inGame.slice(1)),  // the first frame follows the page's load
    gameFrameIntervals: quantiles(gameIntervals.slice(1)),
    leavingForTheMenuWorstMs: change.length ? +Math.max(...change).toFixed(1) : null,
    menuFrameWork: quantiles(home),
    mainThreadTasksOver50Ms: f.longTasks.filter((t) => t.ms > 50).length,
  };
}

/// Measures the frames of the site in `siteFolder`; resolves to the figures.
export async function measureFrames(siteFolder, options = {}) {
  const { chromium } = require(process.env.PI_PLAYWRIGHT || 'playwright-core');
  const nodeGame = resolve(options.nodeGame || process.env.PI_NODE_GAME || 'build-web/game/bin/poopisland-node.js');
  const ways = (options.paths || process.env.PI_FRAMES_PATHS || 'gpu,software,auto').split(',');
  const seconds = Number(options.seconds || process.env.PI_FRAMES_SECONDS || 120);
  const rate = Number(options.rate || process.env.PI_FRAMES_RATE || 4);
  const record = stageNineRecord(nodeGame);
  const chromiumPath = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  const { server, url } = await serve(siteFolder);
  const browser = await chromium.launch({ executablePath: chromiumPath,
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
           '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--mute-audio'] });
  const out = { cpuSlowdown: rate, loadAverage: readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' '), ways: [] };
  try {
    for (const [i, way] of ways.entries())
      out.ways.push(await measurePath(browser, url, record, way, { seconds, rate, trace: i === 0 ? (options.trace || process.env.PI_FRAMES_TRACE) : undefined }));
  } finally {
    await browser.close();
    server.close();
  }
  return out;
}

if (process.argv[1] && resolve(process.argv[1]) === resolve(here, 'frames.mjs')) {
  const figures = await measureFrames(resolve(process.argv[2] || 'build-web/site'));
  console.log(JSON.stringify(figures, null, 2));
}
