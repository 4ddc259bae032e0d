#!/usr/bin/env python3
"""Adds the catalogue of the benchmark report "Vendas por Cliente" to the peer's SQLite data
(tables clientes, vendas, itens_venda), once: a database that has the catalogue is left alone."""
import pathlib
import sqlite3
import sys

MASTER = "\r\n".join([
    "SELECT",
    "  v.id,",
    "  c.nome AS cliente,",
    "  v.data,",
    "  v.valor_total",
    "FROM vendas v",
    "  JOIN clientes c ON c.id = v.id_cliente",
    "-- WHERE",
    "-- ORDER BY",
])
DETAIL = "\r\n".join([
    "SELECT",
    "  i.produto,",
    "  i.qtd,",
    "  i.preco_unit,",
    "  i.valor",
    "FROM itens_venda i",
    "WHERE i.id_venda = :id",
    "-- ORDER BY",
])
# field, field_name, title, type, width, posicao, ordenar, agrupar, totalizar
MASTER_FIELDS = [
    ("c.nome", "cliente", "CLIENTE", "TEXTO", 5, 1, "A", "S", "N"),
    ("v.id", "id", "VENDA", "NUMERO", 1.5, 2, "N", "N", "N"),
    ("v.data", "data", "DATA", "DATA", 2.5, 3, "N", "N", "N"),
    ("v.valor_total", "valor_total", "VALOR", "VALOR", 3, 4, "N", "N", "S"),
]
DETAIL_FIELDS = [
    ("i.produto", "produto", "PRODUTO", "TEXTO", 7, 1, "N", "N", "N"),
    ("i.qtd", "qtd", "QTD", "NUMERO", 1.5, 2, "N", "N", "N"),
    ("i.preco_unit", "preco_unit", "PREÇO UNIT.", "VALOR", 2.5, 3, "N", "N", "N"),
    ("i.valor", "valor", "VALOR", "VALOR", 2.5, 4, "N", "N", "N"),
]


def main(db_path: str) -> None:
    schema = pathlib.Path(__file__).resolve().parents[2] / "schema" / "sqlite.sql"
    con = sqlite3.connect(db_path)
    if con.execute("SELECT COUNT(*) FROM sqlite_master WHERE name = 'qelvo_reports'").fetchone()[0]:
        return
    with con:
        con.executescript(schema.read_text(encoding="utf-8"))
        con.execute("INSERT INTO qelvo_reposql (titulo, comando) VALUES (?, ?)", ("Vendas", MASTER))
        con.execute("INSERT INTO qelvo_reposql (titulo, comando) VALUES (?, ?)", ("Itens", DETAIL))
        for name, tipo, parent, repo in [("Benchmark", "modulo", 0, None), ("Vendas", "submodulo", 1, None),
                                         ("Vendas por Cliente", "relatorio", 2, None),
                                         ("Vendas", "1-master", 3, 1), ("Itens", "2-detail", 4, 2)]:
            con.execute("INSERT INTO qelvo_reports (relatorio, tipo, id_report_pai, id_reposql) VALUES (?, ?, ?, ?)",
                        (name, tipo, parent, repo))
        for id_report, fields in ((4, MASTER_FIELDS), (5, DETAIL_FIELDS)):
            for f in fields:
                con.execute("INSERT INTO qelvo_fields (id_report, field, field_name, field_title, field_type, "
                            "field_filtro, tamanho, posicao, ordenar, agrupar, totalizar) "
                            "VALUES (?, ?, ?, ?, ?, 'N', ?, ?, ?, ?, ?)", (id_report, *f))
    con.close()


if __name__ == "__main__":
    main(sys.argv[1])
