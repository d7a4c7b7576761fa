// The page's text is set in the face the desktop game picks on this machine: the font in the
// site's data package has that face's advance widths, measured by the browser itself.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launchBrowser, siteDir } from './browser.mjs';

const limit = { timeout: 60000 };
// The web build keeps the desktop's choosing program beside the font it cut.
const chooser = process.env.PR_DESKTOP_FONT_CHOOSER || path.join(siteDir, '../web-font/desktop-font');
// Texts the game shows in Latin letters, where a monospaced face stands out.
const texts = ['Level 1', 'Failed', 'Best 7', 'Clear!', '0 pt'];

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

// A file of the site's data package, found through the loader's table of files.
function packaged(name) {
  const loader = readFileSync(path.join(siteDir, 'phase-runner.js'), 'utf8');
  // Its keys are unquoted once the script is minified.
  const entry = new RegExp(`"?filename"?:\\s*"${name}",\\s*"?start"?:\\s*(\\d+),\\s*"?end"?:\\s*(\\d+)`).exec(loader);
  assert.ok(entry, `${name} is not in the site's data package`);
  return readFileSync(path.join(siteDir, 'phase-runner.data')).subarray(Number(entry[1]), Number(entry[2]));
}

// Each text's advance width at 100 px in the face of each font file, kerning off.
async function advanceWidths(fonts) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (files, wanted) => Promise.all(files.map(async (base64, i) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const face = new FontFace(`face${i}`, bytes.buffer);
      document.fonts.add(await face.load());
      const context = new OffscreenCanvas(1, 1).getContext('2d');
      context.font = `100px face${i}`;
      context.fontKerning = 'none';
      return wanted.map((text) => context.measureText(text).width);
    })), fonts.map((bytes) => Buffer.from(bytes).toString('base64')), texts);
  } finally {
    await page.close();
  }
}

test('the page\'s font has the advance widths of the desktop\'s face', limit, async () => {
  assert.ok(existsSync(chooser), `no desktop font chooser at ${chooser}: the web build makes it unless PR_FONT is set`);
  const desktopFace = execFileSync(chooser, { encoding: 'utf8' }).trim();
  const [page, desktop] = await advanceWidths([packaged('/fonts/game.ttf'), readFileSync(desktopFace)]);
  const shown = (widths) => Object.fromEntries(texts.map((text, i) => [text, Math.round(widths[i] * 100) / 100]));
  assert.deepEqual(shown(page), shown(desktop), `the page's font is not ${desktopFace}`);
});
