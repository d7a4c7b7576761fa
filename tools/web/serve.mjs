#!/usr/bin/env node
// Serves a folder on 127.0.0.1 with the types a browser wants for the game's files,
// compressed with brotli or gzip where the browser takes it.
//
//   node tools/web/serve.mjs [DIR] [PORT]     (port 0: any free one; the URL is printed)
//
// Also a module: `serve(dir, port)` resolves to { server, url } for tests.
import { createReadStream, promises as fs } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import zlib from 'node:zlib';

const Types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};
// A PNG is compressed already.
const Uncompressed = new Set(['.png']);

// Brotli's middle quality: most of its gain over gzip, at a fraction of its top quality's time.
const Compressors = {
  br: promisify((bytes, done) => zlib.brotliCompress(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 5 } }, done)),
  gzip: promisify(zlib.gzip),
};

// The encoding to answer in: brotli before gzip, either only where the request takes it.
export function pickEncoding(acceptEncoding = '') {
  const taken = new Set();
  for (const part of acceptEncoding.split(',')) {
    const [name, ...parameters] = part.trim().toLowerCase().split(';');
    const q = parameters.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && (!q || Number(q.slice(2)) > 0)) taken.add(name);
  }
  return Object.keys(Compressors).find((name) => taken.has(name) || taken.has('*')) ?? null;
}

// Each file compressed once per encoding, for as long as it stays the same.
const compressed = new Map();
async function compressedFile(file, stat, encoding) {
  const key = `${encoding}:${file}`;
  const kept = compressed.get(key);
  if (kept && kept.mtimeMs === stat.mtimeMs && kept.size === stat.size) return kept.body;
  const body = await Compressors[encoding](await fs.readFile(file));
  compressed.set(key, { mtimeMs: stat.mtimeMs, size: stat.size, body });
  return body;
}

export function serve(dir, port = 0) {
  const root = path.resolve(dir);
  const server = createServer(async (request, response) => {
    let file;
    try {
      file = path.normalize(path.join(root, decodeURIComponent(new URL(request.url, 'http://localhost').pathname)));
    } catch {
      response.writeHead(400, { 'Content-Type': 'text/plain' }).end('bad request: a malformed % escape in the path');
      return;
    }
    // A path that climbs out of the folder is not served.
    if (file !== root && !file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      if ((await fs.stat(file)).isDirectory()) file = path.join(file, 'index.html');
      const stat = await fs.stat(file);
      const compressible = !Uncompressed.has(path.extname(file));
      const headers = {
        'Content-Type': Types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        ...(compressible ? { Vary: 'Accept-Encoding' } : {}),
      };
      const encoding = compressible ? pickEncoding(request.headers['accept-encoding']) : null;
      if (!encoding) {
        response.writeHead(200, { ...headers, 'Content-Length': stat.size });
        if (request.method === 'HEAD') response.end();
        else createReadStream(file).pipe(response);
        return;
      }
      const body = await compressedFile(file, stat, encoding);
      response.writeHead(200, { ...headers, 'Content-Encoding': encoding, 'Content-Length': body.length });
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const dir = process.argv[2] || 'build-web/site';
  const port = Number(process.argv[3] ?? 8080);
  serve(dir, port).then(({ url }) => console.log(`Phase Runner is served at ${url} (Ctrl+C stops)`));
}
