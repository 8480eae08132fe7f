#!/usr/bin/env python3
"""Lab sheet benchmark: the first Lab Sheet's opening, a 5,000-row paste and
an edit of one cell of the 5,000-row sheet, each from the key to the repaint
of the table, the summary and the plots (lab_sheet_bench), in two conditions,
interleaved round by round, each round a process of its own:

  plain   no session bus, as in a bare X session;
  reader  inside a D-Bus session whose accessibility bus is on, with a
          listener registered for the object, window and focus events as a
          screen reader registers them, so that Qt's accessibility bridge
          sends what it sends to a screen reader.

Run it under an X display: xvfb-run -a bench/gui/run_lab_bench.py build [ROUNDS]
Goals: edit <= 50 ms, paste <= 500 ms, open <= 100 ms (medians).
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

INNER = "QUORELIX_LAB_BENCH_IN_SESSION"

# A screen reader's part: registers for the events and receives them.
LISTENER = r"""
import dbus, sys
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib
DBusGMainLoop(set_as_default=True)
session = dbus.SessionBus()
bus = session.get_object("org.a11y.Bus", "/org/a11y/bus")
props = dbus.Interface(bus, "org.freedesktop.DBus.Properties")
props.Set("org.a11y.Status", "IsEnabled", dbus.Boolean(True))
props.Set("org.a11y.Status", "ScreenReaderEnabled", dbus.Boolean(True))
address = dbus.Interface(bus, "org.a11y.Bus").GetAddress()
a11y = dbus.bus.BusConnection(address)
registry = a11y.get_object("org.a11y.atspi.Registry", "/org/a11y/atspi/registry")
for event in ("object:", "window:", "focus:"):
    try:  # at-spi2-core 2.46 takes the properties wanted and the application too
        registry.RegisterEvent(event, dbus.Array([], signature="s"), "", dbus_interface="org.a11y.atspi.Registry")
    except (TypeError, dbus.exceptions.DBusException):
        registry.RegisterEvent(event, dbus_interface="org.a11y.atspi.Registry")
received = [0]
def count(*args, **kwargs):
    received[0] += 1
for interface in ("Object", "Window", "Focus"):
    a11y.add_signal_receiver(count, dbus_interface="org.a11y.atspi.Event." + interface)
print("ready", flush=True)
GLib.MainLoop().run()
"""


def run(path, env):
    result = subprocess.run([path], env=env, capture_output=True, text=True, timeout=300)
    if result.returncode != 0:
        raise RuntimeError(f"{path} exited with {result.returncode}: {result.stderr[-2000:]}")
    values = {}
    for line in result.stdout.splitlines():
        parts = line.split()
        if parts and parts[0] in ("open", "paste", "edit", "accessible"):
            values[parts[0]] = [float(x) for x in parts[1:]]
    return values


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("rounds", nargs="?", type=int, default=5)
    args = parser.parse_args()
    if os.environ.get(INNER) != "1":
        if shutil.which("dbus-run-session") is None:
            sys.exit("run_lab_bench.py: dbus-run-session is missing (scripts/setup.sh installs it)")
        env = dict(os.environ, **{INNER: "1"})
        os.execvpe("dbus-run-session", ["dbus-run-session", "--", sys.executable, os.path.abspath(__file__)] +
                   sys.argv[1:], env)

    bench = os.path.join(os.path.abspath(args.build), "bench", "lab_sheet_bench")
    # Debian's own Python has the D-Bus and GLib bindings (python3-dbus, python3-gi).
    python = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable
    listener = subprocess.Popen([python, "-c", LISTENER], stdout=subprocess.PIPE, text=True)
    if listener.stdout.readline().strip() != "ready":
        sys.exit("run_lab_bench.py: the accessibility listener did not start")
    time.sleep(0.5)
    base = {k: v for k, v in os.environ.items() if k not in ("DBUS_SESSION_BUS_ADDRESS", INNER)}
    base["QT_QPA_PLATFORM"] = "xcb"
    # Recovery files of their own: a round that ends without closing its sheet
    # leaves one, and the program offers it back at every later start.
    state = tempfile.mkdtemp(prefix="quorelix-lab-bench-")
    base["XDG_STATE_HOME"] = state
    envs = {"plain": base,
            "reader": dict(base, DBUS_SESSION_BUS_ADDRESS=os.environ["DBUS_SESSION_BUS_ADDRESS"],
                           QT_ACCESSIBILITY="1")}
    results = {c: {"open": [], "paste": [], "edit": []} for c in envs}
    print(f"load average before: {' '.join(f'{x:.2f}' for x in os.getloadavg())} on {os.cpu_count()} cores")
    try:
        for env in envs.values():  # warm the file cache
            run(bench, env)
        for _ in range(args.rounds):
            for condition, env in envs.items():
                values = run(bench, env)
                if values.get("accessible") != [1.0 if condition == "reader" else 0.0]:
                    sys.exit(f"run_lab_bench.py: the accessibility bridge was not as {condition} needs it")
                for key in results[condition]:
                    results[condition][key] += values.get(key, [])
    finally:
        listener.terminate()
        shutil.rmtree(state, ignore_errors=True)
    print(f"load average after: {' '.join(f'{x:.2f}' for x in os.getloadavg())}")
    goals = {"open": 100, "paste": 500, "edit": 50}
    for condition, values in results.items():
        for key, times in values.items():
            if not times:
                continue
            print(f"{condition:<7} {key:<6} median {statistics.median(times):8.1f} ms  "
                  f"(min {min(times):.1f}, max {max(times):.1f}, n {len(times)}; goal {goals[key]} ms)")


if __name__ == "__main__":
    main()
