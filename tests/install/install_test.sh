#!/usr/bin/env bash
# The Debian package as a user gets it: installed with dpkg and apt, both
# programs run from /usr/bin (the version, a demo database, a report run to
# PDF, the screenshot tour offscreen, the manual pages), then purged, and
# nothing of it left behind.
#   tests/install/install_test.sh PACKAGE.deb
# As root it installs on this machine; otherwise it unpacks the package into
# a throwaway root and runs the programs from there (no dpkg or apt steps).
set -euo pipefail
deb=$(realpath "$1")
name=qelvo-report-wizard
work=$(mktemp -d /tmp/qelvo-install.XXXXXX)
root=""
known() { dpkg -s "$name" >/dev/null 2>&1; } # installed, or its configuration still there
cleanup() {
    if [ -z "$root" ] && known; then dpkg --purge "$name" >/dev/null 2>&1 || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
log="$work/programs.log" # what the programs say on standard error, shown when a step fails
fail() {
    echo "install test: $*" >&2
    [ ! -s "$log" ] || { echo "--- the programs' messages:" >&2; cat "$log" >&2; }
    exit 1
}

if [ "$(id -u)" -eq 0 ]; then
    if known; then
        echo "install test: $name was installed already; it is purged first" >&2
        dpkg --purge "$name" >/dev/null
    fi
    # What the package brings that is not here yet must be gone again after the purge.
    new_paths=""
    while IFS= read -r path; do
        path=${path%/}
        if [ -n "$path" ] && [ ! -e "$path" ]; then new_paths+="$path"$'\n'; fi
    done < <(dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's#^\./#/#')
    # dpkg leaves missing dependencies to apt, as a user installing a downloaded package does.
    dpkg -i "$deb" >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get -f install -y -qq >/dev/null
    dpkg-query -W -f='${Status}' "$name" | grep -q "install ok installed" || fail "the package did not install"
    bin=/usr/bin
    if command -v man >/dev/null; then
        man -w qelvo-report >/dev/null || fail "man qelvo-report finds no page"
        man -w qelvo-report-demo >/dev/null || fail "man qelvo-report-demo finds no page"
        man -L en -w qelvo-report | grep -q '/man/en/' || fail "man -L en qelvo-report finds no English page"
    fi
else
    root="$work/root"
    dpkg-deb -x "$deb" "$root"
    bin="$root/usr/bin"
    echo "install test: not root, the package is unpacked into $root instead of installed" >&2
fi

cd "$work"
"$bin/qelvo-report" --version 2>>"$log" | grep -Eq '^qelvo-report [0-9]+\.[0-9]+\.[0-9]+ \(Qt 6' \
    || fail "qelvo-report --version: $("$bin/qelvo-report" --version)"
QT_QPA_PLATFORM=offscreen "$bin/qelvo-report-demo" --version 2>>"$log" | grep -Eq '^qelvo-report-demo [0-9.]+ \(Qt 6' \
    || fail "qelvo-report-demo --version"
"$bin/qelvo-report" demo >/dev/null 2>>"$log" || fail "qelvo-report demo failed"
[ -f qelvo_demo.db ] && [ -f qelvoreport_demo.ini ] || fail "qelvo-report demo wrote no database"
"$bin/qelvo-report" run --section SQLite --report "Vendas por Cliente" --out vendas.pdf >/dev/null 2>>"$log" \
    || fail "qelvo-report run failed"
head -c 5 vendas.pdf | grep -q '%PDF-' || fail "qelvo-report run wrote no PDF"
"$bin/qelvo-report" run --section SQLite --report "Vendas por Cliente" --format csv --out vendas.csv \
    >/dev/null 2>>"$log" || fail "qelvo-report run --format csv failed"
grep -q ';' vendas.csv || fail "the CSV is not in the Portuguese spreadsheet's dialect"
QT_QPA_PLATFORM=offscreen "$bin/qelvo-report-demo" --screenshots shots >/dev/null 2>>"$log" \
    || fail "qelvo-report-demo --screenshots failed"
for picture in TViewPrincipal TViewConfigRelatorios Preview ReportDesigner; do
    [ -s "shots/$picture.png" ] || fail "the screenshot tour wrote no $picture.png"
done

if [ -z "$root" ]; then
    dpkg --purge "$name" >/dev/null
    ! known || fail "the package is still known to dpkg after the purge"
    left=""
    while IFS= read -r path; do
        if [ -n "$path" ] && [ -e "$path" ]; then left+="$path"$'\n'; fi
    done <<< "$new_paths"
    [ -z "$left" ] || fail "left behind after removal:"$'\n'"$left"
fi
if [ -z "$root" ]; then
    echo "install test: installed, ran qelvo-report and qelvo-report-demo from $bin, removed cleanly"
else
    echo "install test: ran qelvo-report and qelvo-report-demo from the unpacked package"
fi
