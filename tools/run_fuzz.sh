#!/usr/bin/env bash
# Builds the libFuzzer targets (bin/fuzz_*) of the fuzz preset, and only them, and runs each from a
# fresh corpus seeded with its seeds folder (fuzz/seeds/<target> of the build). Fails on a finding.
#   tools/run_fuzz.sh          each target briefly, one after the other (WOX_FUZZ_SECONDS, 8 s)
#   tools/run_fuzz.sh --long [TARGET...]
#                              each target (or the ones named) for a set time (WOX_FUZZ_SECONDS,
#                              1200 s), or until WOX_FUZZ_RUNS executions when that comes first,
#                              up to WOX_FUZZ_JOBS (4) at once; prints each target's executions and
#                              time. WOX_FUZZ_FORK=N runs each target in N processes (libFuzzer's
#                              fork mode; the executions and the time then count for all of them)
set -euo pipefail
cd "$(dirname "$0")/.."
long=0
if [ "${1:-}" = "--long" ]; then
    long=1
    shift
fi
seconds=${WOX_FUZZ_SECONDS:-$([ "$long" = 1 ] && echo 1200 || echo 8)}
parallel=$([ "$long" = 1 ] && echo "${WOX_FUZZ_JOBS:-4}" || echo 1)
runs=$([ "$long" = 1 ] && [ -n "${WOX_FUZZ_RUNS:-}" ] && echo "-runs=$WOX_FUZZ_RUNS" || echo "")
fork=$([ "$long" = 1 ] && [ -n "${WOX_FUZZ_FORK:-}" ] && echo "-fork=$WOX_FUZZ_FORK" || echo "")
build=build/fuzz

cmake --preset fuzz >/dev/null
targets=${*:-$(ninja -C "$build" -t targets all | grep -o '^fuzz_[A-Za-z0-9_]*' | sort -u)}
if [ -z "$targets" ]; then
    echo "run_fuzz: no fuzz targets" >&2
    exit 1
fi
# Only the fuzz targets are built, with what they link and their seeds need.
# shellcheck disable=SC2086
cmake --build --preset fuzz -j "$(nproc)" --target $targets

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs one target; its log is $work/<target>.log, its answer in $work/<target>.rc.
run_target() {
    local t=$1 corpus="$work/$1"
    mkdir -p "$corpus"
    if [ -d "$build/fuzz/seeds/$t" ]; then
        cp "$build/fuzz/seeds/$t"/* "$corpus"/ 2>/dev/null || true
    fi
    local rc=0
    # shellcheck disable=SC2086
    "$build/bin/$t" -max_total_time="$seconds" $runs $fork -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$work/$t-" "$corpus" >"$work/$t.log" 2>&1 || rc=$?
    echo "$rc" >"$work/$t.rc"
}

echo "run_fuzz: every target for ${seconds}s"
running=0
for t in $targets; do
    run_target "$t" &
    running=$((running + 1))
    if [ "$running" -ge "$parallel" ]; then
        wait -n || true
        running=$((running - 1))
    fi
done
wait

failed=0
for t in $targets; do
    # One process ends with its stats; fork mode with the count of all its processes.
    done_runs=$(grep -o -e 'stat::number_of_executed_units: *[0-9]*' -e 'fuzzed for [0-9]* iterations' "$work/$t.log" |
        grep -o '[0-9][0-9]*' | tail -1 || echo "?")
    took=$(grep -o -e 'Done [0-9]* runs in [0-9]* second' -e 'exiting: [0-9]* time: [0-9]*s' "$work/$t.log" |
        sed -E 's/.* ([0-9]+) ?s(econd)?$/\1/' | tail -1)
    if [ "$(cat "$work/$t.rc")" != 0 ]; then
        tail -50 "$work/$t.log" >&2
        mkdir -p "$build/findings"
        cp "$work/$t-"* "$build/findings/" 2>/dev/null || true
        echo "run_fuzz: $t found a fault after ${done_runs} runs; its input is in $build/findings" >&2
        failed=1
    else
        echo "run_fuzz: $t ${done_runs} runs in ${took} s, no finding"
    fi
done
exit "$failed"
