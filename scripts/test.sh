#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite against SQLite and throwaway
# PostgreSQL, MariaDB and Firebird servers on 127.0.0.1, then stops the servers
# (also when tests fail or the run is interrupted).
#   scripts/test.sh               everything (what CI runs)
#   scripts/test.sh --sqlite-only SQLite only, no servers (for quick local runs)
set -euo pipefail
cd "$(dirname "$0")/.."

sqlite_only=0
[ "${1:-}" = "--sqlite-only" ] && sqlite_only=1

if [ $sqlite_only -eq 0 ] && [ "$(id -u)" -ne 0 ]; then
    # The throwaway servers are started as root (initdb runs as postgres through runuser).
    command -v sudo >/dev/null || { echo "Run this as root (the test servers need it), or use --sqlite-only." >&2; exit 1; }
    echo "The test servers need root: running through sudo." >&2
    exec sudo --preserve-env=QELVO_PG_PORT,QELVO_MY_PORT,QELVO_FB_PORT "$0" "$@"
fi

if [ $sqlite_only -eq 1 ]; then scripts/setup.sh; else scripts/setup.sh --servers; fi
# Formatting is part of passing: the checked-in .clang-format is the style.
scripts/check-format.sh
scripts/build.sh
# Every interface text has its English translation.
scripts/check-translations.sh

export QELVO_TEST_REQUIRE_SERVERS=0
if [ $sqlite_only -eq 0 ]; then
    # shellcheck source=servers.sh
    source scripts/servers.sh
    dir=$(mktemp -d /tmp/qv.XXXXXX)
    cleanup() { servers_stop; rm -rf "$dir"; }
    trap cleanup EXIT
    trap 'exit 130' INT TERM
    servers_start "$dir"
    export QELVO_TEST_REQUIRE_SERVERS=1
fi

start=$(date +%s)
ctest --test-dir build --output-on-failure -j1
echo "suite time: $(( $(date +%s) - start )) s"
