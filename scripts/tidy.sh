#!/bin/bash
# Runs clang-tidy (the checks in .clang-tidy) over the engine's and the game's compiled files:
# `scripts/tidy.sh [BUILD_DIR] [FILE_REGEX]`. The build folder (default build/default) must be configured,
# since it holds the compile commands. Fails when clang-tidy reports a finding.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"
filter="${2:-^$(pwd)/(engine|src)/}"
command -v run-clang-tidy >/dev/null || { echo "tidy.sh: run-clang-tidy is missing (scripts/install-deps.sh installs clang-tidy)" >&2; exit 2; }
[ -f "$build/compile_commands.json" ] || cmake --preset default >/dev/null
jobs="${TIDY_JOBS:-6}"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
run-clang-tidy -quiet -j "$jobs" -p "$build" "$filter" 2>/dev/null | sed 's/\x1b\[[0-9;]*m//g' >"$out" || true
# A header's finding is reported once per file that includes it.
findings=$(grep -E '^/.*: (warning|error): ' "$out" | sort -u || true)
if [ -n "$findings" ]; then
    echo "$findings"
    echo "tidy.sh: $(echo "$findings" | wc -l) finding(s)" >&2
    exit 1
fi
echo "tidy.sh: no findings"
