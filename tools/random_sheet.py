#!/usr/bin/env python3
"""random_sheet.py ROWS SEED: a random sheet on standard output, liquid and gas
rows in every unit, with the readings that make errors (zero and reversed
diameters, reversed and huge pressures, texts that are no numbers, k = 1),
for comparing two builds' quorelix-cli --csv byte for byte."""
import random
import sys

PRESSURE = ["atm", "bar", "kgf/m2", "Nt/m2 ", "Pa", "kPa", "MPa", "mmHg", "mmH2O", "mH2O", "PSI"]
LENGTH = ["km", "m", "cm", "mm"]
# One mmH2O in each pressure unit.
PER_MMH2O = {"atm": 1 / 10332.3, "bar": 1 / 10197.2, "kgf/m2": 1, "Nt/m2 ": 9.80665, "Pa": 9.80665,
             "kPa": 0.00980665, "MPa": 9.80665e-6, "mmHg": 0.0735559, "mmH2O": 1, "mH2O": 0.001,
             "PSI": 0.00142233}
WEIGHT = ["kgf/m3", "kgf/cm3", "grf/cm3", "Nt/m3", "Nt/cm3"]
TEMPERATURE = ["'C", "'F", "'K", "'R"]
COLUMNS = ["fluid", "P1", "P2", "D1", "D2", "Gamma", "C", "k", "T", "Patm", "R",
           "P1-unit", "P2-unit", "Patm-unit", "D1-unit", "D2-unit", "Gamma-unit", "T-unit"]


def number(r, low, high, digits):
    return f"{r.uniform(low, high):.{digits}g}"


def odd(r):
    return r.choice(["0", "-5", "1e40", "1e-40", "abc", "", "1,5", "1e4933", "-0", "3e38", "1e-4940", ".", "7e"])


def row(r):
    gas = r.random() < 0.5
    values = {
        "fluid": "gas" if gas else "liquid",
        "P1": number(r, 50, 3000, r.choice([3, 5, 8, 17])),
        "P2": number(r, 10, 2500, r.choice([3, 5, 8, 17])),
        "D1": number(r, 20, 300, r.choice([3, 6, 12])),
        "D2": number(r, 5, 150, r.choice([3, 6, 12])),
        "Gamma": number(r, 500, 13600, 6),
        "C": number(r, 0.6, 1.0, r.choice([2, 3, 6])),
        "k": number(r, 1.05, 1.67, 4),
        "T": number(r, -30, 400, 5),
        "Patm": number(r, 9000, 11000, 6),
        "R": number(r, 100, 4200, 5),
        "P1-unit": r.choice(PRESSURE), "P2-unit": r.choice(PRESSURE), "Patm-unit": r.choice(PRESSURE),
        "D1-unit": r.choice(LENGTH), "D2-unit": r.choice(LENGTH),
        "Gamma-unit": r.choice(WEIGHT), "T-unit": r.choice(TEMPERATURE),
    }
    if r.random() < 0.85:  # a meter read the right way round, both pressures in one unit
        high, low = sorted([float(values["P1"]), float(values["P2"])], reverse=True)
        values["P1"], values["P2"] = f"{high:.8g}", f"{low:.8g}"
        values["P2-unit"] = values["P1-unit"]
        if gas:  # gauge pressures well within the atmosphere's
            values["P1"], values["P2"] = f"{high / 10:.6g}", f"{low / 10:.6g}"
    if r.random() < 0.85:  # a realistic reading in its units: a throat narrower than the inlet,
        # pressures (gauge, for a gas) and the atmosphere as large as the units make them
        d1 = float(values["D1"])
        values["D2"] = f"{d1 * r.uniform(0.3, 0.75):.6g}"
        unit = values["P1-unit"] or "mmH2O"
        scale = PER_MMH2O[unit] * (0.1 if gas else 1)
        values["P1"] = f"{float(values['P1']) * scale:.7g}"
        values["P2"] = f"{float(values['P2']) * scale:.7g}"
        values["Patm"] = f"{10332.3 * r.uniform(0.9, 1.05) * PER_MMH2O[values['Patm-unit'] or 'mmH2O']:.7g}"
    if r.random() < 0.9:  # both diameters in one unit, and a temperature its scale can have
        values["D2-unit"] = values["D1-unit"]
        offset = {"'K": 273.15, "'R": 459.67, "'F": 32}.get(values["T-unit"], 0)
        values["T"] = f"{float(values['T']) + offset:.6g}"
    if gas:  # a gas's Gamma is the density estimate, never given
        values["Gamma"] = values["Gamma-unit"] = ""
    if r.random() < 0.5:  # the units the window opens with, where the numbers are realistic
        for c in ["P1-unit", "P2-unit", "Patm-unit", "D1-unit", "D2-unit", "Gamma-unit", "T-unit"]:
            values[c] = ""
    if r.random() < 0.08:
        values[r.choice(COLUMNS[1:11])] = odd(r)
    if r.random() < 0.02:
        values["D2"], values["D1"] = values["D1"], values["D2"]
    if r.random() < 0.01:
        values["k"] = "1"
    return values


def main():
    rows, seed = int(sys.argv[1]), int(sys.argv[2])
    r = random.Random(seed)
    out = sys.stdout
    out.write(",".join(COLUMNS) + "\n")
    for _ in range(rows):
        v = row(r)
        out.write(",".join('"' + v[c] + '"' if ("," in v[c] or v[c].endswith(" ")) else v[c] for c in COLUMNS) + "\n")


if __name__ == "__main__":
    main()
