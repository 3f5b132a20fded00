#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job: a texture on the built-in document,
# written to texture.json, texture.svg and texture.png (or $NQL_OUTPUT.*).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build=${NQL_BUILD_DIR:-$root/build}
# The main job: the texture filter on the built-in default document, kept as a document and
# drawn as pictures to look at.
out=${NQL_OUTPUT:-texture}
"$build/bin/nql" run weftblend -o "$out.json" -o "$out.svg" -o "$out.png"
