"""The peers of zyn_interp_bench on the same data: scipy's Delaunay on N
random points (N = 1e4, 1e5), LinearNDInterpolator of 1e6 points from a
500 x 500 grid (triangulated before timing), and numpy's inverse distance
(exponent 3.5, all 2000 sources per point) to 1e4 points. The random points
differ from the engine's (another generator); only their distribution
matters. Prints "<name> <seconds> <count>" lines."""
import time

import numpy as np
from scipy.interpolate import LinearNDInterpolator
from scipy.spatial import Delaunay


def field(x, y):
    return np.sin(3 * x) * np.cos(2 * y) + x


rng = np.random.default_rng(1)
for n in (10000, 100000):
    pts = rng.random((n, 2))
    start = time.perf_counter()
    tri = Delaunay(pts)
    print(f"tri_random_{n} {time.perf_counter() - start:.4f} {len(tri.simplices)}")

m = 500
g = np.linspace(0, 1, m)
gx, gy = np.meshgrid(g, g)
src = np.column_stack([gx.ravel(), gy.ravel()])
interp = LinearNDInterpolator(src, field(gx.ravel(), gy.ravel()))
dest = rng.uniform(0.0005, 0.9995, (1000000, 2))
start = time.perf_counter()
values = interp(dest)
print(f"linear {time.perf_counter() - start:.4f} {len(values)}")

src = rng.random((2000, 2))
vals = field(src[:, 0], src[:, 1])
dest = rng.random((10000, 2))
start = time.perf_counter()
out = np.empty(len(dest))
for k in range(0, len(dest), 500):  # blocks keep the distance matrix small
    d = dest[k:k + 500]
    s = ((d[:, None, :] - src[None, :, :]) ** 2).sum(axis=2)
    w = np.where(s < 1e-150, 1e150, s ** -1.75)
    out[k:k + 500] = (w * vals).sum(axis=1) / w.sum(axis=1)
print(f"invdist_all {time.perf_counter() - start:.4f} {len(out)}")
