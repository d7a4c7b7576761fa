#!/usr/bin/env python3
"""Cuts the game's Japanese font down to the characters the game can show, for the web page.

The desktop reads the whole font (some 6 MB); a page that has to load quickly carries only
printable ASCII and Latin-1, the punctuation and symbols in use, the kana, and every other
character that appears in the game's sources, settings and content. Text from outside
(a server's message) in characters beyond those shows as blanks on the page.

    tools/web/make_font.py FONT OUT [SOURCE_DIR]
"""

import subprocess
import sys
from pathlib import Path

# Folders whose files hold the texts the game shows; text files only.
TEXT_FOLDERS = ("content", "game", "presentation", "shell", "ui", "services", "device", "engine", "assets/settings")
TEXT_SUFFIXES = {".cpp", ".h", ".json", ".txt", ".in"}


def characters(root):
    chars = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xA0, 0x100)}
    chars |= {chr(c) for c in range(0x3000, 0x3100)}  # CJK punctuation, hiragana, katakana
    chars |= {chr(c) for c in range(0xFF01, 0xFF5F)}  # full-width forms
    for folder in TEXT_FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in TEXT_SUFFIXES and path.is_file():
                chars |= {c for c in path.read_text(encoding="utf-8", errors="ignore") if ord(c) >= 0x80}
    return "".join(sorted(c for c in chars if c.isprintable()))


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__.strip().splitlines()[-1].strip())
    font, out = Path(sys.argv[1]), Path(sys.argv[2])
    root = Path(sys.argv[3]) if len(sys.argv) == 4 else Path(__file__).resolve().parents[2]
    text_file = out.with_suffix(".txt")
    out.parent.mkdir(parents=True, exist_ok=True)
    text_file.write_text(characters(root), encoding="utf-8")
    # Debian's fonttools belongs to the system's Python, whichever python3 runs this script.
    subprocess.run(["/usr/bin/python3", "-m", "fontTools.subset", str(font), f"--text-file={text_file}", f"--output-file={out}",
                    "--no-hinting", "--layout-features=", "--name-IDs=*", "--notdef-outline"], check=True)


if __name__ == "__main__":
    main()
