CREATE TABLE qelvo_reports (
  id_report INTEGER PRIMARY KEY AUTOINCREMENT,
  relatorio VARCHAR(200) NOT NULL,
  tipo VARCHAR(20) NOT NULL,
  id_report_pai INTEGER DEFAULT 0,
  id_reposql INTEGER
);
CREATE INDEX qelvo_reports_pai ON qelvo_reports (id_report_pai);
CREATE TABLE qelvo_reposql (
  id_reposql INTEGER PRIMARY KEY AUTOINCREMENT,
  titulo VARCHAR(200),
  comando TEXT
);
CREATE TABLE qelvo_fields (
  id_field INTEGER PRIMARY KEY AUTOINCREMENT,
  id_report INTEGER NOT NULL,
  field TEXT,
  field_name VARCHAR(100),
  field_title VARCHAR(200),
  field_type VARCHAR(10),
  field_filtro VARCHAR(1),
  tamanho NUMERIC(10,2),
  posicao INTEGER,
  ordenar VARCHAR(1),
  agrupar VARCHAR(1),
  totalizar VARCHAR(1)
);
CREATE INDEX qelvo_fields_report ON qelvo_fields (id_report);
