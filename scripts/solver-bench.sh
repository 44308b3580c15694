#!/bin/bash
# Runs bench/solver_bench over the fixed 1000 deals in PARTS processes (each one thread) and prints the
# merged summary. Usage: scripts/solver-bench.sh [--draw-three] [PARTS] (default 4; build the default preset first).
set -euo pipefail
cd "$(dirname "$0")/.."
mode=()
label="draw one"
if [ "${1:-}" = "--draw-three" ]; then
    mode=(--draw-three)
    label="draw three"
    shift
fi
parts=${1:-4}
bench=${SOLVER_BENCH:-build/default/bench/solver_bench}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
step=$(((1000 + parts - 1) / parts))
for ((from = 0; from < 1000; from += step)); do
    "$bench" ${mode[@]+"${mode[@]}"} --from "$from" --to $((from + step)) >"$out/$from.txt" &
done
wait
cat "$out"/*.txt | grep '^deal' | sort -k2 -n >"$out/all"
sort -k4 -g "$out/all" | awk -v draw="$label" '
    { t[NR] = $4; total += $4; if ($3 == "win") w++; else if ($3 == "loss") l++; else u++; if ($8 > peak) peak = $8 }
    END {
        n = NR
        printf "%s: %d deals, decided %.1f %% (wins %d, proven losses %d, unknown %d), total %.1f s, mean %.3f s, median %.4f s, worst %.2f s, peak %.0f MiB\n",
            draw, n, 100 * (w + l) / n, w, l, u, total, total / n, t[int(n / 2) + 1], t[n], peak
    }'
