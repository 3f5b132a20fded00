#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ (or $NQL_FUZZ_BUILD_DIR) and runs each for
# SECONDS (default 20) on its seed inputs from tests/fuzz/corpus/. A finding stops its target,
# leaves the input that caused it in the work folder and fails the script.
#   scripts/fuzz.sh                          every target, 20 s each (what .ci/run does)
#   scripts/fuzz.sh 3600 svg_import_fuzz     one target for an hour
# The inputs a run finds are kept in build-fuzz/corpus/<target>/, so a later run goes on from them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NQL_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-20}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(document_reader_fuzz svg_import_fuzz gradient_files_fuzz
                                params_file_fuzz plugin_resources_fuzz)

CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DNQL_FUZZ=ON -DNQL_BUILD_TESTS=OFF -DNQL_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for target in "${targets[@]}"; do
    corpus=$build/corpus/$target
    findings=$build/findings/$target
    mkdir -p "$corpus" "$findings"
    echo "fuzz: $target for ${seconds} s"
    "$build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=2048 \
        -artifact_prefix="$findings/" "$corpus" "$root/tests/fuzz/corpus/$target" 2>&1 |
        grep -E "^(Done|stat::|==|SUMMARY|#[0-9]+ +DONE)" || true
    if [ -n "$(ls -A "$findings")" ]; then
        echo "fuzz: $target found inputs that fail, in $findings" >&2
        exit 1
    fi
done
