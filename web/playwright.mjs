// playwright-core for the browser tests and measurements: from PI_PLAYWRIGHT when set,
// else where scripts/setup-web keeps it (it installs the pinned version first if need be),
// so `node bench/web/measure.mjs` works as it is written.
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';

const setupWeb = fileURLToPath(new URL('../scripts/setup-web', import.meta.url));

export function playwrightPath() {
  if (process.env.PI_PLAYWRIGHT) return process.env.PI_PLAYWRIGHT;
  return execFileSync(setupWeb, ['--playwright'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'inherit'] }).trim();
}

export const { chromium } = createRequire(import.meta.url)(playwrightPath());
