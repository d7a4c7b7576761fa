// The game's sounds in a real browser: the music comes after the title, and every sound of
// the catalogue decodes and plays with the audio path reporting no failure.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { openGame, serveAndLaunch, traceHas, waitInPage } from './browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const limit = { timeout: 120000 };

// The catalogue's clips: name, file and whether it is music.
const clips = readFileSync(path.join(root, 'assets/catalogue.txt'), 'utf8')
  .split('\n')
  .map((line) => line.replace(/#.*/, '').trim().split(/\s+/))
  .filter((columns) => columns[1] === 'AudioClip')
  .map(([name, , labels, file]) => ({ name, file, music: labels.split(',').includes('BGM') }));

let site;
let browser;
serveAndLaunch((served, launched) => {
  site = served;
  browser = launched;
});

async function freshGame(query) {
  const context = await browser.createBrowserContext();
  const game = await openGame(context, site.url, query);
  return { ...game, context };
}

// The page's requests of `file` (a path under the site), as the browser timed them.
const requestsOf = (page, file) => page.evaluate((wanted) => performance.getEntriesByType('resource')
  .filter((entry) => new URL(entry.name).pathname === `/assets/${wanted}`)
  .map((entry) => ({ start: entry.startTime, end: entry.responseEnd })), file);

const audioProblems = (page) => page.evaluate(() => phaseRunner.log.filter((line) => /^\[(sdl|audio)\]/.test(line)));

describe('the sounds', () => {
  test('the title does not wait for the music, which is fetched once, after the data', limit, async () => {
    const { page, problems, context } = await freshGame('?trace=1&seed=7');
    await traceHas(page, { event: 'view', name: 'TitleView' });
    const music = clips.filter((clip) => clip.music);
    assert.ok(music.length >= 2);
    await waitInPage(page, (count) => performance.getEntriesByType('resource')
      .filter((entry) => entry.name.endsWith('.ogg') && entry.responseEnd > 0).length >= count, { arg: music.length });
    const [data] = await page.evaluate(() => performance.getEntriesByType('resource')
      .filter((entry) => entry.name.endsWith('/phase-runner.data')).map((entry) => entry.responseEnd));
    const titleAt = await page.evaluate(() => phaseRunner.titleShownAt);
    for (const clip of music) {
      const requests = await requestsOf(page, clip.file);
      assert.equal(requests.length, 1, `${clip.file} was fetched ${requests.length} times`);
      assert.ok(requests[0].start >= data, `${clip.file} was fetched with the data the title waits for`);
      assert.ok(requests[0].end > titleAt, `${clip.file} had come before the title showed`);
    }
    const effects = await requestsOf(page, clips.find((clip) => !clip.music).file);
    assert.deepEqual(effects, [], 'an effect was fetched on its own: it belongs in the data package');
    assert.deepEqual(await audioProblems(page), []);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('every sound of the catalogue decodes and plays', limit, async () => {
    const { page, problems, context } = await freshGame('?trace=1&seed=7');
    await traceHas(page, { event: 'view', name: 'TitleView' });
    await waitInPage(page, () => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === 'running');
    for (const clip of clips) {
      // The loaded lists follow the catalogue's order.
      const index = clips.filter((other) => other.music === clip.music).indexOf(clip);
      const started = await page.evaluate((music, at) => Module._pr_play_sound(music, at), clip.music ? 1 : 0, index);
      assert.equal(started, 1, `${clip.name} is not loaded`);
      if (clip.music) {
        // It plays once its file has come and been read, and goes on playing.
        await waitInPage(page, ([music, at]) => Module._pr_sound_ready(music, at) === 1, { arg: [1, index], timeout: 10000 });
        await new Promise((resolve) => setTimeout(resolve, 500));
        assert.ok(await page.evaluate(() => Module._pr_sounds_playing() >= 1), `${clip.name} stopped`);
      } else {
        // An effect sounds, then ends by itself, as only a decoded one can.
        const before = await page.evaluate(() => Module._pr_sounds_playing());
        assert.ok(before >= 1, `${clip.name} does not sound`);
        await waitInPage(page, (count) => Module._pr_sounds_playing() < count, { arg: before, timeout: 10000 });
      }
      assert.deepEqual(await audioProblems(page), [], `while ${clip.name} played`);
    }
    assert.deepEqual(problems, []);
    await context.close();
  });
});
