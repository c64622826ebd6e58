#!/usr/bin/env bash
# Builds and runs every test: the debug build (AddressSanitizer + UndefinedBehaviorSanitizer) runs
# all tests, the ThreadSanitizer build runs the tests labelled "threads", and the libFuzzer
# targets run for a short, bounded time. Every stage runs even when one before it failed; the
# last line sums them up ("run_tests: debug passed (4m02s), thread sanitizer passed (1m10s),
# fuzz passed (6m30s)"). Fails when any stage failed.
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

summary=()
failed=0
# stage NAME COMMAND...: runs the command and notes its result and time.
stage() {
    local name=$1 start=$SECONDS status=passed
    shift
    "$@" || { status=failed; failed=1; }
    local took=$((SECONDS - start))
    summary+=("$name $status ($((took / 60))m$(printf '%02d' $((took % 60)))s)")
}

debug() {
    cmake --preset debug >/dev/null && cmake --build --preset debug -j "$jobs" && ctest --preset debug -j "$jobs"
}
tsan() {
    cmake --preset tsan >/dev/null && cmake --build --preset tsan -j "$jobs" && ctest --preset tsan -j "$jobs"
}

stage debug debug
stage "thread sanitizer" tsan
if [ -f tools/run_fuzz.sh ]; then
    stage fuzz bash tools/run_fuzz.sh
fi

line=$(printf '%s, ' "${summary[@]}")
echo "run_tests: ${line%, }"
exit $failed
