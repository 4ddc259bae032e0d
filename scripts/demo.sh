#!/usr/bin/env bash
# Sets up and builds the project, then makes a working directory (work-demo/)
# with the embedded SQLite demonstration database, the settings file, the
# report template and the logo.
#   scripts/demo.sh        with a display: starts the demonstration program in
#                          work-demo/ on the SQLite server ("Conectar ao Banco"
#                          works at once); without one: as --pdf
#   scripts/demo.sh --pdf  runs the demo reports "Vendas por Cliente" and
#                          "Lista de Clientes" to PDFs (plus a PNG of a first page)
# With QELVO_LANG=en the program and the tool speak English, and the template and
# logo placed in work-demo/ are their English twins.
set -euo pipefail
cd "$(dirname "$0")/.."
pdf=0
[ "${1:-}" = "--pdf" ] && pdf=1
scripts/setup.sh
scripts/build.sh
mkdir -p work-demo/temp
twin=""
case "${QELVO_LANG:-}" in en*|EN*) twin="_en" ;; esac
cp "resources/Modelo1$twin.fr3" work-demo/Modelo1.fr3
cp "resources/qelvorptwzrd$twin.png" work-demo/qelvorptwzrd.png
cd work-demo
Q=../build/src/cli/qelvo-report
$Q demo --database qelvo_demo.db

if [ $pdf -eq 0 ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
    echo "Starting qelvo-report-demo in $(pwd) on the SQLite demo database."
    exec ../build/src/app/qelvo-report-demo --section SQLite
fi

$Q list --section SQLite
$Q run --section SQLite --report "Vendas por Cliente" --out vendas_por_cliente.pdf
$Q run --section SQLite --report "Lista de Clientes" --filter "uf|Igual A|SP" --out lista_de_clientes_sp.pdf
pdftoppm -png -r 60 -f 1 -l 1 vendas_por_cliente.pdf vendas_por_cliente
echo "PDFs in $(pwd): vendas_por_cliente.pdf, lista_de_clientes_sp.pdf (first page: vendas_por_cliente-01.png)"
