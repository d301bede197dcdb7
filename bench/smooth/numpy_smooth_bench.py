"""numpy on the smoothing of zyn_smooth_bench: the same N x N grid (default
1000), field, weight 0.5 and FIXED boundaries, with the same stencil: index
gradients from central differences at the point and from the half-step
differences between it and its neighbours, the axial and cross
coefficients built from them, and the 9-point weighted average (the plain
average of the axial neighbours where the Jacobians do not share one sign).
The metric is computed once per call, as the engine does. Prints
"smooth_1", "smooth_11" (calls of 1 and 11 passes, after an untimed call)
and "smooth_pass" (one pass after the first, timed inside the 11-pass
call) lines of "time <name> <wall seconds> <process CPU seconds> <checksum>"
(bench/support/benchtime.py)."""
import os
import sys
import time

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from benchtime import report  # noqa: E402

n = int(sys.argv[1]) if len(sys.argv) > 1 else 1000
i = np.arange(n, dtype=float)[None, :]
j = np.arange(n, dtype=float)[:, None]
gx = i + 0.3 * j + 2.0 * np.sin(0.01 * j)  # [j, i]
gy = j - 0.2 * i + 1.5 * np.cos(0.013 * i)
ii = np.arange(n)[None, :]
jj = np.arange(n)[:, None]
start = np.sin(0.05 * ii) * np.cos(0.03 * jj) + ((ii * 7 + jj * 13) % 11) * 0.1


def gradients(tix, tiy, tjx, tjy):
    """The index gradients of the tangents along I and J: {"i": grad i,
    "j": grad j, "jac": the Jacobian}."""
    jac = tix * tjy - tjx * tiy
    with np.errstate(divide="ignore", invalid="ignore"):
        return {"i": (tjy / jac, -tjx / jac), "j": (-tiy / jac, tix / jac), "jac": jac}


def part(record, cut):
    return {"i": (record["i"][0][cut], record["i"][1][cut]),
            "j": (record["j"][0][cut], record["j"][1][cut]), "jac": record["jac"][cut]}


def metric(x, y):
    """The coefficients of the interior points: axial forward and back
    along I and J, the four diagonals, and their normaliser."""
    # the centre: central differences
    centre = gradients(0.5 * (x[1:-1, 2:] - x[1:-1, :-2]), 0.5 * (y[1:-1, 2:] - y[1:-1, :-2]),
                       0.5 * (x[2:, 1:-1] - x[:-2, 1:-1]), 0.5 * (y[2:, 1:-1] - y[:-2, 1:-1]))
    # I half steps between i and i + 1 (rows 1..n-2, columns 0..n-2)
    hi = gradients(x[1:-1, 1:] - x[1:-1, :-1], y[1:-1, 1:] - y[1:-1, :-1],
                   0.25 * (x[2:, 1:] - x[:-2, 1:] + x[2:, :-1] - x[:-2, :-1]),
                   0.25 * (y[2:, 1:] - y[:-2, 1:] + y[2:, :-1] - y[:-2, :-1]))
    # J half steps between j and j + 1 (rows 0..n-2, columns 1..n-2)
    hj = gradients(0.25 * (x[1:, 2:] - x[1:, :-2] + x[:-1, 2:] - x[:-1, :-2]),
                   0.25 * (y[1:, 2:] - y[1:, :-2] + y[:-1, 2:] - y[:-1, :-2]),
                   x[1:, 1:-1] - x[:-1, 1:-1], y[1:, 1:-1] - y[:-1, 1:-1])
    half = {("i", +1): part(hi, np.s_[:, 1:]), ("i", -1): part(hi, np.s_[:, :-1]),
            ("j", +1): part(hj, np.s_[1:, :]), ("j", -1): part(hj, np.s_[:-1, :])}
    gc = {"i": centre["i"], "j": centre["j"]}

    def dot(u, v):
        return u[0] * v[0] + u[1] * v[1]

    a, d = {}, {}
    for p in "ij":
        q = "j" if p == "i" else "i"
        for s in (+1, -1):
            a[(p, s)] = dot(gc[p], half[(p, s)][p])
            d[(p, q, s)] = 0.25 * dot(gc[p], half[(p, s)][q])
    jc = centre["jac"]
    jacs = [jc] + [h["jac"] for h in half.values()]
    same = np.all([x > 0 for x in jacs], axis=0) | np.all([x < 0 for x in jacs], axis=0)
    one, zero = np.ones_like(jc), np.zeros_like(jc)
    for k in a:
        a[k] = np.where(same, a[k], one)
    for k in d:
        d[k] = np.where(same, d[k], zero)
    s = a[("i", 1)] + a[("i", -1)] + a[("j", 1)] + a[("j", -1)]
    cross_i = d[("j", "i", 1)] - d[("j", "i", -1)]
    cross_j = d[("i", "j", 1)] - d[("i", "j", -1)]
    return {
        "ip": a[("i", 1)] + cross_i, "im": a[("i", -1)] - cross_i,
        "jp": a[("j", 1)] + cross_j, "jm": a[("j", -1)] - cross_j,
        "pp": d[("j", "i", 1)] + d[("i", "j", 1)], "pm": -(d[("j", "i", -1)] + d[("i", "j", 1)]),
        "mp": -(d[("j", "i", 1)] + d[("i", "j", -1)]), "mm": d[("j", "i", -1)] + d[("i", "j", -1)],
        "s": s}


def smooth(f, passes, w=0.5, marks=None):
    """Smooths f; marks, when given, gets the times after each pass."""
    m = metric(gx, gy)
    f = f.copy()
    for _ in range(passes):
        avg = (m["ip"] * f[1:-1, 2:] + m["im"] * f[1:-1, :-2] + m["pp"] * f[2:, 2:] +
               m["pm"] * f[:-2, 2:] + m["mp"] * f[2:, :-2] + m["mm"] * f[:-2, :-2] +
               m["jp"] * f[2:, 1:-1] + m["jm"] * f[:-2, 1:-1]) / m["s"]
        new = f.copy()
        new[1:-1, 1:-1] = (1 - w) * f[1:-1, 1:-1] + w * avg
        f = new
        if marks is not None:
            marks.append((time.perf_counter(), time.process_time()))
    return f


smooth(start, 1)  # as zyn_smooth_bench, a first call untimed
results, marks = {}, []
for passes in (1, 11):
    wall, cpu = time.perf_counter(), time.process_time()
    out = smooth(start, passes, marks=marks if passes == 11 else None)
    results[passes] = (time.perf_counter() - wall, time.process_time() - cpu, out.sum())
for passes in (1, 11):
    w, c, s = results[passes]
    report(f"smooth_{passes}", w, c, f"{s:.10g}")
# the passes after the first of the 11-pass call
report("smooth_pass", (marks[-1][0] - marks[0][0]) / 10, (marks[-1][1] - marks[0][1]) / 10, "-")
