#!/usr/bin/env bash
# Sets up and builds the project, then makes a working directory (work-demo/)
# with the embedded SQLite demonstration database and runs the demo there.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
mkdir -p work-demo/temp
cd work-demo
../build/src/cli/qelvo-report demo --database qelvo_demo.db
