// The page as a phone holds it: turned sideways it asks to be turned upright and the game
// pauses; the back gesture closes the panel on top before it asks to quit. Debian's
// Chromium, headless, as a phone (touch, pixel ratio 2), through web/serve.mjs.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import { execFileSync } from 'node:child_process';
import { serve } from '../serve.mjs';
import { chromium } from '../playwright.mjs';
import { openGame } from './page.mjs';

const site = resolve(process.env.PI_SITE || 'build-web/site');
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
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
           '--disable-quic', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
});
after(async () => {
  await browser?.close();
  server?.close();
});

const open = (context, query = '') => openGame(context, base + query);
// Waits until the page has logged a line containing `text`.
async function logged(page, log, text, timeout = 20000) {
  for (const until = Date.now() + timeout; Date.now() < until; await page.waitForTimeout(100))
    if (log.some((l) => l.includes(text))) return;
  throw new Error(`never logged: ${text}\n${log.slice(-20).join('\n')}`);
}

test('turned sideways, the page asks to turn the phone upright and the game pauses until the player resumes', async () => {
  const context = await browser.newContext(PHONE);
  const { page, errors } = await open(context, '?scene=GameScene');
  await page.waitForFunction(() => window.poopisland.scene === 'GameScene', null, { timeout: 30000 });
  await page.waitForTimeout(4000);  // past the READY count
  const notice = () => page.evaluate(() => {
    const n = document.getElementById('turn-upright');
    return { shown: getComputedStyle(n).display !== 'none', text: n.textContent, paused: window.poopisland.paused };
  });
  assert.deepEqual(await notice(), { shown: false, text: '화면을 세로로 돌려 주세요(Please turn your phone upright)', paused: false });

  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForFunction(() => window.poopisland.paused === true, null, { timeout: 5000 });
  assert.equal((await notice()).shown, true, 'the notice covers the shrunk game');

  await page.setViewportSize({ width: 390, height: 844 });
  await page.waitForTimeout(1000);
  const upright = await notice();
  assert.equal(upright.shown, false);
  assert.equal(upright.paused, true, 'upright again, the game waits for the player on its pause');
  assert.deepEqual(errors, []);
  await context.close();
});

test('the back gesture closes the settings panel first, and only the next one asks to quit', async () => {
  const context = await browser.newContext(PHONE);
  const script = ['wait scene StartGame 30', 'wait 1', 'tap btn_Settings', 'wait visible go_SettingsPanel 5',
                  'print txt_MusicVolume', 'wait 2',
                  // Each prints "not clickable now" when its panel is not there.
                  'tap btn_CloseSettings', 'tap ClickNoOnDialog', 'print txt_MusicVolume',
                  'wait visible ClickNoOnDialog 10', 'wait 0.5', 'quit'].join('\n') + '\n';
  const { page, log, errors } = await open(context, '?script=' + encodeURIComponent(script));
  await logged(page, log, 'txt_MusicVolume:');
  await page.goBack();
  await logged(page, log, 'tap ClickNoOnDialog: not clickable now');
  assert.ok(log.includes('tap btn_CloseSettings: not clickable now'), 'the back gesture closed the settings panel');
  // and the quit dialog did not open under it: "No" was not there to tap
  await page.waitForTimeout(500);
  await page.goBack();
  await page.waitForFunction(() => window.poopisland.ended, null, { timeout: 20000 });
  assert.ok(!log.some((l) => l.includes('gave up waiting')), 'the second back gesture asked to quit');
  assert.deepEqual(errors, []);
  await context.close();
});
