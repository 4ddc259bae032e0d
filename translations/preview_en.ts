<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>Qelvo::PreviewDialog</name>
    <message>
        <source>Visualização do relatório</source>
        <translation>Report Preview</translation>
    </message>
    <message>
        <source>Estrutura</source>
        <translation>Outline</translation>
    </message>
    <message>
        <source>Miniaturas</source>
        <translation>Thumbnails</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Imprimir</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Exportar PDF</source>
        <translation>Export PDF</translation>
    </message>
    <message>
        <source>Exportar o relatório para PDF</source>
        <translation>Export the report to PDF</translation>
    </message>
    <message>
        <source>Configurar página</source>
        <translation>Page Setup</translation>
    </message>
    <message>
        <source>Papel, orientação e margens da impressão</source>
        <translation>Paper, orientation and margins for printing</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Copiar</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Copiar o texto da página atual</source>
        <translation>Copy the text of the current page</translation>
    </message>
    <message>
        <source>Mostrar ou esconder a estrutura e as miniaturas</source>
        <translation>Show or hide the outline and the thumbnails</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Número da página</source>
        <translation>Page number</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>Diminuir o zoom</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Largura da página</source>
        <translation>Page width</translation>
    </message>
    <message>
        <source>Página inteira</source>
        <translation>Whole page</translation>
    </message>
    <message>
        <source>Aumentar o zoom</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Localizar:</source>
        <translation>Find:</translation>
    </message>
    <message>
        <source>Anterior</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Próxima</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Fechar busca</source>
        <translation>Close Find</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Preparando o relatório...</source>
        <translation>Preparing the report...</translation>
    </message>
    <message>
        <source>Preparando o relatório: página %1</source>
        <translation>Preparing the report: page %1</translation>
    </message>
    <message>
        <source>Cancelando...</source>
        <translation>Cancelling...</translation>
    </message>
    <message>
        <source>de %1</source>
        <translation>of %1</translation>
    </message>
    <message>
        <source>O relatório não gerou páginas.</source>
        <translation>The report produced no pages.</translation>
    </message>
    <message>
        <source>%1 (página %2)</source>
        <translation>%1 (page %2)</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Texto não encontrado.</source>
        <translation>Text not found.</translation>
    </message>
    <message>
        <source>Ocorrência %1 de %2 (página %3)</source>
        <translation>Match %1 of %2 (page %3)</translation>
    </message>
    <message>
        <source>Não foi possível imprimir em &quot;%1&quot;: a impressora não aceitou o trabalho.</source>
        <translation>Could not print to &quot;%1&quot;: the printer did not accept the job.</translation>
    </message>
    <message>
        <source>Imprimindo...</source>
        <translation>Printing...</translation>
    </message>
    <message>
        <source>A impressão em &quot;%1&quot; falhou.</source>
        <translation>Printing to &quot;%1&quot; failed.</translation>
    </message>
    <message>
        <source>relatorio.pdf</source>
        <translation>report.pdf</translation>
    </message>
    <message>
        <source>Exportando PDF...</source>
        <translation>Exporting PDF...</translation>
    </message>
    <message>
        <source>Relatório exportado para &quot;%1&quot;.</source>
        <translation>Report exported to &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Exportar dados</source>
        <translation>Export Data</translation>
    </message>
    <message>
        <source>Exportar os dados do relatório para planilha (XLSX ou CSV)</source>
        <translation>Export the report&apos;s data to a spreadsheet (XLSX or CSV)</translation>
    </message>
    <message>
        <source>Localizar texto</source>
        <translation>Find text</translation>
    </message>
    <message>
        <source>Designer</source>
        <translation>Designer</translation>
    </message>
    <message>
        <source>Fechar a visualização e abrir o layout deste relatório no designer</source>
        <translation>Close the preview and open this report&apos;s layout in the designer</translation>
    </message>
    <message>
        <source>Aguardando o banco de dados...</source>
        <translation>Waiting for the database...</translation>
    </message>
</context>
<context>
    <name>Qelvo::PreviewPrompts</name>
    <message>
        <source>Visualização do relatório</source>
        <translation>Report Preview</translation>
    </message>
    <message>
        <source>Exportar PDF</source>
        <translation>Export PDF</translation>
    </message>
    <message>
        <source>Arquivos PDF (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>Imprimir</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Configurar página</source>
        <translation>Page Setup</translation>
    </message>
    <message>
        <source>Exportar dados</source>
        <translation>Export Data</translation>
    </message>
</context>
<context>
    <name>Qelvo::PreviewThumbnails</name>
    <message>
        <source>Página %1</source>
        <translation>Page %1</translation>
    </message>
</context>
</TS>
