#!/usr/bin/env python3
"""Checks the demo configuration in examples/demo/ with the program's own lint.

This is a call of `kembrix-cli check`: it reads the version table, every definition file and
address map by the program's record and field rules and lists each problem as
`file:line: message`.  Exit status 0 when everything holds.

Usage: check_demo.py [directory] [kembrix-cli]
       (default: demo/ beside this script, build/bin/kembrix-cli of the repository)
"""

import os
import subprocess
import sys


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "demo")
    cli = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "build", "bin", "kembrix-cli")
    if not os.path.exists(cli):
        sys.stderr.write("kembrix-cli not found at %s (build the project first)\n" % cli)
        return 2
    result = subprocess.run([cli, "--ini", os.path.join(folder, "VF.INI"), "check"])
    if result.returncode == 0:
        print("OK")
    return result.returncode


if __name__ == "__main__":
    sys.exit(main())
