// The browser build served through an emulated network link, for a player's first visit:
// the server itself holds every answer for one round trip, then lets all the bodies share
// the link's bandwidth, a piece of each in turn. It is done in the server, so it slows
// every request alike, the service worker's included (Chromium's own network emulation
// leaves the worker's requests alone). What it sent is kept per answer, with the time of
// every piece, so that a visit can be cut at any moment (the first frame).
import { createServer } from 'node:http';
import { resolve } from 'node:path';
import { respond } from '../../web/serve.mjs';

const PIECE = 16 * 1024;
const sleep = (ms) => new Promise((ok) => setTimeout(ok, Math.max(0, ms)));

/// Serves `folder` through a link of `mbps` megabits a second and `rttMs` of round trip
/// (Infinity and 0: no emulation, counting only); `encodings` (e.g. 'gzip') stands for
/// the browser's Accept-Encoding, as a host that offers only those. Resolves to
/// { server, url, sent, close }, where `sent` lists every answer:
/// { path, status, encoding, bytes, pieces: [[ms, bytes]] }.
export function serveThroughLink(folder, { mbps = Infinity, rttMs = 0, encodings } = {}) {
  const root = resolve(folder);
  const sent = [];
  const waiting = [];  // pieces in line for the link
  let linkFreeAt = 0, pumping = false;
  async function pump() {
    if (pumping) return;
    pumping = true;
    while (waiting.length) {
      const { bytes, go } = waiting.shift();
      const now = Date.now();
      linkFreeAt = Math.max(now, linkFreeAt) + (Number.isFinite(mbps) ? (bytes * 8) / (mbps * 1000) : 0);
      if (linkFreeAt > now) await sleep(linkFreeAt - now);  // the piece has arrived when it has gone through
      go();
    }
    pumping = false;
  }
  const takeLink = (bytes) => new Promise((go) => { waiting.push({ bytes, go }); pump(); });

  const server = createServer(async (req, res) => {
    if (encodings !== undefined) req.headers['accept-encoding'] = encodings;
    const answer = await respond(root, req);
    const entry = { path: answer.path ?? req.url, status: answer.status,
                    encoding: answer.headers['Content-Encoding'] || 'identity', bytes: 0, pieces: [] };
    sent.push(entry);
    if (rttMs > 0) await sleep(rttMs);
    res.writeHead(answer.status, answer.headers);
    for (let at = 0; at < answer.body.length; at += PIECE) {
      const piece = answer.body.subarray(at, at + PIECE);
      await takeLink(piece.length);
      if (res.destroyed) break;
      res.write(piece);
      entry.bytes += piece.length;
      entry.pieces.push([Date.now(), piece.length]);
    }
    res.end();
  });
  server.keepAliveTimeout = 60000;
  return new Promise((ok) => server.listen(0, '127.0.0.1', () => ok({
    server, sent, url: `http://127.0.0.1:${server.address().port}/`,
    close: () => { server.closeAllConnections?.(); server.close(); },
  })));
}

/// Bytes sent up to epoch time `ms` (all when no time is given).
export function bytesSent(sent, ms = Infinity) {
  let total = 0;
  for (const entry of sent) for (const [at, bytes] of entry.pieces) if (at <= ms) total += bytes;
  return total;
}
