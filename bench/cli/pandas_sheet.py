#!/usr/bin/python3
"""The sheet computation with pandas, for comparison with quorelix-cli --csv:
read_csv, the same vectorised float64 formulas as numpy_sheet.py, and to_csv
with the same output columns (inputs as read, the fourteen results, the two
flowing-mass columns, error).

    pandas_sheet.py SHEET OUTPUT
"""
import os
import sys

import numpy as np
import pandas as pd

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from numpy_sheet import RESULTS, compute  # noqa: E402


def main():
    source, target = sys.argv[1], sys.argv[2]
    # Every cell as read (text), so the input columns are written back unchanged.
    table = pd.read_csv(source, dtype=str, keep_default_na=False)
    gas = (table["fluid"] == "gas").to_numpy()
    num = {name: table[name].astype(np.float64).to_numpy() for name in table.columns if name != "fluid"}
    res = compute(gas, num["P1"], num["P2"], num["D1"], num["D2"], num["C"], num["T"], num["Patm"], num["R"],
                  num["k"])
    decimals = {"A1_m2": 6, "A2_m2": 6, "Q_m3_s": 6, "Q_m3_h": 2}
    gas_only = {"ro_kg_m3", "ro1_kg_m3", "ro2_kg_m3", "Q_m3_h", "m_dot_kg_s", "V1_at_inlet_density_m_s"}
    out = table.copy()
    for name in RESULTS:
        column = pd.Series(res[name]).map(("{:.%df}" % decimals.get(name, 3)).format)
        if name in gas_only:
            column = column.where(gas, "")
        if name == "W_kg_s":
            column = column.where(gas, pd.Series(res[name]).map("{:.6f}".format))
        out[name] = column
    out["error"] = ""
    out.to_csv(target, index=False)


if __name__ == "__main__":
    main()
