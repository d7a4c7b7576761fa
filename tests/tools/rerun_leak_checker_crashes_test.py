#!/usr/bin/env python3
"""The sanitizer pass runs again only the tests the leak checker's own crash failed, and
only once: on a scratch ctest project whose tests print what the sanitizers print."""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

SOURCE = os.environ.get("PR_SOURCE_DIR") or os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RERUN = os.path.join(SOURCE, "tools", "rerun_leak_checker_crashes.py")

PASSED = "[  PASSED  ] 1 test."
CHECKER_CRASH = "Tracer caught signal 11: addr=0x12b0\n==1==LeakSanitizer has encountered a fatal error."
LEAK = "==1==ERROR: LeakSanitizer: detected memory leaks"

# What a test prints and how it ends, on its first run and on any run after.
Run = tuple[str, int]


class LeakCheckerRerunTest(unittest.TestCase):
    def project(self, tests: dict[str, tuple[Run, Run]]) -> str:
        root = tempfile.mkdtemp(prefix="rerun-test-")
        lines = ["cmake_minimum_required(VERSION 3.16)", "project(rerun NONE)", "enable_testing()"]
        for name, (first, later) in tests.items():
            script = os.path.join(root, name + ".sh")
            marker = os.path.join(root, name + ".ran")
            with open(script, "w") as out:
                out.write(textwrap.dedent(f"""\
                    if [ -e {marker} ]; then printf '%s\\n' '{later[0]}'; exit {later[1]}; fi
                    touch {marker}; printf '%s\\n' '{first[0]}'; exit {first[1]}
                    """))
            lines.append(f"add_test(NAME {name} COMMAND sh {script})")
        with open(os.path.join(root, "CMakeLists.txt"), "w") as out:
            out.write("\n".join(lines) + "\n")
        build = os.path.join(root, "build")
        subprocess.run(["cmake", "-S", root, "-B", build], check=True, capture_output=True)
        subprocess.run(["ctest", "--test-dir", build], capture_output=True)
        return build

    def rerun(self, build: str) -> subprocess.CompletedProcess:
        return subprocess.run([sys.executable, RERUN, build], capture_output=True, text=True)

    def test_a_checker_crash_after_passing_checks_runs_once_more(self):
        build = self.project({
            "Crashed": ((PASSED + "\n" + CHECKER_CRASH, 1), (PASSED, 0)),
            "Fine": ((PASSED, 0), (PASSED, 0)),
        })
        result = self.rerun(build)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertIn("Crashed", result.stdout)
        self.assertNotIn("Fine", result.stdout.split("running them once more:")[1].splitlines()[0])

    def test_a_second_crash_fails(self):
        build = self.project({"Crashed": ((PASSED + "\n" + CHECKER_CRASH, 1), (PASSED + "\n" + CHECKER_CRASH, 1))})
        self.assertNotEqual(self.rerun(build).returncode, 0)

    def test_other_failures_are_not_run_again(self):
        cases = {
            "a leak": (PASSED + "\n" + LEAK, 1),
            "a failed check": ("[  FAILED  ] 1 test, listed below:\n" + CHECKER_CRASH, 1),
            "a crash of the test": ("Segmentation fault", 139),
        }
        for what, first in cases.items():
            with self.subTest(what):
                build = self.project({"Crashed": ((PASSED + "\n" + CHECKER_CRASH, 1), (PASSED, 0)),
                                      "Broken": (first, (PASSED, 0))})
                result = self.rerun(build)
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertIn("Broken", result.stderr)
                self.assertNotIn("once more", result.stdout)

    def test_without_a_failed_run_on_record_it_fails(self):
        build = self.project({"Fine": ((PASSED, 0), (PASSED, 0))})
        self.assertEqual(self.rerun(build).returncode, 1)


if __name__ == "__main__":
    unittest.main()
