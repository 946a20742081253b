#!/usr/bin/env bash
# Builds the Debian package from an already-built tree into a scratch folder and checks what a
# user's apt and desktop will see: the files, the control fields, and the verdicts of lintian,
# desktop-file-validate and appstreamcli.
#
#   checkpackage.sh CPACK_CONFIG SCRATCH VERSION APP_ID
# Not -e: every check runs, so that one run names every fault.
set -uo pipefail
config=$1 scratch=$2 version=$3 app_id=$4

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

rm -rf "$scratch"
mkdir -p "$scratch"
if ! cpack --config "$config" -B "$scratch" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    echo "FAIL: cpack could not build the package" >&2
    exit 1
fi
deb=$scratch/radialview_${version}_$(dpkg --print-architecture).deb
if [ ! -f "$deb" ]; then
    echo "FAIL: no $deb; cpack wrote: $(cd "$scratch" && echo *.deb)" >&2
    exit 1
fi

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
# Lintian's override of its appstream check comes only where lintian knows that tag (see
# packaging/CMakeLists.txt).
if lintian-explain-tags appstream-metadata-validation-failed >/dev/null 2>&1; then
    expected_files=$(sort <<<"$expected_files"$'\n'/usr/share/lintian/overrides/radialview)
fi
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
expect_field() {
    local value
    value=$(field "$1")
    [ "$value" = "$2" ] || fail "$1 is '$value', not '$2'"
}
expect_field Package radialview
expect_field Version "$version"
expect_field Architecture "$(dpkg --print-architecture)"
expect_field Section graphics
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] ||
    fail "Maintainer '$(field Maintainer)' is not 'Name <address>'"
# Computed from the binary, so each library comes with the version the build needs. Debian 13
# renamed Qt's core library for its 64-bit time_t ABI.
depends=$(field Depends)
for library in libqt6widgets6 libqt6gui6 'libqt6core6(t64)?' libc6; do
    [[ $depends =~ (^|, )$library\ \(\>=\ [^\)]+\) ]] ||
        fail "Depends '$depends' lacks a versioned $library"
done
description=$(field Description)
[ "$(wc -l <<<"$description")" -ge 3 ] ||
    fail "Description has no long part: '$description'"

# ---------------------------------------------------------------- what is inside

root=$scratch/root
dpkg-deb --extract "$deb" "$root"
changelog_version=$(zcat "$root/usr/share/doc/radialview/changelog.gz" |
    dpkg-parsechangelog --file - --show-field Version 2>&1)
[ "$changelog_version" = "$version" ] ||
    fail "the changelog's latest entry is '$changelog_version', not $version"

desktop=$root/usr/share/applications/$app_id.desktop
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
# Software centres show the newest release listed first as the installed version.
metainfo_version=$(grep -o -m1 '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
[ "$metainfo_version" = "$version" ] ||
    fail "the metainfo's latest release is '$metainfo_version', not $version"
desktop-file-validate "$desktop" >&2 || fail "desktop-file-validate rejects $(basename "$desktop")"
# appstreamcli 1.0 (Debian 13) warns url-homepage-missing: the program has no homepage yet, and
# its app id names no address it can be reached at. That one tag is tolerated; any other error or
# warning fails, as does a failure that names none.
tolerated_tag=url-homepage-missing
appstream() {
    local output status others
    output=$(appstreamcli "$@" 2>&1)
    status=$?
    echo "$output" >&2
    [ $status -eq 0 ] && return 0
    others=$(grep -E '^ *[EW]: ' <<<"$output" | grep -v -E ": $tolerated_tag\$")
    [ -z "$others" ] && grep -q -E "^ *W: .*: $tolerated_tag\$" <<<"$output"
}
appstream validate --no-net "$metainfo" ||
    fail "appstreamcli validate rejects $(basename "$metainfo")"
# The installed tree as software centres read it: the metainfo's id and launchable must name
# the desktop entry that is really there.
appstream validate-tree --no-net "$root" ||
    fail "appstreamcli validate-tree rejects the installed tree"

# ---------------------------------------------------------------- lintian

lintian --fail-on error,warning --display-info --pedantic "$deb" >"$scratch/lintian.log" 2>&1
lintian_status=$?
cat "$scratch/lintian.log" >&2
[ $lintian_status -eq 0 ] || fail "lintian reports errors or warnings (status $lintian_status)"
# Lintian reports missing hardening only as information; the binary is built with all of it.
hardening=$(grep -E '^I: [^ ]+ hardening-' "$scratch/lintian.log")
[ -z "$hardening" ] || fail "the binary lacks hardening: $hardening"

if [ $failures -ne 0 ]; then
    echo "$failures check(s) failed for $deb" >&2
    exit 1
fi
echo "package: $deb passes" >&2
