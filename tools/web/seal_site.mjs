#!/usr/bin/env node
// Seals a built site: writes its service worker with the build's files listed, each with
// its size and SHA-256, so that the offline copy is exactly this build (app/web/service-worker.js).
//
//   node tools/web/seal_site.mjs SITE_DIR TEMPLATE      (writes SITE_DIR/service-worker.js)
//
// Also a module: `sealSite(dir, template)` returns the build's name.
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const Worker = 'service-worker.js';
// The template's line that the list replaces.
const Placeholder = /^const Site = null;.*$/m;

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// Every file under `dir`, as paths with '/' relative to it, sorted.
function listFiles(dir, under = '') {
  return readdirSync(path.join(dir, under)).sort().flatMap((name) => {
    const relative = under ? `${under}/${name}` : name;
    return statSync(path.join(dir, relative)).isDirectory() ? listFiles(dir, relative) : [relative];
  });
}

export function sealSite(dir, template) {
  const source = readFileSync(template, 'utf8');
  if (!Placeholder.test(source)) throw new Error(`${template} has no "const Site = null;" line to fill`);
  const files = listFiles(dir)
    .filter((name) => name !== Worker)
    .map((name) => {
      const bytes = readFileSync(path.join(dir, name));
      return { path: name, size: bytes.length, sha256: sha256(bytes) };
    });
  // The worker's own code is part of the build: a new worker is a new build.
  const build = sha256(JSON.stringify(files) + source).slice(0, 16);
  const site = `{\n  "build": ${JSON.stringify(build)},\n  "files": [\n${files.map((f) => `    ${JSON.stringify(f)}`).join(',\n')}\n  ]\n}`;
  writeFileSync(path.join(dir, Worker), source.replace(Placeholder, () => `const Site = ${site};`));
  return build;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [dir, template] = process.argv.slice(2);
  if (!dir || !template) {
    console.error('usage: seal_site.mjs SITE_DIR TEMPLATE');
    process.exit(2);
  }
  sealSite(dir, template);
}
