#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang with the sanitizers) and runs each on a copy of its
# committed seeds for SECONDS (default 25), all at once. Prints the executions of each and fails when one
# finds a crash, a leak or a hang; the input that did it is kept under build/fuzz/findings/.
#   ./scripts/fuzz.sh            short run, as the test script does
#   ./scripts/fuzz.sh 3600       a longer hunt
# FUZZ_SEED=N fixes libFuzzer's random seed, so a run repeats the inputs of an earlier run with that seed
# (the test script uses one, so that a red run is repeatable and not luck; hunts leave it unset).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-25}
seed_flag=()
if [ -n "${FUZZ_SEED:-}" ]; then seed_flag=(-seed="$FUZZ_SEED"); fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
out=build/fuzz/runs
findings=build/fuzz/findings
rm -rf "$out"
mkdir -p "$out" "$findings"
targets=(game_data saved_board level_lines prefab csv_table manifest package server_answer)
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$out/$t"
  cp tests/fuzz/corpus/"$t"/* "$out/$t"/
  build/fuzz/tests/fuzz/fuzz_"$t" "$out/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "${seed_flag[@]}" -artifact_prefix="$findings/$t-" >"$out/$t.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then result=ok; else result=FAILED; status=1; fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$t.log" | grep -o '[0-9]*$' || echo "?")
  echo "fuzz_$t: $runs executions in ${seconds} s, $result"
  if [ "$result" = FAILED ]; then tail -n 40 "$out/$t.log"; fi
done
exit $status
