#!/usr/bin/env bash
# Installs what is missing and cross-builds the 32-bit Windows deliverables into build-windows/
# (or $NQL_WINDOWS_BUILD_DIR): bin/nql.exe and the plug-ins in bin/plugins/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NQL_WINDOWS_BUILD_DIR:-$root/build-windows}
"$root/scripts/setup.sh"
"$root/scripts/setup-windows.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${NQL_BUILD_TYPE:-RelWithDebInfo} \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
    -DNQL_BUILD_TESTS=OFF -DNQL_BUILD_BENCH=OFF "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
echo "build-windows: $build/bin/nql.exe and $build/bin/plugins/"
