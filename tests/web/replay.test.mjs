// Replays in a real browser: the recorded replays of tests/replays play from a #replay=
// fragment to the end state recorded with them, a run recorded on the page (?record=1)
// plays on the desktop to the same end, and R copies the run's replay link.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { openGame, serveAndLaunch, traceHas, waitInPage } from './browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const replays = path.join(root, 'tests/replays');
const binary = process.env.PR_PHASE_RUNNER || path.join(root, 'build/app/phase-runner');
const limit = { timeout: 240000 };
const ended = 'phase-runner: the replay ended as recorded: ';

let site;
let browser;
serveAndLaunch((served, launched) => {
  site = served;
  browser = launched;
});

async function playToTheEnd(query) {
  const context = await browser.createBrowserContext();
  const { page } = await openGame(context, site.url, query);
  await waitInPage(page, () => phaseRunner.exitStatus !== null, { timeout: 200000 });
  const run = await page.evaluate(() => ({ status: phaseRunner.exitStatus, log: phaseRunner.log, link: phaseRunner.replayLink }));
  await context.close();
  return run;
}

describe('replays', () => {
  const table = readFileSync(path.join(replays, 'replays.txt'), 'utf8').split('\n').filter(Boolean);
  for (const line of table) {
    const name = line.slice(0, line.indexOf(' '));
    const end = line.slice(line.indexOf(' ') + 1);
    test(`the recorded replay "${name}" plays from a link to its end state`, limit, async () => {
      const text = readFileSync(path.join(replays, `${name}.replay`)).toString('base64url');
      const run = await playToTheEnd(`?speed=8#replay=${text}`);
      assert.equal(run.status, 0, run.log.join('\n'));
      assert.ok(run.log.includes(ended + end), run.log.join('\n'));
    });
  }

  test('a run recorded on the page plays on the desktop to the same end state', limit, async () => {
    assert.ok(existsSync(binary), `no desktop build at ${binary} (tools/test.sh builds it)`);
    const run = await playToTheEnd('?seed=7&autopilot=1&record=1&speed=8');
    assert.equal(run.status, 0, run.log.join('\n'));
    assert.ok(run.link && run.link.startsWith(site.url), `no replay link: ${run.link}`);
    const folder = mkdtempSync(path.join(tmpdir(), 'pr-web-replay-'));
    const file = path.join(folder, 'page.replay');
    writeFileSync(file, Buffer.from(run.link.slice(run.link.indexOf('#replay=') + 8), 'base64url'));
    const desktop = spawnSync(binary, ['--headless', '--replay', file, '--max-seconds', '300'], { encoding: 'utf8' });
    rmSync(folder, { recursive: true, force: true });
    assert.equal(desktop.status, 0, desktop.stderr);
    assert.match(desktop.stderr, /phase-runner: the replay ended as recorded: \{"level":2,"result":"clear"/);
  });

  test('R copies the run\'s replay link to the clipboard', limit, async () => {
    const context = await browser.createBrowserContext();
    await context.overridePermissions(site.url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    const { page } = await openGame(context, site.url, '?trace=1&seed=7');
    await traceHas(page, { event: 'view', name: 'TitleView' });
    await page.keyboard.press('r');
    await waitInPage(page, () => Boolean(phaseRunner.replayLink));
    const link = await page.evaluate(() => phaseRunner.replayLink);
    const at = link.indexOf('#replay=');
    assert.ok(at > 0, link);
    assert.equal(Buffer.from(link.slice(at + 8), 'base64url').subarray(0, 4).toString(), 'PRRP');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), link);
    await context.close();
  });
});
