#!/usr/bin/env bash
# Fails when the program imports one of Qt's private symbols. It reaches Qt's private classes only
# through their headers (virtual calls and inline code), which bind it to the exact Qt it was built
# with, as the package's Qt ABI dependency says (debian/rules); a private symbol would be one more
# tie, to functions Qt may take away in any release.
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
