"""End to end, a contour plot exported as EPS: an N x N field (default 500)
written as the engine's ASCII data file, loaded, flooded with 20 levels,
contoured and exported by zynaris -b, beside matplotlib drawing the same
plot from the same file. run-contour-eps-bench times both with
bench/support/compare; this script makes their inputs and compares
pictures:
  contour_eps_bench.py prepare DIR BUILD [--n N]
      writes field.dat, levels.txt and plot.mcr into DIR, runs the engine
      once and writes into DIR/size the width and height in points of its
      picture, which matplotlib's takes;
  contour_eps_bench.py sizes A.eps B.eps
      prints the sizes of two EPS files and their ratio;
  contour_eps_bench.py rasters A.eps B.eps
      prints how many pixels of the Ghostscript rasters (150 dpi) of two EPS
      files differ."""
import argparse
import math
import os
import shutil
import subprocess
import tempfile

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


def prepare(work, build, n):
    os.makedirs(work, exist_ok=True)
    write_inputs(work, n)
    subprocess.run([os.path.join(build, "bin", "zynaris"), "-b", "plot.mcr"], cwd=work,
                   check=True, stdout=subprocess.DEVNULL)
    width, height = bounding_box(os.path.join(work, "engine.eps"))
    with open(os.path.join(work, "size"), "w") as out:
        out.write("%d %d\n" % (width, height))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("action", choices=["prepare", "sizes", "rasters"])
    parser.add_argument("first")
    parser.add_argument("second")
    parser.add_argument("--n", type=int, default=500)
    args = parser.parse_args()
    if args.action == "prepare":
        prepare(args.first, os.path.abspath(args.second), args.n)
        return
    if args.action == "sizes":
        a, b = os.path.getsize(args.first), os.path.getsize(args.second)
        print("EPS bytes: %d and %d, ratio %.3f" % (a, b, a / b))
        return
    work = tempfile.mkdtemp(prefix="contour-eps-rasters.")
    try:
        a = raster(args.first, os.path.join(work, "a.ppm"))
        b = raster(args.second, os.path.join(work, "b.ppm"))
    finally:
        shutil.rmtree(work)
    if a.shape != b.shape:
        print("pixel difference: the rasters differ in size", a.shape, b.shape)
    else:
        differ = np.any(a != b, axis=2)
        print("pixel difference at 150 dpi: %d of %d (%.4f %%)"
              % (differ.sum(), differ.size, 100.0 * differ.mean()))


main()
