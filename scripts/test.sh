#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite against SQLite and throwaway
# PostgreSQL, MariaDB and Firebird servers on 127.0.0.1, then stops the servers
# (also when tests fail or the run is interrupted). Then builds the Debian
# package, installs it, runs both programs from /usr/bin and removes it again
# (tests/install/install_test.sh; not as root, from a throwaway root instead).
#   scripts/test.sh               everything (what CI runs)
#   scripts/test.sh --sqlite-only SQLite only, no servers (for quick local runs)
#   scripts/test.sh --sanitize    built with AddressSanitizer and UBSan in build-asan/ (a build
#                                 of its own, kept apart from build/); combines with --sqlite-only
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=generator.sh
source scripts/generator.sh

sqlite_only=0
sanitize=0
for arg in "$@"; do
    case "$arg" in
        --sqlite-only) sqlite_only=1 ;;
        --sanitize) sanitize=1 ;;
        *) echo "Unknown option: $arg" >&2; exit 2 ;;
    esac
done

if [ $sqlite_only -eq 0 ] && [ "$(id -u)" -ne 0 ]; then
    # The throwaway servers are started as root (initdb runs as postgres through runuser).
    command -v sudo >/dev/null || { echo "Run this as root (the test servers need it), or use --sqlite-only." >&2; exit 1; }
    echo "The test servers need root: running through sudo." >&2
    exec sudo --preserve-env=QELVO_PG_PORT,QELVO_MY_PORT,QELVO_FB_PORT "$0" "$@"
fi

if [ $sqlite_only -eq 1 ]; then scripts/setup.sh; else scripts/setup.sh --servers; fi
# Formatting is part of passing: the checked-in .clang-format is the style.
scripts/check-format.sh
# A warning fails the run as an error would: the suite is built warning-free.
scripts/build.sh -DQELVO_WERROR=ON
# Every interface text has its English translation.
scripts/check-translations.sh
builddir=build
if [ $sanitize -eq 1 ]; then
    builddir=build-asan
    cmake -S . -B "$builddir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQELVO_SANITIZE=address,undefined \
        -DQELVO_BUILD_BENCH=OFF >/dev/null
    cmake --build "$builddir" -j"$(nproc)"
    # A memory error, a leak or an undefined operation fails the test that caused it.
    export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=0"
    export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi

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
ctest --test-dir "$builddir" --output-on-failure -j1
if [ $sanitize -eq 0 ]; then
    # The Debian package of this build, checked as a packager would (lintian, the desktop
    # entry, AppStream), then installed, run from /usr/bin and removed again.
    deb=$(scripts/package.sh "$builddir" | tail -n 1)
    tests/install/install_test.sh "$deb"
fi
echo "suite time: $(( $(date +%s) - start )) s"
