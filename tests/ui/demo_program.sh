#!/usr/bin/env bash
# The demonstration program as scripts/demo.sh uses it, on a fresh SQLite demo
# database: the screenshot tour writes its pictures (offscreen), and under Xvfb
# the program starts on the SQLite section and quits cleanly.
#   demo_program.sh <qelvo-report-demo> <qelvo-report>
set -euo pipefail
demo=$(realpath "$1")
cli=$(realpath "$2")
work=$(mktemp -d /tmp/qelvo-demo-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$cli" demo --database qelvo_demo.db >/dev/null

QT_QPA_PLATFORM=offscreen "$demo" --screenshots shots >/dev/null 2>&1
for name in TViewPrincipal TViewPrincipal-hover Mensagem MostraErro Pergunta ValidaTipoBanda \
    TViewConfigRelatorios TViewRepoSQL TViewConfigFields TViewConfigFields-grafico TViewConfigFiltro \
    TViewConfigFiltro-detalhe Preview ReportDesigner; do
    file shots/$name.png | grep -q "PNG image data" || { echo "missing picture $name.png"; exit 1; }
done
file shots/TViewPrincipal.png | grep -q "522 x " || { echo "main window picture is not 522 wide"; exit 1; }
[ ! -e temp ] || { echo "the tour wrote into the working directory"; exit 1; }

if ! command -v xvfb-run >/dev/null; then
    echo "xvfb-run is not installed: start-up check skipped"
    exit 77
fi
env -u QT_QPA_PLATFORM xvfb-run -a "$demo" --section SQLite --quit-after-start
[ -d temp ] || { echo "start-up did not make temp/"; exit 1; }
echo "demo program: pictures written, started and quit under Xvfb"
