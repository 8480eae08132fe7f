#!/usr/bin/env python3
"""First pixels as the user sees them: from process start to the main window's
first pixels reaching the X server (XDamage), and peak memory, of Quorelix
against the minimal Qt window of the shared measuring kit, interleaved round
by round, in two conditions:

  plain    no session bus, as in a bare X session;
  desktop  inside a D-Bus session whose accessibility bus is running.

The probe (launchtime.c) and the minimal window come from the kit's folder
(default: ../shared/perf beside the checkout). Each program starts with an
empty state folder of its own, so no recovery file of an earlier run is
offered. Run it under an X display:

  xvfb-run -a -s "-screen 0 1280x1024x24" bench/startup/run_first_pixels.py build/src/quorelix [ROUNDS]

With --cold (as root) the page cache is dropped before every start, so that
the libraries and files a program reads count as a first start after boot
would have them count.

An Xvfb that resets when its last client leaves (its default) gives every
start a framebuffer whose memory it has never written, and a window meets
those pages between being mapped and its first pixels, a cost that grows with
the window's area; a desktop's X server has written them long before. Start
Xvfb with -noreset to measure as on a desktop that has been up for a while.

Goal: each median ratio at most 1.10, warm and cold.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

INNER = "QUORELIX_FIRST_PIXELS_IN_SESSION"
HERE = os.path.dirname(os.path.abspath(__file__))


def build_kit(kit, work):
    probe, window = os.path.join(work, "launchtime"), os.path.join(work, "probecalc")
    if not os.path.exists(probe):
        subprocess.run(["cc", "-O2", "-o", probe, os.path.join(kit, "launchtime.c"), "-lX11", "-lXdamage"], check=True)
    if not os.path.exists(window):
        build = os.path.join(work, "probe-build")
        subprocess.run(["cmake", "-S", os.path.join(kit, "probe-window"), "-B", build, "-DCMAKE_BUILD_TYPE=Release"],
                       check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", build, "-j2"], check=True, stdout=subprocess.DEVNULL)
        shutil.copy(os.path.join(build, "probecalc"), window)
    return probe, window


def drop_page_cache():
    subprocess.run(["sync"], check=True)
    with open("/proc/sys/vm/drop_caches", "w") as caches:
        caches.write("3\n")


def run(probe, title, program, env, cold):
    if cold:
        drop_page_cache()
    # launchtime's fields: t0_ns map_ms first_damage_ms last_damage_ms maxrss_kb user_s sys_s status name
    line = subprocess.run([probe, "-q", "500", "-n", title, "--", program], env=env, capture_output=True,
                          text=True, timeout=60).stdout.split()
    if len(line) < 9 or float(line[2]) < 0 or line[7] != "0":
        sys.exit(f"run_first_pixels.py: {program} gave no first pixels or did not end by itself: {' '.join(line)}")
    return float(line[1]), float(line[2]), int(line[4])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("rounds", nargs="?", type=int, default=21)
    parser.add_argument("--kit", default=os.path.join(HERE, "..", "..", "..", "shared", "perf"))
    parser.add_argument("--cold", action="store_true", help="drop the page cache before every start (root)")
    args = parser.parse_args()
    if os.environ.get(INNER) != "1":
        env = dict(os.environ, **{INNER: "1"})
        os.execvpe("dbus-run-session", ["dbus-run-session", "--", sys.executable, os.path.abspath(__file__)] +
                   sys.argv[1:], env)
    subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                    "org.a11y.Bus.GetAddress"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
    work = tempfile.mkdtemp(prefix="quorelix-first-pixels-")
    try:
        probe, window = build_kit(os.path.abspath(args.kit), work)
        base = {k: v for k, v in os.environ.items() if k != INNER}
        base["XDG_STATE_HOME"] = os.path.join(work, "state")
        plain = {k: v for k, v in base.items() if k != "DBUS_SESSION_BUS_ADDRESS"}
        conditions = {"plain": plain, "desktop": base}
        programs = {"quorelix": (os.path.abspath(args.program), "QuoreliX"), "minimal": (window, "Probe Calc")}
        results = {c: {p: [] for p in programs} for c in conditions}
        print(f"load average before: {' '.join(f'{x:.2f}' for x in os.getloadavg())} on {os.cpu_count()} cores")
        for i in range(args.rounds + 2):  # two rounds to warm the file cache, not counted
            for condition, env in conditions.items():
                # Each program goes first in every other round, so that
                # whatever a closing program leaves the system doing falls on
                # both programs alike rather than always on the second.
                order = list(programs.items())
                if i % 2 == 1:
                    order.reverse()
                for name, (path, title) in order:
                    value = run(probe, title, path, env, args.cold)
                    if i >= 2:
                        results[condition][name].append(value)
        print(f"load average after: {' '.join(f'{x:.2f}' for x in os.getloadavg())}")
        for condition, values in results.items():
            q, m = values["quorelix"], values["minimal"]
            ratio = lambda k: statistics.median(a[k] / b[k] for a, b in zip(q, m))
            median = lambda v, k: statistics.median(x[k] for x in v)
            print(f"{condition:<8} mapped {median(q, 0):6.1f} / {median(m, 0):6.1f} ms  "
                  f"first pixels {median(q, 1):6.1f} / {median(m, 1):6.1f} ms  "
                  f"peak memory {median(q, 2)} / {median(m, 2)} kB  "
                  f"ratios: mapped {ratio(0):.3f}, first pixels {ratio(1):.3f}, memory {ratio(2):.3f}")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
