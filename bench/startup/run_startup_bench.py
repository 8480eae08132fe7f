#!/usr/bin/env python3
"""Start-up benchmark: time from process start to the main window's first
paint, and peak memory, of Quorelix against a minimal Qt Widgets window.

Two conditions:
  plain    no session bus (DBUS_SESSION_BUS_ADDRESS removed), as in a bare X
           session;
  desktop  inside a D-Bus session whose accessibility bus (at-spi2-core) is
           running, as on a GNOME or KDE desktop.
The script starts the session itself with dbus-run-session, starts the
accessibility bus in it once, and then runs the two probes in both
conditions interleaved, round by round, under the display given by $DISPLAY
(run it inside xvfb-run). Each probe prints the monotonic clock at its first
paint and then quits; peak memory is the child's maximum RSS. The machine's
load average is printed before and after, since other work skews the times.

usage: run_startup_bench.py BUILD_DIR [ROUNDS] [--condition plain|desktop|both]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time

INNER = "QUORELIX_STARTUP_BENCH_IN_SESSION"
OUTPUT = "/tmp/quorelix-startup-probe-%d.out" % os.getpid()


def run_with_rss(path, env):
    start = time.monotonic_ns()
    pid = os.fork()
    if pid == 0:
        os.chdir(os.path.dirname(path))
        fd = os.open(OUTPUT, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
        os.dup2(fd, 1)
        devnull = os.open(os.devnull, os.O_WRONLY)
        os.dup2(devnull, 2)
        os.execve(path, [path], env)
    _, status, usage = os.wait4(pid, 0)
    if status != 0:
        raise RuntimeError(f"{path} exited with status {status}")
    with open(OUTPUT) as f:
        painted = [int(line.split()[1]) for line in f if line.startswith("painted ")]
    if not painted:
        raise RuntimeError(f"{path} did not paint")
    return (painted[0] - start) / 1e6, usage.ru_maxrss / 1024.0


def start_accessibility_bus():
    """Activates the accessibility bus of the current session (as a desktop's
    session start does) and waits until it answers."""
    subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                    "org.a11y.Bus.GetAddress"], check=True, stdout=subprocess.DEVNULL, timeout=30)


def environments(conditions):
    plain = {k: v for k, v in os.environ.items() if k != "DBUS_SESSION_BUS_ADDRESS" and k != INNER}
    envs = {}
    if "plain" in conditions:
        envs["plain"] = plain
    if "desktop" in conditions:
        envs["desktop"] = dict(plain, DBUS_SESSION_BUS_ADDRESS=os.environ["DBUS_SESSION_BUS_ADDRESS"])
    return envs


def report(condition, times, memory, rounds):
    print(f"\n== {condition} ==")
    print(f"{'round':>5} {'quorelix ms':>12} {'minimal ms':>11} {'ratio':>6} {'quorelix MiB':>13} "
          f"{'minimal MiB':>12} {'ratio':>6}")
    for i in range(rounds):
        print(f"{i + 1:>5} {times['quorelix'][i]:>12.1f} {times['minimal'][i]:>11.1f} "
              f"{times['quorelix'][i] / times['minimal'][i]:>6.2f} {memory['quorelix'][i]:>13.1f} "
              f"{memory['minimal'][i]:>12.1f} {memory['quorelix'][i] / memory['minimal'][i]:>6.2f}")
    tq, tm = statistics.median(times["quorelix"]), statistics.median(times["minimal"])
    mq, mm = statistics.median(memory["quorelix"]), statistics.median(memory["minimal"])
    ratios_t = [a / b for a, b in zip(times["quorelix"], times["minimal"])]
    ratios_m = [a / b for a, b in zip(memory["quorelix"], memory["minimal"])]
    rt, rm = statistics.median(ratios_t), statistics.median(ratios_m)
    print(f"{condition}: median start-up to first paint: quorelix {tq:.1f} ms, minimal {tm:.1f} ms, "
          f"median per-round ratio {rt:.3f}")
    print(f"{condition}: median peak memory: quorelix {mq:.1f} MiB, minimal {mm:.1f} MiB, "
          f"median per-round ratio {rm:.3f}")
    return rt, rm


def measure(build, rounds, conditions):
    probes = {
        "quorelix": os.path.join(build, "bench", "startup_probe_quorelix"),
        "minimal": os.path.join(build, "bench", "startup_probe_minimal"),
    }
    if "desktop" in conditions:
        start_accessibility_bus()
    envs = environments(conditions)
    times = {c: {name: [] for name in probes} for c in envs}
    memory = {c: {name: [] for name in probes} for c in envs}
    print(f"load average before: {' '.join(f'{x:.2f}' for x in os.getloadavg())} on {os.cpu_count()} cores")
    for env in envs.values():  # warm the file cache once
        for path in probes.values():
            run_with_rss(path, env)
    for _ in range(rounds):
        for condition, env in envs.items():
            for name, path in probes.items():
                ms, mib = run_with_rss(path, env)
                times[condition][name].append(ms)
                memory[condition][name].append(mib)
    print(f"load average after: {' '.join(f'{x:.2f}' for x in os.getloadavg())}")
    summary = {c: report(c, times[c], memory[c], rounds) for c in envs}
    print("\nsummary (median per-round ratios, goal: each at most 1.05)")
    for condition, (rt, rm) in summary.items():
        print(f"  {condition:<8} time {rt:.3f}  peak memory {rm:.3f}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("rounds", nargs="?", type=int, default=20)
    parser.add_argument("--condition", choices=["plain", "desktop", "both"], default="both")
    args = parser.parse_args()
    conditions = ["plain", "desktop"] if args.condition == "both" else [args.condition]
    if "desktop" in conditions and os.environ.get(INNER) != "1":
        # Run again inside a session bus of our own, which ends with us.
        if shutil.which("dbus-run-session") is None:
            sys.exit("run_startup_bench.py: dbus-run-session is missing (scripts/setup.sh installs it)")
        env = dict(os.environ, **{INNER: "1"})
        os.execvpe("dbus-run-session", ["dbus-run-session", "--", sys.executable, os.path.abspath(__file__)] +
                   sys.argv[1:], env)
    try:
        measure(os.path.abspath(args.build), args.rounds, conditions)
    finally:
        if os.path.exists(OUTPUT):
            os.unlink(OUTPUT)


if __name__ == "__main__":
    main()
