#!/usr/bin/env node
// Minifies the program's script in place with terser (Debian's node-terser; NODE_PATH must
// hold /usr/share/nodejs): names are shortened across the whole file, since all that the
// page and its tests reach is the `Module` object the page hands in.
//   minify.mjs SCRIPT
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const { minify } = createRequire(import.meta.url)('terser');
const file = process.argv[2];
const result = await minify(readFileSync(file, 'utf8'), {
  toplevel: true,
  mangle: { reserved: ['Module'] },
  compress: { passes: 2 },
});
writeFileSync(file, result.code);
