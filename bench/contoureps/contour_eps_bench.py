"""End to end, a contour plot exported as EPS: an N x N field (default 500)
written as the engine's ASCII data file, loaded, flooded with 20 levels,
contoured and exported by zynaris -b, beside matplotlib drawing the same
plot from the same file. Each tool runs ROUNDS times, interleaved, pinned
to one CPU; the medians of wall and process CPU time are printed with the
sizes of the EPS files. With a reference build (an older engine), its
zynaris runs in the same rounds, and the Ghostscript rasters of both
engines' EPS files at 150 dpi are compared pixel by pixel.
  contour_eps_bench.py BUILD [REFERENCE_BUILD] [--n N] [--rounds R] [--cpu C]"""
import argparse
import math
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))


def field(i, j):
    # The field of bench/contour.
    return math.sin(i * 0.01) * math.cos(j * 0.013) + 0.001 * i


def write_inputs(work, n):
    values = [[field(i, j) for i in range(n)] for j in range(n)]
    lo = min(min(row) for row in values)
    hi = max(max(row) for row in values)
    levels = [lo + (k + 1) * (hi - lo) / 21 for k in range(20)]
    with open(os.path.join(work, "field.dat"), "w") as out:
        out.write('VARIABLES = "X", "Y", "Z"\nZONE I=%d, J=%d\n' % (n, n))
        for j in range(n):
            for i in range(n):
                out.write("%d %d %.17g\n" % (i, j, values[j][i]))
    with open(os.path.join(work, "levels.txt"), "w") as out:
        out.write("\n".join("%.17g" % v for v in levels) + "\n")
    with open(os.path.join(work, "plot.mcr"), "w") as out:
        out.write("#!MC 750\n$!READDATASET  '\"field.dat\"'\n$!FRAMEMODE = TWOD\n")
        out.write("$!GLOBALCONTOUR VAR = 3\n$!CONTOURLEVELS NEW\n  RAWDATA\n20\n")
        out.write("".join("%.17g\n" % v for v in levels))
        out.write("$!FIELD [1] CONTOUR{CONTOURTYPE = BOTHLINESANDFLOOD}\n")
        out.write("$!FIELDLAYERS SHOWCONTOUR = YES\n$!FIELDLAYERS SHOWMESH = NO\n")
        out.write("$!REDRAWALL\n$!EXPORTSETUP EXPORTFORMAT = EPS\n")
        out.write("$!EXPORTSETUP PALETTE = COLOR\n")
        out.write("$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n")
        out.write("$!EXPORTSETUP EXPORTFNAME = 'engine.eps'\n$!EXPORT\n")


def timed(argv, cwd, cpu):
    """Runs argv pinned to cpu; (wall seconds, CPU seconds of the child)."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    subprocess.run(argv, cwd=cwd, check=True, stdout=subprocess.DEVNULL,
                   preexec_fn=lambda: os.sched_setaffinity(0, {cpu}))
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu_time = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return wall, cpu_time


def bounding_box(eps):
    with open(eps, "rb") as f:
        for line in f:
            if line.startswith(b"%%BoundingBox:"):
                a, b, c, d = (int(v) for v in line.split()[1:5])
                return c - a, d - b
    raise SystemExit("no bounding box in " + eps)


def raster(eps, out):
    subprocess.run(["gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop", "-r150",
                    "-sDEVICE=ppmraw", "-sOutputFile=" + out, eps], check=True)
    data = open(out, "rb").read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    width, height = int(fields[1]), int(fields[2])
    return np.frombuffer(data[pos + 1:pos + 1 + width * height * 3],
                         dtype=np.uint8).reshape(height, width, 3)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("reference", nargs="?")
    parser.add_argument("--n", type=int, default=500)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--cpu", type=int, default=max(os.sched_getaffinity(0)))
    args = parser.parse_args()
    args.build = os.path.abspath(args.build)
    if args.reference:
        args.reference = os.path.abspath(args.reference)

    work = tempfile.mkdtemp(prefix="contour-eps-bench.")
    try:
        write_inputs(work, args.n)
        tools = {"engine": [os.path.join(args.build, "bin", "zynaris"), "-b", "plot.mcr"]}
        ref_dir = None
        if args.reference:
            ref_dir = os.path.join(work, "reference")
            os.mkdir(ref_dir)
            for name in ("field.dat", "plot.mcr"):
                os.symlink(os.path.join(work, name), os.path.join(ref_dir, name))
            tools["reference"] = [os.path.join(args.reference, "bin", "zynaris"), "-b",
                                  "plot.mcr"]
        # The engine's picture fixes the size of matplotlib's.
        timed(tools["engine"], work, args.cpu)
        width, height = bounding_box(os.path.join(work, "engine.eps"))
        tools["matplotlib"] = [sys.executable, os.path.join(HERE, "matplotlib_eps.py"),
                               "field.dat", "levels.txt", str(width), str(height),
                               "matplotlib.eps"]
        times = {name: [] for name in tools}
        for _ in range(args.rounds):
            for name, argv in tools.items():
                times[name].append(timed(argv, ref_dir if name == "reference" else work,
                                         args.cpu))
        files = {"engine": os.path.join(work, "engine.eps"),
                 "matplotlib": os.path.join(work, "matplotlib.eps")}
        if ref_dir:
            files["reference"] = os.path.join(ref_dir, "engine.eps")

        print("N = %d, 20 levels, %d rounds pinned to CPU %d, load average %.2f %.2f %.2f"
              % ((args.n, args.rounds, args.cpu) + os.getloadavg()))
        print("%-10s %12s %10s %10s" % ("tool", "EPS bytes", "wall s", "CPU s"))
        for name in tools:
            wall = statistics.median(t[0] for t in times[name])
            cpu = statistics.median(t[1] for t in times[name])
            print("%-10s %12d %10.3f %10.3f" % (name, os.path.getsize(files[name]), wall, cpu))
        print("size engine / matplotlib: %.3f" % (os.path.getsize(files["engine"]) /
                                                  os.path.getsize(files["matplotlib"])))
        if ref_dir:
            a = raster(files["engine"], os.path.join(work, "engine.ppm"))
            b = raster(files["reference"], os.path.join(work, "reference.ppm"))
            if a.shape != b.shape:
                print("pixel difference: the rasters differ in size", a.shape, b.shape)
            else:
                differ = np.any(a != b, axis=2)
                print("pixel difference engine / reference at 150 dpi: %d of %d (%.4f %%)"
                      % (differ.sum(), differ.size, 100.0 * differ.mean()))
    finally:
        shutil.rmtree(work)


main()
