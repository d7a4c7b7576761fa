// The offline copy of the site, one complete build at a time.
//
// The build's files are listed below with their sizes and SHA-256 when the site is built
// (tools/web/seal_site.mjs). A new build is fetched whole into a cache of its own and
// checked against that list before anything of it is used: a file cut off or changed on
// the way fails the update, and the last complete build stays. A page starts from the
// newest complete build, online or offline, and what it asks for afterwards comes from
// that same build, even when a newer one takes over meanwhile. Files outside the list go
// to the network untouched.
'use strict';

const Site = null; // the build's name and files, written in when the site is built

const BuildPrefix = 'phase-runner-build-';
const BuildCache = BuildPrefix + Site.build;
// Which build each page started from, by the page's client id.
const PageCache = 'phase-runner-pages';
// A page's record is kept while the page lives. Until it has been seen living it is kept
// for a minute: a page that is still loading is not among the clients yet.
const PageGraceMs = 60000;
const Listed = new Set(Site.files.map((file) => file.path));

const scope = () => self.registration.scope;
const fileUrl = (file) => new URL(file, scope()).href;
const pageKey = (clientId) => new URL(`.pages/${encodeURIComponent(clientId)}`, scope()).href;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// [SECTION] update: the whole build, checked, or nothing
async function fetchChecked(file) {
  const response = await fetch(fileUrl(file.path), { cache: 'no-store' });
  if (!response.ok) throw new Error(`${file.path}: the server answered ${response.status}`);
  const body = await response.arrayBuffer();
  const sha256 = hex(await crypto.subtle.digest('SHA-256', body));
  if (body.byteLength !== file.size || sha256 !== file.sha256) {
    throw new Error(`${file.path} arrived as ${body.byteLength} bytes that are not the build's ${file.size}`);
  }
  // Only the type: the body is the decoded one, whatever encoding it travelled in.
  const type = response.headers.get('Content-Type');
  return new Response(body, { headers: type ? { 'Content-Type': type } : {} });
}

async function fill() {
  try {
    const checked = await Promise.all(Site.files.map(async (file) => [file.path, await fetchChecked(file)]));
    const cache = await caches.open(BuildCache);
    await Promise.all(checked.map(([file, response]) => cache.put(fileUrl(file), response)));
  } catch (error) {
    await caches.delete(BuildCache);
    throw new Error(`[web] the update to build ${Site.build} failed, the last complete build stays: ${error.message}`);
  }
}

self.addEventListener('install', (event) => event.waitUntil(fill().then(() => self.skipWaiting())));

// [SECTION] pages and the builds they started from
async function notePage(clientId) {
  if (!clientId) return;
  const cache = await caches.open(PageCache);
  await cache.put(pageKey(clientId), new Response(JSON.stringify({ build: Site.build, at: Date.now(), seen: false })));
}

async function buildOfPage(clientId) {
  if (!clientId) return Site.build;
  const record = await caches.match(pageKey(clientId), { cacheName: PageCache });
  return record ? (await record.json()).build : Site.build;
}

// Drops the records of pages that are gone, and every build no page needs.
async function prune() {
  const living = new Set((await self.clients.matchAll({ includeUncontrolled: true, type: 'all' })).map((c) => c.id));
  const pages = await caches.open(PageCache);
  const needed = new Set([Site.build]);
  for (const key of await pages.keys()) {
    const record = await (await pages.match(key)).json();
    const id = decodeURIComponent(key.url.slice(key.url.lastIndexOf('/') + 1));
    if (living.has(id)) {
      needed.add(record.build);
      if (!record.seen) await pages.put(key, new Response(JSON.stringify({ ...record, seen: true })));
    } else if (!record.seen && Date.now() - record.at < PageGraceMs) {
      needed.add(record.build);
    } else {
      await pages.delete(key);
    }
  }
  for (const name of await caches.keys()) {
    // 'phase-runner' alone: the single cache of the workers before builds were kept apart.
    const old = name === 'phase-runner' || (name.startsWith(BuildPrefix) && !needed.has(name.slice(BuildPrefix.length)));
    if (old) await caches.delete(name);
  }
}

self.addEventListener('activate', (event) => event.waitUntil(prune().then(() => self.clients.claim())));

// [SECTION] answers
async function answer(event, file) {
  let build = Site.build;
  if (event.request.mode === 'navigate') await notePage(event.resultingClientId);
  else build = await buildOfPage(event.clientId);
  const cached = await caches.match(fileUrl(file), { cacheName: BuildPrefix + build });
  return cached || fetch(event.request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(scope())) return;
  let inScope;
  try {
    inScope = decodeURIComponent(new URL(request.url).pathname.slice(new URL(scope()).pathname.length));
  } catch {
    return;  // no file of the build has such a name
  }
  const navigation = request.mode === 'navigate';
  const file = inScope === '' && navigation ? 'index.html' : inScope;
  if (!Listed.has(file)) return;
  const answered = answer(event, file);
  event.respondWith(answered);
  // A page that starts is the time to forget those that have gone.
  if (navigation) event.waitUntil(answered.then(prune, prune));
});
