"""Times contourpy on the field and levels of zyn_contour_bench: the lines
of 20 levels and the 21 filled bands of an N x N grid (default 1000).
Prints "time lines <wall> <cpu> <lines>" and "time flood <wall> <cpu>
<polygons>" (bench/support/benchtime.py)."""
import os
import sys

import numpy as np
from contourpy import contour_generator

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from benchtime import report, timed  # noqa: E402

n = int(sys.argv[1]) if len(sys.argv) > 1 else 1000
i = np.arange(n, dtype=float)
x, y = np.meshgrid(i, i)
z = np.sin(x * 0.01) * np.cos(y * 0.013) + 0.001 * x
lo, hi = float(z.min()), float(z.max())
levels = [lo + (k + 1) * (hi - lo) / 21 for k in range(20)]

gen = contour_generator(x, y, z)
count, wall, cpu = timed(lambda: sum(len(gen.lines(level)) for level in levels))
report("lines", wall, cpu, count)

bounds = [lo - 1.0] + levels + [hi + 1.0]
count, wall, cpu = timed(
    lambda: sum(len(gen.filled(a, b)[0]) for a, b in zip(bounds[:-1], bounds[1:])))
report("flood", wall, cpu, count)
