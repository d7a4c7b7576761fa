// The shipped page against links and pages that mean harm: a link's query only plays, and a
// page in the web panel can neither move the game's tab nor learn its address.
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { mkdtempSync, readdirSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { launchBrowser, openGame, siteDir, startSite, traceHas, waitInPage } from './browser.mjs';

const limit = { timeout: 120000 };

let site;
let foreign;
let browser;
let folder;
before(async () => {
  // The shipped site with a page of its own origin beside it.
  folder = mkdtempSync(path.join(tmpdir(), 'safety-site-'));
  for (const name of readdirSync(siteDir)) symlinkSync(path.join(siteDir, name), path.join(folder, name));
  writeFileSync(path.join(folder, 'panel.html'), '<!doctype html><title>Panel</title>');
  site = await startSite(folder);
  foreign = await foreignSite();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  site?.server.close();
  foreign?.server.close();
  rmSync(folder, { recursive: true, force: true });
});

// A site of another origin that records what reaches it. /trap.html is a page that tries
// to move the tab it is framed in, by script and by a link, and links to a new tab.
async function foreignSite() {
  const requests = [];
  const server = createServer((request, response) => {
    requests.push({ path: request.url, referer: request.headers.referer });
    const origin = `http://${request.headers.host}`;
    const page = request.url.startsWith('/trap.html')
      ? `<!doctype html><title>Trap</title><body style="margin:0">
         <a href="${origin}/away.html" target="_top" style="display:block;height:50vh;background:#c00">away</a>
         <a href="${origin}/tab.html" target="_blank" style="display:block;height:50vh;background:#0c0">tab</a>
         <script>try { top.location.href = '${origin}/away.html?by-script'; } catch (error) {}</script>`
      : '<!doctype html><title>Elsewhere</title>';
    response.writeHead(200, { 'Content-Type': 'text/html' }).end(page);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, requests, url: `http://127.0.0.1:${server.address().port}` };
}

async function freshGame(query) {
  const context = await browser.createBrowserContext();
  const game = await openGame(context, site.url, query);
  return { ...game, context };
}
const scriptQuery = (lines) => `?max-seconds=60&script=${encodeURIComponent(lines.join('\n'))}`;

describe('a link to the page', () => {
  // Each would run the link's code as the game's, or write the game's files.
  const taken = "parent.document.title='taken'";
  const hostile = [
    { name: 'a script in the panel\'s page', line: `webpanel-js ${taken}`, refused: "'webpanel-js' does not run from a link" },
    { name: 'a screenshot over the stored files', line: 'screenshot /home/web_user/.local/share/phase-runner/prefs.json', refused: "'screenshot' does not run from a link" },
    { name: 'a javascript: page', line: `webpanel javascript:${taken}`, refused: 'a javascript: URL would run code' },
    { name: 'a javascript: page in capitals', line: `webpanel JAVASCRIPT:${taken}`, refused: 'a javascript: URL would run code' },
    { name: 'a data: page', line: `webpanel data:text/html,<script>${taken}</script>`, refused: 'a data: URL would run code' },
    { name: 'a blob: page', line: 'webpanel blob:http://127.0.0.1/1', refused: 'a blob: URL would run code' },
    { name: 'a page of the game\'s origin by its path', line: 'webpanel panel.html', refused: "'webpanel' from a link opens http and https pages only" },
  ];
  for (const c of hostile) {
    test(`that asks for ${c.name} is refused before the game starts, and nothing of it runs`, limit, async () => {
      const { page, context } = await freshGame(scriptQuery(['wait 1', `webpanel ${site.url}panel.html`, c.line, 'quit']));
      await waitInPage(page, () => phaseRunner.exitStatus !== null);
      const seen = await page.evaluate(() => ({
        status: phaseRunner.exitStatus, shown: document.getElementById('status').textContent,
        title: document.title, frames: document.querySelectorAll('iframe').length,
      }));
      assert.equal(seen.status, 2);
      assert.match(seen.shown, new RegExp(`^Phase Runner could not start: .*line 3: ${c.refused}`));
      assert.equal(seen.title, 'Phase Runner');
      assert.equal(seen.frames, 0);
      await context.close();
    });
  }

  test('may still play: the autopilot validates a level in a store of its own', limit, async () => {
    const { page, problems, context } = await freshGame('?autopilot=1&levels=1-1&seed=7&speed=12');
    await waitInPage(page, () => phaseRunner.exitStatus !== null, { timeout: 100000 });
    const run = await page.evaluate(() => ({ status: phaseRunner.exitStatus, lines: phaseRunner.lines.join('\n') }));
    assert.equal(run.status, 0, run.lines);
    assert.match(run.lines, /level 1: clear/);
    await waitInPage(page, () => Module.storageIdle());
    await page.goto(site.url + '?trace=1');
    await traceHas(page, { event: 'label', text: 'Level 1' });
    assert.deepEqual(problems, []);
    await context.close();
  });
});

describe('a page of another origin in the web panel', () => {
  test('cannot move the game\'s tab, opens its links in a new tab, and is not told the game\'s address', limit, async () => {
    const trap = `${foreign.url}/trap.html`;
    const { page, context } = await freshGame(scriptQuery(['wait 1', `webpanel ${trap}`, 'wait 100']));
    await waitInPage(page, () => phaseRunner.lines.some((line) => line.startsWith('webpanel: loaded')));
    await waitInPage(page, () => document.querySelector('iframe')?.style.display === 'block', { timeout: 20000 });
    const box = await page.evaluate(() => {
      const { left, top, width, height } = document.querySelector('iframe').getBoundingClientRect();
      return { left, top, width, height };
    });
    const at = (share) => ({ x: box.left + box.width / 2, y: box.top + box.height * share });

    // The link to the top: a tap, which a page may otherwise use to move its tab.
    const gameUrl = page.url();
    await page.mouse.click(at(0.25).x, at(0.25).y);
    await new Promise((resolve) => setTimeout(resolve, 1500));
    assert.equal(page.url(), gameUrl);
    assert.equal(await page.evaluate(() => phaseRunner.exitStatus), null, 'the game stopped');

    // The link to a new tab opens one.
    const opened = context.waitForTarget((target) => target.url().endsWith('/tab.html'), { timeout: 10000 });
    await page.mouse.click(at(0.75).x, at(0.75).y);
    await opened;

    assert.deepEqual(foreign.requests.filter((r) => r.path.startsWith('/away.html')), []);
    const framed = foreign.requests.find((r) => r.path === '/trap.html');
    assert.equal(framed.referer, undefined);
    await context.close();
  });
});
