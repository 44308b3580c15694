#!/bin/bash
# Formats the C++ sources with the repository's .clang-format: `scripts/format.sh` rewrites them,
# `scripts/format.sh --check` only reports the files that differ and fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "format.sh: clang-format is missing (scripts/install-deps.sh installs it)" >&2; exit 2; }
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- \
    'engine/*.h' 'engine/*.cpp' 'src/*.h' 'src/*.cpp' 'tools/*.h' 'tools/*.cpp' 'tests/*.h' 'tests/*.cpp' 'bench/*.cpp' 'bench/*.h')
case "${1:-}" in
    --check)
        bad=()
        for f in "${files[@]}"; do
            [ -f "$f" ] || continue
            clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
        done
        if [ ${#bad[@]} -gt 0 ]; then
            printf 'not formatted: %s\n' "${bad[@]}" >&2
            echo "format.sh: ${#bad[@]} file(s) differ from .clang-format; run scripts/format.sh" >&2
            exit 1
        fi
        echo "format.sh: ${#files[@]} files formatted"
        ;;
    "")
        printf '%s\0' "${files[@]}" | xargs -0 -r -n 40 -P 4 clang-format -i
        ;;
    *)
        echo "usage: scripts/format.sh [--check]" >&2
        exit 2
        ;;
esac
