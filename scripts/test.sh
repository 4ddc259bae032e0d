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

if [ $sqlite_only -eq 1 ]; then scripts/setup.sh; else scripts/setup.sh --servers; fi
scripts/build.sh

export QELVO_TEST_REQUIRE_SERVERS=0
if [ $sqlite_only -eq 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "The servers are started as root (initdb runs as postgres through runuser): run this as root or with sudo." >&2
        exit 1
    fi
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
