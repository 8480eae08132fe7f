#!/usr/bin/python3
"""quorelix-cli --csv against the same formulas in vectorised numpy float64.

Generates a sheet of readings (half liquid, half gas, columns
fluid,P1,P2,D1,D2,C,T,Patm,R,k), runs `quorelix-cli --csv` and
cli/numpy_sheet.py on it, each reading the sheet and writing its output CSV to
a file, pinned to one core (taskset), in the same run; prints the wall times, their
ratio (numpy / CLI: above 1 means the CLI is faster) and each one's peak
resident memory. Two sheet sizes show whether memory grows with the rows.

    bench/cli_vs_numpy.py --cli build/src/cli/quorelix-cli [--rows 1000000 10000]
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))


def generate(path, rows, seed=20261216):
    """A sheet of plausible readings: P1 > P2, D2 < D1, no error rows."""
    rng = np.random.default_rng(seed)
    gas = np.arange(rows) % 2 == 1
    p1 = rng.uniform(200, 2000, rows)
    p2 = p1 * rng.uniform(0.05, 0.9, rows)
    d1 = rng.uniform(20, 100, rows)
    d2 = d1 * rng.uniform(0.3, 0.8, rows)
    columns = [
        np.where(gas, "gas", "liquid"),
        np.char.mod("%.1f", p1), np.char.mod("%.1f", p2),
        np.char.mod("%.1f", d1), np.char.mod("%.1f", d2),
        np.char.mod("%.3f", rng.uniform(0.8, 0.99, rows)),
        np.char.mod("%.1f", rng.uniform(0, 40, rows)),
        np.char.mod("%.0f", rng.uniform(10000, 10400, rows)),
        np.full(rows, "287"), np.full(rows, "1.4"),
    ]
    with open(path, "w") as f:
        f.write("fluid,P1,P2,D1,D2,C,T,Patm,R,k\n")
        f.write("\n".join(map(",".join, zip(*[c.tolist() for c in columns]))))
        f.write("\n")


def run(command, output, cpu):
    """Wall time in seconds and peak resident memory in MiB of one process on one core.

    The memory comes from GNU time, whose child starts small: a process forked
    from this (large) Python process would report this one's peak as its own.
    """
    with tempfile.NamedTemporaryFile("r", suffix=".time") as report, open(output, "wb") as out:
        start = time.perf_counter()
        status = subprocess.call(["/usr/bin/time", "-f", "%M", "-o", report.name, "taskset", "-c", str(cpu)] + command,
                                 stdout=out, stderr=subprocess.DEVNULL)
        elapsed = time.perf_counter() - start
        peak_kib = int(report.read().split()[-1])
    if status != 0:
        sys.exit("%s exited with %d" % (command[0], status))
    return elapsed, peak_kib / 1024.0


def count_lines(path):
    with open(path, "rb") as f:
        return sum(block.count(b"\n") for block in iter(lambda: f.read(1 << 20), b""))


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--generate":
        generate(sys.argv[2], int(sys.argv[3]))
        return
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cli", required=True, help="the quorelix-cli executable")
    parser.add_argument("--rows", type=int, nargs="+", default=[1000000, 10000])
    parser.add_argument("--workdir", default=tempfile.gettempdir(), help="where the sheets are kept")
    args = parser.parse_args()

    print("%10s %9s %9s %7s %12s %12s" % ("rows", "cli_s", "numpy_s", "ratio", "cli_rss_MiB", "numpy_rss_MiB"))
    for rows in args.rows:
        sheet = os.path.join(args.workdir, "quorelix_sheet_%d.csv" % rows)
        if not os.path.exists(sheet):
            # In a process of its own, so that this one stays small.
            subprocess.check_call([sys.executable, os.path.abspath(__file__), "--generate", sheet, str(rows)])
        cli_out = os.path.join(args.workdir, "quorelix_sheet_%d.cli.csv" % rows)
        numpy_out = os.path.join(args.workdir, "quorelix_sheet_%d.numpy.csv" % rows)
        cpu = min(os.sched_getaffinity(0))
        cli_s, cli_rss = run([os.path.abspath(args.cli), "--csv", sheet], cli_out, cpu)
        numpy_s, numpy_rss = run([sys.executable, os.path.join(HERE, "cli", "numpy_sheet.py"), sheet, numpy_out],
                                 numpy_out + ".log", cpu)
        if count_lines(cli_out) != rows + 1 or count_lines(numpy_out) != rows + 1:
            sys.exit("an output sheet does not have %d rows" % rows)
        print("%10d %9.2f %9.2f %7.2f %12.1f %12.1f" % (rows, cli_s, numpy_s, numpy_s / cli_s, cli_rss, numpy_rss))
        for path in (cli_out, numpy_out, numpy_out + ".log"):
            os.remove(path)


if __name__ == "__main__":
    main()
