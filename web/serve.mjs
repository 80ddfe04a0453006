// A static file server for the browser build: node web/serve.mjs [FOLDER] [PORT].
// Serves on 127.0.0.1 only; the tests start it on a free port. It answers as a static
// host does: brotli or gzip by the request's Accept-Encoding for what compresses (not
// pictures or tunes, which are compressed already), with Content-Encoding, Content-Length,
// an ETag for revalidation (a 304 sends no body) and Cache-Control: no-cache (the names
// carry no version, so the browser asks each time whether its copy is still current).
import { createServer } from 'node:http';
import { createHash } from 'node:crypto';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, gzipSync, constants as zlib } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json', '.ttf': 'font/ttf', '.ogg': 'audio/ogg',
};
const COMPRESSED_ALREADY = new Set(['.png', '.ogg']);

/// The encoding to send for an Accept-Encoding header: 'br', 'gzip' or 'identity'.
export function chooseEncoding(accept = '') {
  const q = new Map();
  for (const part of accept.split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    if (!name) continue;
    const p = params.map((s) => s.trim()).find((s) => s.startsWith('q='));
    q.set(name, p ? Number(p.slice(2)) : 1);
  }
  const weight = (name) => (q.has(name) ? q.get(name) : q.has('*') ? q.get('*') : 0);
  if (weight('br') > 0) return 'br';
  if (weight('gzip') > 0) return 'gzip';
  return 'identity';
}

// Files read and compressed once per version of the file (its size and time).
const cache = new Map();
async function load(file) {
  const info = await stat(file);
  if (!info.isFile()) throw new Error('not a file');
  const key = `${file}\0${info.size}\0${info.mtimeMs}`;
  let entry = cache.get(key);
  if (!entry) {
    const body = await readFile(file);
    entry = { body, etag: '"' + createHash('sha256').update(body).digest('base64url').slice(0, 22) + '"', encoded: {} };
    cache.set(key, entry);
  }
  return entry;
}
function encoded(entry, encoding) {
  if (encoding === 'identity') return entry.body;
  if (!entry.encoded[encoding])
    entry.encoded[encoding] = encoding === 'br'
      ? brotliCompressSync(entry.body, { params: { [zlib.BROTLI_PARAM_QUALITY]: 9, [zlib.BROTLI_PARAM_SIZE_HINT]: entry.body.length } })
      : gzipSync(entry.body, { level: 9 });
  return entry.encoded[encoding];
}

/// The answer to a request for a file under `root`: { status, headers, body, path }
/// (path is the file's name under the root, for counting; body is empty for HEAD and 304).
export async function respond(root, req) {
  try {
    let path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) throw new Error('outside');  // no ../ escapes
    const entry = await load(file);
    const ext = extname(file);
    const encoding = COMPRESSED_ALREADY.has(ext) ? 'identity' : chooseEncoding(req.headers['accept-encoding']);
    const headers = { 'Content-Type': TYPES[ext] || 'application/octet-stream', 'Cache-Control': 'no-cache',
                      'ETag': entry.etag, 'Vary': 'Accept-Encoding' };
    const name = file.slice(root.length + 1);
    if ((req.headers['if-none-match'] || '').split(',').map((s) => s.trim()).includes(entry.etag))
      return { status: 304, headers, body: Buffer.alloc(0), path: name };
    const body = encoded(entry, encoding);
    if (encoding !== 'identity') headers['Content-Encoding'] = encoding;
    headers['Content-Length'] = body.length;
    return { status: 200, headers, body: req.method === 'HEAD' ? Buffer.alloc(0) : body, path: name };
  } catch {
    const body = Buffer.from('not found');
    return { status: 404, headers: { 'Content-Type': 'text/plain', 'Content-Length': body.length }, body, path: null };
  }
}

/// Starts serving `folder`; resolves to { server, url }.
export function serve(folder, port = 0, host = '127.0.0.1') {
  const root = resolve(folder);
  const server = createServer(async (req, res) => {
    const { status, headers, body } = await respond(root, req);
    res.writeHead(status, headers);
    res.end(body);
  });
  return new Promise((ok) => server.listen(port, host, () =>
    ok({ server, url: `http://${host}:${server.address().port}/` })));
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2] || 'build-web/site';
  // HOST=0.0.0.0 lets a phone on the same network open it (offline play needs https or localhost).
  const { url } = await serve(folder, Number(process.argv[3] || 8080), process.env.HOST || '127.0.0.1');
  console.log(`serving ${folder} at ${url} (Ctrl+C stops)`);
}
