#!/usr/bin/python3
"""The sheet computation in vectorised numpy float64, for comparison with
quorelix-cli --csv: reads a sheet with the columns
fluid,P1,P2,D1,D2,C,T,Patm,R,k (default units: mmH2O, mm, 'C; Gamma 1000
kgf/m3 for a liquid), applies the same formulas and writes the same output
columns (inputs as read, the fourteen results, the gas's mass flow and inlet
velocity at its flowing densities, error) as CSV.

    numpy_sheet.py SHEET OUTPUT
"""
import sys

import numpy as np

PRESSURE_FACTOR = 0.98064212446309834955  # mmH2O to kgf/m2
RESULTS = ["A1_m2", "A2_m2", "H1_m", "H2_m", "P1_kgf_m2", "P2_kgf_m2", "V1_m_s", "V2_m_s",
           "ro_kg_m3", "ro1_kg_m3", "ro2_kg_m3", "Q_m3_s", "Q_m3_h", "W_kg_s", "m_dot_kg_s",
           "V1_at_inlet_density_m_s"]


def compute(fluid_gas, p1, p2, d1, d2, c, t, patm, r, k):
    """Both fluid kinds for every row; the caller picks per row."""
    d1 = d1 / 1000.0
    d2 = d2 / 1000.0
    t = t + 273.15
    a1 = np.pi * d1 * d1 * 0.25
    a2 = np.pi * d2 * d2 * 0.25
    ro = patm / r / t * 10.0
    gamma = np.where(fluid_gas, ro, 1000.0)
    h1 = p1 / gamma
    h2 = p2 / gamma
    # Liquid: incompressible.
    lp1 = p1 * PRESSURE_FACTOR
    lp2 = p2 * PRESSURE_FACTOR
    ls = np.sqrt((h1 - h2) * 19.62 / (1.0 - (d2 / d1) ** 4))
    lq = ls * (c * a2)
    # Gas: isentropic.
    gp1 = (p1 + patm) * PRESSURE_FACTOR
    gp2 = (p2 + patm) * PRESSURE_FACTOR
    ratio = gp2 / gp1
    x = 2.0 * k * r * t / (k - 1.0)
    n = (1.0 - ratio ** ((k - 1.0) / k)) * x
    dn = 1.0 - ratio ** (2.0 / k) * (a2 / a1) ** 2
    gq = np.sqrt(n / dn) * (c * a2)
    q = np.where(fluid_gas, gq, lq)
    ro1 = gp1 / r / t * 10.0
    ro2 = gp2 / r / t * 10.0
    m_dot = q * ro2  # the gas's mass flow at its flowing densities
    return {
        "A1_m2": a1, "A2_m2": a2, "H1_m": h1, "H2_m": h2,
        "P1_kgf_m2": np.where(fluid_gas, gp1, lp1), "P2_kgf_m2": np.where(fluid_gas, gp2, lp2),
        "V1_m_s": q / a1, "V2_m_s": q / a2,
        "ro_kg_m3": ro, "ro1_kg_m3": ro1, "ro2_kg_m3": ro2,
        "Q_m3_s": q, "Q_m3_h": q * 3600.0, "W_kg_s": q * gamma,
        "m_dot_kg_s": m_dot, "V1_at_inlet_density_m_s": m_dot / (ro1 * a1),
    }


def formatted(values, decimals, keep):
    text = np.char.mod("%%.%df" % decimals, values)
    return np.where(keep, text, "")


def main():
    source, target = sys.argv[1], sys.argv[2]
    with open(source, newline="") as f:
        lines = f.read().splitlines()
    header, rows = lines[0], lines[1:]
    columns = header.split(",")
    table = np.loadtxt(rows, delimiter=",", dtype=str, ndmin=2)
    col = {name: i for i, name in enumerate(columns)}
    gas = table[:, col["fluid"]] == "gas"
    liquid = ~gas
    num = {name: table[:, col[name]].astype(np.float64) for name in columns if name != "fluid"}
    res = compute(gas, num["P1"], num["P2"], num["D1"], num["D2"], num["C"], num["T"], num["Patm"], num["R"],
                  num["k"])
    every = np.ones(len(rows), dtype=bool)
    out = [
        formatted(res["A1_m2"], 6, every), formatted(res["A2_m2"], 6, every),
        formatted(res["H1_m"], 3, every), formatted(res["H2_m"], 3, every),
        formatted(res["P1_kgf_m2"], 3, every), formatted(res["P2_kgf_m2"], 3, every),
        formatted(res["V1_m_s"], 3, every), formatted(res["V2_m_s"], 3, every),
        formatted(res["ro_kg_m3"], 3, gas), formatted(res["ro1_kg_m3"], 3, gas),
        formatted(res["ro2_kg_m3"], 3, gas), formatted(res["Q_m3_s"], 6, every),
        formatted(res["Q_m3_h"], 2, gas),
        np.where(gas, np.char.mod("%.3f", res["W_kg_s"]), np.char.mod("%.6f", res["W_kg_s"])),
        formatted(res["m_dot_kg_s"], 3, gas), formatted(res["V1_at_inlet_density_m_s"], 3, gas),
    ]
    errors = [""] * len(rows)
    with open(target, "w", newline="") as f:
        f.write(",".join([header] + RESULTS + ["error"]) + "\n")
        f.write("\n".join(map(",".join, zip(rows, *[c.tolist() for c in out], errors))))
        f.write("\n")


if __name__ == "__main__":
    main()
