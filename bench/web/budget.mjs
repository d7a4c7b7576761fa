// What each library and each of our modules adds to the page's WebAssembly, in bytes of the
// shipped file. The program is built a second time with its functions' names kept; there a
// function's body counts for the object the linker took it from (its link map), and the
// functions of the header-only libraries for those, wherever they were instantiated. Data
// counts by the link map too, scaled to what the shipped data section holds. What no part
// owns (types, imports, tables, what the optimiser made) is `wasm_other`.
import { readFileSync } from 'node:fs';

// The third-party libraries, listed even when the program takes nothing of one.
const Libraries = ['sdl2', 'sdl2_ttf', 'sdl2_mixer', 'freetype', 'bullet', 'pcre2', 'libcrypto', 'fmt', 'nlohmann_json', 'glm'];
// Archive (without lib and .a) to part; the emscripten runtime's archives go by family.
const Archives = [
  [/^(BulletCollision|BulletDynamics|LinearMath)$/, 'bullet'],
  [/^pcre2-8$/, 'pcre2'],
  [/^crypto$/, 'libcrypto'],
  [/^(SDL2|SDL2_ttf|SDL2_mixer|freetype)$/, (name) => name.toLowerCase()],
  [/^(engine|ostrel|pr)_\w+$/, (name) => name],
  [/^c\+\+(abi)?$/, 'libcxx'],
  [/^(c|dlmalloc|compiler_rt|stubs|noexit)$/, 'libc'],
];
const HeaderOnly = [
  ['fmt::', 'fmt'],
  ['nlohmann::', 'nlohmann_json'],
  ['glm::', 'glm'],
];

function archivePart(input) {
  const archive = /(?:^|\/)lib([^/]+)\.a\(/.exec(input);
  if (!archive) return input.startsWith('<internal>') ? 'linker' : 'pr_app'; // the program's own main
  for (const [pattern, part] of Archives) {
    if (pattern.test(archive[1])) return typeof part === 'function' ? part(archive[1]) : part;
  }
  return 'emscripten';
}

// The qualified name of a demangled function: what stands before its parameters, without
// its return type.
function qualifiedName(demangled) {
  const text = demangled.replaceAll('(anonymous namespace)', '{anonymous}');
  let depth = 0;
  let start = 0;
  for (let i = 0; i < text.length; ++i) {
    const c = text[i];
    if (c === '<') ++depth;
    else if (c === '>') --depth;
    else if (depth === 0 && c === ' ') start = i + 1;
    else if (depth === 0 && c === '(') return text.slice(start, i);
  }
  return text.slice(start);
}

function headerOnlyPart(demangled) {
  const name = qualifiedName(demangled);
  for (const [prefix, part] of HeaderOnly) if (name.startsWith(prefix)) return part;
  return undefined;
}

// The link map (wasm-ld --print-map): columns Addr, Off, Size, then an output section at
// one space, an input at nine and its symbol, demangled, at seventeen. Returns each
// function's part by its demangled name, and each part's data bytes.
function readLinkMap(file) {
  const functionPart = new Map();
  const dataBytes = new Map();
  let section = '';
  let subsection = '';
  let inputPart;
  for (const line of readFileSync(file, 'utf8').split('\n')) {
    const match = /^\s*\S+\s+[0-9a-f]+\s+([0-9a-f]+)( +)(.*)$/.exec(line);
    if (!match) continue;
    const [, size, gap, text] = match;
    if (gap.length === 1) {
      if (/^[A-Z]/.test(text)) section = text;
      subsection = text;
    } else if (gap.length === 9) {
      const input = /^(.*):\(.*\)$/.exec(text);
      inputPart = input && archivePart(input[1]);
      if (inputPart && section === 'DATA' && subsection !== '.bss') {
        dataBytes.set(inputPart, (dataBytes.get(inputPart) || 0) + parseInt(size, 16));
      }
    } else if (gap.length === 17 && section === 'CODE' && inputPart) {
      functionPart.set(text, headerOnlyPart(text) || inputPart);
    }
  }
  return { functionPart, dataBytes };
}

// The sections of a WebAssembly module: the function bodies' sizes in index order (after
// the imported functions), their names where it has a name section, and the data
// section's size.
function readWasm(file) {
  const bytes = readFileSync(file);
  let at = 8;
  const leb = () => {
    let value = 0;
    let shift = 0;
    for (;;) {
      const byte = bytes[at++];
      value += (byte & 0x7f) * 2 ** shift;
      shift += 7;
      if (byte < 0x80) return value;
    }
  };
  const readName = () => {
    const length = leb();
    at += length;
    return bytes.toString('utf8', at - length, at);
  };
  const skipLimits = () => {
    const flags = bytes[at++];
    leb();
    if (flags & 1) leb();
  };
  let importedFunctions = 0;
  const bodies = [];
  let dataSize = 0;
  const names = new Map();
  while (at < bytes.length) {
    const id = bytes[at++];
    const size = leb();
    const end = at + size;
    if (id === 2) {
      for (let count = leb(); count > 0; --count) {
        readName();
        readName();
        const kind = bytes[at++];
        if (kind === 0) {
          leb();
          ++importedFunctions;
        } else if (kind === 1) {
          ++at;
          skipLimits();
        } else if (kind === 2) {
          skipLimits();
        } else {
          at += 2;
        }
      }
    } else if (id === 10) {
      for (let count = leb(); count > 0; --count) {
        const start = at;
        const body = leb();
        bodies.push(at - start + body);
        at += body;
      }
    } else if (id === 11) {
      dataSize = size;
    } else if (id === 0 && readName() === 'name') {
      while (at < end) {
        const kind = bytes[at++];
        const subsectionEnd = leb() + at;
        if (kind === 1) {
          for (let count = leb(); count > 0; --count) {
            const index = leb();
            names.set(index, readName());
          }
        }
        at = subsectionEnd;
      }
    }
    at = end;
  }
  return { total: bytes.length, importedFunctions, bodies, names, dataSize };
}

// Part name to bytes, largest first: WASM is the shipped program, NAMED the same program
// with its names, LINK_MAP the map of NAMED's link.
export function wasmBudget(wasmFile, namedFile, linkMapFile) {
  const { functionPart, dataBytes } = readLinkMap(linkMapFile);
  const shipped = readWasm(wasmFile);
  const named = readWasm(namedFile);
  const budget = new Map(Libraries.map((part) => [part, 0]));
  const add = (part, bytes) => budget.set(part, (budget.get(part) || 0) + bytes);
  named.bodies.forEach((bytes, i) => {
    add(functionPart.get(named.names.get(named.importedFunctions + i)) || 'wasm_other', bytes);
  });
  const mapData = [...dataBytes.values()].reduce((sum, bytes) => sum + bytes, 0);
  for (const [part, bytes] of dataBytes) add(part, Math.round((bytes * shipped.dataSize) / mapData));
  const owned = [...budget.values()].reduce((sum, bytes) => sum + bytes, 0);
  add('wasm_other', shipped.total - owned);
  return new Map([...budget].sort((a, b) => b[1] - a[1]));
}
