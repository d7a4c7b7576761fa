// The framework's web-API client and image cache on a page (build-web/probe), against
// servers of the test's own on another origin, with and without cross-origin permission.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { launchBrowser, startSite, waitInPage } from './browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const limit = { timeout: 60000 };
const png = readFileSync(path.join(root, 'assets/sprites/coin.png'));

// An API server on 127.0.0.1 that records what reaches it. With `cors` it lets any page
// call it and read the token headers; without, the browser keeps its answers from the page.
async function apiServer({ cors }) {
  const requests = [];
  const server = createServer((request, response) => {
    const chunks = [];
    request.on('data', (chunk) => chunks.push(chunk));
    request.on('end', () => {
      const url = new URL(request.url, 'http://localhost');
      const allow = cors ? {
        'Access-Control-Allow-Origin': '*',
        'Access-Control-Allow-Headers': '*',
        'Access-Control-Allow-Methods': 'GET, POST, PUT, PATCH, DELETE',
        'Access-Control-Expose-Headers': 'access-token, client, uid',
      } : {};
      if (request.method === 'OPTIONS') {
        response.writeHead(204, allow).end();
        return;
      }
      requests.push({ method: request.method, path: url.pathname, headers: request.headers, body: Buffer.concat(chunks).toString() });
      if (url.pathname === '/silent') return;  // never answers
      if (url.pathname === '/long') {  // its length said up front
        response.writeHead(200, allow).end('x'.repeat(4 << 20));
        return;
      }
      if (url.pathname === '/stream') {  // chunked: no length said, and no end for 20 s
        response.writeHead(200, allow);
        const timer = setInterval(() => response.write('y'.repeat(16 << 10)), 10);
        const end = setTimeout(() => { clearInterval(timer); response.end(); }, 20000);
        response.on('close', () => { clearInterval(timer); clearTimeout(end); });
        return;
      }
      if (url.pathname === '/coin.png') {
        response.writeHead(200, { ...allow, 'Content-Type': 'image/png' }).end(png);
        return;
      }
      const tokens = url.pathname === '/login' ? { 'access-token': 'token-1', client: 'client-1', uid: 'user@example' } : {};
      response.writeHead(200, { ...allow, ...tokens, 'Content-Type': 'application/json' }).end(JSON.stringify({ path: url.pathname }));
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, requests, url: `http://127.0.0.1:${server.address().port}` };
}

let probeSite;
let open;
let closed;
let browser;
before(async () => {
  probeSite = await startSite(path.join(root, 'build-web/probe'));
  open = await apiServer({ cors: true });
  closed = await apiServer({ cors: false });
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  for (const s of [probeSite, open, closed]) s?.server.close();
});

async function probePage(context) {
  const page = await (context ?? browser).newPage();
  await page.goto(probeSite.url);
  await waitInPage(page, () => window.probe && probe.ready);
  return page;
}
const request = (page, method, url, body = '') =>
  page.evaluate((...args) => probe.call('probe_request', ...args), method, url, body);

describe('the web-API client over the browser\'s fetch', () => {
  test('a GET and a POST with a JSON body reach the server with their headers and body', limit, async () => {
    const page = await probePage();
    await page.evaluate(() => probe.run('probe_set_header', ['string', 'string'], 'X-Game', 'phase-runner'));
    assert.deepEqual(await request(page, 'GET', `${open.url}/items`), { ok: true, text: '{"path":"/items"}' });
    assert.deepEqual(await request(page, 'POST', `${open.url}/scores`, '{"score":17}'), { ok: true, text: '{"path":"/scores"}' });
    const [get, post] = open.requests.slice(-2);
    assert.equal(get.method, 'GET');
    assert.equal(get.headers['x-game'], 'phase-runner');
    assert.equal(post.method, 'POST');
    assert.equal(post.body, '{"score":17}');
    assert.equal(post.headers['content-type'], 'application/json');
    assert.equal(post.headers['x-game'], 'phase-runner');
    await page.close();
  });

  test('the tokens of one response are sent with the next request', limit, async () => {
    const page = await probePage();
    assert.equal((await request(page, 'POST', `${open.url}/login`, '{}')).ok, true);
    assert.equal((await request(page, 'GET', `${open.url}/me`)).ok, true);
    const me = open.requests.at(-1);
    assert.equal(me.headers['access-token'], 'token-1');
    assert.equal(me.headers.client, 'client-1');
    assert.equal(me.headers.uid, 'user@example');
    await page.close();
  });

  test('what the browser refuses reaches the error callback, with why', limit, async () => {
    const page = await probePage();
    const refused = await request(page, 'GET', `${closed.url}/items`);
    assert.equal(refused.ok, false);
    assert.match(refused.text, /^0 .*cross-origin/);

    const timedOut = await request(page, 'GET', `${open.url}/silent`);
    assert.equal(timedOut.ok, false);
    assert.match(timedOut.text, /timed out/);

    await page.evaluate(() => probe.run('probe_set_header', ['string', 'string'], 'Cookie', 'a=b'));
    const before = open.requests.length;
    const forbidden = await request(page, 'GET', `${open.url}/items`);
    assert.equal(forbidden.ok, false);
    assert.match(forbidden.text, /does not let a page set the header "Cookie"/);
    assert.equal(open.requests.length, before, 'the request went out');
    await page.close();
  });

  test('a body longer than the setting fails its request as it arrives', limit, async () => {
    const page = await probePage();
    for (const path of ['/long', '/stream']) {
      const started = Date.now();
      const over = await request(page, 'GET', `${open.url}${path}`);
      assert.equal(over.ok, false, path);
      assert.match(over.text, /^200 the response body is longer than the limit of 65536 bytes/, path);
      assert.ok(Date.now() - started < 10000, `${path} was read to its end`);
    }
    assert.deepEqual(await request(page, 'GET', `${open.url}/items`), { ok: true, text: '{"path":"/items"}' });
    await page.close();
  });
});

describe('the image cache in the browser\'s storage', () => {
  test('keeps a PNG across a reload, and Delete empties it while the progress stays', limit, async () => {
    const context = await browser.createBrowserContext();
    let page = await probePage(context);
    const image = `${open.url}/coin.png`;
    assert.deepEqual(await page.evaluate((url) => probe.call('probe_image', url), image), { ok: true, text: '80x80' });
    await page.evaluate(() => probe.run('probe_store_int', ['string', 'number'], 'level', 5));
    await waitInPage(page, () => Module.storageIdle());
    await page.close();

    const downloads = open.requests.filter((r) => r.path === '/coin.png').length;
    page = await probePage(context);
    assert.equal(await page.evaluate((url) => probe.run('probe_image_cached', ['string'], url), image), 1);
    assert.deepEqual(await page.evaluate((url) => probe.call('probe_image', url), image), { ok: true, text: '80x80' });
    assert.equal(open.requests.filter((r) => r.path === '/coin.png').length, downloads, 'downloaded again');

    await page.evaluate(() => probe.run('probe_delete_images', []));
    await waitInPage(page, () => Module.storageIdle());
    await page.close();
    page = await probePage(context);
    assert.equal(await page.evaluate((url) => probe.run('probe_image_cached', ['string'], url), image), 0);
    assert.equal(await page.evaluate(() => probe.run('probe_stored_int', ['string'], 'level')), 5);
    await context.close();
  });
});
