<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>Qelvo::Cli</name>
    <message>
        <source>Mostra esta ajuda.</source>
        <translation>Shows this help.</translation>
    </message>
    <message>
        <source>%1 Use qelvo-report %2 --help.</source>
        <translation>%1 Use qelvo-report %2 --help.</translation>
    </message>
    <message>
        <source>uso: qelvo-report %1 [opções]%2</source>
        <translation>usage: qelvo-report %1 [options]%2</translation>
    </message>
    <message>
        <source>Argumento inesperado: &quot;%1&quot;. Use qelvo-report %2 --help.</source>
        <translation>Unexpected argument: &quot;%1&quot;. Use qelvo-report %2 --help.</translation>
    </message>
    <message>
        <source>Lê a conexão desta seção de qelvoreport_demo.ini.</source>
        <translation>Reads the connection from this section of qelvoreport_demo.ini.</translation>
    </message>
    <message>
        <source>nome</source>
        <translation>name</translation>
    </message>
    <message>
        <source>Família do servidor: %1.</source>
        <translation>Server family: %1.</translation>
    </message>
    <message>
        <source>host</source>
        <translation>host</translation>
    </message>
    <message>
        <source>Endereço do servidor.</source>
        <translation>Server address.</translation>
    </message>
    <message>
        <source>Porta do servidor (0: a porta padrão da família).</source>
        <translation>Server port (0: the family&apos;s default port).</translation>
    </message>
    <message>
        <source>porta</source>
        <translation>port</translation>
    </message>
    <message>
        <source>Nome do banco, ou caminho do arquivo do banco.</source>
        <translation>Database name, or path of the database file.</translation>
    </message>
    <message>
        <source>banco</source>
        <translation>database</translation>
    </message>
    <message>
        <source>Nome do usuário.</source>
        <translation>User name.</translation>
    </message>
    <message>
        <source>usuário</source>
        <translation>user</translation>
    </message>
    <message>
        <source>Lê a senha da primeira linha da entrada padrão (sem esta opção, da variável de ambiente QELVO_PASSWORD). A senha nunca vem da linha de comando.</source>
        <translation>Reads the password from the first line of standard input (without this option, from the environment variable QELVO_PASSWORD). The password never comes from the command line.</translation>
    </message>
    <message>
        <source>A seção &quot;%1&quot; não existe em %2 (seções: %3).</source>
        <translation>The section &quot;%1&quot; does not exist in %2 (sections: %3).</translation>
    </message>
    <message>
        <source>nenhuma</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Provedor desconhecido: &quot;%1&quot;. Use um destes: %2.</source>
        <translation>Unknown provider: &quot;%1&quot;. Use one of these: %2.</translation>
    </message>
    <message>
        <source>O banco &quot;%1&quot; não tem as tabelas do catálogo (faltam: %2). Crie-as com &quot;qelvo-report create-schema&quot; e as mesmas opções de conexão.</source>
        <translation>The database &quot;%1&quot; does not have the catalogue tables (missing: %2). Create them with &quot;qelvo-report create-schema&quot; and the same connection options.</translation>
    </message>
    <message>
        <source>Cria as tabelas do catálogo no banco da conexão.</source>
        <translation>Creates the catalogue tables in the connection&apos;s database.</translation>
    </message>
    <message>
        <source>Tabelas do catálogo criadas: %1</source>
        <translation>Catalogue tables created: %1</translation>
    </message>
    <message>
        <source>Cria o banco de demonstração com um catálogo pronto (sem conexão: o arquivo SQLite %1).</source>
        <translation>Creates the demo database with a ready catalogue (without a connection: the SQLite file %1).</translation>
    </message>
    <message>
        <source>Quantidade de dados: small (padrão) ou large.</source>
        <translation>Amount of data: small (default) or large.</translation>
    </message>
    <message>
        <source>tamanho</source>
        <translation>size</translation>
    </message>
    <message>
        <source>Tamanho inválido: &quot;%1&quot;. Use small ou large.</source>
        <translation>Invalid size: &quot;%1&quot;. Use small or large.</translation>
    </message>
    <message>
        <source>Banco de demonstração criado em %1</source>
        <translation>Demo database created in %1</translation>
    </message>
    <message>
        <source>(nível %1)</source>
        <translation>(level %1)</translation>
    </message>
    <message>
        <source>Mostra a árvore do catálogo de relatórios.</source>
        <translation>Shows the report catalogue tree.</translation>
    </message>
    <message>
        <source>Filtro inválido: &quot;%1&quot;. Use &quot;campo|operador|valor&quot; ou &quot;campo|Entre|valor1|valor2&quot;; um | dentro de um valor se escreve \|.</source>
        <translation>Invalid filter: &quot;%1&quot;. Use &quot;field|operator|value&quot; or &quot;field|between|value1|value2&quot;; a | inside a value is written \|.</translation>
    </message>
    <message>
        <source>Limite inválido: &quot;%1&quot;. Use um número de linhas (0: sem limite).</source>
        <translation>Invalid limit: &quot;%1&quot;. Use a number of rows (0: no limit).</translation>
    </message>
    <message>
        <source>aviso: a fonte de dados &quot;%1&quot; chegou ao limite de %2 linhas; pode haver mais (use --limit com um número maior, ou 0 para todas).</source>
        <translation>warning: the data source &quot;%1&quot; reached the limit of %2 rows; there may be more (use --limit with a larger number, or 0 for all).</translation>
    </message>
    <message>
        <source>aviso: a fonte de dados &quot;%1&quot; não retornou linhas com estes filtros; o relatório sai sem dados.</source>
        <translation>warning: the data source &quot;%1&quot; returned no rows with these filters; the report has no data.</translation>
    </message>
    <message>
        <source>Executa um relatório do catálogo e grava o PDF, ou os seus dados numa planilha.</source>
        <translation>Runs a catalogue report and writes the PDF, or its data to a spreadsheet.</translation>
    </message>
    <message>
        <source>O relatório: seu nome no catálogo ou seu id.</source>
        <translation>The report: its name in the catalogue or its id.</translation>
    </message>
    <message>
        <source>nome|id</source>
        <translation>name|id</translation>
    </message>
    <message>
        <source>filtro</source>
        <translation>filter</translation>
    </message>
    <message>
        <source>Máximo de linhas que cada fonte de dados lê (padrão 100, como nas janelas; 0: sem limite). Um aviso diz quando uma fonte chegou ao limite.</source>
        <translation>Maximum number of rows each data source reads (default 100, as in the windows; 0: no limit). A warning tells when a data source reached the limit.</translation>
    </message>
    <message>
        <source>Modelo do relatório (padrão Modelo1.fr3; o modelo embutido quando o arquivo não existe).</source>
        <translation>Report template (default Modelo1.fr3; the built-in template when the file does not exist).</translation>
    </message>
    <message>
        <source>arquivo</source>
        <translation>file</translation>
    </message>
    <message>
        <source>pdf (padrão): o relatório impresso; xlsx ou csv: os dados do relatório numa planilha (uma folha por fonte master, com grupos, subtotais e total geral).</source>
        <translation>pdf (default): the printed report; xlsx or csv: the report data in a spreadsheet (one sheet per master data source, with groups, subtotals and grand total).</translation>
    </message>
    <message>
        <source>formato</source>
        <translation>format</translation>
    </message>
    <message>
        <source>Informe o relatório com --report.</source>
        <translation>Give the report with --report.</translation>
    </message>
    <message>
        <source>Formato inválido: &quot;%1&quot;. Use pdf, xlsx ou csv.</source>
        <translation>Invalid format: &quot;%1&quot;. Use pdf, xlsx or csv.</translation>
    </message>
    <message>
        <source>%1: %2 folha(s) em %3 ms</source>
        <translation>%1: %2 sheet(s) in %3 ms</translation>
    </message>
    <message>
        <source>Preparando: página %1, %2 linhas</source>
        <translation>Preparing: page %1, %2 rows</translation>
    </message>
    <message>
        <source>%1: %2 página(s) em %3 ms</source>
        <translation>%1: %2 page(s) in %3 ms</translation>
    </message>
    <message>
        <source>Grava o catálogo (árvore de relatórios, repositório de SQL e campos) num arquivo JSON.</source>
        <translation>Writes the catalogue (report tree, SQL Repository and fields) to a JSON file.</translation>
    </message>
    <message>
        <source>O arquivo JSON a gravar.</source>
        <translation>The JSON file to write.</translation>
    </message>
    <message>
        <source>Grava só este relatório (nome ou id), com suas fontes de dados e as entradas do repositório que elas usam.</source>
        <translation>Writes only this report (name or id), with its data sources and the repository entries they use.</translation>
    </message>
    <message>
        <source>Informe o arquivo a gravar com --out.</source>
        <translation>Give the file to write with --out.</translation>
    </message>
    <message>
        <source>aviso: %1</source>
        <translation>warning: %1</translation>
    </message>
    <message>
        <source>%1: %2 nó(s) do catálogo, %3 entrada(s) do repositório, %4 campo(s)</source>
        <translation>%1: catalogue nodes: %2, repository entries: %3, fields: %4</translation>
    </message>
    <message>
        <source>Acrescenta ao catálogo da conexão um arquivo gravado por export-catalogue, numa só transação e com ids novos (importar duas vezes faz duas cópias).</source>
        <translation>Adds a file written by export-catalogue to the connection&apos;s catalogue, in one transaction and with new ids (importing twice makes two copies).</translation>
    </message>
    <message>
        <source>O arquivo JSON a importar.</source>
        <translation>The JSON file to import.</translation>
    </message>
    <message>
        <source>Id do nó do catálogo sob o qual entram os nós do topo do arquivo (padrão 0: a raiz). Um relatório gravado com --report entra sob um sub-módulo (submodulo).</source>
        <translation>Id of the catalogue node under which the top nodes of the file go (default 0: the root). A report written with --report goes under a submodule (submodulo).</translation>
    </message>
    <message>
        <source>Informe o arquivo a importar: qelvo-report import-catalogue &lt;arquivo&gt;.</source>
        <translation>Give the file to import: qelvo-report import-catalogue &lt;file&gt;.</translation>
    </message>
    <message>
        <source>Id inválido em --under: &quot;%1&quot;. Use o id de um nó do catálogo (0: a raiz).</source>
        <translation>Invalid id in --under: &quot;%1&quot;. Use the id of a catalogue node (0: the root).</translation>
    </message>
    <message>
        <source>nenhum</source>
        <translation>none</translation>
    </message>
    <message>
        <source>erro: %1</source>
        <translation>error: %1</translation>
    </message>
    <message>
        <source>erro: comando desconhecido: &quot;%1&quot;.</source>
        <translation>error: unknown command: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>O arquivo a gravar (padrão relatorio.pdf, relatorio.xlsx ou relatorio.csv); - grava na saída padrão.</source>
        <translation>The file to write (default relatorio.pdf, relatorio.xlsx or relatorio.csv); - writes to standard output.</translation>
    </message>
    <message>
        <source>Nome da empresa no cabeçalho do relatório (padrão: a configuração Empresa, ou &quot;NOME DA EMPRESA&quot;).</source>
        <translation>Company name in the report header (default: the Empresa setting, or &quot;COMPANY NAME&quot;).</translation>
    </message>
    <message>
        <source>Com --format csv: local (padrão em português) separa os campos com ; e escreve números com vírgula decimal e datas dd/mm/aaaa, como uma planilha em português; rfc (padrão em inglês) segue a RFC 4180: vírgula entre os campos, ponto decimal, datas aaaa-mm-dd.</source>
        <translation>With --format csv: local (the default in Portuguese) separates the fields with ; and writes numbers with a decimal comma and dates as dd/mm/yyyy, as a Portuguese spreadsheet does; rfc (the default in English) follows RFC 4180: a comma between the fields, a decimal point, dates as yyyy-mm-dd.</translation>
    </message>
    <message>
        <source>Dialeto de CSV inválido: &quot;%1&quot;. Use rfc ou local.</source>
        <translation>Invalid CSV dialect: &quot;%1&quot;. Use rfc or local.</translation>
    </message>
    <message>
        <source>--csv-dialect vale só com --format csv.</source>
        <translation>--csv-dialect applies only with --format csv.</translation>
    </message>
    <message>
        <source>Quem grava o PDF: direct (padrão), o gerador próprio do relatório, ou qt, o gerador de PDF do Qt (mais lento, para comparar).</source>
        <translation>Who writes the PDF: direct (default), the report&apos;s own writer, or qt, Qt&apos;s PDF writer (slower, for comparison).</translation>
    </message>
    <message>
        <source>gerador</source>
        <translation>writer</translation>
    </message>
    <message>
        <source>Gerador de PDF inválido: &quot;%1&quot;. Use direct ou qt.</source>
        <translation>Invalid PDF writer: &quot;%1&quot;. Use direct or qt.</translation>
    </message>
    <message>
        <source>Um filtro &quot;campo|operador|valor&quot;, ou &quot;campo|Entre|valor1|valor2&quot;. O campo pelo nome ou pelo título; um campo de um detail ou subdetail leva na frente o nome da fonte de dados e dois-pontos (&quot;Faturas:data|Entre|01/01/2023|31/12/2023&quot;), sem o que o campo é do master. O operador nas palavras do sistema (&quot;Igual A&quot;, &quot;Diferente de&quot;, &quot;Maior que&quot;, &quot;Menor que&quot;, &quot;Maior ou igual a&quot;, &quot;Menor ou igual a&quot;, &quot;Inicia com&quot;, &quot;Contém&quot;, &quot;Termina com&quot;, &quot;Entre&quot;) ou =, &lt;&gt;, &gt;, &lt;, &gt;=, &lt;=, starts, contains, ends, between. Datas como dd/mm/aaaa ou relativas ao dia da execução: hoje, ontem, início do mês, fim do mês, mês anterior, início do ano, hoje-30. Um | dentro de um valor se escreve \|, e uma \ logo antes de um | se escreve \\. Repita a opção para outros campos (um filtro por campo).</source>
        <translation>A filter &quot;field|operator|value&quot;, or &quot;field|between|value1|value2&quot;. The field by name or by title; a field of a detail or subdetail has the data source&apos;s name and a colon in front of it (&quot;Faturas:data|between|01/01/2023|31/12/2023&quot;), without which the field is the master&apos;s. The operator as =, &lt;&gt;, &gt;, &lt;, &gt;=, &lt;=, starts, contains, ends, between, or in the words of the filter window (&quot;Igual A&quot;, &quot;Diferente de&quot;, &quot;Maior que&quot;, &quot;Menor que&quot;, &quot;Maior ou igual a&quot;, &quot;Menor ou igual a&quot;, &quot;Inicia com&quot;, &quot;Contém&quot;, &quot;Termina com&quot;, &quot;Entre&quot;). Dates as dd/mm/yyyy or relative to the day of the run: today, yesterday, start of month, end of month, previous month, start of year, today-30. A | inside a value is written \|, and a \ right before a | is written \. Repeat the option for other fields (one filter per field).</translation>
    </message>
    <message>
        <source>uso: qelvo-report &lt;comando&gt; [opções]
comandos:
  create-schema   cria as tabelas do catálogo na conexão
  demo            cria o banco de demonstração (SQLite: qelvo_demo.db)
  list            mostra a árvore do catálogo de relatórios
  run             executa um relatório do catálogo e grava o PDF (ou os dados em XLSX ou CSV)
  filter-sets     lista os filtros salvos de um relatório
  export-catalogue  grava o catálogo (ou um relatório) num arquivo JSON
  import-catalogue  acrescenta ao catálogo um arquivo gravado por export-catalogue
opção de todos os comandos:
  --lang pt_BR|en  idioma das mensagens (padrão pt_BR; também a variável QELVO_LANG)
qelvo-report --version mostra a versão do programa e a do Qt.
Use qelvo-report &lt;comando&gt; --help para as opções de cada comando.
Códigos de saída: 0 concluído, 1 uso ou valor inválido, 2 erro do banco de dados,
3 erro de arquivo, 4 outro erro.
</source>
        <translation>usage: qelvo-report &lt;command&gt; [options]
commands:
  create-schema   creates the catalogue tables on the connection
  demo            creates the demo database (SQLite: qelvo_demo.db)
  list            shows the report catalogue tree
  run             runs a catalogue report and writes the PDF (or the data as XLSX or CSV)
  filter-sets     lists the saved filters of a report
  export-catalogue  writes the catalogue (or one report) to a JSON file
  import-catalogue  adds to the catalogue a file written by export-catalogue
option of every command:
  --lang pt_BR|en  language of the messages (default pt_BR; also the variable QELVO_LANG)
qelvo-report --version shows the version of the program and of Qt.
Use qelvo-report &lt;command&gt; --help for the options of each command.
Exit codes: 0 done, 1 usage or invalid value, 2 database error,
3 file error, 4 other error.
</translation>
    </message>
    <message>
        <source>O relatório &quot;%1&quot; não tem o filtro salvo &quot;%2&quot;. Veja qelvo-report filter-sets --report &quot;%1&quot;.</source>
        <translation>The report &quot;%1&quot; has no saved filter &quot;%2&quot;. See qelvo-report filter-sets --report &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>aviso: o filtro salvo &quot;%1&quot; usa o campo &quot;%2&quot;, que o relatório não tem mais; o resto do filtro vale.</source>
        <translation>warning: the saved filter &quot;%1&quot; uses the field &quot;%2&quot;, which the report no longer has; the rest of the filter applies.</translation>
    </message>
    <message>
        <source>Aplica um filtro salvo do relatório (veja filter-sets); um --filter no mesmo campo vale no lugar do salvo.</source>
        <translation>Applies a saved filter of the report (see filter-sets); a --filter on the same field takes the place of the saved one.</translation>
    </message>
    <message>
        <source>Lista os filtros salvos de um relatório, um por linha.</source>
        <translation>Lists the saved filters of a report, one per line.</translation>
    </message>
    <message>
        <source>O relatório, pelo nome ou pelo id.</source>
        <translation>The report, by name or by id.</translation>
    </message>
    <message>
        <source>Falta --report.</source>
        <translation>--report is missing.</translation>
    </message>
    <message>
        <source>%1: %2 nó(s) do catálogo, %3 entrada(s) do repositório, %4 campo(s), %5 filtro(s) salvo(s) importados; ids novos no topo: %6</source>
        <translation>%1: imported catalogue nodes: %2, repository entries: %3, fields: %4, saved filters: %5; new ids at the top: %6</translation>
    </message>
    <message>
        <source>Desenha o gráfico dos totais depois do total geral de cada fonte master (o primeiro campo totalizado por valor do primeiro campo agrupado), qualquer que seja a opção &quot;Gráfico dos totais&quot; do relatório.</source>
        <translation>Draws the chart of totals after the grand total of each master data source (the first totalled field per value of the first grouped field), whatever the report&apos;s &quot;Gráfico dos totais&quot; option says.</translation>
    </message>
    <message>
        <source>Sem o gráfico dos totais, qualquer que seja a opção do relatório.</source>
        <translation>Without the chart of totals, whatever the report&apos;s option says.</translation>
    </message>
    <message>
        <source>Use --chart ou --no-chart, não os dois.</source>
        <translation>Use --chart or --no-chart, not both.</translation>
    </message>
    <message>
        <source>Com um filtro num detail, imprime também os masters sem nenhuma linha de detail que passe no filtro, qualquer que seja a opção &quot;Mostrar masters sem detalhes&quot; do relatório.</source>
        <translation>With a filter on a detail, also prints the masters none of whose detail rows pass the filter, whatever the report&apos;s option &quot;Mostrar masters sem detalhes&quot; says.</translation>
    </message>
    <message>
        <source>Com um filtro num detail, deixa de fora os masters sem nenhuma linha de detail que passe no filtro, qualquer que seja a opção do relatório.</source>
        <translation>With a filter on a detail, leaves out the masters none of whose detail rows pass the filter, whatever the report&apos;s option says.</translation>
    </message>
    <message>
        <source>Use --show-empty-masters ou --hide-empty-masters, não os dois.</source>
        <translation>Use --show-empty-masters or --hide-empty-masters, not both.</translation>
    </message>
    <message>
        <source>Mostra na saída de erros os avisos do servidor (NOTICE e WARNING do PostgreSQL), que sem esta opção ficam de fora.</source>
        <translation>Shows the server&apos;s notices (PostgreSQL&apos;s NOTICE and WARNING) on standard error; without this option they are left out.</translation>
    </message>
    <message>
        <source>Tempo limite inválido: &quot;%1&quot;. Use um número inteiro de segundos, de 0 (sem limite) a %2.</source>
        <translation>Invalid time limit: &quot;%1&quot;. Use a whole number of seconds, from 0 (no limit) to %2.</translation>
    </message>
    <message>
        <source>servidor: %1</source>
        <translation>server: %1</translation>
    </message>
    <message>
        <source>Tempo máximo de cada comando SQL no servidor, em segundos (0: sem limite; padrão: a configuração StatementTimeout). O servidor interrompe o comando que passar dele, e o programa termina com o código 2. O Firebird 3 não tem esse limite.</source>
        <translation>The longest each SQL statement may run on the server, in seconds (0: no limit; default: the setting StatementTimeout). The server stops a statement that goes past it, and the program ends with code 2. Firebird 3 has no such limit.</translation>
    </message>
    <message>
        <source>segundos</source>
        <translation>seconds</translation>
    </message>
</context>
</TS>
