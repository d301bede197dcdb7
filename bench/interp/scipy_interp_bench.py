"""The peers of zyn_interp_bench on the same data: scipy's Delaunay on N
random points (N = 1e4, 1e5); 1e6 points interpolated linearly from a
500 x 500 grid by RegularGridInterpolator ("linear"); and numpy's inverse
distance (exponent 3.5, all 2000 sources per point) to 1e4 points. The
random points differ from the engine's (another generator); only their
distribution matters. Prints "<name> <wall seconds> <process CPU seconds>
<count>" lines; an argument runs only the parts whose names start with it.
The argument "triangulated_linear" times LinearNDInterpolator on the same
points (triangulated before timing; about a minute), which no other run
includes."""
import os
import sys
import time

import numpy as np
from scipy.interpolate import LinearNDInterpolator, RegularGridInterpolator
from scipy.spatial import Delaunay

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from benchtime import report  # noqa: E402

only = sys.argv[1] if len(sys.argv) > 1 else ""


def wanted(name):
    return name.startswith(only)


class Timer:
    def __init__(self):
        self.wall = time.perf_counter()
        self.cpu = time.process_time()

    def report(self, name, count):
        report(name, time.perf_counter() - self.wall, time.process_time() - self.cpu, count)


def field(x, y):
    return np.sin(3 * x) * np.cos(2 * y) + x


rng = np.random.default_rng(1)
for n in (10000, 100000):
    pts = rng.random((n, 2))
    if wanted(f"tri_random_{n}"):
        timer = Timer()
        tri = Delaunay(pts)
        timer.report(f"tri_random_{n}", len(tri.simplices))

m = 500
g = np.linspace(0, 1, m)
gx, gy = np.meshgrid(g, g)
dest = rng.uniform(0.0005, 0.9995, (1000000, 2))
if wanted("linear"):
    # values[i, j] at (g[i], g[j])
    regular = RegularGridInterpolator((g, g), field(gx.T, gy.T), method="linear")
    timer = Timer()
    values = regular(dest)
    timer.report("linear", len(values))
if only == "triangulated_linear":
    src = np.column_stack([gx.ravel(), gy.ravel()])
    interp = LinearNDInterpolator(src, field(gx.ravel(), gy.ravel()))
    timer = Timer()
    values = interp(dest)
    timer.report("triangulated_linear", len(values))

src = rng.random((2000, 2))
vals = field(src[:, 0], src[:, 1])
dest = rng.random((10000, 2))
if wanted("invdist_all"):
    timer = Timer()
    out = np.empty(len(dest))
    for k in range(0, len(dest), 500):  # blocks keep the distance matrix small
        d = dest[k:k + 500]
        s = ((d[:, None, :] - src[None, :, :]) ** 2).sum(axis=2)
        w = np.where(s < 1e-150, 1e150, s ** -1.75)
        out[k:k + 500] = (w * vals).sum(axis=1) / w.sum(axis=1)
    timer.report("invdist_all", len(out))
