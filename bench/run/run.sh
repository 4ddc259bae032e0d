#!/usr/bin/env bash
# Times the product beside the reportlab peer and the Qt floor on the same data,
# in one run of the peer runner: bench/run/run.sh [small|large] [sqlite|pg] [RUNS]
# pg: the runner starts a throwaway PostgreSQL on 127.0.0.1 (as root), port
# PG_PORT, else QELVO_PG_PORT, else the runner's default; it stops it afterwards.
# Installs what the peers need and builds first; the peer lives in ../shared/bench-peer (BENCH_PEER).
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
"$repo/scripts/setup.sh" --bench
"$repo/scripts/build.sh"
peer=${BENCH_PEER:-$repo/../shared/bench-peer}
# A worktree sits one level deeper than the main checkout.
[ -d "$peer" ] || [ -n "${BENCH_PEER:-}" ] || peer=$repo/../../shared/bench-peer
size=${1:-large}
backend=sqlite
if [ "${2:-}" = pg ] || [ "${2:-}" = sqlite ]; then
    backend=$2
    shift
fi
if [ ! -d "$peer" ]; then
    # Without the peers (a clone on its own) the product is timed alone on the demo data.
    echo "bench: no peer runner at $peer (set BENCH_PEER): timing the product alone" >&2
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    cd "$work"
    "$repo/build/src/cli/qelvo-report" demo --size "$size" >/dev/null
    for i in $(seq "${2:-${RUNS:-5}}"); do
        start=$(date +%s.%N)
        "$repo/build/src/cli/qelvo-report" run --section SQLite --report "Vendas por Cliente" --limit 0 \
            --out vendas.pdf >/dev/null
        echo "product run $i: $(awk "BEGIN { print $(date +%s.%N) - $start }") s"
    done
    exit 0
fi
export PRODUCT_CMD="$repo/bench/run/product.sh"
export TOOLS=${TOOLS:-"canvas floor product"}
export RUNS=${2:-${RUNS:-5}}
[ -n "${PG_PORT:-}" ] || [ -z "${QELVO_PG_PORT:-}" ] || export PG_PORT=$QELVO_PG_PORT
exec "$peer/run_peers.sh" "$size" "$backend"
