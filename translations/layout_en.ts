<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>Qelvo::ReportLayout</name>
    <message>
        <source>Filtro dos Dados</source>
        <translation>Data Filter</translation>
    </message>
    <message>
        <source>A largura do campo &quot;%1&quot; não é um número.</source>
        <translation>The width of the field &quot;%1&quot; is not a number.</translation>
    </message>
    <message>
        <source>A largura do campo &quot;%1&quot; (%2 cm) está fora da faixa de 0 a %3 cm.</source>
        <translation>The width of the field &quot;%1&quot; (%2 cm) is outside the range 0 to %3 cm.</translation>
    </message>
    <message>
        <source>Nenhum registro atende ao filtro.</source>
        <translation>No record meets the filter.</translation>
    </message>
    <message>
        <source>Total %1: %2</source>
        <translation>Total %1: %2</translation>
    </message>
    <message>
        <source>Total geral</source>
        <translation>Grand total</translation>
    </message>
    <message>
        <source>%1 por %2</source>
        <translation>%1 by %2</translation>
    </message>
    <message>
        <source>Total %1:</source>
        <translation>Total %1:</translation>
    </message>
</context>
</TS>
