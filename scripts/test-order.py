#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that every test function stands alone: each is run on its own, and then all of a
program's functions in reverse order, so that a function which only passes after another one
(a box, a fake USB device or a setting left behind) fails here.

    python3 scripts/test-order.py [-j N] [--build DIR] [test ...]

Without test names every QtTest program CTest knows in the build directory is checked. The
environment of each program is the one CTest gives it.
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys


def ctest_tests(build):
    out = subprocess.run(["ctest", "--show-only=json-v1"], cwd=build, check=True,
                         capture_output=True, text=True).stdout
    tests = {}
    for test in json.loads(out)["tests"]:
        env = dict(os.environ)
        for prop in test.get("properties", []):
            if prop["name"] == "ENVIRONMENT":
                env.update(item.split("=", 1) for item in prop["value"])
        tests[test["name"]] = (test["command"], env)
    return tests


def run(command, env, functions):
    result = subprocess.run(command + functions, env=env, capture_output=True, text=True,
                            timeout=600)
    return result.returncode, result.stdout + result.stderr


def check(name, command, env):
    """The failures of one program: (how it was run, its output)."""
    listing = subprocess.run(command + ["-functions"], env=env, capture_output=True, text=True)
    if listing.returncode != 0:
        return [("-functions", listing.stdout + listing.stderr)]
    functions = [line.strip().removesuffix("()") for line in listing.stdout.splitlines()
                 if line.strip().endswith("()")]
    failures = []
    for function in functions:
        rc, output = run(command, env, [function])
        if rc != 0:
            failures.append((function + " alone", output))
    rc, output = run(command, env, list(reversed(functions)))
    if rc != 0:
        failures.append(("reverse order", output))
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("-j", type=int, default=2, help="programs checked at once")
    parser.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "build"))
    parser.add_argument("tests", nargs="*")
    args = parser.parse_args()

    tests = ctest_tests(args.build)
    # The QtTest programs; the fuzz targets run under CTest too but have no functions.
    names = args.tests or sorted(name for name in tests if name.startswith("tst_"))
    unknown = [name for name in names if name not in tests]
    if unknown:
        sys.exit("unknown tests: " + " ".join(unknown))

    failed = 0
    with concurrent.futures.ThreadPoolExecutor(args.j) as pool:
        futures = {pool.submit(check, name, *tests[name]): name for name in names}
        for future in concurrent.futures.as_completed(futures):
            name = futures[future]
            failures = future.result()
            print(("FAIL " if failures else "ok   ") + name, flush=True)
            for how, output in failures:
                failed += 1
                print(f"--- {name}: {how}\n" + "\n".join(
                    line for line in output.splitlines() if "FAIL" in line or "Loc:" in line))
    print(f"{failed} failing run(s) in {len(names)} program(s)")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
