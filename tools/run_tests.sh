#!/usr/bin/env bash
# Builds and runs every test: the debug build (AddressSanitizer + UndefinedBehaviorSanitizer) runs
# all tests, the ThreadSanitizer build runs the tests labelled "threads", and the libFuzzer
# targets run for a short, bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs"

cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -j "$jobs"

if [ -f tools/run_fuzz.sh ]; then
    bash tools/run_fuzz.sh
fi
