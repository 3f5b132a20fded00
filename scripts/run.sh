#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build=${NQL_BUILD_DIR:-$root/build}
"$build/bin/nql" info weftblend
"$build/bin/nql" info rampcraft
