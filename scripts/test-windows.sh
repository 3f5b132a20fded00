#!/usr/bin/env bash
# The checks of the Windows build, after scripts/build.sh and scripts/build-windows.sh: the Linux
# test programs inspect its files, then its runs under Wine must match the Linux build's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NQL_BUILD_DIR:-$root/build}
windows=${NQL_WINDOWS_BUILD_DIR:-$root/build-windows}
for file in nql.exe plugins/QP27_Weftblend.aip plugins/QP27_Rampcraft.aip; do
    if [ ! -f "$windows/bin/$file" ]; then
        echo "test-windows: $windows/bin/$file is missing; scripts/build-windows.sh builds it"
        exit 1
    fi
done
NQL_WINDOWS_BIN_DIR=$windows/bin ctest --test-dir "$build" --output-on-failure -j"$(nproc)" \
    --no-tests=error -R '(resources_tests|cli_tests)\..*(Windows|Pe)'
NQL_BUILD_DIR=$build NQL_WINDOWS_BUILD_DIR=$windows "$root/scripts/compare-windows-runs.sh"
