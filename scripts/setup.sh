#!/usr/bin/env bash
# Installs every package the build, the tests and the main job need. Safe to run again:
# apt-get skips what is already there.
set -euo pipefail

packages=(
    build-essential cmake ninja-build
    llvm-14                 # llvm-rc compiles the plug-ins' resource scripts
    binutils                # objcopy embeds the compiled resources into each plug-in
    binutils-mingw-w64-i686 # windres: the resource tests check the scripts compile for Windows
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    nlohmann-json3-dev libcli11-dev libpugixml-dev libcairo2-dev
    libspng-dev             # writes the PNG pictures
    librsvg2-bin            # rsvg-convert: the tests compare our PNG with its drawing of our SVG
    chromium                # the studio's browser tests: Playwright drives Debian's Chromium
    clang-format-14         # scripts/check-format.sh
    python3-jsonschema      # the tests check the documents nql writes against docs/document.schema.json
    clang-14 libclang-rt-14-dev  # the sanitizer build of the tests and the fuzz targets
)
# Node and npm run the browser tests; a machine may have them from elsewhere than Debian.
command -v node >/dev/null && command -v npm >/dev/null || packages+=(nodejs npm)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
    echo "setup: installing ${missing[*]}"
    sudo_cmd=""
    [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
    $sudo_cmd apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y "${missing[@]}"
fi

# Playwright's client library, exactly as the lock file says (no browser download: it drives
# the Chromium installed above).
browser_tests=$(cd "$(dirname "$0")/../tests/browser" && pwd)
if [ ! -d "$browser_tests/node_modules/playwright-core" ]; then
    echo "setup: installing the browser tests' packages"
    (cd "$browser_tests" && npm ci --no-audit --no-fund --loglevel=error)
fi
