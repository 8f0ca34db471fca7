"""scripts/skipped-cases over a results folder written by a real test
program (SkippingCases): one skip allowed on the machine and one not.

skipped_cases_test.py <SkippingCases> <scripts/skipped-cases>"""

import os
import subprocess
import sys
import tempfile
import unittest

PROGRAM, SCRIPT = sys.argv[1], sys.argv[2]
ALLOWED = "Maszyna.BezDrukar*"


def skipped_cases(*arguments):
    """The script's exit code and output."""
    run = subprocess.run([sys.executable, SCRIPT, *arguments], capture_output=True, text=True, timeout=30)
    return run.returncode, run.stdout


class SkippedCases(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        folder = tempfile.TemporaryDirectory()
        cls.addClassCleanup(folder.cleanup)
        cls.results = os.path.join(folder.name, "results")
        os.mkdir(cls.results)
        cls.empty = os.path.join(folder.name, "empty")
        os.mkdir(cls.empty)
        environment = dict(os.environ, PM_TEST_RESULTS=cls.results, TMPDIR=folder.name)
        subprocess.run([PROGRAM], env=environment, check=True, capture_output=True, timeout=30)

    def test_an_unexpected_skip_fails_the_run_and_is_named(self):
        code, output = skipped_cases(self.results, ALLOWED)
        self.assertEqual(code, 1, output)
        self.assertEqual(output.splitlines(), [
            "Skipped cases: 2 of 3",
            "  Maszyna.BezDrukarki: a default printer is set here",
            "  Maszyna.BezPowodu: nothing of the machine stops it  (should run here)",
            "1 case(s) skipped that should run on this machine.",
        ])

    def test_skips_the_machine_may_have_pass(self):
        for allowed in ([ALLOWED, "Maszyna.BezPowodu"], ["Maszyna.*"]):
            with self.subTest(allowed=allowed):
                code, output = skipped_cases(self.results, *allowed)
                self.assertEqual(code, 0, output)
                self.assertNotIn("should run here", output)

    def test_a_run_without_results_fails_unless_it_chose_its_tests(self):
        for chosen, expected in (([], 1), (["--chosen"], 0)):
            with self.subTest(chosen=chosen):
                code, output = skipped_cases(*chosen, self.empty)
                self.assertEqual(code, expected, output)
                self.assertEqual(output.strip(), f"No test program wrote its results into {self.empty}.")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
