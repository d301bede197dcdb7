"""Times skimage's marching cubes on the field and levels of zyn_iso_bench:
the distance from a point off the centre of an N^3 grid (default 100) at
5 levels. Prints "time phase1 <wall> <cpu> <triangles>" and the same time
as "time extraction": marching_cubes does all of it, its vertices merged
(bench/support/benchtime.py)."""
import os
import sys

import numpy as np
from skimage.measure import marching_cubes

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from benchtime import report, timed  # noqa: E402

n = int(sys.argv[1]) if len(sys.argv) > 1 else 100
k, j, i = np.meshgrid(np.arange(n), np.arange(n), np.arange(n), indexing="ij")
r = np.sqrt((i - 0.45 * n) ** 2 + (j - 0.5 * n) ** 2 + (k - 0.55 * n) ** 2).astype(np.float32)
levels = [0.07 * n * l for l in range(1, 6)]
count, wall, cpu = timed(lambda: sum(len(marching_cubes(r, level)[1]) for level in levels))
report("phase1", wall, cpu, count)
report("extraction", wall, cpu)
