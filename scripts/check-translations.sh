#!/usr/bin/env bash
# Every interface text has its English. Brings translations/*.ts up to date with the sources
# (lupdate, through the build's update_translations target) and fails when that changed a file
# (a text was added, changed or removed without its translation) or a text has no English yet.
# The files are left updated: translate the texts marked type="unfinished" and commit them.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=generator.sh
source scripts/generator.sh
[ -f build/CMakeCache.txt ] || cmake -S . -B build >/dev/null
before=$(mktemp -d)
trap 'rm -rf "$before"' EXIT
cp translations/*.ts "$before"/
cmake --build build --target update_translations >/dev/null
status=0
for f in translations/*.ts; do
    if ! cmp -s "$f" "$before/$(basename "$f")"; then
        echo "$f: out of date with the sources (now updated: translate and commit it)" >&2
        status=1
    fi
    n=$(grep -c 'type="unfinished"' "$f" || true)
    if [ "$n" -ne 0 ]; then
        echo "$f: $n text(s) without their English" >&2
        status=1
    fi
done
exit $status
