#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job: a texture on a clean canvas from the
# project's Ember gradient, written to texture.json, texture.svg and texture.png (or $NQL_OUTPUT.*).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build=${NQL_BUILD_DIR:-$root/build}
# The main job: the texture filter on a clean 600x600 canvas whose only content is the Ember
# gradient, with the "Radial shift" preset and a fixed seed, so the picture is the texture edge
# to edge and the same on every machine.
out=${NQL_OUTPUT:-texture}
"$build/bin/nql" run weftblend --new 600x600 --gradient "$root/examples/ember.ggr" \
    --preset "Radial shift" --seed 7 -o "$out.json" -o "$out.svg" -o "$out.png"
