#!/usr/bin/env bash
# Checks that every C and C++ source of the project is formatted as .clang-format says. Lists
# the files that differ and fails; `clang-format -i FILE` puts one right.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
format=${NQL_CLANG_FORMAT:-clang-format-14}
command -v "$format" >/dev/null || { echo "check-format: $format is missing; scripts/setup.sh installs it" >&2; exit 2; }

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.c' '*.cpp' '*.h')
else
    mapfile -t files < <(find . -path ./build\* -prune -o \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) -print | sort)
fi

differ=()
for file in "${files[@]}"; do
    "$format" --dry-run -Werror "$file" >/dev/null 2>&1 || differ+=("$file")
done

if ((${#differ[@]})); then
    printf 'check-format: %s\n' "${differ[@]}" >&2
    echo "check-format: ${#differ[@]} of ${#files[@]} files differ from .clang-format" >&2
    exit 1
fi
echo "check-format: all ${#files[@]} files match .clang-format"
