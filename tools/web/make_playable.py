#!/usr/bin/env python3
"""Packs the built site into one HTML file that makes no request: the playable ad.

    tools/web/make_playable.py SITE_DIR OUT_FILE

The page is app/web/playable/index.html with its settings, its scripts and the shared
page.js inline, and one gzip stream of the program, its data, the music (the playable's
own shorter loops) and the icon, written as text that an HTML script element keeps as it
is: 94 printable characters without "<", two characters for 13 bits.
"""

import gzip
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
PLAYABLE = ROOT / "app/web/playable"
ALPHABET = [chr(c) for c in range(32, 127) if c != ord("<")]


def encode(data: bytes) -> str:
    out = []
    bits = count = 0
    for byte in data:
        bits |= byte << count
        count += 8
        if count >= 13:
            value = bits & 8191
            bits >>= 13
            count -= 13
            out.append(ALPHABET[value % 94] + ALPHABET[value // 94])
    if count:
        out.append(ALPHABET[bits % 94] + ALPHABET[bits // 94])
    return "".join(out)


def script_text(path: Path) -> str:
    text = path.read_text(encoding="utf-8")
    if "</script" in text.lower():
        sys.exit(f"make_playable: {path} holds </script, which would end its element")
    return text


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[2].strip())
    site, out_file = Path(sys.argv[1]), Path(sys.argv[2])
    parts = [("js", site / "phase-runner.js"), ("wasm", site / "phase-runner.wasm"),
             ("data", site / "phase-runner.data"), ("icon", ROOT / "assets/icons/icon-192.png")]
    # The music the site fetches later: the playable's loops under the site's paths.
    music = sorted((site / "assets/audio").glob("*.ogg"))
    files = []
    for tune in music:
        own = PLAYABLE / "audio" / tune.name
        if not own.exists():
            sys.exit(f"make_playable: no short loop {own} for {tune.name}")
        files.append(f"/assets/audio/{tune.name}")
        parts.append((files[-1], own))
    blob = bytearray()
    table = []
    for name, path in parts:
        data = path.read_bytes()
        table.append({"name": name, "offset": len(blob), "size": len(data)})
        blob += data
    packed = gzip.compress(bytes(blob), compresslevel=9, mtime=0)

    settings = json.loads((PLAYABLE / "settings.json").read_text(encoding="utf-8"))
    scripts = "\n".join(script_text(PLAYABLE / name) for name in ("containers.js", "end-card.js", "loader.js"))
    scripts += "\n" + script_text(ROOT / "app/web/page.js")
    page = (PLAYABLE / "index.html").read_text(encoding="utf-8")
    # The settings sit in a script element too: "<" is written as an escape.
    page = page.replace("@SETTINGS@", json.dumps(settings, ensure_ascii=False).replace("<", "\\u003c"))
    page = page.replace("@PARTS@", json.dumps({"packed": len(packed), "parts": table, "files": files}))
    page = page.replace("@SCRIPTS@", scripts)
    page = page.replace("@PAYLOAD@", encode(packed))
    out_file.parent.mkdir(parents=True, exist_ok=True)
    out_file.write_text(page, encoding="utf-8")
    print(f"web: the playable is {out_file} ({out_file.stat().st_size} bytes)")


if __name__ == "__main__":
    main()
