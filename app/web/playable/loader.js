// A single-file page's program and data: unpacked from the page itself, never fetched.
//
// The payload is one gzip stream of the program's script, its WebAssembly, its data package,
// the files left out of the package and the icon, written as text of 94 characters
// (two characters carry 13 bits) in #payload; #payload-parts says where each part lies.
// page.js hands the module over here in place of fetching the site's files.
'use strict';

window.phaseRunnerLoader = function (Module) {
  const container = window.phaseRunnerContainer;
  const settings = JSON.parse(document.getElementById('playable-settings').textContent);

  function decodeText(text) {
    const value = new Uint8Array(128).fill(255);
    for (let c = 32, i = 0; c < 127; ++c) if (c !== 60) value[c] = i++;
    const { packed } = JSON.parse(document.getElementById('payload-parts').textContent);
    const bytes = new Uint8Array(packed);
    let bits = 0, count = 0, out = 0;
    for (let i = 0; i + 1 < text.length && out < packed; i += 2) {
      const low = value[text.charCodeAt(i)], high = value[text.charCodeAt(i + 1)];
      if (low === 255 || high === 255) throw new Error('the page is damaged');
      bits |= (low + high * 94) << count;
      count += 13;
      while (count >= 8 && out < packed) {
        bytes[out++] = bits & 255;
        bits >>>= 8;
        count -= 8;
      }
    }
    if (out < packed) throw new Error('the page is cut short');
    return bytes;
  }

  async function unpack() {
    if (typeof DecompressionStream === 'undefined') throw new Error('this browser cannot unpack it (no DecompressionStream)');
    const packed = decodeText(document.getElementById('payload').textContent);
    const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
    const whole = await new Response(stream).arrayBuffer();
    const parts = {};
    for (const part of JSON.parse(document.getElementById('payload-parts').textContent).parts) {
      parts[part.name] = whole.slice(part.offset, part.offset + part.size);
    }
    return parts;
  }

  function start(parts) {
    const files = JSON.parse(document.getElementById('payload-parts').textContent).files;
    Module.instantiateWasm = (imports, receive) => {
      WebAssembly.instantiate(parts.wasm, imports)
        .then((result) => receive(result.instance, result.module))
        .catch((error) => Module.showFailure(`Phase Runner could not start: ${error.message}.`));
      return {};
    };
    Module.getPreloadedPackage = () => parts.data;
    Module.storageInMemory = settings.storageInMemory;
    // The files the site fetches later are in place before the program looks for them.
    Module.preRun = (Module.preRun || []).concat(() => {
      for (const file of files) {
        const slash = file.lastIndexOf('/');
        Module.FS_createPath('/', file.slice(1, slash), true, true);
        Module.FS_createDataFile(file.slice(0, slash), file.slice(slash + 1), new Uint8Array(parts[file]), true, false, false);
      }
    });
    Module.postRun = (Module.postRun || []).concat(() => container.tell());
    window.phaseRunnerEndCard(settings, parts.icon, container);
    const script = document.createElement('script');
    script.textContent = new TextDecoder().decode(parts.js);
    document.body.appendChild(script);
  }

  container.whenReady(() => {
    unpack()
      .then(start)
      .catch((error) => Module.showFailure(`Phase Runner could not start: ${error.message}.`));
  });
};
