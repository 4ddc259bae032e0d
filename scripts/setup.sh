#!/usr/bin/env bash
# Installs what the project needs on Debian 12 (as root, or through sudo).
# Usage: scripts/setup.sh [--servers|--bench]   (--servers adds the three database servers for the
# tests; --bench the benchmark peers' packages)
set -euo pipefail

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

packages=(cmake g++ make lld qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql libqt6sql6-mysql libqt6sql6-ibase
          qtkeychain-qt6-dev libsqlite3-dev fonts-liberation fontconfig poppler-utils xvfb xauth time
          ninja-build clang-format libxlsxwriter-dev pkg-config python3-openpyxl qt6-translations-l10n
          libharfbuzz-dev libdeflate-dev qpdf
          # Headers only: the statement cancel and the server notices call into the PostgreSQL and
          # Firebird client libraries the Qt drivers load (the programs do not link them).
          libpq-dev firebird-dev
          qt6-tools-dev qt6-l10n-tools
          # The Debian package and its checks (scripts/package.sh, the install test).
          scdoc dpkg-dev file lintian desktop-file-utils appstream man-db)
if [ "${1:-}" = "--bench" ]; then
    # The benchmark's peers: the reportlab program, its PostgreSQL reader and server.
    packages+=(python3-reportlab python3-psycopg2 postgresql)
fi
if [ "${1:-}" = "--servers" ]; then
    packages+=(postgresql mariadb-server firebird3.0-server firebird3.0-utils)
fi
if [ "${1:-}" = "--servers" ] || [ "${1:-}" = "--bench" ]; then
    # Never let the packages start system services: the tests start their own
    # throwaway servers, and this machine may have no init system.
    if [ ! -e /usr/sbin/policy-rc.d ]; then
        printf '#!/bin/sh\nexit 101\n' | $SUDO tee /usr/sbin/policy-rc.d >/dev/null
        $SUDO chmod +x /usr/sbin/policy-rc.d
    fi
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    $SUDO apt-get update -qq
    $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
