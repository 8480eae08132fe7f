#!/usr/bin/python3
"""quorelix-cli --csv against the same formulas in vectorised numpy and pandas.

Generates a sheet of readings (half liquid, half gas, columns
fluid,P1,P2,D1,D2,C,T,Patm,R,k), runs `quorelix-cli --csv --jobs 1`,
cli/numpy_sheet.py and cli/pandas_sheet.py on it, each reading the sheet and
writing its output CSV to a file, pinned to one core (taskset), in the same
run, then `quorelix-cli --csv` on every core this process may use; prints the
wall and CPU times, the ratios (numpy / CLI and pandas / CLI on one core:
above 1 means the CLI is faster), the CLI's speed-up on all cores and each
one's peak resident memory. Two sheet sizes show whether memory grows with
the rows. The CLI's outputs on one core and on all must be the same bytes.
Each CLI run lasts about a second, less than the time a shared machine's
speed takes to swing; it is run --repeat times (5) and its median reported.
A shared machine's speed also swings between the CLI's runs and the pandas
run, by more than the margin the ratio is read against: pandas is therefore
also run --pairs times (3), each run between two CLI runs on the same core,
and the ratio taken at the same moment (pandas over the mean of the two CLI
runs around it) is printed for each pair, with their median.

    bench/cli_vs_numpy.py --cli build/src/cli/quorelix-cli [--rows 1000000 10000]
"""
import argparse
import filecmp
import os
import statistics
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


def run(command, output, cpus):
    """Wall time and CPU time (user + system) in seconds and peak resident
    memory in MiB of one process on the given cores.

    The memory comes from GNU time, whose child starts small: a process forked
    from this (large) Python process would report this one's peak as its own.
    """
    with tempfile.NamedTemporaryFile("r", suffix=".time") as report, open(output, "wb") as out:
        start = time.perf_counter()
        status = subprocess.call(["/usr/bin/time", "-f", "%U %S %M", "-o", report.name, "taskset", "-c",
                                  ",".join(map(str, cpus))] + command, stdout=out, stderr=subprocess.DEVNULL)
        elapsed = time.perf_counter() - start
        user, system, peak_kib = report.read().split()[-3:]
    if status != 0:
        sys.exit("%s exited with %d" % (command[0], status))
    return elapsed, float(user) + float(system), int(peak_kib) / 1024.0


def count_lines(path):
    with open(path, "rb") as f:
        return sum(block.count(b"\n") for block in iter(lambda: f.read(1 << 20), b""))


def paired_ratios(pandas, cli, cpus, workdir, pairs):
    """pandas' wall time over the mean of the CLI's runs just before and just
    after it, for each of `pairs` pandas runs; the ratios and their median."""
    output = os.path.join(workdir, "quorelix_sheet_paired.out.csv")
    cli_times = [run(cli, output, cpus)[0]]
    ratios = []
    for _ in range(pairs):
        pandas_time = run(pandas + [output], output + ".log", cpus)[0]
        cli_times.append(run(cli, output, cpus)[0])
        ratios.append(pandas_time / ((cli_times[-2] + cli_times[-1]) / 2))
    for path in (output, output + ".log"):
        if os.path.exists(path):
            os.remove(path)
    return "%s, median %.2f" % (" ".join("%.2f" % r for r in ratios), statistics.median(ratios))


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--generate":
        generate(sys.argv[2], int(sys.argv[3]))
        return
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cli", required=True, help="the quorelix-cli executable")
    parser.add_argument("--rows", type=int, nargs="+", default=[1000000, 10000])
    parser.add_argument("--workdir", default=tempfile.gettempdir(), help="where the sheets are kept")
    parser.add_argument("--repeat", type=int, default=5, help="runs of the CLI, of which the median counts")
    parser.add_argument("--pairs", type=int, default=3,
                        help="pandas runs, each between two CLI runs, for the ratio at the same moment")
    args = parser.parse_args()

    cpus = sorted(os.sched_getaffinity(0))
    print("cores available: %d" % len(cpus))
    print("%10s %-22s %8s %8s %9s %9s" % ("rows", "run", "wall_s", "cpu_s", "rss_MiB", "vs_cli1"))
    for rows in args.rows:
        sheet = os.path.join(args.workdir, "quorelix_sheet_%d.csv" % rows)
        if not os.path.exists(sheet):
            # In a process of its own, so that this one stays small.
            subprocess.check_call([sys.executable, os.path.abspath(__file__), "--generate", sheet, str(rows)])
        cli = os.path.abspath(args.cli)
        runs = [
            ("quorelix-cli --jobs 1", [cli, "--csv", sheet, "--jobs", "1"], cpus[:1]),
            ("numpy", [sys.executable, os.path.join(HERE, "cli", "numpy_sheet.py"), sheet], cpus[:1]),
            ("pandas", [sys.executable, os.path.join(HERE, "cli", "pandas_sheet.py"), sheet], cpus[:1]),
            ("quorelix-cli all cores", [cli, "--csv", sheet], cpus),
        ]
        outputs = []
        first = None
        for name, command, on in runs:
            output = os.path.join(args.workdir, "quorelix_sheet_%d.%d.out.csv" % (rows, len(outputs)))
            if name.startswith("quorelix"):
                results = [run(command, output, on) for _ in range(args.repeat)]
                wall = statistics.median(r[0] for r in results)
                cpu = statistics.median(r[1] for r in results)
                rss = max(r[2] for r in results)
            else:  # the scripts write their output file themselves
                wall, cpu, rss = run(command + [output], output + ".log", on)
            outputs.append(output)
            if count_lines(output) != rows + 1:
                sys.exit("%s: the output sheet does not have %d rows" % (name, rows))
            first = first or wall
            print("%10d %-22s %8.2f %8.2f %9.1f %9.2f" % (rows, name, wall, cpu, rss, wall / first))
        if not filecmp.cmp(outputs[0], outputs[3], shallow=False):
            sys.exit("quorelix-cli wrote different output on one core and on all")
        if args.pairs > 0:
            print("%10d pandas / quorelix-cli --jobs 1 at the same moment: %s" %
                  (rows, paired_ratios(runs[2][1], runs[0][1], cpus[:1], args.workdir, args.pairs)))
        for path in outputs:
            os.remove(path)
            if os.path.exists(path + ".log"):
                os.remove(path + ".log")

if __name__ == "__main__":
    main()
