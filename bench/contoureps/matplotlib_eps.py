"""The peer of run-contour-eps-bench: reads the engine's ASCII data file
(VARIABLES X, Y, Z; one ordered zone of N x N points), floods it with the
bands between the given levels, draws the level lines over the bands in red,
and writes an EPS of the given size in points.
  matplotlib_eps.py field.dat levels.txt width height out.eps"""
import sys

import numpy as np
import matplotlib

matplotlib.use("ps")
import matplotlib.pyplot as plt

data_file, level_file, width, height, out = sys.argv[1:6]
values = np.loadtxt(data_file, skiprows=2)
n = int(round(len(values) ** 0.5))
x = values[:, 0].reshape(n, n)
y = values[:, 1].reshape(n, n)
z = values[:, 2].reshape(n, n)
levels = [float(v) for v in open(level_file).read().split()]
lo, hi = float(z.min()), float(z.max())

fig = plt.figure(figsize=(float(width) / 72, float(height) / 72))
ax = fig.add_axes([0.1, 0.1, 0.8, 0.8])
ax.contourf(x, y, z, levels=[lo - 1.0] + levels + [hi + 1.0], cmap="jet")
ax.contour(x, y, z, levels=levels, colors="red", linewidths=0.5)
fig.savefig(out)
