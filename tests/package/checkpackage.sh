#!/usr/bin/env bash
# Checks the packages that dpkg-buildpackage wrote into a folder as a user's apt and Debian's
# archive see them: the files of the binary package, its control fields, the debug symbols
# beside it, and lintian's verdict on the whole upload (.changes: source and binaries).
#
#   checkpackage.sh FOLDER [ARCH]
#                  run by scripts/package after each build, in the root it built in; ARCH the
#                  packages' architecture when they were cross-built, else this machine's
# Not -e: every check runs, so that one run names every fault.
set -uo pipefail
folder=$1
app_id=io.github.radialview.RadialView

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

arch=${2:-$(dpkg --print-architecture)}
changes=$(ls "$folder"/radialview_*_"$arch".changes 2>/dev/null)
deb=$(ls "$folder"/radialview_*_"$arch".deb 2>/dev/null)
for file in changes deb; do
    [ "$(wc -w <<<"${!file}")" -eq 1 ] || { echo "FAIL: not one $file in $folder" >&2; exit 1; }
done
version=$(dpkg-deb --field "$deb" Version)
for file in radialview_$version.dsc radialview_$version.tar.xz radialview-dbgsym_${version}_$arch.deb; do
    [ -f "$folder/$file" ] || fail "the build wrote no $file"
done

# ---------------------------------------------------------------- files

expected_files=$(sort <<LIST
/usr/bin/radialview
/usr/share/applications/$app_id.desktop
/usr/share/doc/radialview/changelog.gz
/usr/share/doc/radialview/copyright
/usr/share/icons/hicolor/128x128/apps/radialview.png
/usr/share/icons/hicolor/256x256/apps/radialview.png
/usr/share/icons/hicolor/48x48/apps/radialview.png
/usr/share/icons/hicolor/64x64/apps/radialview.png
/usr/share/man/man1/radialview.1.gz
/usr/share/metainfo/$app_id.metainfo.xml
LIST
)
listing=$(dpkg-deb --contents "$deb")
files=$(awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' <<<"$listing" | sort)
if [ "$files" != "$expected_files" ]; then
    fail "the package carries other files than expected:"
    diff <(echo "$expected_files") <(echo "$files") | sed 's/^/    /' >&2
fi
not_root=$(awk '$2 != "root/root"' <<<"$listing")
[ -z "$not_root" ] || fail "files not owned by root: $not_root"

# ---------------------------------------------------------------- control fields

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = radialview ] || fail "Package is '$(field Package)'"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = graphics ] || fail "Section is '$(field Section)'"
# Computed from the binary, so each library comes with the version the build needs. Debian 13
# renamed Qt's core library for its 64-bit time_t ABI, and provides the old name.
depends=$(field Depends)
for library in libqt6widgets6 libqt6gui6 'libqt6core6(t64)?' libc6; do
    [[ $depends =~ (^|, )$library\ \(\>=\ [^\)]+\) ]] ||
        fail "Depends '$depends' lacks a versioned $library"
done
# The private classes of the Qt it was built with (the Wayland room's platform window) bind it to
# that Qt's exact private ABI, as the Qt Core library installed here provides it.
abi=$(dpkg-query -W -f='${Provides}\n' "libqt6core6*:$arch" | grep -o -E 'qt6-base(-private)?-abi \(= [^)]+\)' | head -n 1)
[ -n "$abi" ] || fail "the installed Qt Core provides no private ABI"
[[ ", $depends, " == *", $abi, "* ]] || fail "Depends '$depends' lacks '$abi'"
[ "$(field Recommends)" = qt6-wayland ] || fail "Recommends is '$(field Recommends)', not qt6-wayland"
[ "$(field Description | wc -l)" -ge 3 ] || fail "Description has no long part"

# ---------------------------------------------------------------- lintian

log=$folder/lintian.log
lintian --fail-on error,warning --display-info --pedantic "$changes" >"$log" 2>&1
lintian_status=$?
grep -v '^running with root privileges' "$log" >&2
[ $lintian_status -eq 0 ] || fail "lintian reports errors or warnings (status $lintian_status)"
# Lintian reports missing hardening only as information; the binary is built with all of it.
hardening=$(grep -E '^I: [^ ]+ hardening-' "$log")
[ -z "$hardening" ] || fail "the binary lacks hardening: $hardening"

if [ $failures -ne 0 ]; then
    echo "$failures check(s) failed for $changes" >&2
    exit 1
fi
echo "package: $(basename "$changes") passes lintian and the package checks"
