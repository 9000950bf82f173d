#!/usr/bin/env python3
"""The test runner on a fixture suite: what it reports flaky, what fails the run."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, '..', '..', 'scripts', 'run-tests')
FIXTURE = os.path.join(HERE, 'flaky-fixture')


def run(*args, always_fails=False):
    """Configures the fixture in a fresh tree, runs the runner on it: (exit code, output, flaky file or None)."""
    with tempfile.TemporaryDirectory() as build:
        subprocess.run(['cmake', '-S', FIXTURE, '-B', build, f'-DALWAYS_FAILS={"ON" if always_fails else "OFF"}'],
                       check=True, capture_output=True)
        done = subprocess.run([sys.executable, SCRIPT, build, *args], capture_output=True, text=True)
        flaky = os.path.join(build, 'flaky-tests.txt')
        listed = open(flaky).read() if os.path.exists(flaky) else None
        return done.returncode, done.stdout + done.stderr, listed


class RunTests(unittest.TestCase):
    def test_a_test_that_passes_on_its_retry_is_reported_flaky_with_its_first_output(self):
        code, out, listed = run()
        self.assertEqual(code, 0, out)
        self.assertIn('test: FLAKY fails_once\n  first run: the answer came late\n', out)
        self.assertNotIn('FLAKY passes', out)
        self.assertEqual(listed, 'fails_once\n')

    def test_a_test_that_fails_again_fails_the_run_and_the_flaky_one_is_still_named(self):
        code, out, listed = run(always_fails=True)
        self.assertEqual(code, 1, out)
        self.assertIn('test: FLAKY fails_once', out)
        self.assertNotIn('FLAKY always_fails', out)
        self.assertIn('failed again on their own: always_fails', out)
        self.assertEqual(listed, 'fails_once\n')

    def test_without_the_retry_a_first_failure_fails_the_run(self):
        code, out, listed = run('--no-retry')
        self.assertEqual(code, 1, out)
        self.assertNotIn('FLAKY', out)
        self.assertNotIn('second run', out)
        self.assertIsNone(listed)

    def test_ctest_arguments_pass_through(self):
        code, out, listed = run('-R', '^passes$')
        self.assertEqual(code, 0, out)
        self.assertNotIn('fails_once', out)
        self.assertIsNone(listed)


if __name__ == '__main__':
    unittest.main()
