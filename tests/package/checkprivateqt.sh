#!/usr/bin/env bash
# Fails when the program imports one of Qt's private symbols: dpkg-shlibdeps then pins the package
# to the exact Qt it was built with (qt6-base-private-abi), and the package of one Debian release
# no longer installs on the next.
#
#   checkprivateqt.sh PROGRAM
set -euo pipefail
program=$1
symbols=$(objdump -T "$program")
private=$(grep -F 'Qt_6_PRIVATE_API' <<<"$symbols" || true)
if [ -n "$private" ]; then
    echo "FAIL: $program imports Qt's private symbols:" >&2
    echo "$private" >&2
    exit 1
fi
echo "$program imports $(grep -c -F '(Qt_6)' <<<"$symbols") Qt symbols, none of them private"
