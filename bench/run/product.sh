#!/usr/bin/env bash
# The product's command for the peer runner (PRODUCT_CMD): runs the catalogue
# report "Vendas por Cliente" on the runner's data into $OUT: the SQLite file
# $DB, or the PostgreSQL server in $PG (libpq conninfo, password in PGPASSWORD).
# QELVO_PDF_ENGINE (direct or qt) chooses the PDF writer.
# The first (warm-up) run adds the catalogue to the data; timed runs find it there.
set -euo pipefail
# Timed with the product: no helper program is started on the way to it
# (each costs a few milliseconds here), so what is measured is the product.
here=${BASH_SOURCE[0]%/*}
[[ $here = /* ]] || here=$PWD/$here
repo=$here/../..
[[ $OUT = /* ]] || OUT=$PWD/$OUT
cli=("$repo/build/src/cli/qelvo-report" run --report "Vendas por Cliente" --out "$OUT")
# QELVO_PDF_ENGINE=qt times Qt's PDF writer instead of the product's own, for comparison.
[ -z "${QELVO_PDF_ENGINE:-}" ] || cli+=(--pdf-engine "$QELVO_PDF_ENGINE")
if [ -n "${PG:-}" ]; then
    # host=... port=... dbname=... user=... as the runner writes it.
    declare -A conn=()
    for pair in $PG; do conn[${pair%%=*}]=${pair#*=}; done
    cli+=(--provider PostgreSQL --host "${conn[host]:-127.0.0.1}" --port "${conn[port]:-5432}"
          --database "${conn[dbname]}" --user "${conn[user]}")
    export QELVO_PASSWORD=${PGPASSWORD:-}
    # A server of a new runner has no catalogue yet: the run fails, the
    # catalogue goes in (one transaction, skipped when present) and the run
    # goes again. Timed runs find it and pay nothing for the check.
    try_first=1
else
    [[ $DB = /* ]] || DB=$PWD/$DB
    # The marker keeps the interpreter's start-up out of the timed runs.
    [ -e "$DB.qelvo-catalogue" ] || { python3 "$repo/bench/run/add_catalogue.py" "$DB" && touch "$DB.qelvo-catalogue"; }
    cli+=(--database "$DB")
    try_first=0
fi
# The run writes its SQL texts under ./temp: one working folder of this user's, kept between runs.
work=${TMPDIR:-/tmp}/qelvo-bench-product-$UID
[ -d "$work/temp" ] || mkdir -p "$work/temp"
cd "$work"
if [ "$try_first" = 1 ]; then
    "${cli[@]}" >/dev/null 2>&1 && exit 0
    python3 "$repo/bench/run/add_catalogue.py" --pg-sql | psql -q "$PG" >/dev/null
fi
exec "${cli[@]}" >/dev/null
