<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>Qelvo::SafeFile</name>
    <message>
        <source>falta espaço em disco</source>
        <translation>the disk is full</translation>
    </message>
</context>
<context>
    <name>Qelvo::SheetExport</name>
    <message>
        <source>Total %1: %2</source>
        <translation>Total %1: %2</translation>
    </message>
    <message>
        <source>Total geral</source>
        <translation>Grand total</translation>
    </message>
    <message>
        <source>Filtro dos Dados: %1</source>
        <translation>Data Filter: %1</translation>
    </message>
    <message>
        <source>Planilha</source>
        <translation>Sheet</translation>
    </message>
    <message>
        <source>Não foi possível gravar a planilha &quot;%1&quot;: %2</source>
        <translation>Could not write the spreadsheet &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Não foi possível criar uma pasta temporária para a planilha &quot;%1&quot;: %2</source>
        <translation>Could not create a temporary folder for the spreadsheet &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Não foi possível criar a planilha &quot;%1&quot;.</source>
        <translation>Could not create the spreadsheet &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Não foi possível criar a folha &quot;%1&quot; da planilha &quot;%2&quot;.</source>
        <translation>Could not create the sheet &quot;%1&quot; of the spreadsheet &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Não foi possível ler a planilha temporária &quot;%1&quot;: %2</source>
        <translation>Could not read the temporary spreadsheet &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>coluna %1</source>
        <translation>column %1</translation>
    </message>
    <message>
        <source>o texto do campo &quot;%1&quot; na linha %2 da folha &quot;%3&quot; tem %4 caracteres; a planilha guarda só os primeiros %5.</source>
        <translation>the text of the field &quot;%1&quot; in row %2 of the sheet &quot;%3&quot; has %4 characters; the workbook keeps only the first %5.</translation>
    </message>
    <message>
        <source>Gráfico dos totais: %1</source>
        <translation>Chart of totals: %1</translation>
    </message>
    <message>
        <source>Total %1:</source>
        <translation>Total %1:</translation>
    </message>
    <message>
        <source>o campo &quot;%1&quot; da folha &quot;%2&quot; tem %3 valor(es) que não são números finitos (∞, -∞ ou NaN), o primeiro na linha %4: a planilha os guarda como texto.</source>
        <translation>the field &quot;%1&quot; of the sheet &quot;%2&quot; has %3 value(s) that are not finite numbers (∞, -∞ or NaN), the first in row %4: the workbook keeps them as text.</translation>
    </message>
</context>
</TS>
