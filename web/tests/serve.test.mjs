// web/serve.mjs answers as a static host does: the encoding the browser accepts (brotli,
// gzip or none; pictures and tunes as they are), a Content-Length of what it sends, an
// ETag that a revalidation turns into a 304 with no body, nothing outside its folder.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { serve, chooseEncoding } from '../serve.mjs';

const scratch = mkdtempSync(join(tmpdir(), 'poopisland-serve-'));
const folder = join(scratch, 'site');
const script = Buffer.from('console.log("poop");\n'.repeat(200));
const tune = Buffer.from('OggS'.repeat(500));
let server, base;
before(async () => {
  mkdirSync(join(folder, 'more'), { recursive: true });
  writeFileSync(join(folder, 'game.js'), script);
  writeFileSync(join(folder, 'more', 'tune.ogg'), tune);
  writeFileSync(join(scratch, 'secret.txt'), 'outside');
  ({ server, url: base } = await serve(folder));
});
after(() => {
  server?.close();
  rmSync(scratch, { recursive: true, force: true });
});

function get(path, headers = {}) {
  return new Promise((ok, fail) => {
    request(base + path.replace(/^\//, ''), { headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => ok({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    }).on('error', fail).end();
  });
}
const decode = { br: brotliDecompressSync, gzip: gunzipSync, identity: (b) => b };

test('the encoding follows Accept-Encoding, its q-values and a wildcard', () => {
  const cases = [['gzip, deflate, br', 'br'], ['gzip, deflate', 'gzip'], ['', 'identity'], ['identity', 'identity'],
                 ['br;q=0, gzip', 'gzip'], ['gzip;q=0, br;q=0', 'identity'], ['*', 'br'], ['br;q=0, *', 'gzip'],
                 ['GZIP', 'gzip'], ['deflate', 'identity']];
  for (const [accept, wanted] of cases) assert.equal(chooseEncoding(accept), wanted, `Accept-Encoding: ${accept}`);
});

test('a file comes compressed as asked, with its length, and decodes to its own bytes', async () => {
  for (const [accept, encoding] of [['br, gzip', 'br'], ['gzip', 'gzip'], ['', 'identity']]) {
    const r = await get('/game.js', { 'Accept-Encoding': accept });
    assert.equal(r.status, 200);
    assert.equal(r.headers['content-encoding'], encoding === 'identity' ? undefined : encoding, accept);
    assert.equal(Number(r.headers['content-length']), r.body.length);
    assert.equal(r.headers['content-type'], 'text/javascript');
    assert.match(r.headers.vary, /Accept-Encoding/);
    assert.ok(decode[encoding](r.body).equals(script), `${encoding} decodes to the file`);
    if (encoding !== 'identity') assert.ok(r.body.length < script.length / 5, `${encoding} compresses`);
  }
});

test('a tune is sent as it is, whatever the browser accepts', async () => {
  const r = await get('/more/tune.ogg', { 'Accept-Encoding': 'br, gzip' });
  assert.equal(r.headers['content-encoding'], undefined);
  assert.equal(r.headers['content-type'], 'audio/ogg');
  assert.ok(r.body.equals(tune));
});

test('a copy the browser already has is confirmed with a 304 and no body', async () => {
  const first = await get('/game.js', { 'Accept-Encoding': 'gzip' });
  assert.equal(first.headers['cache-control'], 'no-cache');
  const again = await get('/game.js', { 'Accept-Encoding': 'gzip', 'If-None-Match': first.headers.etag });
  assert.equal(again.status, 304);
  assert.equal(again.body.length, 0);
  const stale = await get('/game.js', { 'If-None-Match': '"something-else"' });
  assert.equal(stale.status, 200);
});

test('nothing outside the folder, and no folder, is served', async () => {
  for (const path of ['/../secret.txt', '/%2e%2e/secret.txt', '/more', '/missing.js'])
    assert.equal((await get(path)).status, 404, path);
});
