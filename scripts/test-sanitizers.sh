#!/usr/bin/env bash
# Builds everything with clang and AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer into build-sanitize/ (or $NQL_SANITIZE_BUILD_DIR) and runs every test there: a
# finding fails its test. The build is also the check that the project compiles with clang.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NQL_SANITIZE_BUILD_DIR:-$root/build-sanitize}
# Lightly optimised, with line tables only: a stack trace names each line, the build stays short.
CC=clang-14 CXX=clang++-14 NQL_BUILD_DIR=$build "$root/scripts/build.sh" -DNQL_SANITIZE=ON \
    -DNQL_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=None -DCMAKE_C_FLAGS="-O1 -gline-tables-only" \
    -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=report_objects=1:suppressions=$root/scripts/lsan-suppressions.txt
# A hang fails its test after 5 minutes.
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 300
