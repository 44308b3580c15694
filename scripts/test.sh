#!/usr/bin/env bash
# Installs what is missing, builds the default and the sanitizer build and runs every test in both (they also
# play the whole-game tests with the program as a phone has it), then gives each fuzz target a short run.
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
echo "== fuzz: every reader of stored or downloaded text, 25 s each, seeded so that a red run repeats"
FUZZ_SEED=1 ./scripts/fuzz.sh 25 || status=1
exit $status
