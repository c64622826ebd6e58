#!/usr/bin/env bash
# Builds the release preset and checks the sample job (samples/SampleJob.txt, converted to a job
# image at build time) with WoxHost, printing every message line. Succeeds when the check ran to
# its answer (passed or failed); fails on a build, usage or set-up error.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset release >/dev/null
cmake --build --preset release

status=0
build/release/bin/WoxHost --job-file build/release/bin/SampleJob.nc --job SampleJob || status=$?
case $status in
    0) echo "run_sample: the sample job passed the check" ;;
    1) echo "run_sample: the sample job failed the check (see the messages above)" ;;
    *) echo "run_sample: WoxHost could not run the check (exit status $status)" >&2; exit 1 ;;
esac
