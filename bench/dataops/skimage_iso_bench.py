"""Times skimage's marching cubes on the field and levels of zyn_iso_bench:
the distance from a point off the centre of an N^3 grid (default 100) at
5 levels. Prints "phase1 <seconds> <triangles>"."""
import sys
import time

import numpy as np
from skimage.measure import marching_cubes

n = int(sys.argv[1]) if len(sys.argv) > 1 else 100
k, j, i = np.meshgrid(np.arange(n), np.arange(n), np.arange(n), indexing="ij")
r = np.sqrt((i - 0.45 * n) ** 2 + (j - 0.5 * n) ** 2 + (k - 0.55 * n) ** 2).astype(np.float32)
levels = [0.07 * n * l for l in range(1, 6)]
start = time.perf_counter()
count = 0
for level in levels:
    verts, faces, _, _ = marching_cubes(r, level)
    count += len(faces)
print(f"phase1 {time.perf_counter() - start:.4f} {count}")
