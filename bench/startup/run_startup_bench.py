#!/usr/bin/env python3
"""Start-up benchmark: time from process start to the main window's first
paint, and peak memory, of Quorelix against a minimal Qt Widgets window.

The two probes are run interleaved, round by round, under the display given
by $DISPLAY (run this inside xvfb-run). Each probe prints the monotonic clock
at its first paint and then quits; peak memory is the child's maximum RSS.

usage: run_startup_bench.py BUILD_DIR [ROUNDS]
"""
import os
import statistics
import subprocess
import sys
import time


def run_with_rss(path):
    start = time.monotonic_ns()
    pid = os.fork()
    if pid == 0:
        os.chdir(os.path.dirname(path))
        fd = os.open("/tmp/quorelix-startup-probe.out", os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
        os.dup2(fd, 1)
        devnull = os.open(os.devnull, os.O_WRONLY)
        os.dup2(devnull, 2)
        os.execv(path, [path])
    _, status, usage = os.wait4(pid, 0)
    if status != 0:
        raise RuntimeError(f"{path} exited with status {status}")
    with open("/tmp/quorelix-startup-probe.out") as f:
        painted = [int(line.split()[1]) for line in f if line.startswith("painted ")]
    if not painted:
        raise RuntimeError(f"{path} did not paint")
    return (painted[0] - start) / 1e6, usage.ru_maxrss / 1024.0


def main():
    build = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    probes = {
        "quorelix": os.path.join(build, "bench", "startup_probe_quorelix"),
        "minimal": os.path.join(build, "bench", "startup_probe_minimal"),
    }
    times = {name: [] for name in probes}
    memory = {name: [] for name in probes}
    run_with_rss(probes["quorelix"])  # warm the file cache once
    run_with_rss(probes["minimal"])
    for _ in range(rounds):
        for name, path in probes.items():
            ms, mib = run_with_rss(path)
            times[name].append(ms)
            memory[name].append(mib)
    print(f"{'round':>5} {'quorelix ms':>12} {'minimal ms':>11} {'ratio':>6} {'quorelix MiB':>13} {'minimal MiB':>12} {'ratio':>6}")
    for i in range(rounds):
        print(f"{i + 1:>5} {times['quorelix'][i]:>12.1f} {times['minimal'][i]:>11.1f} "
              f"{times['quorelix'][i] / times['minimal'][i]:>6.2f} {memory['quorelix'][i]:>13.1f} "
              f"{memory['minimal'][i]:>12.1f} {memory['quorelix'][i] / memory['minimal'][i]:>6.2f}")
    tq, tm = statistics.median(times["quorelix"]), statistics.median(times["minimal"])
    mq, mm = statistics.median(memory["quorelix"]), statistics.median(memory["minimal"])
    ratios_t = [a / b for a, b in zip(times["quorelix"], times["minimal"])]
    ratios_m = [a / b for a, b in zip(memory["quorelix"], memory["minimal"])]
    print(f"median start-up to first paint: quorelix {tq:.1f} ms, minimal {tm:.1f} ms, "
          f"median per-round ratio {statistics.median(ratios_t):.3f}")
    print(f"median peak memory: quorelix {mq:.1f} MiB, minimal {mm:.1f} MiB, "
          f"median per-round ratio {statistics.median(ratios_m):.3f}")
    print("goal: both ratios at most 1.15")


if __name__ == "__main__":
    main()
