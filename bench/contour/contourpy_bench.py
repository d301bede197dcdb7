"""Times contourpy on the field and levels of zyn_contour_bench: the lines
of 20 levels and the 21 filled bands of an N x N grid (default 1000).
Prints "lines <seconds> <lines>" and "flood <seconds> <polygons>"."""
import sys
import time

import numpy as np
from contourpy import contour_generator

n = int(sys.argv[1]) if len(sys.argv) > 1 else 1000
i = np.arange(n, dtype=float)
x, y = np.meshgrid(i, i)
z = np.sin(x * 0.01) * np.cos(y * 0.013) + 0.001 * x
lo, hi = float(z.min()), float(z.max())
levels = [lo + (k + 1) * (hi - lo) / 21 for k in range(20)]

gen = contour_generator(x, y, z)
start = time.perf_counter()
count = sum(len(gen.lines(level)) for level in levels)
print(f"lines {time.perf_counter() - start:.4f} {count}")

bounds = [lo - 1.0] + levels + [hi + 1.0]
start = time.perf_counter()
count = 0
for a, b in zip(bounds[:-1], bounds[1:]):
    count += len(gen.filled(a, b)[0])
print(f"flood {time.perf_counter() - start:.4f} {count}")
