<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>Qelvo::Catalogue</name>
    <message>
        <source>Esquema do catálogo não encontrado: %1</source>
        <translation>Catalogue schema not found: %1</translation>
    </message>
    <message>
        <source>As tabelas do catálogo já existem: %1.</source>
        <translation>The catalogue tables already exist: %1.</translation>
    </message>
    <message>
        <source>Relatórios</source>
        <translation>Reports</translation>
    </message>
    <message>
        <source>A coluna %1 não existe no catálogo.</source>
        <translation>The catalogue has no column %1.</translation>
    </message>
    <message>
        <source>Relatório &quot;%1&quot; não encontrado no catálogo.</source>
        <translation>Report &quot;%1&quot; not found in the catalogue.</translation>
    </message>
    <message>
        <source>Há mais de um relatório &quot;%1&quot; (ids %2): indique o id.</source>
        <translation>There is more than one report &quot;%1&quot; (ids %2): give the id.</translation>
    </message>
    <message>
        <source>%1 linha(s) de qelvo_reports sem um pai no catálogo ficaram de fora (a árvore do catálogo também não as mostra).</source>
        <translation>%1 row(s) of qelvo_reports without a parent in the catalogue were left out (the catalogue tree does not show them either).</translation>
    </message>
    <message>
        <source>a fonte de dados &quot;%1&quot; aponta para a entrada %2 do repositório, que não existe; ela foi exportada sem entrada.</source>
        <translation>the data source &quot;%1&quot; points to repository entry %2, which does not exist; it was exported without an entry.</translation>
    </message>
    <message>
        <source>O banco não informou o id da linha inserida.</source>
        <translation>The database did not report the id of the inserted row.</translation>
    </message>
    <message>
        <source>O nó %1, onde a importação entraria, não existe no catálogo.</source>
        <translation>Node %1, where the import would go, does not exist in the catalogue.</translation>
    </message>
    <message>
        <source>O nó &quot;%1&quot; (%2) do arquivo não pode ficar sob o nó %3 (%4): %5.</source>
        <translation>Node &quot;%1&quot; (%2) of the file cannot go under node %3 (%4): %5.</translation>
    </message>
    <message>
        <source>um módulo fica na raiz do catálogo</source>
        <translation>a module goes at the root of the catalogue</translation>
    </message>
    <message>
        <source>ele fica sob um nó %1</source>
        <translation>it goes under a %1 node</translation>
    </message>
    <message>
        <source>o nó &quot;%1&quot; (%2) entrou na raiz do catálogo; o lugar dele é sob um nó %3 (indique o id desse nó para importar lá).</source>
        <translation>node &quot;%1&quot; (%2) went to the root of the catalogue; its place is under a %3 node (give that node&apos;s id to import there).</translation>
    </message>
    <message>
        <source>Não foi possível ler &quot;%1&quot;: %2</source>
        <translation>Could not read &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>A fonte de dados &quot;%1&quot; do arquivo ficaria no nível %2 de fontes encadeadas sob o nó %3; um relatório aceita até %4 níveis.</source>
        <translation>Data source &quot;%1&quot; of the file would be at level %2 of chained sources under node %3; a report accepts up to %4 levels.</translation>
    </message>
    <message>
        <source>O arquivo &quot;%1&quot; não pode ser importado: passa de %2 MB, mais do que um catálogo exportado chega a ter. Exporte e importe os relatórios em partes (export-catalogue --report).</source>
        <translation>The file &quot;%1&quot; cannot be imported: it is over %2 MB, more than an exported catalogue ever is. Export and import the reports in parts (export-catalogue --report).</translation>
    </message>
    <message>
        <source>O banco tem só parte das tabelas do catálogo (faltam: %1). Apague as que existem (%2) ou crie as que faltam antes de configurar relatórios.</source>
        <translation>The database has only some of the catalogue tables (missing: %1). Drop the ones that exist (%2) or create the missing ones before configuring reports.</translation>
    </message>
    <message>
        <source>Catálogo de relatórios</source>
        <translation>Report catalogue</translation>
    </message>
    <message>
        <source>O banco não tem as tabelas do catálogo. Criar agora?</source>
        <translation>The database has no catalogue tables. Create them now?</translation>
    </message>
    <message>
        <source>Tabelas do catálogo criadas: %1.</source>
        <translation>Catalogue tables created: %1.</translation>
    </message>
    <message>
        <source>A tabela qelvo_filter_sets precisa passar a comparar os nomes exatamente (collation utf8mb4_bin), e o servidor recusou a mudança: %1</source>
        <translation>The table qelvo_filter_sets must compare names exactly (collation utf8mb4_bin), and the server refused the change: %1</translation>
    </message>
</context>
<context>
    <name>Qelvo::CatalogueDocument</name>
    <message>
        <source>O arquivo &quot;%1&quot; não pode ser importado: %2.</source>
        <translation>The file &quot;%1&quot; cannot be imported: %2.</translation>
    </message>
    <message>
        <source>%1, item %2</source>
        <translation>%1, item %2</translation>
    </message>
    <message>
        <source>%1 não é um objeto</source>
        <translation>%1 is not an object</translation>
    </message>
    <message>
        <source>falta a lista &quot;%1&quot;</source>
        <translation>the list &quot;%1&quot; is missing</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; deve ser um número inteiro não negativo</source>
        <translation>%1: &quot;%2&quot; must be a non-negative whole number</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; deve ser um número</source>
        <translation>%1: &quot;%2&quot; must be a number</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; deve ser um texto</source>
        <translation>%1: &quot;%2&quot; must be a text</translation>
    </message>
    <message>
        <source>não é um documento JSON válido (erro na posição %1)</source>
        <translation>it is not a valid JSON document (error at position %1)</translation>
    </message>
    <message>
        <source>não é um catálogo exportado pelo qelvo-report</source>
        <translation>it is not a catalogue exported by qelvo-report</translation>
    </message>
    <message>
        <source>não diz a versão do formato</source>
        <translation>it does not state the format version</translation>
    </message>
    <message>
        <source>%1: id_reposql %2 é zero ou repetido</source>
        <translation>%1: id_reposql %2 is zero or repeated</translation>
    </message>
    <message>
        <source>%1: id_report %2 é zero ou repetido</source>
        <translation>%1: id_report %2 is zero or repeated</translation>
    </message>
    <message>
        <source>%1: tipo desconhecido &quot;%2&quot;</source>
        <translation>%1: unknown tipo &quot;%2&quot;</translation>
    </message>
    <message>
        <source>referência quebrada em %1: id_report_pai %2 não é um nó anterior do arquivo</source>
        <translation>broken reference in %1: id_report_pai %2 is not an earlier node of the file</translation>
    </message>
    <message>
        <source>%1: um nó &quot;%2&quot; não pode ficar sob um nó &quot;%3&quot;</source>
        <translation>%1: a &quot;%2&quot; node cannot go under a &quot;%3&quot; node</translation>
    </message>
    <message>
        <source>referência quebrada em %1: id_reposql %2 não é uma entrada do arquivo</source>
        <translation>broken reference in %1: id_reposql %2 is not an entry of the file</translation>
    </message>
    <message>
        <source>referência quebrada em %1: id_report %2 não é uma fonte de dados do arquivo</source>
        <translation>broken reference in %1: id_report %2 is not a data source of the file</translation>
    </message>
    <message>
        <source>é da versão %1 do formato; este programa lê as versões 1 a %2</source>
        <translation>it is in version %1 of the format; this program reads versions 1 to %2</translation>
    </message>
    <message>
        <source>referência quebrada em %1: id_report %2 não é um nó do arquivo</source>
        <translation>broken reference in %1: id_report %2 is not a node of the file</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; tem um caractere nulo (U+0000) em &quot;%3&quot;, que um texto do catálogo não pode ter</source>
        <translation>%1: &quot;%2&quot; has a null character (U+0000) in &quot;%3&quot;, which a catalogue text cannot hold</translation>
    </message>
    <message>
        <source>%1: a fonte de dados está no nível %2 de fontes encadeadas (master, detail, detail de detail...); um relatório aceita até %3 níveis</source>
        <translation>%1: the data source is at level %2 of chained sources (master, detail, detail of a detail...); a report accepts up to %3 levels</translation>
    </message>
    <message>
        <source>%1: um valor do filtro salvo &quot;%2&quot; tem um caractere nulo (U+0000), que um texto do catálogo não pode ter</source>
        <translation>%1: a value of the saved filter &quot;%2&quot; has a null character (U+0000), which a catalogue text cannot hold</translation>
    </message>
</context>
<context>
    <name>Qelvo::CatalogueEditing</name>
    <message>
        <source>Novo Módulo</source>
        <translation>New Module</translation>
    </message>
    <message>
        <source>Selecione um módulo.</source>
        <translation>Select a module.</translation>
    </message>
    <message>
        <source>Novo Sub-Módulo</source>
        <translation>New Submodule</translation>
    </message>
    <message>
        <source>Selecione um sub-módulo.</source>
        <translation>Select a submodule.</translation>
    </message>
    <message>
        <source>Novo Relatório</source>
        <translation>New Report</translation>
    </message>
    <message>
        <source>Selecione um relatório.</source>
        <translation>Select a report.</translation>
    </message>
    <message>
        <source>Nova fonte de Dados</source>
        <translation>New Data Source</translation>
    </message>
    <message>
        <source>Selecione um master.</source>
        <translation>Select a master.</translation>
    </message>
    <message>
        <source>Nova fonte detalhe</source>
        <translation>New Detail Source</translation>
    </message>
    <message>
        <source>Selecione um detail.</source>
        <translation>Select a detail.</translation>
    </message>
    <message>
        <source>Digite descrição</source>
        <translation>Enter a description</translation>
    </message>
    <message>
        <source>Selecione um item.</source>
        <translation>Select an item.</translation>
    </message>
    <message>
        <source>Existem sub-itens ligados ao item selecionado.</source>
        <translation>The selected item has sub-items.</translation>
    </message>
    <message>
        <source>Excluir</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Deseja excluir %1?</source>
        <translation>Delete %1?</translation>
    </message>
    <message>
        <source>Selecione uma fonte de dados.</source>
        <translation>Select a data source.</translation>
    </message>
</context>
<context>
    <name>Qelvo::Connection</name>
    <message>
        <source>&apos;%1&apos; não é um valor inteiro válido.</source>
        <translation>&apos;%1&apos; is not a valid whole number.</translation>
    </message>
    <message>
        <source>Não conectou.</source>
        <translation>Could not connect.</translation>
    </message>
    <message>
        <source>A porta %1 não existe: informe um número de 1 a 65535, ou deixe a porta vazia.</source>
        <translation>Port %1 does not exist: enter a number from 1 to 65535, or leave the port empty.</translation>
    </message>
    <message>
        <source>O arquivo de configurações &quot;%1&quot; está em Windows-1252 e não pode guardar o texto &quot;%2&quot;. Use somente letras desse alfabeto ou converta o arquivo para UTF-8.</source>
        <translation>The settings file &quot;%1&quot; is in Windows-1252 and cannot hold the text &quot;%2&quot;. Use only letters of that alphabet or convert the file to UTF-8.</translation>
    </message>
    <message>
        <source>O arquivo de configurações &quot;%1&quot; existe mas não pôde ser lido: %2</source>
        <translation>The settings file &quot;%1&quot; exists but could not be read: %2</translation>
    </message>
    <message>
        <source>Port: &apos;%1&apos; não é um valor inteiro válido.</source>
        <translation>Port: &apos;%1&apos; is not a valid integer value.</translation>
    </message>
    <message>
        <source>O arquivo de configurações &quot;%1&quot; passa de %2 MB, mais do que um arquivo de configurações pode ter; ele não foi lido nem alterado.</source>
        <translation>The settings file &quot;%1&quot; is over %2 MB, more than a settings file can hold; it was neither read nor changed.</translation>
    </message>
</context>
<context>
    <name>Qelvo::Fields</name>
    <message>
        <source>O comando SQL não está no formato esperado: SELECT sozinho em uma linha, um campo por linha e FROM em uma linha própria. Os campos não foram alterados.</source>
        <translation>The SQL command is not in the expected layout: SELECT alone on a line, one field per line and FROM on a line of its own. The fields were not changed.</translation>
    </message>
    <message>
        <source>Repositório SQL</source>
        <translation>SQL Repository</translation>
    </message>
    <message>
        <source>Deseja gerar os fields com base no repositório %1?

Os fields atuais serão excluídos.

Deseja continuar?</source>
        <translation>Generate the fields from repository entry %1?

The current fields will be deleted.

Do you want to continue?</translation>
    </message>
    <message>
        <source>Título do field</source>
        <translation>Field title</translation>
    </message>
    <message>
        <source>Tamanho do field em cm</source>
        <translation>Field width in cm</translation>
    </message>
    <message>
        <source>Tamanho inválido: &quot;%1&quot;. Digite um número maior que zero, em centímetros (por exemplo 2,5).</source>
        <translation>Invalid width: &quot;%1&quot;. Enter a number greater than zero, in centimetres (for example 2.5).</translation>
    </message>
    <message>
        <source>Ligação com o master: tire o &quot;--&quot; da linha abaixo para mostrar só as linhas do registro master atual, ou apague as duas linhas. Pode usar mais :parâmetros, cada um com o nome de uma coluna do master.</source>
        <translation>Link to the master: take the &quot;--&quot; off the line below to show only the rows of the current master record, or delete both lines. You may use more :parameters, each named like a column of the master.</translation>
    </message>
    <message>
        <source>Sem gráfico para &quot;%1&quot;: falta um field em &quot;Agrupar&quot; e um numérico em &quot;Totalizar&quot;.</source>
        <translation>No chart for &quot;%1&quot;: it needs a field in &quot;Group&quot; and a numeric one in &quot;Total&quot;.</translation>
    </message>
    <message>
        <source>Sem gráfico para &quot;%1&quot;: falta um field em &quot;Agrupar&quot;.</source>
        <translation>No chart for &quot;%1&quot;: it needs a field in &quot;Group&quot;.</translation>
    </message>
    <message>
        <source>Sem gráfico para &quot;%1&quot;: falta um field numérico em &quot;Totalizar&quot; (nele ou num detail).</source>
        <translation>No chart for &quot;%1&quot;: it needs a numeric field in &quot;Total&quot; (its own or a detail&apos;s).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; é um field de texto: não há o que somar, e o total sairia 0 em cada subtotal. Totalize um field numérico.</source>
        <translation>&quot;%1&quot; is a text field: there is nothing to add up, and its total would print 0 in every subtotal. Total a numeric field.</translation>
    </message>
</context>
<context>
    <name>Qelvo::FilterOperators</name>
    <message>
        <source>Igual A</source>
        <translation>Equal to</translation>
    </message>
    <message>
        <source>Diferente de</source>
        <translation>Not equal to</translation>
    </message>
    <message>
        <source>Maior que</source>
        <translation>Greater than</translation>
    </message>
    <message>
        <source>Menor que</source>
        <translation>Less than</translation>
    </message>
    <message>
        <source>Maior ou igual a</source>
        <translation>Greater than or equal to</translation>
    </message>
    <message>
        <source>Menor ou igual a</source>
        <translation>Less than or equal to</translation>
    </message>
    <message>
        <source>Inicia com</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Contém</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>Termina com</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Entre</source>
        <translation>Between</translation>
    </message>
</context>
<context>
    <name>Qelvo::Filters</name>
    <message>
        <source>Operador desconhecido: &quot;%1&quot;. Use um destes: %2.</source>
        <translation>Unknown operator: &quot;%1&quot;. Use one of these: %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é um número válido para o filtro de &quot;%2&quot;.</source>
        <translation>&quot;%1&quot; is not a valid number for the filter on &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é uma data válida para o filtro de &quot;%2&quot; (use dd/mm/aaaa).</source>
        <translation>&quot;%1&quot; is not a valid date for the filter on &quot;%2&quot; (use dd/mm/yyyy).</translation>
    </message>
    <message>
        <source>O filtro &quot;%1&quot; de &quot;%2&quot; precisa de dois valores.</source>
        <translation>The filter &quot;%1&quot; on &quot;%2&quot; needs two values.</translation>
    </message>
    <message>
        <source>O SQL da fonte de dados &quot;%1&quot; não tem a linha &quot;-- WHERE&quot;: o filtro não pode ser aplicado. Acrescente a linha &quot;-- WHERE&quot; depois do FROM no Repositório SQL.</source>
        <translation>The SQL of the data source &quot;%1&quot; has no &quot;-- WHERE&quot; line: the filter cannot be applied. Add the line &quot;-- WHERE&quot; after the FROM in the SQL Repository.</translation>
    </message>
    <message>
        <source>O SQL da fonte de dados &quot;%1&quot; não tem a linha &quot;-- ORDER BY&quot;: a ordenação dos campos não pode ser aplicada. Acrescente a linha &quot;-- ORDER BY&quot; ao fim do SQL no Repositório SQL.</source>
        <translation>The SQL of the data source &quot;%1&quot; has no &quot;-- ORDER BY&quot; line: the fields&apos; sort order cannot be applied. Add the line &quot;-- ORDER BY&quot; at the end of the SQL in the SQL Repository.</translation>
    </message>
    <message>
        <source>hoje</source>
        <translation>today</translation>
    </message>
    <message>
        <source>ontem</source>
        <translation>yesterday</translation>
    </message>
    <message>
        <source>início do mês</source>
        <translation>start of month</translation>
    </message>
    <message>
        <source>fim do mês</source>
        <translation>end of month</translation>
    </message>
    <message>
        <source>mês anterior</source>
        <translation>previous month</translation>
    </message>
    <message>
        <source>início do ano</source>
        <translation>start of year</translation>
    </message>
    <message>
        <source>Dê um nome ao filtro salvo.</source>
        <translation>Give the saved filter a name.</translation>
    </message>
    <message>
        <source>a linha %1 da página %2 não é um objeto</source>
        <translation>row %1 of page %2 is not an object</translation>
    </message>
    <message>
        <source>a linha %1 da página %2 não tem o nome do campo (&quot;field&quot;)</source>
        <translation>row %1 of page %2 has no field name (&quot;field&quot;)</translation>
    </message>
    <message>
        <source>o operador (&quot;op&quot;) do campo &quot;%1&quot; não é um texto</source>
        <translation>the operator (&quot;op&quot;) of the field &quot;%1&quot; is not a text</translation>
    </message>
    <message>
        <source>o operador &quot;%1&quot; do campo &quot;%2&quot; não existe</source>
        <translation>the operator &quot;%1&quot; of the field &quot;%2&quot; does not exist</translation>
    </message>
    <message>
        <source>os valores (&quot;values&quot;) do campo &quot;%1&quot; não são uma lista de um ou dois textos</source>
        <translation>the values (&quot;values&quot;) of the field &quot;%1&quot; are not a list of one or two texts</translation>
    </message>
    <message>
        <source>a linha do campo &quot;%1&quot; não tem operador nem valor</source>
        <translation>the row of the field &quot;%1&quot; has neither an operator nor a value</translation>
    </message>
    <message>
        <source>o texto está vazio</source>
        <translation>the text is empty</translation>
    </message>
    <message>
        <source>o texto não é um JSON válido ou está incompleto (erro no caractere %1)</source>
        <translation>the text is not valid JSON or is cut short (error at character %1)</translation>
    </message>
    <message>
        <source>falta a lista de páginas (&quot;pages&quot;)</source>
        <translation>the list of pages (&quot;pages&quot;) is missing</translation>
    </message>
    <message>
        <source>a página %1 não é um objeto</source>
        <translation>page %1 is not an object</translation>
    </message>
    <message>
        <source>a página %1 não tem o número da fonte de dados (&quot;id_report&quot;)</source>
        <translation>page %1 has no data source number (&quot;id_report&quot;)</translation>
    </message>
    <message>
        <source>o &quot;Usar Filtro de&quot; (&quot;use&quot;) da página %1 não é um texto</source>
        <translation>the &quot;Use Filter From&quot; (&quot;use&quot;) of page %1 is not a text</translation>
    </message>
    <message>
        <source>a página %1 não tem a lista de linhas (&quot;rows&quot;)</source>
        <translation>page %1 has no list of rows (&quot;rows&quot;)</translation>
    </message>
    <message>
        <source>O nome de um filtro salvo não pode ter quebras de linha nem outros caracteres de controle.</source>
        <translation>The name of a saved filter cannot hold line breaks or other control characters.</translation>
    </message>
    <message>
        <source>O filtro salvo &quot;%1&quot; não pode ser usado: nenhuma linha dele tem operador e valor.</source>
        <translation>The saved filter &quot;%1&quot; cannot be used: none of its rows has an operator and a value.</translation>
    </message>
    <message>
        <source>O filtro salvo &quot;%1&quot; não pode ser usado: o relatório não tem mais nenhum dos campos que ele filtra (%2).</source>
        <translation>The saved filter &quot;%1&quot; cannot be used: the report no longer has any of the fields it filters (%2).</translation>
    </message>
    <message>
        <source>O filtro salvo &quot;%1&quot; não pode ser lido: %2.</source>
        <translation>The saved filter &quot;%1&quot; cannot be read: %2.</translation>
    </message>
</context>
<context>
    <name>Qelvo::Gateway</name>
    <message>
        <source>Nenhum comando com parâmetros foi preparado.</source>
        <translation>No command with parameters has been prepared.</translation>
    </message>
    <message>
        <source>A fonte de dados &quot;%1&quot; usa o parâmetro %2, mas não há fonte de dados acima dela de onde tirar o valor: um master não recebe parâmetros. Tire o parâmetro do SQL dela no Repositório SQL.</source>
        <translation>The data source &quot;%1&quot; uses the parameter %2, but there is no data source above it to take the value from: a master takes no parameters. Take the parameter out of its SQL in the SQL repository.</translation>
    </message>
    <message>
        <source>A fonte de dados &quot;%1&quot; usa os parâmetros %2, mas não há fonte de dados acima dela de onde tirar os valores: um master não recebe parâmetros. Tire os parâmetros do SQL dela no Repositório SQL.</source>
        <translation>The data source &quot;%1&quot; uses the parameters %2, but there is no data source above it to take the values from: a master takes no parameters. Take the parameters out of its SQL in the SQL repository.</translation>
    </message>
    <message>
        <source>A fonte de dados &quot;%1&quot; usa o parâmetro %2, mas &quot;%3&quot;, a fonte acima dela, não tem coluna com esse nome. Cada parâmetro recebe o valor da coluna de mesmo nome da fonte acima: corrija o SQL no Repositório SQL.</source>
        <translation>The data source &quot;%1&quot; uses the parameter %2, but &quot;%3&quot;, the source above it, has no column of that name. Each parameter takes the value of the column of the same name in the source above: correct the SQL in the SQL repository.</translation>
    </message>
    <message>
        <source>A fonte de dados &quot;%1&quot; usa os parâmetros %2, mas &quot;%3&quot;, a fonte acima dela, não tem colunas com esses nomes. Cada parâmetro recebe o valor da coluna de mesmo nome da fonte acima: corrija o SQL no Repositório SQL.</source>
        <translation>The data source &quot;%1&quot; uses the parameters %2, but &quot;%3&quot;, the source above it, has no columns of those names. Each parameter takes the value of the column of the same name in the source above: correct the SQL in the SQL repository.</translation>
    </message>
    <message>
        <source>A fonte de dados &quot;%1&quot; não pode ser ligada a &quot;%2&quot; antes de &quot;%2&quot; ser aberta.</source>
        <translation>The data source &quot;%1&quot; cannot be linked to &quot;%2&quot; before &quot;%2&quot; is open.</translation>
    </message>
</context>
<context>
    <name>Qelvo::QueryTrial</name>
    <message>
        <source>&quot;Testar SQL&quot; só executa uma consulta (SELECT) e nunca altera o banco de dados. Este comando não foi executado.</source>
        <translation>&quot;Test SQL&quot; only runs a query (SELECT) and never changes the database. This statement was not run.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>OK. Parâmetros executados vazios (NULL): %1. No relatório, cada um recebe o valor da coluna de mesmo nome da fonte de dados acima.</source>
        <translation>OK. Parameters run empty (NULL): %1. In the report, each takes the value of the column of the same name in the data source above.</translation>
    </message>
</context>
<context>
    <name>Qelvo::ReportRun</name>
    <message>
        <source>&quot;%1&quot; não é um nome de componente válido.</source>
        <translation>&quot;%1&quot; is not a valid component name.</translation>
    </message>
    <message>
        <source>Já existe um componente com o nome &quot;%1&quot;.</source>
        <translation>A component named &quot;%1&quot; already exists.</translation>
    </message>
    <message>
        <source>erro desconhecido</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>A fonte de dados &quot;%1&quot; não pôde ser aberta: %2</source>
        <translation>Could not open the data source &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Nenhum componente de relatório foi informado.</source>
        <translation>No report component was given.</translation>
    </message>
    <message>
        <source>O modelo do relatório não tem a página &quot;Page1&quot;.</source>
        <translation>The report template has no page &quot;Page1&quot;.</translation>
    </message>
    <message>
        <source>O campo &quot;%1&quot; tem mais de um filtro; cada campo aceita um só (use Entre para uma faixa).</source>
        <translation>The field &quot;%1&quot; has more than one filter; each field takes only one (use Between for a range).</translation>
    </message>
    <message>
        <source>Campo de filtro &quot;%1&quot; não existe neste relatório.</source>
        <translation>This report has no filter field &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>O relatório não tem fonte de dados master: não há o que executar.</source>
        <translation>The report has no master data source: there is nothing to run.</translation>
    </message>
    <message>
        <source>NOME DA EMPRESA</source>
        <translation>COMPANY NAME</translation>
    </message>
    <message>
        <source>O relatório &quot;%1&quot; não tem fontes de dados.</source>
        <translation>The report &quot;%1&quot; has no data sources.</translation>
    </message>
    <message>
        <source>Limitado às primeiras %1 linhas de %2: pode haver mais.</source>
        <translation>Limited to the first %1 rows of %2: there may be more.</translation>
    </message>
    <message>
        <source>O filtro &quot;%1&quot; de &quot;%2&quot; usa um só valor; &quot;%3&quot; sobra.</source>
        <translation>The filter &quot;%1&quot; of &quot;%2&quot; takes one value; &quot;%3&quot; is left over.</translation>
    </message>
    <message>
        <source>A fonte de dados &quot;%1&quot; está no nível %2 de fontes encadeadas (master, detail, detail de detail...); um relatório aceita até %3 níveis.</source>
        <translation>The data source &quot;%1&quot; is at level %2 of chained data sources (master, detail, detail of a detail...); a report takes up to %3 levels.</translation>
    </message>
    <message>
        <source>Layout gerado a partir dos metadados: a próxima execução o gera de novo, e as mudanças feitas aqui não ficam. Para reutilizar o cabeçalho e o rodapé da página, salve como modelo (.fr3) e escolha-o em &quot;Modelo do relatório&quot; na janela de filtros.</source>
        <translation>Layout generated from the metadata: the next run generates it again, and changes made here are not kept. To reuse the page header and footer, save it as a template (.fr3) and choose it under &quot;Report template&quot; in the filter window.</translation>
    </message>
    <message>
        <source>(saída padrão)</source>
        <translation>(standard output)</translation>
    </message>
    <message>
        <source>Não foi possível gravar o histórico de execuções em &quot;%1&quot;.</source>
        <translation>Could not write the run history to &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Sem gráfico dos totais em %1: ele pede um campo agrupado e um campo totalizado.</source>
        <translation>No chart of totals in %1: it needs a grouped field and a totalled field.</translation>
    </message>
    <message>
        <source>A fonte de dados &quot;%1&quot; ainda não tem comando SQL: selecione-a no catálogo, clique em &quot;Configurar Fields&quot; e escolha o comando em &quot;Repositório SQL&quot;.</source>
        <translation>The data source &quot;%1&quot; has no SQL command yet: select it in the catalogue, click &quot;Configure Fields&quot; and choose the command under &quot;SQL Repository&quot;.</translation>
    </message>
    <message>
        <source>O relatório não tem o detail &quot;%1&quot; com campos para filtrar (em &quot;%1:%2&quot;).</source>
        <translation>The report has no detail &quot;%1&quot; with fields to filter (in &quot;%1:%2&quot;).</translation>
    </message>
    <message>
        <source>O filtro do campo &quot;%1&quot; (%2) tem um valor em branco; informe o valor ou tire o filtro.</source>
        <translation>The filter of the field &quot;%1&quot; (%2) has a blank value; give the value or remove the filter.</translation>
    </message>
</context>
<context>
    <name>Qelvo::WindowHooks</name>
    <message>
        <source>A árvore de relatórios</source>
        <translation>The report tree</translation>
    </message>
    <message>
        <source>O logotipo</source>
        <translation>The logo</translation>
    </message>
    <message>
        <source>%1 precisa da interface gráfica, que não está disponível neste programa.</source>
        <translation>%1 needs the graphical interface, which is not available in this program.</translation>
    </message>
    <message>
        <source>A janela de comandos SQL</source>
        <translation>The SQL commands window</translation>
    </message>
    <message>
        <source>A janela de campos</source>
        <translation>The fields window</translation>
    </message>
    <message>
        <source>A janela de filtros</source>
        <translation>The filters window</translation>
    </message>
    <message>
        <source>A janela de configuração de relatórios</source>
        <translation>The report configuration window</translation>
    </message>
    <message>
        <source>a pré-visualização do relatório</source>
        <translation>The report preview</translation>
    </message>
</context>
<context>
    <name>Qelvo::Wizard</name>
    <message>
        <source>Não conectado ao banco.</source>
        <translation>Not connected to the database.</translation>
    </message>
    <message>
        <source>erro: </source>
        <translation>error: </translation>
    </message>
    <message>
        <source> -&gt; Não</source>
        <translation> -&gt; No</translation>
    </message>
    <message>
        <source>Não foi possível usar a pasta &quot;%1&quot; em &quot;%2&quot;: já existe um arquivo com esse nome.</source>
        <translation>Could not use the folder &quot;%1&quot; in &quot;%2&quot;: a file with that name already exists.</translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta &quot;%1&quot; no diretório de trabalho &quot;%2&quot;: ele é somente leitura ou não permite gravação.</source>
        <translation>Could not create the folder &quot;%1&quot; in the working directory &quot;%2&quot;: it is read-only or does not allow writing.</translation>
    </message>
    <message>
        <source>Selecione um item que seja Master, Detail ou Subdetail.</source>
        <translation>Select an item that is a Master, Detail or SubDetail.</translation>
    </message>
    <message>
        <source>%1: até %2 por registro do master</source>
        <translation>%1: up to %2 per master record</translation>
    </message>
    <message>
        <source> (limite de linhas atingido)</source>
        <translation> (row limit reached)</translation>
    </message>
    <message>
        <source>Não foi possível usar a pasta &quot;%1&quot; em &quot;%2&quot;: ela é um link simbólico, e o programa não grava através de links. Remova o link; a pasta é criada de novo.</source>
        <translation>Could not use the folder &quot;%1&quot; in &quot;%2&quot;: it is a symbolic link, and the program never writes through links. Remove the link; the folder is made again.</translation>
    </message>
    <message>
        <source>Não foi possível restringir a pasta &quot;%1&quot; em &quot;%2&quot; ao seu dono (outros usuários têm acesso a ela): %3</source>
        <translation>Could not restrict the folder &quot;%1&quot; in &quot;%2&quot; to its owner (other users have access to it): %3</translation>
    </message>
</context>
</TS>
