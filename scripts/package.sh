#!/usr/bin/env bash
# Builds the Debian package with CPack and checks it as a packager would:
# lintian without errors, the desktop entry and the AppStream metadata valid.
#   scripts/package.sh [BUILD_DIR]
# BUILD_DIR (default build-package/) is configured here, without tests and
# benchmarks, when it has not been configured yet; an existing one (the test
# command passes its own build/) is built as it is. Prints the package's path
# on the last line.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=generator.sh
source scripts/generator.sh

builddir=${1:-build-package}
if [ ! -f "$builddir/CMakeCache.txt" ]; then
    cmake -S . -B "$builddir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQELVO_BUILD_TESTS=OFF \
        -DQELVO_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$builddir" -j"$(nproc)" >/dev/null
outdir="$builddir/package"
rm -rf "$outdir"
mkdir -p "$outdir"
(cd "$builddir" && cpack -G DEB -B "$PWD/package" >/dev/null)
deb=$(find "$outdir" -maxdepth 1 -name 'qelvo-report-wizard_*.deb' | head -n 1)
[ -n "$deb" ] || { echo "cpack made no package in $outdir" >&2; exit 1; }

# Errors fail; warnings and notes are shown for the packager to read.
lintian --fail-on error --tag-display-limit 0 "$deb" >&2

contents=$(mktemp -d /tmp/qelvo-package.XXXXXX)
trap 'rm -rf "$contents"' EXIT
dpkg-deb -x "$deb" "$contents"
desktop-file-validate "$contents"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$contents"/usr/share/metainfo/*.metainfo.xml >&2
echo "$deb"
