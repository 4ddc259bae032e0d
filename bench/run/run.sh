#!/usr/bin/env bash
# Times the product beside the reportlab peer and the Qt floor on the same data,
# in one run of the peer runner: bench/run/run.sh [small|large] [RUNS]
# Needs the build (scripts/build.sh) and python3-reportlab; the peer lives in ../shared/bench-peer.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
peer=${BENCH_PEER:-$repo/../shared/bench-peer}
export PRODUCT_CMD="$repo/bench/run/product.sh"
export TOOLS=${TOOLS:-"canvas floor product"}
export RUNS=${2:-${RUNS:-5}}
exec "$peer/run_peers.sh" "${1:-large}"
