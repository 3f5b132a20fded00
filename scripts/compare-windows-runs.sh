#!/usr/bin/env bash
# Runs the same nql commands with the Linux build and, under Wine, with the Windows build, and
# requires the same exit status, the same output (line ends and the plug-in folder's path aside)
# and byte-identical files. Any difference is a portability fault of the code.
#   NQL_BUILD_DIR          the Linux build (default build/)
#   NQL_WINDOWS_BUILD_DIR  the Windows build (default build-windows/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
linux_build=${NQL_BUILD_DIR:-$root/build}
windows_build=${NQL_WINDOWS_BUILD_DIR:-$root/build-windows}
linux_nql=$linux_build/bin/nql
windows_nql=$windows_build/bin/nql.exe
for f in "$linux_nql" "$windows_nql"; do
    [ -f "$f" ] || { echo "compare-windows-runs: $f is missing (scripts/build.sh, scripts/build-windows.sh)"; exit 1; }
done

# A Wine of our own, quiet, without the .NET and HTML installers it would offer.
export WINEPREFIX=$windows_build/wine-prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win32
if [ ! -d "$WINEPREFIX" ]; then
    echo "compare-windows-runs: creating the Wine prefix $WINEPREFIX"
    wineboot --init >/dev/null 2>&1
fi
wineserver -p 2>/dev/null || true  # one server for all the runs; stopped on exit
trap 'wineserver -k 2>/dev/null || true' EXIT

work=$(mktemp -d "${TMPDIR:-/tmp}/nql-compare.XXXXXX")
linux_plugins=$linux_build/bin/plugins
windows_plugins=$(winepath -w "$windows_build/bin/plugins" 2>/dev/null)
passed=0 failed=0 skipped=0

# The plug-in folder's path differs by build; line ends differ by platform.
normalise() {
    tr -d '\r' | sed -e "s|$(printf '%s' "$windows_plugins" | sed 's/[\\.]/\\&/g')\\\\|<plugins>/|g" \
        -e "s|$linux_plugins/|<plugins>/|g"
}

# compare NAME ARGS...: runs `nql ARGS` in a fresh folder with each build; files named in ARGS
# are written there. Inputs in $work/inputs are copied in first.
compare() {
    local name=$1
    shift
    local side
    for side in linux windows; do
        local dir=$work/$name/$side
        mkdir -p "$dir"
        cp -r "$work/inputs/." "$dir/" 2>/dev/null || true
        local status=0
        if [ $side = linux ]; then
            (cd "$dir" && "$linux_nql" "$@" >../$side.out 2>../$side.err) || status=$?
        else
            (cd "$dir" && wine "$windows_nql" "$@" >../$side.out 2>../$side.err) || status=$?
        fi
        echo "exit status $status" >>"$work/$name/$side.out"
    done
    local problems=""
    for stream in out err; do
        if ! diff <(normalise <"$work/$name/linux.$stream") \
            <(normalise <"$work/$name/windows.$stream") >"$work/$name/$stream.diff"; then
            problems+=$'\n'"  standard $stream differs:"$'\n'"$(sed 's/^/    /' "$work/$name/$stream.diff")"
        fi
    done
    if ! diff -r -q "$work/$name/linux" "$work/$name/windows" >"$work/$name/files.diff"; then
        problems+=$'\n'"  files differ:"$'\n'"$(sed 's/^/    /' "$work/$name/files.diff")"
    fi
    if [ -z "$problems" ]; then
        echo "same: $name"
        passed=$((passed + 1))
    else
        echo "DIFFERENT: nql $*$problems"
        failed=$((failed + 1))
    fi
}

skip() {
    echo "skipped: $1"
    skipped=$((skipped + 1))
}

# Whether the Linux build's dialog of FILTER has every item ID given.
has_items() {
    local filter=$1 listing
    shift
    listing=$("$linux_nql" controls "$filter" 2>/dev/null) || return 1
    for id in "$@"; do
        grep -qE "^  $id  " <<<"$listing" || return 1
    done
}

has_verb() {
    "$linux_nql" --help 2>/dev/null | grep -qE "^  $1 "
}

mkdir -p "$work/inputs"

compare info-weftblend info weftblend
compare info-rampcraft info rampcraft
compare about-weftblend about weftblend
compare about-rampcraft about rampcraft
compare send-menu-go send weftblend "AI Menu" "AI Go"
compare send-startup-twice send rampcraft "SP Interface" "Startup"

if ! has_verb run; then
    skip "the run cases: nql has no run verb yet"
else
    for seed in 1 7 20061; do
        compare "run-weftblend-seed-$seed" run weftblend --seed "$seed" -o result.json
        compare "run-rampcraft-seed-$seed" run rampcraft --seed "$seed" -o result.json
    done
    compare run-weftblend-cancel run weftblend --seed 3 --cancel -o result.json
    compare run-rampcraft-params run rampcraft --seed 5 --params params.bin -o result.json
    compare run-weftblend-params run weftblend --seed 5 --params params.bin -o result.json

    # Settings through the dialog: line counts, angles, jitter, and every preset.
    if has_items weftblend 8 11 18 24 87; then
        compare run-weftblend-lines run weftblend --seed 11 --set 8=37 --set 11=33.5 \
            --set 18=25 --set 24=12 -o result.json
        for preset in $(seq 0 12); do
            compare "run-weftblend-preset-$preset" run weftblend --seed 13 --set "87=$preset" \
                -o result.json
        done
        compare run-weftblend-tumble-tweak run weftblend --seed 17 --click Tumble --click Tweak \
            -o result.json
    else
        skip "the texture dialog cases: its dialog lacks items 8, 11, 18, 24 or 87 yet"
    fi
    # Every stop effect, and the placement settings.
    if has_items rampcraft 112 8 64 4; then
        for effect in $(seq 0 10); do
            compare "run-rampcraft-effect-$effect" run rampcraft --seed 19 --set "112=$effect" \
                -o result.json
        done
        compare run-rampcraft-placement run rampcraft --seed 23 --set 8=40 --set 64=1 \
            --set 4=30 --click Tumble -o result.json
    else
        skip "the effects dialog cases: its dialog lacks items 112, 8, 64 or 4 yet"
    fi

    # Reading a document back: the Linux build's result, converted by each build.
    "$linux_nql" run weftblend --seed 29 -o "$work/inputs/texture.json" >/dev/null
    compare convert-texture convert texture.json -o converted.json
    compare run-on-document run rampcraft --in texture.json --seed 31 -o result.json
fi

# Outputs both builds write, compared byte for byte like the JSON documents.
if has_verb run && "$linux_nql" run --help | grep -q '\.svg' &&
    wine "$windows_nql" run --help | grep -q '\.svg'; then
    compare run-weftblend-svg run weftblend --seed 7 -o result.svg
    compare run-rampcraft-svg run rampcraft --seed 7 -o result.svg
else
    skip "the SVG cases: nql writes no SVG yet"
fi

# Source gradients from a GIMP gradient and from a list of colours, which both builds read.
if has_verb run && "$linux_nql" run --help | grep -q -- '--gradient'; then
    cp "$root/tests/io/fixtures/midpoint_and_hsv.ggr" "$work/inputs/gradient.ggr"
    compare run-weftblend-ggr run weftblend --seed 37 --gradient gradient.ggr -o result.json
    compare run-rampcraft-colours run rampcraft --seed 37 --gradient "#102030,#ff8000,#00c0ff" \
        -o result.json
else
    skip "the source gradient cases: nql run has no --gradient yet"
fi

# The Windows build reads no SVG; its help must say so rather than offer it.
if "$linux_nql" run --help 2>/dev/null | grep -q '\.json, \.svg'; then
    if wine "$windows_nql" run --help | tr -d '\r' | grep -qi 'reads no SVG'; then
        echo "same: the help of both, but for SVG input the Windows build says it reads none"
        passed=$((passed + 1))
    else
        echo "DIFFERENT: the Windows build's run --help does not say that it reads no SVG"
        failed=$((failed + 1))
    fi
fi

# The Windows build draws no pictures; its help must say so rather than offer them.
if "$linux_nql" run --help 2>/dev/null | grep -q '\.png'; then
    if wine "$windows_nql" run --help | tr -d '\r' | grep -qi 'no PNG'; then
        echo "same: the help of both, but for the pictures the Windows build says it cannot draw"
        passed=$((passed + 1))
    else
        echo "DIFFERENT: the Windows build's run --help does not say that it draws no PNG or PDF"
        failed=$((failed + 1))
    fi
fi

if has_verb controls; then
    compare controls-weftblend controls weftblend
    compare controls-rampcraft controls rampcraft
else
    skip "the controls cases: nql has no controls verb yet"
fi

rm -rf "$work"
echo "compare-windows-runs: $passed passed, $failed failed, $skipped skipped"
((failed == 0))
