#!/usr/bin/env node
// The desktop program against the browser, in Debian's Chromium (headless):
//   replay.cross_build_level_mismatches_200   levels 1-200 played by the autopilot on both; the
//                                             levels whose end state (hash) differs (target 0)
//
//   node bench/cross_build.mjs DESKTOP_PROGRAM [SITE_DIR]     (tools/web.sh cross-build PROGRAM)
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser, startSite } from '../tests/web/browser.mjs';
import { desktopLevelStates, levelMismatches, pageLevelStates } from '../tests/web/level_states.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const program = process.argv[2];
const siteDir = process.argv[3] || path.join(root, 'build-web/site');
const First = 1;
const Last = 200;
if (!program) {
  console.error('usage: node bench/cross_build.mjs DESKTOP_PROGRAM [SITE_DIR]');
  process.exit(2);
}

const desktop = desktopLevelStates(program, First, Last);
const site = await startSite(siteDir);
const browser = await launchBrowser();
try {
  const page = await pageLevelStates(browser, site.url, First, Last, { speed: 240, timeout: 1800000 });
  if (page.status !== 0) console.error(`the page's run ended with status ${page.status}:\n${page.lines.slice(-5).join('\n')}`);
  const differing = levelMismatches(desktop, page.states, First, Last);
  for (const { level, a, b } of differing.slice(0, 10))
    console.error(`level ${level}: desktop ${JSON.stringify(a)}, browser ${JSON.stringify(b)}`);
  console.log(`replay.cross_build_level_mismatches_200: ${differing.length}`);
  if (page.status !== 0) process.exitCode = 1;
} finally {
  await browser.close();
  site.server.close();
}
