"""Times numpy on the equation of zyn_dataops_bench: C = sqrt(A**2 + B**2)*2
over N x N points (default 1000), A and B held as float32 like the engine's
float variables and computed in doubles. Prints "alter <seconds> <checksum>"."""
import sys
import time

import numpy as np

n = int(sys.argv[1]) if len(sys.argv) > 1 else 1000
i = np.arange(n, dtype=float)
x, y = np.meshgrid(i, i)
a = (np.sin(x * 0.01) * np.cos(y * 0.013) + 0.001 * x).astype(np.float32)
b = (np.cos(x * 0.007) - 0.002 * y).astype(np.float32)

start = time.perf_counter()
ad = a.astype(np.float64)
bd = b.astype(np.float64)
c = (np.sqrt(ad**2 + bd**2) * 2).astype(np.float32)
seconds = time.perf_counter() - start
print(f"alter {seconds:.4f} {float(c.astype(np.float64).sum()):.6g}")
