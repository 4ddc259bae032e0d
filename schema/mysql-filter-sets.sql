CREATE TABLE qelvo_filter_sets (
  id_filter_set INTEGER NOT NULL AUTO_INCREMENT PRIMARY KEY,
  id_report INTEGER NOT NULL,
  nome VARCHAR(200) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL,
  filtros TEXT,
  UNIQUE (id_report, nome)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
