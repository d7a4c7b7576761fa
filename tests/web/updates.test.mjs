// The offline copy across new builds of the site: an update that arrives damaged is never
// used, a complete one takes over whole, and a page keeps the build it started from.
import assert from 'node:assert/strict';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { serve } from '../../tools/web/serve.mjs';
import { sealSite } from '../../tools/web/seal_site.mjs';
import { launchBrowser, openGame, siteDir, traceHas, waitInPage } from './browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const template = path.join(root, 'app/web/service-worker.js');
const limit = { timeout: 180000 };

let folder;
let site;
let port;
let browser;
before(async () => {
  folder = mkdtempSync(path.join(tmpdir(), 'updates-site-'));
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  site?.server.close();
  rmSync(folder, { recursive: true, force: true });
});

// Build `number` of the site: the shipped files, a page that says which build it is, and
// the worker sealed over them; then `damage` may spoil what the server hands out.
function deploy(number, damage = () => {}) {
  cpSync(siteDir, folder, { recursive: true });
  appendFileSync(path.join(folder, 'page.js'), `\nwindow.siteBuild = ${number};\n`);
  const build = sealSite(folder, template);
  damage();
  return build;
}
const cutOff = (file) => () => {
  const whole = readFileSync(path.join(folder, file));
  writeFileSync(path.join(folder, file), whole.subarray(0, whole.length >> 1));
};

async function online() {
  site = await serve(folder, port ?? 0);
  port = site.server.address().port;
}
async function offline() {
  site.server.closeAllConnections();
  await new Promise((resolve) => site.server.close(resolve));
}

const titleShown = (page) => traceHas(page, { event: 'view', name: 'TitleView' });
const startedBuild = async (page) => {
  await titleShown(page);
  return page.evaluate(() => window.siteBuild);
};
const caches = (page) => page.evaluate(async () => (await self.caches.keys()).filter((n) => n.startsWith('phase-runner-build-')).sort());
// Asks for the worker's update and waits until it has been installed or has failed.
const update = (page) => page.evaluate(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  await registration.update().catch(() => {});
  while (registration.installing) await new Promise((resolve) => setTimeout(resolve, 100));
});

describe('the offline copy', () => {
  test('keeps the last complete build when an update arrives cut off, and takes a complete one whole', limit, async () => {
    const first = deploy(1);
    await online();
    const context = await browser.createBrowserContext();
    const { page, problems } = await openGame(context, site.url, '?trace=1');
    await titleShown(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    assert.deepEqual(await caches(page), [`phase-runner-build-${first}`]);

    // The program's code is cut off on the way: the page still starts the first build,
    // online and offline, and nothing of the damaged one is kept.
    deploy(2, cutOff('phase-runner.wasm'));
    await page.reload();
    assert.equal(await startedBuild(page), 1);
    await update(page);
    assert.deepEqual(await caches(page), [`phase-runner-build-${first}`]);
    await page.reload();
    assert.equal(await startedBuild(page), 1);
    await offline();
    await page.reload();
    assert.equal(await startedBuild(page), 1);

    // The whole second build: it takes over, and the page that started before it still
    // gets its own build's files.
    await online();
    const second = deploy(2);
    await update(page);
    await waitInPage(page, (name) => caches.keys().then((names) => names.includes(name)), { arg: `phase-runner-build-${second}` });
    assert.match(await page.evaluate(() => fetch('page.js').then((r) => r.text())), /window\.siteBuild = 1;/);
    await page.reload();
    assert.equal(await startedBuild(page), 2);
    await offline();
    await page.reload();
    assert.equal(await startedBuild(page), 2);
    assert.deepEqual(await caches(page), [`phase-runner-build-${second}`]);
    assert.deepEqual(problems.filter((p) => !p.includes('ERR_CONNECTION_REFUSED')), []);
    await context.close();
  });
});
