// The site's server: requests that cannot be served get a clear status and the server
// goes on; what it serves travels compressed where the request takes it, and arrives whole.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import zlib from 'node:zlib';
import { serve } from '../../tools/web/serve.mjs';

const limit = { timeout: 20000 };
const script = Buffer.from('// the page\n'.repeat(2000));
const png = Buffer.from([0x89, 0x50, 0x4e, 0x47, ...Array(500).fill(7)]);

let folder;
let site;
before(async () => {
  folder = mkdtempSync(path.join(tmpdir(), 'serve-'));
  writeFileSync(path.join(folder, 'page.js'), script);
  writeFileSync(path.join(folder, 'icon.png'), png);
  site = await serve(folder, 0);
});
after(() => {
  site?.server.close();
  rmSync(folder, { recursive: true, force: true });
});

// The request line as written, not as a client library would clean it up.
function rawStatus(target) {
  return new Promise((resolve, reject) => {
    const socket = connect(site.server.address().port, '127.0.0.1', () => {
      socket.write(`GET ${target} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n`);
    });
    let answer = '';
    socket.on('data', (chunk) => (answer += chunk));
    socket.on('end', () => resolve(Number(answer.split(' ')[1])));
    socket.on('error', reject);
  });
}

function get(file, headers = {}) {
  return new Promise((resolve, reject) => {
    request(`${site.url}${file}`, { headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject).end();
  });
}

describe('the site\'s server', () => {
  test('answers a path it cannot serve with a status, and goes on serving', limit, async () => {
    const cases = [
      { target: '/%', status: 400 },
      { target: '/%zz.js', status: 400 },
      { target: '/page%2', status: 400 },
      { target: '/%E0%A4%A', status: 400 },
      { target: '/%C0%AF', status: 400 },
      // Dot segments stay inside the folder as a URL resolves them; escaped slashes do not.
      { target: '/../../etc/passwd', status: 404 },
      { target: '/..%2F..%2Fetc%2Fpasswd', status: 403 },
      { target: '/missing.js', status: 404 },
      { target: '/page%2Ejs', status: 200 },
    ];
    for (const c of cases) assert.equal(await rawStatus(c.target), c.status, c.target);
    assert.equal((await get('page.js')).status, 200);
  });

  test('compresses with brotli or gzip as the request takes them, and the body arrives whole', limit, async () => {
    const decode = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, none: (body) => body };
    const cases = [
      { accept: 'gzip, deflate, br', encoding: 'br' },
      { accept: 'gzip', encoding: 'gzip' },
      { accept: 'br;q=0, gzip;q=0.5', encoding: 'gzip' },
      { accept: 'BR', encoding: 'br' },
      { accept: '*', encoding: 'br' },
      { accept: 'deflate', encoding: 'none' },
      { accept: 'gzip;q=0', encoding: 'none' },
      { accept: undefined, encoding: 'none' },
    ];
    for (const c of cases) {
      const answer = await get('page.js', c.accept === undefined ? {} : { 'Accept-Encoding': c.accept });
      assert.equal(answer.headers['content-encoding'] ?? 'none', c.encoding, c.accept);
      assert.equal(Number(answer.headers['content-length']), answer.body.length, c.accept);
      assert.deepEqual(decode[c.encoding](answer.body), script, c.accept);
      if (c.encoding !== 'none') assert.ok(answer.body.length < script.length / 4, `${c.accept}: ${answer.body.length} bytes`);
    }
    // A file that changes is compressed anew.
    for (const text of ['// one page\n', '// another, longer page\n']) {
      writeFileSync(path.join(folder, 'changing.js'), text.repeat(100));
      assert.equal(zlib.gunzipSync((await get('changing.js', { 'Accept-Encoding': 'gzip' })).body).toString(), text.repeat(100));
    }
    const picture = await get('icon.png', { 'Accept-Encoding': 'gzip, br' });
    assert.equal(picture.headers['content-encoding'], undefined);
    assert.deepEqual(picture.body, png);
  });
});
