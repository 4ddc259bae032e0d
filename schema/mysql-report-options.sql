CREATE TABLE qelvo_report_options (
  id_report INTEGER NOT NULL,
  chave VARCHAR(60) NOT NULL,
  valor VARCHAR(200),
  PRIMARY KEY (id_report, chave)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
