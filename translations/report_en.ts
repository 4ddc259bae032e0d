<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>Qelvo::BandEvaluator</name>
    <message>
        <source>Objeto &quot;%1&quot; da banda &quot;%2&quot;: %3</source>
        <translation>Object &quot;%1&quot; of band &quot;%2&quot;: %3</translation>
    </message>
    <message>
        <source>Gráfico &quot;%1&quot;: o total de %2 não é um número finito (valores grandes demais ou inválidos nos dados) e fica sem barra, fora da escala.</source>
        <translation>Chart &quot;%1&quot;: the total of %2 is not a finite number (values too large or invalid in the data) and has no bar, off the scale.</translation>
    </message>
</context>
<context>
    <name>Qelvo::Chart</name>
    <message>
        <source>Outros (demais)</source>
        <translation>Others (the rest)</translation>
    </message>
    <message>
        <source>(vazio)</source>
        <translation>(empty)</translation>
    </message>
</context>
<context>
    <name>Qelvo::DisplayFormat</name>
    <message>
        <source>O formato de exibição &quot;%1&quot; é inválido: largura e precisão vão de 0 a %2.</source>
        <translation>The display format &quot;%1&quot; is not valid: width and precision go from 0 to %2.</translation>
    </message>
</context>
<context>
    <name>Qelvo::Expression</name>
    <message>
        <source>Divisão por zero em uma expressão do relatório.</source>
        <translation>Division by zero in a report expression.</translation>
    </message>
    <message>
        <source>texto inesperado após a expressão</source>
        <translation>unexpected text after the expression</translation>
    </message>
    <message>
        <source>Erro na expressão &quot;%1&quot;: %2</source>
        <translation>Error in expression &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>número inválido</source>
        <translation>invalid number</translation>
    </message>
    <message>
        <source>texto entre aspas sem fim</source>
        <translation>quoted text without an end</translation>
    </message>
    <message>
        <source>caractere inesperado &apos;%1&apos;</source>
        <translation>unexpected character &apos;%1&apos;</translation>
    </message>
    <message>
        <source>aninhamento de mais de %1 níveis</source>
        <translation>nesting deeper than %1 levels</translation>
    </message>
    <message>
        <source>esperava &apos;)&apos;</source>
        <translation>expected &apos;)&apos;</translation>
    </message>
    <message>
        <source>esperava o nome do campo após &quot;%1.&quot;</source>
        <translation>expected the field name after &quot;%1.&quot;</translation>
    </message>
    <message>
        <source>expressão incompleta</source>
        <translation>incomplete expression</translation>
    </message>
    <message>
        <source>texto inesperado</source>
        <translation>unexpected text</translation>
    </message>
    <message>
        <source>nome desconhecido &quot;%1&quot;</source>
        <translation>unknown name &quot;%1&quot;</translation>
    </message>
    <message>
        <source>esperava &apos;,&apos; e o nome da banda em %1</source>
        <translation>expected &apos;,&apos; and the band name in %1</translation>
    </message>
    <message>
        <source>esperava o nome da banda em %1</source>
        <translation>expected the band name in %1</translation>
    </message>
    <message>
        <source>função desconhecida &quot;%1&quot;</source>
        <translation>unknown function &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>Qelvo::ReportEngine</name>
    <message>
        <source>Campo &quot;%1&quot; desconhecido no conjunto de dados &quot;%2&quot;.</source>
        <translation>Unknown field &quot;%1&quot; in data set &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Conjunto de dados &quot;%1&quot; desconhecido na expressão &quot;%2.&quot;%3&quot;&quot;.</source>
        <translation>Unknown data set &quot;%1&quot; in expression &quot;%2.&quot;%3&quot;&quot;.</translation>
    </message>
    <message>
        <source>A variável &quot;%1&quot; do relatório refere-se a si mesma.</source>
        <translation>The report variable &quot;%1&quot; refers to itself.</translation>
    </message>
    <message>
        <source>Banda de dados &quot;%1&quot; desconhecida em um total do relatório.</source>
        <translation>Unknown data band &quot;%1&quot; in a report total.</translation>
    </message>
    <message>
        <source>Condição da banda &quot;%1&quot;: %2</source>
        <translation>Condition of band &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Conjunto de dados &quot;%1&quot; da banda &quot;%2&quot; não foi encontrado.</source>
        <translation>Data set &quot;%1&quot; of band &quot;%2&quot; was not found.</translation>
    </message>
    <message>
        <source>Gráfico &quot;%1&quot; da banda &quot;%2&quot;: %3</source>
        <translation>Chart &quot;%1&quot; of band &quot;%2&quot;: %3</translation>
    </message>
    <message>
        <source>banda de dados &quot;%1&quot; desconhecida.</source>
        <translation>unknown data band &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>Qelvo::ReportXml</name>
    <message>
        <source>Arquivo de relatório %1 inválido, linha %2: %3</source>
        <translation>Invalid report file %1, line %2: %3</translation>
    </message>
    <message>
        <source>atributo desconhecido &quot;%1&quot;</source>
        <translation>unknown attribute &quot;%1&quot;</translation>
    </message>
    <message>
        <source>número inválido em %1: &quot;%2&quot;</source>
        <translation>invalid number in %1: &quot;%2&quot;</translation>
    </message>
    <message>
        <source>valor lógico inválido em %1: &quot;%2&quot;</source>
        <translation>invalid Boolean value in %1: &quot;%2&quot;</translation>
    </message>
    <message>
        <source>cor inválida em %1: &quot;%2&quot;</source>
        <translation>invalid colour in %1: &quot;%2&quot;</translation>
    </message>
    <message>
        <source>valor inválido em %1: &quot;%2&quot;</source>
        <translation>invalid value in %1: &quot;%2&quot;</translation>
    </message>
    <message>
        <source>fragmento vazio</source>
        <translation>empty fragment</translation>
    </message>
    <message>
        <source>objeto desconhecido &lt;%1&gt;</source>
        <translation>unknown object &lt;%1&gt;</translation>
    </message>
    <message>
        <source>o elemento principal deve ser &lt;%1&gt;</source>
        <translation>the root element must be &lt;%1&gt;</translation>
    </message>
    <message>
        <source>versão %1 não suportada</source>
        <translation>version %1 is not supported</translation>
    </message>
    <message>
        <source>elemento inesperado &lt;%1&gt;</source>
        <translation>unexpected element &lt;%1&gt;</translation>
    </message>
    <message>
        <source>variável sem nome</source>
        <translation>variable without a name</translation>
    </message>
    <message>
        <source>O objeto %1 não pertence a um relatório.</source>
        <translation>The object %1 does not belong to a report.</translation>
    </message>
    <message>
        <source>(fragmento)</source>
        <translation>(fragment)</translation>
    </message>
</context>
<context>
    <name>Qelvo::TfrxComponent</name>
    <message>
        <source>&quot;%1&quot; não é um nome válido para um objeto do relatório.</source>
        <translation>&quot;%1&quot; is not a valid name for a report object.</translation>
    </message>
    <message>
        <source>Um objeto %1 não pode ser colocado em %2.</source>
        <translation>A %1 object cannot be placed in %2.</translation>
    </message>
</context>
<context>
    <name>Qelvo::TfrxDataSetList</name>
    <message>
        <source>Já existe um conjunto de dados chamado &quot;%1&quot; no relatório.</source>
        <translation>The report already has a data set named &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>Qelvo::TfrxPDFExport</name>
    <message>
        <source>Não foi possível gravar o PDF %1: %2</source>
        <translation>Could not write the PDF %1: %2</translation>
    </message>
    <message>
        <source>o gerador de PDF não iniciou</source>
        <translation>the PDF writer did not start</translation>
    </message>
</context>
<context>
    <name>Qelvo::TfrxReport</name>
    <message>
        <source>Não foi possível abrir o arquivo de relatório %1: %2</source>
        <translation>Could not open the report file %1: %2</translation>
    </message>
    <message>
        <source>O modelo de relatório embutido não foi encontrado.</source>
        <translation>The built-in report template was not found.</translation>
    </message>
    <message>
        <source>Já existe um objeto chamado &quot;%1&quot; no relatório.</source>
        <translation>The report already has an object named &quot;%1&quot;.</translation>
    </message>
</context>
</TS>
