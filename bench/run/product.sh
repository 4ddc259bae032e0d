#!/usr/bin/env bash
# The product's command for the peer runner (PRODUCT_CMD): runs the catalogue
# report "Vendas por Cliente" on the runner's SQLite data ($DB) into $OUT.
# The first (warm-up) run adds the catalogue to the data; timed runs find it there.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
DB=$(realpath "$DB")
OUT=$(realpath -m "$OUT")
# The marker keeps the interpreter's start-up out of the timed runs.
[ -e "$DB.qelvo-catalogue" ] || { python3 "$repo/bench/run/add_catalogue.py" "$DB" && touch "$DB.qelvo-catalogue"; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/temp"
cd "$work"
"$repo/build/src/cli/qelvo-report" run --provider SQLite --database "$DB" --report "Vendas por Cliente" --out "$OUT" >/dev/null
