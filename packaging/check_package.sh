#!/bin/sh
# Checks what a built .deb of the program holds: every file a Debian desktop program needs is
# there with the owner and mode Debian expects, the compressed files are compressed alike on
# every build, the changelog and the manual pages (English and Traditional Chinese) speak of the
# package's own version, and the desktop entry, the icon and the AppStream metadata (with its
# zh-TW description) name one another rightly. Only dpkg-deb and gzip are needed, so the test
# suite runs it on every build; packaging/lint.sh runs it too, beside Debian's own checkers.
# usage: packaging/check_package.sh PACKAGE.deb
#
# Copyright (C) 2026 The mechanisms authors
# SPDX-License-Identifier: GPL-3.0-or-later
set -eu

deb=${1:?usage: check_package.sh PACKAGE.deb}
app_id=io.mechanisms.Mechanisms
failures=0
fail() {
    echo "check_package: $*" >&2
    failures=$((failures + 1))
}

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
listing=$(dpkg-deb -c "$deb")
version=$(dpkg-deb -f "$deb" Version)

# The mode and owner a file must have; the program alone is executable.
expect() {
    mode=$1 path=$2
    line=$(printf '%s\n' "$listing" | awk -v p="./$path" '$6 == p')
    if [ -z "$line" ]; then
        fail "$path is missing"
    elif ! printf '%s\n' "$line" | grep -q "^$mode root/root "; then
        fail "$path is not $mode root/root: $line"
    fi
}
expect -rwxr-xr-x usr/bin/mechanisms
expect -rw-r--r-- usr/share/applications/$app_id.desktop
expect -rw-r--r-- usr/share/metainfo/$app_id.metainfo.xml
expect -rw-r--r-- usr/share/icons/hicolor/scalable/apps/$app_id.svg
expect -rw-r--r-- usr/share/man/man1/mechanisms.1.gz
expect -rw-r--r-- usr/share/man/zh_TW/man1/mechanisms.1.gz
expect -rw-r--r-- usr/share/doc/mechanisms/copyright
expect -rw-r--r-- usr/share/doc/mechanisms/changelog.gz

# The libraries the program loads beyond Qt's widgets: the charts of the analysis window and
# giflib for the films, the two Chinese faces and the Latin one for English, and Qt's own
# translations for its file dialog.
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6charts6 libgif7 fonts-arphic-uming fonts-arphic-ukai fonts-liberation2 \
    qt6-translations-l10n; do
    case ", $depends," in
        *", $needed"[\ ,]*) ;;
        *) fail "the package does not depend on $needed: $depends" ;;
    esac
done

# Directories readable by all, and nothing owned by the builder.
odd=$(printf '%s\n' "$listing" | awk '$1 ~ /^d/ && $1 != "drwxr-xr-x"')
[ -z "$odd" ] || fail "directories not drwxr-xr-x:
$odd"
odd=$(printf '%s\n' "$listing" | awk '$2 != "root/root"')
[ -z "$odd" ] || fail "entries not owned by root/root:
$odd"

# gzip -n: no file name in the header (flag 0x08) and a zero time stamp, so that two builds of
# one version give the same bytes.
for gz in usr/share/man/man1/mechanisms.1.gz usr/share/man/zh_TW/man1/mechanisms.1.gz \
    usr/share/doc/mechanisms/changelog.gz; do
    [ -f "$root/$gz" ] || continue
    gzip -t "$root/$gz" || fail "$gz is not a sound gzip file"
    header=$(od -An -tu1 -j3 -N5 "$root/$gz" | tr -s ' ')
    [ "$header" = " 0 0 0 0 0" ] || fail "$gz carries a name or a time stamp (header:$header)"
done

# The newest changelog entry and the manual page name the version being packaged.
if [ -f "$root/usr/share/doc/mechanisms/changelog.gz" ]; then
    first=$(gzip -dc "$root/usr/share/doc/mechanisms/changelog.gz" | head -n 1)
    case $first in
    "mechanisms ($version) "*) ;;
    *) fail "the changelog's newest entry is not for $version: $first" ;;
    esac
fi
for page in usr/share/man/man1/mechanisms.1.gz usr/share/man/zh_TW/man1/mechanisms.1.gz; do
    [ -f "$root/$page" ] || continue
    gzip -dc "$root/$page" | grep -q "^\.TH MECHANISMS 1 .*\"mechanisms $version\"" ||
        fail "the manual page $page's title line does not name mechanisms $version"
done

# A machine-readable copyright under the GPL, pointing at Debian's copy of the licence.
copyright=$root/usr/share/doc/mechanisms/copyright
if [ -f "$copyright" ]; then
    head -n 1 "$copyright" |
        grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
        fail "the copyright file is not in the machine-readable format"
    grep -qx 'License: GPL-3+' "$copyright" || fail "the copyright file names no GPL-3+ licence"
    grep -q '/usr/share/common-licenses/GPL-3' "$copyright" ||
        fail "the copyright file does not point at /usr/share/common-licenses/GPL-3"
fi

# The menu entry starts the packaged program and shows the packaged icon; the AppStream
# metadata names that entry and that program.
desktop=$root/usr/share/applications/$app_id.desktop
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
if [ -f "$desktop" ] && [ -f "$metainfo" ]; then
    exec_line=$(sed -n '/^\[Desktop Entry\]$/,/^\[/s/^Exec=//p' "$desktop")
    [ -x "$root/usr/bin/${exec_line%% *}" ] || fail "the desktop entry runs $exec_line, not packaged"
    grep -qx "Icon=$app_id" "$desktop" || fail "the desktop entry does not show the icon $app_id"
    # The English action starts the same program with --lang en.
    grep -qx 'Actions=english;' "$desktop" || fail "the desktop entry offers no English action"
    action_exec=$(sed -n '/^\[Desktop Action english\]$/,/^\[/s/^Exec=//p' "$desktop")
    [ "$action_exec" = "$exec_line --lang en" ] ||
        fail "the desktop entry's English action runs '$action_exec', not '$exec_line --lang en'"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
        fail "the AppStream metadata does not launch $app_id.desktop"
    grep -q "<binary>mechanisms</binary>" "$metainfo" ||
        fail "the AppStream metadata does not provide the program mechanisms"
    grep -q "<release version=\"$version\"" "$metainfo" ||
        fail "the AppStream metadata has no release $version"
    # The description is there for the program's own readers too.
    grep -q '<p xml:lang="zh-TW">' "$metainfo" ||
        fail "the AppStream metadata has no description in zh-TW"
fi

if [ "$failures" -ne 0 ]; then
    echo "check_package: $failures problem(s) in $deb" >&2
    exit 1
fi
echo "check_package: $deb holds what it should"
