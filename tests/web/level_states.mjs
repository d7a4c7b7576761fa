// The state hash at the end of each level the autopilot plays, from the desktop program and
// from the page: two builds play the same game when these agree level by level.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { openGame, waitInPage } from './browser.mjs';

// Game seconds the autopilot may take per level before the run is cut off: a level takes
// about 40, its result's reading included.
const SecondsPerLevel = 90;

const endStates = (trace) => trace.filter((e) => e.event === 'state' && e.level !== undefined)
  .map(({ level, end, hash }) => ({ level, end, hash }));

// Levels `first` to `last` played headless by the desktop program at `binary`.
export function desktopLevelStates(binary, first, last) {
  const folder = mkdtempSync(path.join(tmpdir(), 'pr-level-states-'));
  try {
    const output = execFileSync(binary, ['--headless', '--seed', '7', '--autopilot', '--levels', `${first}-${last}`,
      '--trace', '-', '--data-dir', path.join(folder, 'data'),
      '--max-seconds', String(SecondsPerLevel * (last - first + 1))], { encoding: 'utf8', maxBuffer: 1 << 28 });
    return endStates(output.split('\n').filter((line) => line.startsWith('{')).map((line) => JSON.parse(line)));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The same levels played by the page at `url` in a fresh profile of `browser`, `speed` game
// frames per animation frame. Rejects when the run does not end within `timeout` ms.
export async function pageLevelStates(browser, url, first, last, { speed = 60, timeout = 600000 } = {}) {
  const context = await browser.createBrowserContext();
  try {
    const { page, problems } = await openGame(context, url,
      `?autopilot=1&seed=7&levels=${first}-${last}&trace=1&speed=${speed}&max-seconds=${SecondsPerLevel * (last - first + 1)}`);
    await waitInPage(page, () => phaseRunner.exitStatus !== null, { timeout });
    const run = await page.evaluate(() => ({ status: phaseRunner.exitStatus, lines: phaseRunner.lines, trace: phaseRunner.trace }));
    return { status: run.status, lines: run.lines, problems, states: endStates(run.trace) };
  } finally {
    await context.close();
  }
}

// The levels from `first` to `last` whose end state is not the same in `a` and `b` (missing
// on one side, ended otherwise, or another hash), each as {level, a, b}.
export function levelMismatches(a, b, first, last) {
  const byLevel = (states) => new Map(states.map((s) => [s.level, s]));
  const left = byLevel(a);
  const right = byLevel(b);
  const differing = [];
  for (let level = first; level <= last; ++level) {
    const x = left.get(level);
    const y = right.get(level);
    if (!x || !y || x.end !== y.end || x.hash !== y.hash) differing.push({ level, a: x, b: y });
  }
  return differing;
}
