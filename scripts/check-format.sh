#!/usr/bin/env bash
# Fails when a C++ file differs from what the checked-in .clang-format makes of
# it. `scripts/check-format.sh --fix` formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format is missing: run scripts/setup.sh" >&2; exit 1; }
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
if ! clang-format --dry-run -Werror "${files[@]}" 2>/tmp/qelvo-format.$$; then
    grep -E '^[^ ].*: error' /tmp/qelvo-format.$$ | cut -d: -f1 | sort -u | sed 's/^/not formatted: /' >&2
    rm -f /tmp/qelvo-format.$$
    echo "Run scripts/check-format.sh --fix and commit the result." >&2
    exit 1
fi
rm -f /tmp/qelvo-format.$$
echo "formatting: ok (${#files[@]} files)"
