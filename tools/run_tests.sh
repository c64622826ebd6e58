#!/usr/bin/env bash
# Builds and runs every test, each stage building only what it runs: the debug build
# (AddressSanitizer + UndefinedBehaviorSanitizer) runs all tests, the ThreadSanitizer build runs
# the tests labelled "threads", and the libFuzzer targets run for a short, bounded time. The
# release build, as a user installs it, must build without a warning; it is installed into a
# scratch prefix and checks the sample job from there in both job-access modes. Every stage runs
# even when one before it failed; the last line sums them up ("run_tests: debug passed (4m02s),
# thread sanitizer passed (1m10s), fuzz passed (3m30s), release passed (2m10s)"). Fails when any
# stage failed.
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
    cmake --preset tsan >/dev/null && cmake --build --preset tsan -j "$jobs" --target wox_threads_tests &&
        ctest --preset tsan -j "$jobs"
}
# The release build as a user installs it, checked from its scratch prefix. The sample job holds
# one deliberate finding: the check fails (exit status 1) with the same message lines in both
# job-access modes.
release() {
    local prefix kinds status ok=1
    prefix=$(mktemp -d)
    cmake --preset release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null &&
        cmake --build --preset release -j "$jobs" --target wox_installed &&
        cmake --install build/release --prefix "$prefix/root" >/dev/null || ok=0
    for kinds in 1 2; do
        [ "$ok" = 1 ] || break
        status=0
        "$prefix/root/bin/WoxHost" --job-file "$prefix/root/share/WoxDataCheck/samples/SampleJob.nc" --job SampleJob \
            --model WOX-M1 --kinds "$kinds" >"$prefix/kinds$kinds.out" 2>"$prefix/kinds$kinds.err" || status=$?
        if [ "$status" != 1 ]; then
            cat "$prefix/kinds$kinds.out" "$prefix/kinds$kinds.err"
            echo "run_tests: the installed WoxHost --kinds $kinds answered $status, not 1 (the sample's finding)"
            ok=0
        fi
    done
    if [ "$ok" = 1 ] && ! diff "$prefix/kinds1.out" "$prefix/kinds2.out"; then
        echo "run_tests: the installed sample check printed other lines with --kinds 2 than with --kinds 1"
        ok=0
    fi
    rm -rf "$prefix"
    [ "$ok" = 1 ]
}

stage debug debug
stage "thread sanitizer" tsan
if [ -f tools/run_fuzz.sh ]; then
    stage fuzz bash tools/run_fuzz.sh
fi
stage release release

line=$(printf '%s, ' "${summary[@]}")
echo "run_tests: ${line%, }"
exit $failed
