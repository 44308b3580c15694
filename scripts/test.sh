#!/usr/bin/env bash
# Installs what is missing, builds the default and the sanitizer build and runs every test in both, builds
# the game without its desktop-only pieces and plays its whole-game tests, then gives each fuzz target a short run.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
echo "== format"
./scripts/format.sh --check
jobs=$(nproc)
suffix=""
if [ "${CI:-}" = "true" ]; then suffix="ci-"; fi
status=0
for preset in "${suffix}default" "${suffix}sanitize"; do
  preset=${preset/ci-default/ci}
  echo "== build: $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== test: $preset"
  ctest --preset "$preset" -j "$jobs" --timeout 600 || status=1
done
# The game as a phone build has it (no desktop-only pieces): it must keep compiling and playing whole games.
echo "== build: phone"
cmake --preset phone >/dev/null
cmake --build --preset phone -j "$jobs"
echo "== test: phone"
ctest --preset phone -j "$jobs" --timeout 600 || status=1
echo "== fuzz: every reader of stored or downloaded text, 25 s each"
./scripts/fuzz.sh 25 || status=1
exit $status
