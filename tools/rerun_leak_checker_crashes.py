#!/usr/bin/env python3
"""After a failed ctest run under the sanitizers: runs again the tests that failed only
because LeakSanitizer itself crashed at exit (its thread tracer, seen once in CI on a
test whose own checks had all passed), and fails at once if any other test failed.

  tools/rerun_leak_checker_crashes.py BUILD_DIR

A leak report is a failure like any other; only the checker's own fatal error is run
again, once, and the tests it hit are named."""
import pathlib
import re
import subprocess
import sys

CHECKER_CRASH = "LeakSanitizer has encountered a fatal error"
TESTS_PASSED = re.compile(r"^\[  PASSED  \] \d+ tests?\.$", re.M)
BLOCK_START = re.compile(r"^(\d+)/\d+ Testing: ", re.M)


def outputs_by_number(log: str) -> dict[int, str]:
    starts = list(BLOCK_START.finditer(log))
    blocks = {}
    for i, start in enumerate(starts):
        end = starts[i + 1].start() if i + 1 < len(starts) else len(log)
        blocks[int(start.group(1))] = log[start.end():end]
    return blocks


def failed_tests(temporary: pathlib.Path) -> list[tuple[int, str]]:
    failed = temporary / "LastTestsFailed.log"
    if not failed.exists():
        return []
    tests = []
    for line in failed.read_text().splitlines():
        number, _, name = line.partition(":")
        if number.isdigit():
            tests.append((int(number), name))
    return tests


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    build = pathlib.Path(sys.argv[1])
    temporary = build / "Testing" / "Temporary"
    failed = failed_tests(temporary)
    if not failed:
        print("rerun: no failed tests on record in", temporary, file=sys.stderr)
        return 1
    outputs = outputs_by_number((temporary / "LastTest.log").read_text(errors="replace"))
    others = [name for number, name in failed
              if not (CHECKER_CRASH in outputs.get(number, "") and TESTS_PASSED.search(outputs.get(number, "")))]
    if others:
        print("rerun: failed on their own, not run again:", ", ".join(others), file=sys.stderr)
        return 1
    print("rerun: the leak checker crashed after these tests passed; running them once more:",
          ", ".join(name for _, name in failed))
    return subprocess.call(["ctest", "--test-dir", str(build), "--rerun-failed", "--output-on-failure"])


if __name__ == "__main__":
    sys.exit(main())
