#!/usr/bin/env bash
# Builds what `cmake --install` installs (release preset, target wox_installed: the programs, the
# checker library of every release and the libraries they load, the sample job converted to a job
# image), so that WoxHost's other options and the install work after it, and checks
# samples/SampleJob.txt with WoxHost, printing every message line. The build's output goes to
# build/run_sample.log; only a failed build shows its end. Succeeds when the check ran to its
# answer (passed or failed); fails on a build, usage or set-up error.
set -euo pipefail
cd "$(dirname "$0")/.."
log=build/run_sample.log
mkdir -p build

echo "run_sample: building (output in $log)"
if ! { cmake --preset release && cmake --build --preset release --target wox_installed; } >"$log" 2>&1; then
    tail -20 "$log" >&2
    echo "run_sample: the build failed; the whole output is in $log" >&2
    exit 1
fi

status=0
build/release/bin/WoxHost --job-file build/release/bin/SampleJob.nc --job SampleJob --model WOX-M1 || status=$?
case $status in
    0) echo "run_sample: the sample job passed the check" ;;
    1) echo "run_sample: the sample job failed the check (see the messages above)" ;;
    *) echo "run_sample: WoxHost could not run the check (exit status $status)" >&2; exit 1 ;;
esac
