#!/usr/bin/env bash
# Builds the fuzz preset and runs every libFuzzer target (bin/fuzz_*) for a bounded time from a
# fresh corpus seeded with its seeds folder (fuzz/seeds/<target> of the build). Fails on a finding.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${WOX_FUZZ_SECONDS:-60}
build=build/fuzz

cmake --preset fuzz >/dev/null
targets=$(ninja -C "$build" -t targets all | grep -o '^fuzz_[A-Za-z0-9_]*' | sort -u)
if [ -z "$targets" ]; then
    echo "run_fuzz: no fuzz targets" >&2
    exit 1
fi
# shellcheck disable=SC2086
cmake --build --preset fuzz --target $targets

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for t in $targets; do
    corpus="$work/$t"
    mkdir -p "$corpus"
    if [ -d "$build/fuzz/seeds/$t" ]; then
        cp "$build/fuzz/seeds/$t"/* "$corpus"/ 2>/dev/null || true
    fi
    echo "run_fuzz: $t for ${seconds}s"
    "$build/bin/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$work/" "$corpus" 2>"$work/$t.log" || {
        tail -50 "$work/$t.log" >&2
        echo "run_fuzz: $t found a fault" >&2
        exit 1
    }
    grep -E '^(#[0-9]+\s+DONE|Done)' "$work/$t.log" | tail -1 || true
done
