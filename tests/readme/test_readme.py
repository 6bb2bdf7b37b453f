"""The README's code blocks run as pasted, as a new user runs them: from the
repository folder (here a scratch folder holding its examples and the
build's mex and bin folders), with a home folder that Octave has never seen.

usage: test_readme.py SOURCE_DIR MEX_DIR BIN_DIR [unittest arguments]

Each Octave block runs in a fresh octave-cli with the modules on the path, as
the README adds them; each shell block as the shell runs it. A block passes
when it exits with 0, writes nothing to standard error (Octave's errors
and warnings go there) and prints the values its comments show."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE_DIR = MEX_DIR = BIN_DIR = None
# The first words of the README's shell blocks.
SHELL_WORDS = ("tools/", "ctest", "cmake", "octave-cli", "lame", "build/bin/", "mkdir", "ls")
# (text in the block, why it does not run here)
NOT_RUN = [
    ("tools/install-deps.sh", "installs packages and builds: what this test runs under"),
    ("ctest ", "runs the tests themselves"),
    ("input.mp3 output.wav [status.txt]", "the synopsis of the program, not a command"),
    ("cmake --install", "installs into the system: tests/install runs it into a temporary prefix"),
    ("/usr/local/lib/voxkit", "the installed folder: tests/install calls the modules there"),
    ("--target octave-package", "builds the Octave package: tests/package builds it"),
    ("pkg install", "installs the Octave package: tests/package installs it in a home folder of its own"),
]
ADD_MODULES = "addpath(fullfile(pwd, 'build', 'mex'));"
NUMBER = re.compile(r"-?\d+(?:\.\d+)?(?:e[-+]?\d+)?")


def code_blocks(text):
    """The README's indented code blocks: runs of lines indented by four or
    more spaces after a blank line, with the indent removed."""
    blocks, current, previous_blank = [], None, True
    for line in text.split("\n"):
        if line.startswith("    ") and (current is not None or previous_blank):
            current = (current or []) + [line[4:]]
        elif current is not None:
            blocks.append("\n".join(current))
            current = None
        previous_blank = line.strip() == ""
    if current is not None:
        blocks.append("\n".join(current))
    return blocks


def shown_values(block):
    """The numbers an Octave block's comments say it prints, in order: those
    of each comment up to its first colon (what follows explains them)."""
    values = []
    for line in block.split("\n"):
        if "%" in line:
            values += [float(v) for v in NUMBER.findall(line.split("%", 1)[1].split(":")[0])]
    return values


def printed_in_order(values, output):
    """Whether the output prints these numbers in this order (others may come between)."""
    printed = iter(float(v) for v in NUMBER.findall(output))
    return all(any(abs(p - v) <= 1e-9 * max(1.0, abs(v)) for p in printed) for v in values)


class Readme(unittest.TestCase):
    def setUp(self):
        if not shutil.which("octave-cli"):
            self.skipTest("octave-cli not installed")
        self.dir = tempfile.mkdtemp(prefix="readme-")
        self.home = os.path.join(self.dir, "home")
        self.repo = os.path.join(self.dir, "repo")
        os.makedirs(self.home)
        os.makedirs(os.path.join(self.repo, "build"))
        os.symlink(os.path.join(SOURCE_DIR, "examples"), os.path.join(self.repo, "examples"))
        os.symlink(MEX_DIR, os.path.join(self.repo, "build", "mex"))
        os.symlink(BIN_DIR, os.path.join(self.repo, "build", "bin"))

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def run_in_repository(self, command):
        env = dict(os.environ, HOME=self.home)
        env.pop("XDG_DATA_HOME", None)
        env.pop("XDG_CONFIG_HOME", None)
        return subprocess.run(command, cwd=self.repo, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              timeout=300)

    def test_package_name_is_the_release(self):
        """The package the README names is the one the build writes."""
        with open(os.path.join(SOURCE_DIR, "CMakeLists.txt"), encoding="utf-8") as f:
            version = re.search(r"project\(voxkit VERSION (\S+)", f.read()).group(1)
        with open(os.path.join(SOURCE_DIR, "README.md"), encoding="utf-8") as f:
            named = set(re.findall(r"voxkit-[\w.]+\.tar\.gz", f.read()))
        self.assertEqual(named, {"voxkit-%s.tar.gz" % version})

    def test_blocks_run_as_pasted(self):
        with open(os.path.join(SOURCE_DIR, "README.md"), encoding="utf-8") as f:
            blocks = code_blocks(f.read())
        self.assertGreater(len(blocks), 0)
        for number, block in enumerate(blocks, 1):
            skipped = [why for text, why in NOT_RUN if text in block]
            with self.subTest(block=number, first_line=block.split("\n")[0]):
                if skipped:
                    self.skipTest(skipped[0])
                if block.startswith(SHELL_WORDS):
                    if block.startswith("lame") and not shutil.which("lame"):
                        self.skipTest("lame not installed")
                    r = self.run_in_repository(["sh", "-c", block])
                    shown = []
                else:
                    script = os.path.join(self.dir, "block%d.m" % number)
                    with open(script, "w", encoding="utf-8") as f:
                        f.write(block + "\n")
                    r = self.run_in_repository(["octave-cli", "--no-history", "--eval",
                                                "%s source('%s');" % (ADD_MODULES, script)])
                    shown = shown_values(block)
                output = r.stdout.decode(errors="replace")
                self.assertEqual((r.returncode, r.stderr.decode(errors="replace")), (0, ""), output)
                self.assertTrue(printed_in_order(shown, output),
                                "the comments show %s; it printed:\n%s" % (shown, output))


if __name__ == "__main__":
    SOURCE_DIR, MEX_DIR, BIN_DIR = (os.path.abspath(a) for a in sys.argv[1:4])
    unittest.main(argv=[sys.argv[0]] + sys.argv[4:], verbosity=2)
