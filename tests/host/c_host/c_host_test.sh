#!/usr/bin/env bash
# Installs the build into a temporary prefix, builds the C host against the installed header
# alone, lays out an installation root from the installed libraries as docs/host-api.md
# describes, and checks the installed sample job with it: the sample's one finding and the host's
# closing line.
#   c_host_test.sh BUILD-DIR C-COMPILER [C-FLAGS...]
set -euo pipefail
build=$1
cc=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }
for f in include/WoxChk.h share/doc/WoxDataCheck/host-api.md bin/WoxHost lib/WoxChk0540.so lib/WoxJobReader.so; do
    [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
# The installed header alone: no include folder of the source or the build tree.
"$cc" -std=c11 -Wall -Wextra -Werror "$@" -I "$prefix/include" "$here/host.c" -o "$work/host" -ldl

root=$work/root
install=$root/C/QeltTamlo
mkdir -p "$root/C/Windows" "$install/Client/DataChk" "$install/Client/Ini" "$install/Client/Data/DataChkLog" \
    "$install/Common/Bin"
printf '[SETUP]\r\nInstall=C:\\QeltTamlo\r\n' >"$root/C/Windows/qeltnc.ini"
printf '[Data Check]\r\nWOX=Client\\DataChk\\WoxChk0540.dll\r\n[System]\r\nMLingualAPI=Common\\Bin\\Zibmlapi.dll\r\n' \
    >"$install/module.ini"
printf '[TraceMode]\r\n' >"$install/Client/Ini/WoxDataCheck.ini"
for f in WoxChk0540.so WoxChk0540US.dll OcuChk053.so OcuChk053_US.dll; do ln -s "$prefix/lib/$f" "$install/Client/DataChk/$f"; done
ln -s "$prefix/lib/Zibmlapi.so" "$install/Common/Bin/Zibmlapi.so"

status=0
WOX_ROOT=$root WINDIR='C:\Windows' "$work/host" "$install/Client/DataChk/WoxChk0540.so" "$prefix/lib/WoxJobReader.so" \
    "$prefix/share/WoxDataCheck/samples/SampleJob.txt" WOX-M1 >"$work/out" 2>"$work/err" || status=$?
fail() {
    echo "$1"
    echo "--- standard output"; cat "$work/out"
    echo "--- standard error"; cat "$work/err"
    exit 1
}
[ "$status" = 1 ] || fail "the host ended with $status, not 1 (check failed)"
grep -q '^Error : 80005441$' "$work/out" || fail "the sample's finding is missing"
grep -q '^Error : 7' "$work/out" && fail "the library did not start cleanly"
grep -q '^                    Clamp Torque : 2$' "$work/out" || fail "the finding's item line is missing"
[ "$(tail -1 "$work/err")" = "host: check failed: 1 errors, 0 warnings" ] || fail "wrong closing line"
# The installed WoxHost finds the installed libraries in ../lib.
status=0
env -u WOX_ROOT TMPDIR=$work "$prefix/bin/WoxHost" --job-file "$prefix/share/WoxDataCheck/samples/SampleJob.nc" \
    --model WOX-M1 >"$work/out" 2>"$work/err" || status=$?
[ "$status" = 1 ] && grep -q '^Error : 80005441$' "$work/out" || fail "the installed WoxHost did not check the sample"
echo "c_host_test: the C host and the installed WoxHost checked the sample job"
