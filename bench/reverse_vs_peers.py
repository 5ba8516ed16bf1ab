#!/usr/bin/env python3
"""Whole-process timings of `kdm reverse` beside SQLite's own DDL parser and
the I/O floor, on the synthetic schemas of ../shared/bench/gen_ddl.py, in one
run (median of --runs). The peer importers need npm packages that
../shared/bench/run_bench.py installs; pass their measured figure with
--peer-seconds to get the ratio against them.

    python3 bench/reverse_vs_peers.py --kdm build/release/kdm --sizes 1000,5000
"""
import argparse
import os
import statistics
import subprocess
import tempfile
import time


def timed(cmd, runs, stdin=None):
    times = []
    for _ in range(runs):
        with open(stdin, "rb") if stdin else open(os.devnull, "rb") as feed:
            start = time.perf_counter()
            subprocess.run(cmd, stdin=feed, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           check=True)
            times.append(time.perf_counter() - start)
    return statistics.median(times)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--kdm", default=os.path.join(here, "..", "build", "release", "kdm"))
    parser.add_argument("--gen", default=os.path.join(here, "..", "..", "shared", "bench", "gen_ddl.py"))
    parser.add_argument("--sizes", default="1000,5000")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--sqlite-sizes", default="1000", help="SQLite is quadratic; 5000 takes long")
    parser.add_argument("--dialects", default="kdm-mssql,tsql",
                        help="gen_ddl.py dialects kdm reads: our own, and the SSMS-style script")
    parser.add_argument("--peer-seconds", type=float, default=2.7,
                        help="fastest peer importer at 1000 tables (run_bench.py's figure)")
    args = parser.parse_args()
    work = tempfile.mkdtemp()
    rows = []
    dialects = args.dialects.split(",")
    for n in [int(s) for s in args.sizes.split(",")]:
        lite_sql = os.path.join(work, f"s{n}.sql")
        subprocess.run(["python3", args.gen, "-n", str(n), "-d", "sqlite", "-o", lite_sql], check=True)
        lite = None
        if str(n) in args.sqlite_sizes.split(","):
            lite = timed(["sqlite3", ":memory:"], max(1, args.runs // 2), stdin=lite_sql)
        for dialect in dialects:
            kdm_sql = os.path.join(work, f"k{n}.{dialect}.sql")
            subprocess.run(["python3", args.gen, "-n", str(n), "-d", dialect, "-o", kdm_sql],
                           check=True)
            cat = timed(["cat", kdm_sql], args.runs)
            ours = timed([args.kdm, "reverse", kdm_sql, "-o", os.path.join(work, "m.ker")],
                         args.runs)
            rows.append((n, dialect, cat, ours, lite))
    print("| tables | dialect | cat | kdm reverse | sqlite3 :memory: | sqlite / kdm | "
          "peer %.3f s / kdm |" % args.peer_seconds)
    print("|---|---|---|---|---|---|---|")
    for n, dialect, cat, ours, lite in rows:
        ratio_lite = "%.1fx" % (lite / ours) if lite else "-"
        ratio_peer = "%.0fx" % (args.peer_seconds / ours) if n == 1000 else "-"
        print("| %d | %s | %.4f s | %.4f s | %s | %s | %s |" % (
            n, dialect, cat, ours, "%.3f s" % lite if lite else "-", ratio_lite, ratio_peer))
    for dialect in dialects:
        times = [(n, ours) for n, d, _, ours, _ in rows if d == dialect]
        if len(times) >= 2:
            print("kdm reverse growth on %s, %d -> %d tables: %.2fx" % (
                dialect, times[0][0], times[-1][0], times[-1][1] / times[0][1]))

if __name__ == "__main__":
    main()
