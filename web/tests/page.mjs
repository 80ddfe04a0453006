// A page of the game, for the browser tests: what it logs collected (errors apart), once
// the game has started. `context` keeps the storage between pages.
export async function openGame(context, url) {
  const page = await context.newPage();
  const log = [], errors = [];
  page.on('console', (m) => { (m.type() === 'error' ? errors : log).push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(url);
  await page.waitForFunction(() => window.poopisland?.started, null, { timeout: 60000 });
  return { page, log, errors };
}
