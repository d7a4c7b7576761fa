// The browser plays the same game as the desktop: the autopilot over the first fifty levels
// ends each with the same state hash in both.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { serveAndLaunch } from './browser.mjs';
import { desktopLevelStates, levelMismatches, pageLevelStates } from './level_states.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const binary = process.env.PR_PHASE_RUNNER || path.join(root, 'build/app/phase-runner');
const First = 1;
const Last = 50;

let site;
let browser;
serveAndLaunch((served, launched) => {
  site = served;
  browser = launched;
});

// To do until the ray casts agree: the desktop links Debian's prebuilt Bullet, whose ray
// against a box stops a few float steps from where the browser's build of it stops.
test(`levels ${First}-${Last} end in the same state as on the desktop`, {
  timeout: 420000, todo: 'Bullet\'s ray hit points differ between the desktop and the browser',
}, async () => {
  assert.ok(existsSync(binary), `no desktop build at ${binary} (tools/test.sh builds it)`);
  const desktop = desktopLevelStates(binary, First, Last);
  assert.equal(desktop.length, Last - First + 1, 'the desktop run did not end every level');
  const page = await pageLevelStates(browser, site.url, First, Last, { speed: 120, timeout: 360000 });
  assert.equal(page.status, 0, page.lines.join('\n'));
  assert.deepEqual(page.problems, []);
  const differing = levelMismatches(desktop, page.states, First, Last);
  assert.deepEqual(differing, [], `${differing.length} of ${Last - First + 1} levels differ from the desktop's`);
});
