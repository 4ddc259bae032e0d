<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>Qelvo::ReportDataExport</name>
    <message>
        <source>Planilha XLSX (*.xlsx)</source>
        <translation>XLSX workbook (*.xlsx)</translation>
    </message>
    <message>
        <source>Dados do relatório exportados para &quot;%1&quot;.</source>
        <translation>Report data exported to &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Texto CSV para planilha em português: ponto e vírgula, vírgula decimal (*.csv)</source>
        <translation>CSV text for a Portuguese spreadsheet: semicolons, decimal comma (*.csv)</translation>
    </message>
    <message>
        <source>Texto CSV RFC 4180: vírgula, ponto decimal (*.csv)</source>
        <translation>CSV text, RFC 4180: commas, decimal point (*.csv)</translation>
    </message>
</context>
<context>
    <name>Qelvo::TMontaTreeView</name>
    <message>
        <source>A árvore de relatórios não foi informada.</source>
        <translation>No report tree was given.</translation>
    </message>
</context>
<context>
    <name>Qelvo::TQelvoTreeView</name>
    <message>
        <source>Selecione um relatório.</source>
        <translation>Select a report.</translation>
    </message>
</context>
<context>
    <name>Qelvo::Ui::DesktopLinks</name>
    <message>
        <source>Não foi possível abrir &quot;%1&quot;.</source>
        <translation>Could not open &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>O PDF foi gravado em &quot;%1&quot;. Nenhum programa para abri-lo foi encontrado.</source>
        <translation>The PDF was saved to &quot;%1&quot;. No program to open it was found.</translation>
    </message>
    <message>
        <source>A página de ajuda não foi encontrada (guide/index.html).</source>
        <translation>The help page was not found (guide/index.html).</translation>
    </message>
</context>
<context>
    <name>Qelvo::Ui::ErrorHandling</name>
    <message>
        <source>Erro inesperado.</source>
        <translation>Unexpected error.</translation>
    </message>
</context>
<context>
    <name>Qelvo::Ui::KeychainPasswordStore</name>
    <message>
        <source>nenhum chaveiro do sistema está disponível</source>
        <translation>no system keyring is available</translation>
    </message>
    <message>
        <source>o acesso ao chaveiro do sistema foi negado</source>
        <translation>access to the system keyring was denied</translation>
    </message>
</context>
<context>
    <name>Qelvo::Ui::MessageBoxResponder</name>
    <message>
        <source>Sim</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Não</source>
        <translation>No</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Qelvo::Ui::PendingWindows</name>
    <message>
        <source>A janela &quot;Configurar Relatórios&quot; ainda não faz parte desta versão do programa.</source>
        <translation>The &quot;Configure Reports&quot; window is not part of this version of the program yet.</translation>
    </message>
    <message>
        <source>A janela do repositório SQL ainda não faz parte desta versão do programa.</source>
        <translation>The SQL Repository window is not part of this version of the program yet.</translation>
    </message>
    <message>
        <source>A janela de configuração dos campos ainda não faz parte desta versão do programa.</source>
        <translation>The field configuration window is not part of this version of the program yet.</translation>
    </message>
    <message>
        <source>A janela de filtros ainda não faz parte desta versão do programa.</source>
        <translation>The filter window is not part of this version of the program yet.</translation>
    </message>
    <message>
        <source>A pré-visualização do relatório ainda não faz parte desta versão do programa.</source>
        <translation>The report preview is not part of this version of the program yet.</translation>
    </message>
</context>
<context>
    <name>Qelvo::Ui::ScreenshotTour</name>
    <message>
        <source>Não foi possível gravar &quot;%1&quot;.</source>
        <translation>Could not write &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta %1</source>
        <translation>Could not create the folder %1</translation>
    </message>
</context>
<context>
    <name>Qelvo::Ui::SqlResultWindow</name>
    <message>
        <source>Resultado da consulta</source>
        <translation>Query Result</translation>
    </message>
    <message>
        <source>1 registro</source>
        <translation>1 record</translation>
    </message>
    <message>
        <source>%1 registros</source>
        <translation>%1 records</translation>
    </message>
</context>
<context>
    <name>Qelvo::Ui::TFrameFiltroBase</name>
    <message>
        <source>A</source>
        <comment>between the two values of a range: 1 A 10</comment>
        <translation>to</translation>
    </message>
</context>
<context>
    <name>Qelvo::Ui::TFrameFiltroData</name>
    <message>
        <source>dd/mm/aaaa, ou uma data relativa: hoje, ontem, início do mês, fim do mês, mês anterior, início do ano, hoje-30 (botão direito para escolher)</source>
        <translation>dd/mm/yyyy, or a relative date: today, yesterday, start of month, end of month, previous month, start of year, today-30 (right-click to choose)</translation>
    </message>
    <message>
        <source>Data relativa</source>
        <translation>Relative date</translation>
    </message>
    <message>
        <source>%1: de %2 a %3</source>
        <translation>%1: from %2 to %3</translation>
    </message>
</context>
<context>
    <name>Qelvo::Ui::TFrameFiltroPadrao</name>
    <message>
        <source>valor</source>
        <translation>value</translation>
    </message>
</context>
<context>
    <name>Qelvo::Ui::TFrameViewConfigFiltro</name>
    <message>
        <source>Usar Filtro de</source>
        <translation>Use Filter From</translation>
    </message>
</context>
<context>
    <name>Qelvo::Ui::TViewConfigFields</name>
    <message>
        <source>Título</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Field Name</source>
        <translation>Field Name</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Tam (cm)</source>
        <translation>Width (cm)</translation>
    </message>
    <message>
        <source>POS</source>
        <translation>POS</translation>
    </message>
    <message>
        <source>Ordenar</source>
        <translation>Sort</translation>
    </message>
    <message>
        <source>Agrupar</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Totalizar</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>O repositório SQL ligado a esta fonte de dados não existe mais. Escolha outro repositório.</source>
        <translation>The SQL repository entry linked to this data source no longer exists. Choose another one.</translation>
    </message>
    <message>
        <source>Duplo clique: põe o field no relatório (ou use a seta para a direita).</source>
        <translation>Double-click: puts the field in the report (or use the right arrow).</translation>
    </message>
    <message>
        <source>Duplo clique: ordena por este field (crescente, decrescente, sem ordem).</source>
        <translation>Double-click: sorts by this field (ascending, descending, no order).</translation>
    </message>
    <message>
        <source>Duplo clique: agrupa o relatório por este field (um cabeçalho a cada valor novo).</source>
        <translation>Double-click: groups the report by this field (a heading for each new value).</translation>
    </message>
    <message>
        <source>Duplo clique: liga ou desliga o total deste field (subtotais e total geral).</source>
        <translation>Double-click: turns this field&apos;s total on or off (subtotals and grand total).</translation>
    </message>
    <message>
        <source>Duplo clique, ou digite sobre a célula: muda o título do field no relatório.</source>
        <translation>Double-click, or type over the cell: changes the field&apos;s title in the report.</translation>
    </message>
    <message>
        <source>Duplo clique, ou digite sobre a célula: muda a largura da coluna no relatório, em centímetros.</source>
        <translation>Double-click, or type over the cell: changes the column&apos;s width in the report, in centimetres.</translation>
    </message>
    <message>
        <source>escolha o repositório SQL</source>
        <translation>choose the SQL repository entry</translation>
    </message>
    <message>
        <source>Gráfico dos totais</source>
        <translation>Chart of totals</translation>
    </message>
    <message>
        <source>Depois do total geral de cada fonte master deste relatório, um gráfico do primeiro campo totalizado por valor do primeiro campo agrupado. Vale para todos que usam este catálogo.</source>
        <translation>After the grand total of each master data source of this report, a chart of the first totalled field per value of the first grouped field. It holds for everyone who uses this catalogue.</translation>
    </message>
    <message>
        <source>Mostrar masters sem detalhes</source>
        <translation>Show masters without details</translation>
    </message>
    <message>
        <source>Quando um detail tem filtro, os masters em que nenhuma linha do detail passa no filtro ficam fora do relatório. Marque para mostrá-los assim mesmo, sem as linhas do detail. Vale para todos que usam este catálogo.</source>
        <translation>When a detail has a filter, masters none of whose detail rows pass it are left out of the report. Check this to show them anyway, without detail rows. It holds for everyone who uses this catalogue.</translation>
    </message>
    <message>
        <source>O gráfico mostra, em cada master, o primeiro field totalizado por valor do primeiro field agrupado: o master precisa de um field em &quot;Agrupar&quot; e de um field numérico em &quot;Totalizar&quot;, nele mesmo ou, se ele não totaliza nada, num dos seus details.</source>
        <translation>The chart shows, for each master, the first totalled field per value of the first grouped field: the master needs a field in &quot;Group&quot; and a numeric field in &quot;Total&quot;, in itself or, when it totals nothing, in one of its details.</translation>
    </message>
</context>
<context>
    <name>Qelvo::Ui::TViewConfigFiltro</name>
    <message>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Exportar PDF</source>
        <translation>Export PDF</translation>
    </message>
    <message>
        <source>Limpar Filtro</source>
        <translation>Clear Filter</translation>
    </message>
    <message>
        <source>Filtros do Relatório</source>
        <translation>Report Filters</translation>
    </message>
    <message>
        <source>Limite de linhas</source>
        <translation>Row limit</translation>
    </message>
    <message>
        <source>Sem limite</source>
        <translation>No limit</translation>
    </message>
    <message>
        <source>Quantas linhas cada fonte de dados lê no máximo (0: sem limite). Um relatório cortado no limite diz isso no papel.</source>
        <translation>How many rows each data source reads at most (0: no limit). A report cut at the limit says so on paper.</translation>
    </message>
    <message>
        <source>Modelo do relatório</source>
        <translation>Report template</translation>
    </message>
    <message>
        <source>%1 (padrão)</source>
        <translation>%1 (default)</translation>
    </message>
    <message>
        <source>O modelo (.fr3) que dá o cabeçalho e o rodapé da página deste relatório. Salve um no designer e escolha-o aqui.</source>
        <translation>The template (.fr3) that gives this report its page header and footer. Save one in the designer and choose it here.</translation>
    </message>
    <message>
        <source>Escolher o modelo deste relatório</source>
        <translation>Choose this report&apos;s template</translation>
    </message>
    <message>
        <source>Voltar ao modelo padrão (%1)</source>
        <translation>Back to the default template (%1)</translation>
    </message>
    <message>
        <source>Modelos de relatório (*.fr3)</source>
        <translation>Report templates (*.fr3)</translation>
    </message>
    <message>
        <source>Filtros salvos</source>
        <translation>Saved filters</translation>
    </message>
    <message>
        <source>Salvar filtro</source>
        <translation>Save filter</translation>
    </message>
    <message>
        <source>Excluir filtro</source>
        <translation>Delete filter</translation>
    </message>
    <message>
        <source>Escolha um filtro salvo para preencher os filtros de todas as abas.</source>
        <translation>Choose a saved filter to fill in the filters of every tab.</translation>
    </message>
    <message>
        <source>Guarda os filtros de todas as abas com um nome, para este relatório.</source>
        <translation>Keeps the filters of every tab under a name, for this report.</translation>
    </message>
    <message>
        <source>Nome do filtro salvo</source>
        <translation>Name of the saved filter</translation>
    </message>
    <message>
        <source>Já existe um filtro salvo &quot;%1&quot; neste relatório. Substituir?</source>
        <translation>This report already has a saved filter &quot;%1&quot;. Replace it?</translation>
    </message>
    <message>
        <source>Excluir o filtro salvo &quot;%1&quot;?</source>
        <translation>Delete the saved filter &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>Primeiro semestre</source>
        <translation>First half</translation>
    </message>
    <message>
        <source>Últimas execuções</source>
        <translation>Last runs</translation>
    </message>
    <message>
        <source>As últimas execuções deste relatório neste computador. Clique numa para usar de novo os filtros dela.</source>
        <translation>This report&apos;s last runs on this computer. Click one to use its filters again.</translation>
    </message>
    <message>
        <source>O filtro salvo &quot;%1&quot;</source>
        <translation>The saved filter &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 usa campos que o relatório não tem mais (%2); o resto foi aplicado.</source>
        <translation>%1 uses fields the report no longer has (%2); the rest was applied.</translation>
    </message>
    <message>
        <source>Nenhuma execução ainda.
As próximas aparecem aqui.</source>
        <translation>No runs yet.
The next ones show here.</translation>
    </message>
    <message>
        <source>%1%2 · %3 pág.</source>
        <translation>%1%2 · %3 p.</translation>
    </message>
    <message>
        <source>(sem filtros)</source>
        <translation>(no filters)</translation>
    </message>
    <message>
        <source>Filtros: %1</source>
        <translation>Filters: %1</translation>
    </message>
    <message>
        <source>Linhas: %1</source>
        <translation>Rows: %1</translation>
    </message>
    <message>
        <source>Arquivo: %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>Cancelada antes da última página.</source>
        <translation>Cancelled before the last page.</translation>
    </message>
    <message>
        <source>Cortada no limite de linhas: pode haver mais linhas do que ela mostrou.</source>
        <translation>Cut at the row limit: there may be more rows than it showed.</translation>
    </message>
    <message>
        <source>Clique para usar de novo estes filtros.</source>
        <translation>Click to use these filters again.</translation>
    </message>
    <message>
        <source>A execução de %1</source>
        <translation>The run of %1</translation>
    </message>
    <message>
        <source>%1 página(s) em %2 s</source>
        <translation>%1 page(s) in %2 s</translation>
    </message>
    <message>
        <source>Este relatório ainda não tem fonte de dados master: não há o que filtrar nem executar. Na janela &quot;Configurar Relatórios&quot;, selecione o relatório e clique em &quot;Nova Fonte de Dados&quot;; depois, em &quot;Configurar Fields&quot;, escolha o comando SQL e os fields.</source>
        <translation>This report has no master data source yet: there is nothing to filter or run. In the &quot;Configure Reports&quot; window, select the report and click &quot;New Data Source&quot;; then, in &quot;Configure Fields&quot;, choose the SQL command and the fields.</translation>
    </message>
    <message>
        <source>Esta fonte de dados ainda não tem fields. Na janela &quot;Configurar Relatórios&quot;, selecione-a e clique em &quot;Configurar Fields&quot; para escolher o comando SQL e os fields.</source>
        <translation>This data source has no fields yet. In the &quot;Configure Reports&quot; window, select it and click &quot;Configure Fields&quot; to choose the SQL command and the fields.</translation>
    </message>
    <message>
        <source>Nenhuma linha tem operador e valor: não há filtro para salvar.</source>
        <translation>No row has an operator and a value: there is no filter to save.</translation>
    </message>
    <message>
        <source>Já existe um filtro salvo &quot;%1&quot; neste relatório, que difere de &quot;%2&quot; só em maiúsculas ou acentos. Salvar &quot;%2&quot; como outro filtro?</source>
        <translation>This report already has a saved filter &quot;%1&quot;, which differs from &quot;%2&quot; only in letter case or accents. Save &quot;%2&quot; as another filter?</translation>
    </message>
</context>
<context>
    <name>Qelvo::Ui::TViewConfigRelatorios</name>
    <message>
        <source>Repositório SQL</source>
        <translation>SQL Repository</translation>
    </message>
    <message>
        <source>Novo Módulo</source>
        <translation>New Module</translation>
    </message>
    <message>
        <source>Novo Sub-módulo</source>
        <translation>New Submodule</translation>
    </message>
    <message>
        <source>Novo Relatório</source>
        <translation>New Report</translation>
    </message>
    <message>
        <source>Nova Fonte de Dados</source>
        <translation>New Data Source</translation>
    </message>
    <message>
        <source>Nova Fonte Detail</source>
        <translation>New Detail Source</translation>
    </message>
    <message>
        <source>Nova Fonte Subdetail</source>
        <translation>New Subdetail Source</translation>
    </message>
    <message>
        <source>Configurar Fields</source>
        <translation>Configure Fields</translation>
    </message>
    <message>
        <source>Filtros / Preview</source>
        <translation>Filters / Preview</translation>
    </message>
    <message>
        <source>Excluir</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Abre o repositório de comandos SQL: crie, gere e teste os SELECT que as fontes de dados usam.</source>
        <translation>Opens the SQL command repository: create, generate and test the SELECTs the data sources use.</translation>
    </message>
    <message>
        <source>Cria um módulo na raiz do catálogo. Não precisa de seleção.</source>
        <translation>Creates a module at the root of the catalogue. Needs no selection.</translation>
    </message>
    <message>
        <source>Cria um sub-módulo dentro do módulo selecionado. Selecione um módulo.</source>
        <translation>Creates a submodule inside the selected module. Select a module.</translation>
    </message>
    <message>
        <source>Cria um relatório dentro do sub-módulo selecionado. Selecione um sub-módulo.</source>
        <translation>Creates a report inside the selected submodule. Select a submodule.</translation>
    </message>
    <message>
        <source>Cria a fonte de dados principal (master) do relatório selecionado. Selecione um relatório.</source>
        <translation>Creates the main (master) data source of the selected report. Select a report.</translation>
    </message>
    <message>
        <source>Cria uma fonte detail do master selecionado: o SQL dela filtra por um campo do master escrito como :nome. Selecione um master.</source>
        <translation>Creates a detail data source of the selected master: its SQL filters on a master field written as :name. Select a master.</translation>
    </message>
    <message>
        <source>Cria uma fonte subdetail do detail selecionado: o SQL dela filtra por um campo do detail escrito como :nome. Selecione um detail.</source>
        <translation>Creates a subdetail data source of the selected detail: its SQL filters on a detail field written as :name. Select a detail.</translation>
    </message>
    <message>
        <source>Liga a fonte de dados a um comando do repositório e escolhe os campos do relatório. Selecione uma fonte de dados (master, detail ou subdetail).</source>
        <translation>Links the data source to a repository command and chooses the report&apos;s fields. Select a data source (master, detail or subdetail).</translation>
    </message>
    <message>
        <source>Abre os filtros do relatório para visualizar ou exportar em PDF. Selecione um relatório ou uma das suas fontes de dados.</source>
        <translation>Opens the report&apos;s filters to preview it or export it to PDF. Select a report or one of its data sources.</translation>
    </message>
    <message>
        <source>Exclui o item selecionado. Selecione um item sem sub-itens (exclua antes os de dentro).</source>
        <translation>Deletes the selected item. Select an item without sub-items (delete the ones inside first).</translation>
    </message>
</context>
<context>
    <name>Qelvo::Ui::TViewPrincipal</name>
    <message>
        <source>A conexão foi estabelecida com sucesso.</source>
        <translation>The connection was established successfully.</translation>
    </message>
    <message>
        <source>Não conectado ao banco.</source>
        <translation>Not connected to the database.</translation>
    </message>
    <message>
        <source>Qelvo Report Wizard Demo

1. Escolha o servidor, preencha os dados de conexão e clique em &quot;Conectar ao Banco&quot;.
2. &quot;Configurar Relatórios&quot; abre o assistente: o catálogo de relatórios, o repositório de comandos SQL, os campos de cada fonte de dados e os filtros para visualizar ou exportar cada relatório.
3. &quot;Design Report&quot; abre o designer de relatórios no modelo modelo1.fr3.
4. &quot;Salvar Configurações&quot; guarda os dados do servidor escolhido no arquivo qelvoreport_demo.ini da pasta atual. A senha vai para o chaveiro do sistema, nunca para o arquivo.

O catálogo, os comandos SQL e os campos ficam no próprio banco de dados, nas tabelas qelvo_reports, qelvo_reposql e qelvo_fields.</source>
        <translation>Qelvo Report Wizard Demo

1. Choose the server, fill in the connection details and click &quot;Connect to Database&quot;.
2. &quot;Configure Reports&quot; opens the wizard: the report catalogue, the repository of SQL statements, the fields of each data source and the filters to preview or export each report.
3. &quot;Design Report&quot; opens the report designer on the template modelo1.fr3.
4. &quot;Save Settings&quot; stores the chosen server&apos;s details in the file qelvoreport_demo.ini in the current folder. The password goes to the system keyring, never to the file.

The catalogue, the SQL statements and the fields are kept in the database itself, in the tables qelvo_reports, qelvo_reposql and qelvo_fields.</translation>
    </message>
    <message>
        <source>Conectar ao Banco</source>
        <translation>Connect to Database</translation>
    </message>
    <message>
        <source>Configurar Relatórios</source>
        <translation>Configure Reports</translation>
    </message>
    <message>
        <source>Salvar Configurações</source>
        <translation>Save Settings</translation>
    </message>
    <message>
        <source>Ajuda</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Escolha ou digite o servidor antes de salvar as configurações.</source>
        <translation>Choose or type the server before saving the settings.</translation>
    </message>
    <message>
        <source>As configurações foram salvas, mas a senha não foi guardada: %1.
Digite a senha antes de conectar.</source>
        <translation>The settings were saved, but the password was not kept: %1.
Type the password before connecting.</translation>
    </message>
    <message>
        <source>O designer de relatórios ainda não faz parte desta versão do programa.</source>
        <translation>The report designer is not part of this version of the program yet.</translation>
    </message>
    <message>
        <source>Todos Arquivos (*)</source>
        <translation>All Files (*)</translation>
    </message>
    <message>
        <source>Um banco SQLite é um arquivo: informe só o caminho em Database.</source>
        <translation>An SQLite database is a file: give only its path in Database.</translation>
    </message>
    <message>
        <source>padrão</source>
        <translation>default</translation>
    </message>
    <message>
        <source>caminho do arquivo .db</source>
        <translation>path of the .db file</translation>
    </message>
    <message>
        <source>nome do banco</source>
        <translation>database name</translation>
    </message>
    <message>
        <source>Qelvo Report Wizard Demo
Versão %1 (Qt %2)

Assistente de relatórios para bancos de dados: o catálogo de relatórios, os comandos SQL e os campos ficam no próprio banco (SQLite, PostgreSQL, MySQL/MariaDB, Firebird/InterBase), e cada relatório é montado a partir deles na hora de visualizar ou exportar.

Copyright © 2026 Qelvo. Todos os direitos reservados.
Feito com Qt, usado nos termos da licença LGPL versão 3.</source>
        <translation>Qelvo Report Wizard Demo
Version %1 (Qt %2)

A report wizard for databases: the catalogue of reports, the SQL commands and the fields live in the database itself (SQLite, PostgreSQL, MySQL/MariaDB, Firebird/InterBase), and each report is built from them when it is previewed or exported.

Copyright © 2026 Qelvo. All rights reserved.
Made with Qt, used under the terms of the LGPL version 3.</translation>
    </message>
    <message>
        <source>Sobre o Qelvo Report Wizard</source>
        <translation>About Qelvo Report Wizard</translation>
    </message>
</context>
<context>
    <name>Qelvo::Ui::TViewRepoSQL</name>
    <message>
        <source>Novo Reposit.</source>
        <translation>New Repository</translation>
    </message>
    <message>
        <source>Excluir Reposit.</source>
        <translation>Delete Repository</translation>
    </message>
    <message>
        <source>Gerar SQL</source>
        <translation>Generate SQL</translation>
    </message>
    <message>
        <source>Testar SQL</source>
        <translation>Test SQL</translation>
    </message>
    <message>
        <source>Salvar SQL</source>
        <translation>Save SQL</translation>
    </message>
    <message>
        <source>Selecione um repositorio.</source>
        <translation>Select a repository.</translation>
    </message>
    <message>
        <source>Novo Repositório</source>
        <translation>New Repository</translation>
    </message>
    <message>
        <source>Digite descrição</source>
        <translation>Type a description</translation>
    </message>
    <message>
        <source>Excluir repositório</source>
        <translation>Delete repository</translation>
    </message>
    <message>
        <source>Deseja excluir o repositório %1?</source>
        <translation>Delete the repository %1?</translation>
    </message>
    <message>
        <source>Comando SQL</source>
        <translation>SQL Statement</translation>
    </message>
    <message>
        <source>Já existe um comando sql. Deseja substituir?</source>
        <translation>There is already an SQL statement. Replace it?</translation>
    </message>
    <message>
        <source>Selecione uma tabela</source>
        <translation>Select a table</translation>
    </message>
    <message>
        <source>Não há consulta para executar.</source>
        <translation>There is no query to run.</translation>
    </message>
    <message>
        <source>Erro: %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>Não há consulta para salvar.</source>
        <translation>There is no query to save.</translation>
    </message>
    <message>
        <source>Comando SQL salvo.</source>
        <translation>SQL statement saved.</translation>
    </message>
    <message>
        <source>Repositório SQL</source>
        <translation>SQL Repository</translation>
    </message>
    <message>
        <source>Salvar as alterações?</source>
        <translation>Save the changes?</translation>
    </message>
    <message>
        <source>Ele é usado por 1 fonte de dados, que ficará sem repositório SQL.</source>
        <translation>It is used by 1 data source, which will be left without an SQL repository.</translation>
    </message>
    <message>
        <source>Ele é usado por %1 fontes de dados, que ficarão sem repositório SQL.</source>
        <translation>It is used by %1 data sources, which will be left without an SQL repository.</translation>
    </message>
    <message>
        <source>Cria um repositório: um comando SQL com um título. Não precisa de seleção.</source>
        <translation>Creates a repository entry: an SQL command with a title. Needs no selection.</translation>
    </message>
    <message>
        <source>Exclui o repositório selecionado na lista.</source>
        <translation>Deletes the repository entry selected in the list.</translation>
    </message>
    <message>
        <source>Escreve no editor um SELECT com as colunas da tabela escolhida em Tables &amp; View. Precisa de um repositório selecionado na lista (ou criado com Novo Reposit.) e de uma tabela.</source>
        <translation>Writes into the editor a SELECT with the columns of the table chosen in Tables &amp; Views. Needs a repository entry selected in the list (or created with New Repository) and a table.</translation>
    </message>
    <message>
        <source>Executa o SQL do editor só para leitura e mostra as linhas numa janela ao lado. Nada é gravado no banco.</source>
        <translation>Runs the editor&apos;s SQL read-only and shows the rows in a window beside it. Nothing is written to the database.</translation>
    </message>
    <message>
        <source>Grava o SQL do editor no repositório selecionado.</source>
        <translation>Saves the editor&apos;s SQL into the selected repository entry.</translation>
    </message>
    <message>
        <source>escolha a tabela</source>
        <translation>choose the table</translation>
    </message>
    <message>
        <source>Crie um repositório com &quot;Novo Reposit.&quot; ou escolha um na lista à esquerda para escrever ou gerar o SQL aqui.</source>
        <translation>Create a repository entry with &quot;New Repository&quot; or pick one in the list on the left to write or generate the SQL here.</translation>
    </message>
    <message>
        <source>Digite o SELECT, ou escolha uma tabela em &quot;Tables &amp; View&quot; e clique em &quot;Gerar SQL&quot;.</source>
        <translation>Type the SELECT, or choose a table in &quot;Tables &amp; Views&quot; and click &quot;Generate SQL&quot;.</translation>
    </message>
    <message>
        <source>Fonte %1: cada :campo do SQL recebe o valor da coluna de mesmo nome da fonte acima</source>
        <translation>%1 source: each :field in the SQL takes the value of the column of that name in the source above</translation>
    </message>
    <message>
        <source>Fonte %1: o SQL dela segue a linha atual da fonte de dados acima por quantos parâmetros quiser, escritos como :nome, cada um com o nome de uma coluna daquela fonte (maiúsculas ou minúsculas, tanto faz), por exemplo WHERE itens.id_pedido = :id_pedido AND itens.entrega &gt;= :data_pedido. Um parâmetro sem coluna de mesmo nome impede o relatório de rodar, dizendo qual é.</source>
        <translation>A %1 data source: its SQL follows the current row of the data source above through as many parameters as you like, written as :name, each named like a column of that source (upper or lower case alike), for example WHERE itens.id_pedido = :id_pedido AND itens.entrega &gt;= :data_pedido. A parameter with no column of its name stops the report from running, and the message names it.</translation>
    </message>
</context>
<context>
    <name>Qelvo::Ui::ViewConfigFields</name>
    <message>
        <source>Configuração dos Fields</source>
        <translation>Field Configuration</translation>
    </message>
    <message>
        <source>Repositório SQL</source>
        <translation>SQL Repository</translation>
    </message>
    <message>
        <source>Fields Disponíveis</source>
        <translation>Available Fields</translation>
    </message>
    <message>
        <source>Adicionar o field ao relatório</source>
        <translation>Add the field to the report</translation>
    </message>
    <message>
        <source>Retirar o field do relatório</source>
        <translation>Remove the field from the report</translation>
    </message>
    <message>
        <source>Fields Selecionados</source>
        <translation>Selected Fields</translation>
    </message>
    <message>
        <source>Mover para cima</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>Mover para baixo</source>
        <translation>Move down</translation>
    </message>
</context>
<context>
    <name>Qelvo::Ui::ViewConfigRelatorios</name>
    <message>
        <source>Configurar Relatórios</source>
        <translation>Configure Reports</translation>
    </message>
</context>
<context>
    <name>Qelvo::Ui::ViewPrincipal</name>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Host Name</source>
        <translation>Host Name</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>User Name</source>
        <translation>User Name</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Database</translation>
    </message>
    <message>
        <source>DLL</source>
        <translation>DLL</translation>
    </message>
    <message>
        <source>Escolher arquivo</source>
        <translation>Choose file</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>NOME DA EMPRESA</source>
        <translation>COMPANY NAME</translation>
    </message>
    <message>
        <source>O nome que o cabeçalho dos relatórios mostra (vazio: NOME DA EMPRESA). Fica guardado nas configurações do programa.</source>
        <translation>The name the reports&apos; header shows (empty: COMPANY NAME). Kept in the program&apos;s settings.</translation>
    </message>
    <message>
        <source>Sobre</source>
        <translation>About</translation>
    </message>
</context>
<context>
    <name>Qelvo::Ui::ViewRepoSQL</name>
    <message>
        <source>Repositório SQL</source>
        <translation>SQL Repository</translation>
    </message>
    <message>
        <source>Repositórios</source>
        <translation>Repositories</translation>
    </message>
    <message>
        <source>Tables &amp; View</source>
        <translation>Tables &amp; Views</translation>
    </message>
    <message>
        <source>Consulta SQL</source>
        <translation>SQL Query</translation>
    </message>
</context>
</TS>
