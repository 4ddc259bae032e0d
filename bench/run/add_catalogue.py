#!/usr/bin/env python3
"""Adds the catalogue of the benchmark report "Vendas por Cliente" to the peer's data
(tables clientes, vendas, itens_venda), once: a database that has the catalogue is left alone.

  add_catalogue.py DB.sqlite     adds it to the SQLite file
  add_catalogue.py --pg-sql      prints a psql script that adds it to PostgreSQL (one transaction;
                                 it does nothing when qelvo_reports exists)"""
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


NODES = [("Benchmark", "modulo", 0, None), ("Vendas", "submodulo", 1, None),
         ("Vendas por Cliente", "relatorio", 2, None), ("Vendas", "1-master", 3, 1), ("Itens", "2-detail", 4, 2)]
FIELD_COLUMNS = ("id_report, field, field_name, field_title, field_type, field_filtro, tamanho, posicao, "
                 "ordenar, agrupar, totalizar")


def rows():
    """(table, columns, values) of every catalogue row, in insertion order (ids start at 1)."""
    yield from (("qelvo_reposql", "titulo, comando", v) for v in (("Vendas", MASTER), ("Itens", DETAIL)))
    yield from (("qelvo_reports", "relatorio, tipo, id_report_pai, id_reposql", n) for n in NODES)
    for id_report, fields in ((4, MASTER_FIELDS), (5, DETAIL_FIELDS)):
        for f in fields:
            yield "qelvo_fields", FIELD_COLUMNS, (id_report, *f[:4], "N", *f[4:])


def literal(value) -> str:
    if value is None:
        return "NULL"
    if isinstance(value, (int, float)):
        return repr(value)
    return "'" + str(value).replace("'", "''") + "'"


def pg_script() -> str:
    schema = (pathlib.Path(__file__).resolve().parents[2] / "schema" / "postgresql.sql").read_text(encoding="utf-8")
    inserts = "".join("INSERT INTO %s (%s) VALUES (%s);\n" % (t, c, ", ".join(map(literal, v))) for t, c, v in rows())
    # psql runs the whole script in one transaction; the DO block skips it all when the catalogue is there.
    body = (schema + inserts).replace("$cat$", "")
    return ("\\set ON_ERROR_STOP on\nBEGIN;\nDO $do$ BEGIN IF to_regclass('qelvo_reports') IS NULL THEN\n"
            "EXECUTE $cat$" + body + "$cat$;\nEND IF; END $do$;\nCOMMIT;\n")


def main(db_path: str) -> None:
    schema = pathlib.Path(__file__).resolve().parents[2] / "schema" / "sqlite.sql"
    con = sqlite3.connect(db_path)
    if con.execute("SELECT COUNT(*) FROM sqlite_master WHERE name = 'qelvo_reports'").fetchone()[0]:
        return
    with con:
        con.executescript(schema.read_text(encoding="utf-8"))
        for table, columns, values in rows():
            con.execute("INSERT INTO %s (%s) VALUES (%s)" % (table, columns, ", ".join("?" * len(values))), values)
    con.close()


if __name__ == "__main__":
    if sys.argv[1] == "--pg-sql":
        sys.stdout.write(pg_script())
    else:
        main(sys.argv[1])
