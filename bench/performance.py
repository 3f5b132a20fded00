#!/usr/bin/env python3
"""Measures nql's speed and writes docs/performance.md: every figure beside its peer, both taken
in this one run on this machine.

    scripts/build.sh && python3 bench/performance.py [--build build] [--out docs/performance.md]
                                                      [--baseline OTHER_BUILD]

Whole commands are timed as the best of a few runs (wall time) with their peak memory (the
child's maximum resident size, which counts this small process it starts as); the Google Benchmark programs in build/bench give the rest. With
--baseline, the commands also run with another build's nql (an earlier commit's, say), as a
"before" column. Needs rsvg-convert. Takes about two minutes and some 0.8 GB of memory (the
effects run over 100,000 paths).
"""
import argparse
import datetime
import json
import os
import platform
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

LARGEST = ["--seed", "1", "--set", "8=200", "--set", "24=200", "--set", "23=40"]
PICTURES = [
    ("angles 0 and 90", []),
    ("angles 45 and 135", ["--set", "11=45", "--set", "27=135"]),
    ("radial shape presets", ["--set", "85=2", "--set", "86=2"]),
]


def run(command, repeats=1):
    """Best wall time in seconds and the largest peak resident memory in bytes."""
    best, peak = float("inf"), 0
    for _ in range(repeats):
        start = time.perf_counter()
        child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        _, status, usage = os.wait4(child.pid, 0)
        elapsed = time.perf_counter() - start
        error = child.stderr.read().decode()
        child.stderr.close()
        if status != 0:
            sys.exit(f"failed ({status}): {' '.join(map(str, command))}\n{error}")
        best = min(best, elapsed)
        peak = max(peak, usage.ru_maxrss * 1024)
    return best, peak


def benchmark(program, pattern, repetitions=1):
    """The Google Benchmark results of one program whose names match the pattern, by name: of
    several repetitions, the fastest of each (on a shared machine, the one least disturbed)."""
    out = subprocess.run([program, f"--benchmark_filter={pattern}", "--benchmark_format=json",
                          f"--benchmark_repetitions={repetitions}"],
                         check=True, capture_output=True, text=True).stdout
    best = {}
    for result in json.loads(out)["benchmarks"]:
        if result.get("run_type", "iteration") != "iteration":
            continue
        name = result.get("run_name", result["name"])
        if name not in best or result.get("real_time", 0) < best[name].get("real_time", 0):
            best[name] = result
    return best


def seconds(value):
    return f"{value:.3f} s"


def mib(value):
    return f"{value / 2**20:.0f} MiB"


def verdict(ok):
    return "yes" if ok else "**no**"


def pictures(nql, baseline, folder):
    rows = []
    for name, settings in PICTURES:
        png, svg = folder / "texture.png", folder / "texture.svg"
        png_time, _ = run([nql, "run", "weftblend", *LARGEST, *settings, "--size", "1000x1000",
                           "-o", png], 3)
        svg_time, _ = run([nql, "run", "weftblend", *LARGEST, *settings, "-o", svg], 3)
        rsvg_time, _ = run(["rsvg-convert", "-w", "1000", "-h", "1000", "-o",
                            folder / "rsvg.png", svg], 3)
        before = None
        if baseline:
            before, _ = run([baseline, "run", "weftblend", *LARGEST, *settings, "--size",
                             "1000x1000", "-o", folder / "before.png"], 3)
        rows.append((name, png_time, svg_time, rsvg_time, before, png.stat().st_size))
    return rows


def effects(nql, baseline, folder):
    rows = []
    for count in (10000, 100000):
        document = folder / f"paths-{count}.json"
        # In a process of its own: a child's peak memory counts the copy of this process it
        # starts as, which would be as large as the document once this process had built it.
        subprocess.run([sys.executable, ROOT / "bench" / "make_paths_document.py", str(count),
                        document], check=True)
        command = ["run", "rampcraft", "--in", document, "--seed", "7", "-o", folder / "out.json"]
        taken, peak = run([nql, *command], 3)
        before = run([baseline, *command]) if baseline and count == 10000 else None
        rows.append((count, document.stat().st_size, taken, peak, before))
        document.unlink()
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(ROOT / "build"))
    parser.add_argument("--out", default=str(ROOT / "docs" / "performance.md"))
    parser.add_argument("--baseline", help="another build folder whose nql runs beside this one")
    args = parser.parse_args()
    build = Path(args.build)
    nql = build / "bin" / "nql"
    baseline = Path(args.baseline) / "bin" / "nql" if args.baseline else None

    with tempfile.TemporaryDirectory(prefix="nql-performance-") as temporary:
        folder = Path(temporary)
        print("pictures...", file=sys.stderr)
        picture_rows = pictures(nql, baseline, folder)
        print("effects over many paths...", file=sys.stderr)
        effects_rows = effects(nql, baseline, folder)
    print("benchmarks...", file=sys.stderr)
    files = benchmark(build / "bench" / "document_file_bench", ".", 5)
    texture = benchmark(build / "bench" / "texture_bench", "textureRunGrowth")
    render = benchmark(build / "bench" / "render_bench", "manySmallPaths", 3)

    load = os.getloadavg()[0]
    lines = [
        "# Performance",
        "",
        "Generated by `python3 bench/performance.py` (after `scripts/build.sh`); do not edit by",
        "hand. Every figure stands beside its peer from the same run on the same machine:",
        f"{platform.processor() or platform.machine()}, {os.cpu_count()} cores, "
        f"{datetime.date.today().isoformat()}, load average {load:.1f} at the end of the run (the",
        "machine may be shared: times are compared only within this run).",
        "",
        "## The largest texture as a 1000x1000 PNG",
        "",
        "Both line counts 200, 40 fill repeats, seed 1. `nql run` to PNG against `rsvg-convert`",
        "drawing nql's SVG of the same run at the same size (best of 3 wall times); the target is",
        "at most 0.25 for the PNG and at most 0.05 for the SVG-only run against the PNG run.",
        "",
    ]
    header = "| shape | nql PNG | rsvg-convert | ratio | nql SVG only | SVG / PNG | PNG size |"
    rule = "|---|---|---|---|---|---|---|"
    if baseline:
        header += " before |"
        rule += "---|"
    lines += [header, rule]
    for name, png, svg, rsvg, before, size in picture_rows:
        row = (f"| {name} | {seconds(png)} | {seconds(rsvg)} | {png / rsvg:.2f} "
               f"({verdict(png / rsvg <= 0.25)}) | {seconds(svg)} | {svg / png:.3f} "
               f"({verdict(svg / png <= 0.05)}) | {size / 1000:.0f} kB |")
        if baseline:
            row += f" {seconds(before)} |"
        lines.append(row)

    small, large = effects_rows
    lines += [
        "",
        "## The effects filter over many paths",
        "",
        "`nql run rampcraft --seed 7` reading, running on and writing documents of selected",
        "squares, each filled by a ten-stop gradient of its own (`bench/make_paths_document.py`).",
        "Best of 3 wall times, with the largest peak resident memory. Targets: at most 11 times",
        "the time for 10 times the paths, peak memory at most 3 times the input file.",
        "",
        "| paths | input | time | peak memory | peak / input |" + (" before |" if baseline else ""),
        "|---|---|---|---|---|" + ("---|" if baseline else ""),
    ]
    for count, size, taken, peak, before in effects_rows:
        row = (f"| {count} | {mib(size)} | {seconds(taken)} | {mib(peak)} | {peak / size:.1f} "
               f"({verdict(peak / size <= 3)}) |")
        if baseline:
            row += f" {seconds(before[0])}, {mib(before[1])} |" if before else " |"
        lines.append(row)
    growth = large[2] / small[2]
    lines += ["", f"Time for 100,000 paths against 10,000: {growth:.1f} ({verdict(growth <= 11)})."]

    read = files["readDocumentOfPaths/10000"]["bytes_per_second"]
    write = files["writeDocumentOfPaths/10000"]["bytes_per_second"]
    lines += [
        "",
        "## Reading and writing documents",
        "",
        "`bench/document_file_bench`: a document of 10,000 such paths on one core, read from its",
        "text in memory and written a piece at a time into a sink, as a file is written (the",
        "fastest of 5 repetitions); the target is at least 100 MB of JSON a second.",
        "",
        "| direction | MB/s | at least 100 |",
        "|---|---|---|",
        f"| reading | {read / 1e6:.0f} | {verdict(read >= 100e6)} |",
        f"| writing | {write / 1e6:.0f} | {verdict(write >= 100e6)} |",
    ]

    def growth_cell(*results):
        """The ratio and its verdict, or what made a check fail in place of them."""
        failed = [r["error_message"] for r in results if r.get("error_occurred")]
        if failed:
            return f"failed: {failed[0]} | **no**"
        value = (results[0]["ratio"] if len(results) == 1
                 else results[1]["real_time"] / results[0]["real_time"])
        return f"{value:.2f} | {verdict(value <= 2.3)}"

    lines += [
        "",
        "## Growth checks",
        "",
        "Twice the work may cost at most 2.3 times as much.",
        "",
        "| check | ratio | at most 2.3 |",
        "|---|---|---|",
        "| texture run, 200 lines against 100 (fastest of five batches) | "
        f"{growth_cell(texture['textureRunGrowth/iterations:3'])} |",
    ]
    for name, results, small_name, large_name in [
        ("reading one gradient of 16,384 stops against 8,192", files,
         "readDocumentWithLongGradient/8192", "readDocumentWithLongGradient/16384"),
        ("a picture of 20,000 small paths against 10,000", render,
         "manySmallPaths/10000/real_time", "manySmallPaths/20000/real_time"),
    ]:
        lines.append(f"| {name} | {growth_cell(results[small_name], results[large_name])} |")
    Path(args.out).write_text("\n".join(lines) + "\n")
    print(f"wrote {args.out}", file=sys.stderr)


if __name__ == "__main__":
    main()
