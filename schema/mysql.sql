CREATE TABLE qelvo_reports (
  id_report INTEGER NOT NULL AUTO_INCREMENT PRIMARY KEY,
  relatorio VARCHAR(200) NOT NULL,
  tipo VARCHAR(20) NOT NULL,
  id_report_pai INTEGER DEFAULT 0,
  id_reposql INTEGER
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE INDEX qelvo_reports_pai ON qelvo_reports (id_report_pai);
CREATE TABLE qelvo_reposql (
  id_reposql INTEGER NOT NULL AUTO_INCREMENT PRIMARY KEY,
  titulo VARCHAR(200),
  comando LONGTEXT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE TABLE qelvo_fields (
  id_field INTEGER NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id_report INTEGER NOT NULL,
  field LONGTEXT,
  field_name VARCHAR(100),
  field_title VARCHAR(200),
  field_type VARCHAR(10),
  field_filtro VARCHAR(1),
  tamanho NUMERIC(10,2),
  posicao INTEGER,
  ordenar VARCHAR(1),
  agrupar VARCHAR(1),
  totalizar VARCHAR(1)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
CREATE INDEX qelvo_fields_report ON qelvo_fields (id_report);
