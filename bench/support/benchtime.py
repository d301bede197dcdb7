"""How the Python peers of bench/ time their work and report it, in the line
format of BenchTiming.h that bench/support/compare reads:

    time <label> <wall seconds> <cpu seconds> [what else the peer tells]
"""
import time


def timed(work):
    """Runs work(); returns (its result, wall seconds, process CPU seconds)."""
    wall = time.perf_counter()
    cpu = time.process_time()
    result = work()
    return result, time.perf_counter() - wall, time.process_time() - cpu


def report(label, wall, cpu, *extra):
    text = " ".join(str(e) for e in extra)
    print(f"time {label} {wall:.6f} {cpu:.6f}" + (f" {text}" if text else ""), flush=True)
