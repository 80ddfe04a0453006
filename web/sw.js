// Keeps a copy of every file of the game, so that it starts with no network after the
// first visit, and so that each file is downloaded once. The build writes the version
// and the file list in: each file with the start of its SHA-256. Installing copies what
// the menu needs into the cache while the page waits (web/offline_copy.js), taking a file
// from an older version's copy or the browser's HTTP cache when its hash matches, from the
// network otherwise; the files the page fetches later (more/) are kept as they pass.
'use strict';
const VERSION = '@VERSION@';
const FILES = [@FILES@];
const CACHE = 'poopisland-' + VERSION;
const HASH = new Map(FILES.map(([path, hash]) => [new URL(path, location).href, hash]));

async function hashOf(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest.slice(0, 8), (b) => b.toString(16).padStart(2, '0')).join('');
}

// The response with its body read, when the body has the expected hash; null otherwise.
async function checked(response, hash) {
  if (!response || !response.ok) return null;
  const bytes = await response.arrayBuffer();
  if ((await hashOf(bytes)) !== hash) return null;
  return new Response(bytes, { status: 200, headers: { 'Content-Type': response.headers.get('Content-Type') || '' } });
}

async function fromOlderCopies(url, hash) {
  for (const name of await caches.keys()) {
    if (!name.startsWith('poopisland-') || name === CACHE) continue;
    const hit = await checked(await (await caches.open(name)).match(url), hash);
    if (hit) return hit;
  }
  return null;
}

// A copy of a file of this version from an older copy or the browser's HTTP cache (what
// the page itself loaded before this worker ran), else from the network when `download`.
async function obtain(url, hash, download) {
  return await fromOlderCopies(url, hash) ||
    await checked(await fetch(url, { cache: 'only-if-cached', mode: 'same-origin' }).catch(() => null), hash) ||
    (download ? await checked(await fetch(url, { cache: 'no-cache' }), hash) : null);
}

// Copies the files of one content (the page's address and index.html are one) once.
async function copy(cache, paths, hash, download) {
  const urls = paths.map((path) => new URL(path, location).href);
  const response = await obtain(urls[0], hash, download);
  if (!response) {
    if (download) throw new Error(`${paths[0]} is not the file of version ${VERSION}`);
    return;
  }
  const bytes = await response.arrayBuffer();
  await Promise.all(urls.map((url) => cache.put(url, new Response(bytes, { headers: response.headers }))));
}

// The files of `when`, grouped by content: [[paths], hash].
function byContent(when) {
  const groups = new Map();
  for (const [path, hash, w] of FILES) if (w === when) groups.set(hash, [...(groups.get(hash) || []), path]);
  return [...groups].map(([hash, paths]) => [paths, hash]);
}

// Tells the waiting page how far the copy is.
async function tell(message) {
  for (const client of await self.clients.matchAll({ includeUncontrolled: true })) client.postMessage(message);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const now = byContent('start');
    let done = 0;
    await Promise.all(now.map(([paths, hash]) => copy(cache, paths, hash, true)
      .then(() => tell({ poopislandCopy: ++done, of: now.length }))));
    // What comes after the first frame is kept now only when an older copy already has it.
    await Promise.all(byContent('later').map(([paths, hash]) => copy(cache, paths, hash, false)));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('poopisland-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The copy first (it is the same version as the page); the network for anything else,
// and a file of the game that came from the network is kept when it is this version's.
// The world score table's answers (its /v1/ routes, on whatever origin) never pass here:
// they are the server's of the moment, never a copy.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  if (url.origin !== location.origin || url.pathname.startsWith('/v1/')) return;
  const page = url.pathname.endsWith('/') || url.pathname.endsWith('index.html');
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const hit = await cache.match(event.request, { ignoreSearch: page });
    if (hit) return hit;
    const response = await fetch(event.request);
    const hash = HASH.get(url.origin + url.pathname);
    if (!hash || url.search || !response.ok) return response;
    const kept = await checked(response.clone(), hash);
    if (kept) event.waitUntil(cache.put(url.href, kept));
    return response;
  }));
});
