CREATE TABLE qelvo_filter_sets (
  id_filter_set INTEGER PRIMARY KEY AUTOINCREMENT,
  id_report INTEGER NOT NULL,
  nome VARCHAR(200) NOT NULL,
  filtros TEXT,
  UNIQUE (id_report, nome)
);
