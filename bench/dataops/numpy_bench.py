"""Times numpy on the equation of zyn_dataops_bench: C = sqrt(A**2 + B**2)*2
over N x N points (default 1000), A and B held as float32 like the engine's
float variables and computed in doubles, the result stored as float32 like
the engine's new float variable. Prints "time alter <wall> <cpu> <checksum>"."""
import os
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from benchtime import report, timed  # noqa: E402

n = int(sys.argv[1]) if len(sys.argv) > 1 else 1000
i = np.arange(n, dtype=float)
x, y = np.meshgrid(i, i)
a = (np.sin(x * 0.01) * np.cos(y * 0.013) + 0.001 * x).astype(np.float32)
b = (np.cos(x * 0.007) - 0.002 * y).astype(np.float32)


def alter():
    ad = a.astype(np.float64)
    bd = b.astype(np.float64)
    return (np.sqrt(ad**2 + bd**2) * 2).astype(np.float32)


c, wall, cpu = timed(alter)
report("alter", wall, cpu, f"{float(c.astype(np.float64).sum()):.6g}")
