<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>Qelvo::DataTree</name>
    <message>
        <source>Dados</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Conjuntos de dados</source>
        <translation>Data sets</translation>
    </message>
    <message>
        <source>Variáveis</source>
        <translation>Variables</translation>
    </message>
    <message>
        <source>Sistema</source>
        <translation>System</translation>
    </message>
</context>
<context>
    <name>Qelvo::DesignCanvas</name>
    <message>
        <source>O relatório não tem páginas.</source>
        <translation>The report has no pages.</translation>
    </message>
    <message>
        <source>Redimensionar</source>
        <translation>Resize</translation>
    </message>
    <message>
        <source>Mover</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>Altura da banda</source>
        <translation>Band height</translation>
    </message>
    <message>
        <source>Mover para %1</source>
        <translation>Move to %1</translation>
    </message>
    <message>
        <source>Ctrl+Enter confirma, Esc cancela</source>
        <translation>Ctrl+Enter confirms, Esc cancels</translation>
    </message>
</context>
<context>
    <name>Qelvo::DesignLayout</name>
    <message>
        <source>Título do relatório</source>
        <translation>Report title</translation>
    </message>
    <message>
        <source>Cabeçalho da página</source>
        <translation>Page header</translation>
    </message>
    <message>
        <source>Cabeçalho</source>
        <translation>Header</translation>
    </message>
    <message>
        <source>Cabeçalho de grupo</source>
        <translation>Group header</translation>
    </message>
    <message>
        <source>Dados mestre</source>
        <translation>Master data</translation>
    </message>
    <message>
        <source>Dados detalhe</source>
        <translation>Detail data</translation>
    </message>
    <message>
        <source>Dados subdetalhe</source>
        <translation>SubDetail data</translation>
    </message>
    <message>
        <source>Rodapé de grupo</source>
        <translation>Group footer</translation>
    </message>
    <message>
        <source>Rodapé da página</source>
        <translation>Page footer</translation>
    </message>
    <message>
        <source>Resumo do relatório</source>
        <translation>Report summary</translation>
    </message>
</context>
<context>
    <name>Qelvo::DesignerPrompts</name>
    <message>
        <source>Designer de relatórios</source>
        <translation>Report Designer</translation>
    </message>
    <message>
        <source>Relatórios (*.fr3)</source>
        <translation>Reports (*.fr3)</translation>
    </message>
</context>
<context>
    <name>Qelvo::ExpressionCheck</name>
    <message>
        <source>Conjunto de dados desconhecido: %1</source>
        <translation>Unknown data set: %1</translation>
    </message>
    <message>
        <source>Campo desconhecido: %1.&quot;%2&quot;</source>
        <translation>Unknown field: %1.&quot;%2&quot;</translation>
    </message>
    <message>
        <source>Banda de dados desconhecida: %1</source>
        <translation>Unknown data band: %1</translation>
    </message>
    <message>
        <source>Erro na expressão &quot;%1&quot;: %2</source>
        <translation>Error in expression &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>Qelvo::PropertyAccess</name>
    <message>
        <source>%1: informe um número.</source>
        <translation>%1: enter a number.</translation>
    </message>
    <message>
        <source>%1: valor inválido.</source>
        <translation>%1: invalid value.</translation>
    </message>
    <message>
        <source>%1 deve ser maior que zero.</source>
        <translation>%1 must be greater than zero.</translation>
    </message>
    <message>
        <source>O objeto %1 não tem a propriedade %2.</source>
        <translation>Object %1 has no property %2.</translation>
    </message>
</context>
<context>
    <name>Qelvo::PropertyCommand</name>
    <message>
        <source>Alterar %1 de %2</source>
        <translation>Change %1 of %2</translation>
    </message>
</context>
<context>
    <name>Qelvo::PropertyPanel</name>
    <message>
        <source>Propriedade</source>
        <translation>Property</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>%1 objetos selecionados</source>
        <translation>%1 objects selected</translation>
    </message>
    <message>
        <source>Alterar %1</source>
        <translation>Change %1</translation>
    </message>
    <message>
        <source>(nenhum)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>nenhuma</source>
        <translation>none</translation>
    </message>
    <message>
        <source>%1: cor inválida &quot;%2&quot;.</source>
        <translation>%1: invalid color &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>%1: informe um número.</source>
        <translation>%1: enter a number.</translation>
    </message>
    <message>
        <source>Texto de várias linhas: edite com duplo clique no objeto.</source>
        <translation>Multi-line text: double-click the object to edit it.</translation>
    </message>
</context>
<context>
    <name>Qelvo::ReportDesigner</name>
    <message>
        <source>&amp;Abrir...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>&amp;Salvar</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Salvar &amp;como...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>&amp;Visualizar</source>
        <translation>&amp;Preview</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>&amp;Desfazer</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Refazer</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>Recor&amp;tar</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>&amp;Copiar</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>C&amp;olar</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>&amp;Excluir</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Selecionar &amp;tudo</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source>&amp;Texto</source>
        <translation>&amp;Text</translation>
    </message>
    <message>
        <source>Linha &amp;horizontal</source>
        <translation>&amp;Horizontal Line</translation>
    </message>
    <message>
        <source>Linha &amp;vertical</source>
        <translation>&amp;Vertical Line</translation>
    </message>
    <message>
        <source>Alinhar à &amp;esquerda</source>
        <translation>Align &amp;Left</translation>
    </message>
    <message>
        <source>Alinhar à &amp;direita</source>
        <translation>Align &amp;Right</translation>
    </message>
    <message>
        <source>Alinhar ao &amp;topo</source>
        <translation>Align &amp;Top</translation>
    </message>
    <message>
        <source>Alinhar à &amp;base</source>
        <translation>Align &amp;Bottom</translation>
    </message>
    <message>
        <source>Centralizar &amp;horizontalmente</source>
        <translation>Center &amp;Horizontally</translation>
    </message>
    <message>
        <source>Centralizar &amp;verticalmente</source>
        <translation>Center &amp;Vertically</translation>
    </message>
    <message>
        <source>Mesma &amp;largura</source>
        <translation>Same &amp;Width</translation>
    </message>
    <message>
        <source>Mesma &amp;altura</source>
        <translation>Same H&amp;eight</translation>
    </message>
    <message>
        <source>Mesmo ta&amp;manho</source>
        <translation>Same &amp;Size</translation>
    </message>
    <message>
        <source>&amp;Grade</source>
        <translation>&amp;Grid</translation>
    </message>
    <message>
        <source>&amp;Alinhar à grade (0,1 cm)</source>
        <translation>&amp;Snap to Grid (0.1 cm)</translation>
    </message>
    <message>
        <source>&amp;Aumentar zoom</source>
        <translation>Zoom &amp;In</translation>
    </message>
    <message>
        <source>&amp;Diminuir zoom</source>
        <translation>Zoom &amp;Out</translation>
    </message>
    <message>
        <source>&amp;Largura da página</source>
        <translation>Page &amp;Width</translation>
    </message>
    <message>
        <source>&amp;Arquivo</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Editar</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Inserir</source>
        <translation>&amp;Insert</translation>
    </message>
    <message>
        <source>&amp;Banda</source>
        <translation>&amp;Band</translation>
    </message>
    <message>
        <source>&amp;Organizar</source>
        <translation>&amp;Arrange</translation>
    </message>
    <message>
        <source>E&amp;xibir</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Largura da página</source>
        <translation>Page width</translation>
    </message>
    <message>
        <source>Designer de relatórios - %1[*]</source>
        <translation>Report Designer - %1[*]</translation>
    </message>
    <message>
        <source>sem nome</source>
        <translation>untitled</translation>
    </message>
    <message>
        <source>O arquivo %1 não foi encontrado.</source>
        <translation>The file %1 was not found.</translation>
    </message>
    <message>
        <source>O relatório foi alterado. Deseja salvar as alterações?</source>
        <translation>The report has been changed. Do you want to save the changes?</translation>
    </message>
    <message>
        <source>O relatório não pode ser visualizado:
%1</source>
        <translation>The report cannot be previewed:
%1</translation>
    </message>
    <message>
        <source>Recortar</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Colar</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Excluir a banda %1 e os %2 objetos dela?</source>
        <translation>Delete band %1 and its %2 objects?</translation>
    </message>
    <message>
        <source>Excluir</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Alinhar</source>
        <translation>Align</translation>
    </message>
    <message>
        <source>Inclua uma banda antes de incluir objetos.</source>
        <translation>Add a band before adding objects.</translation>
    </message>
    <message>
        <source>Incluir texto</source>
        <translation>Add text</translation>
    </message>
    <message>
        <source>Incluir linha</source>
        <translation>Add line</translation>
    </message>
    <message>
        <source>Incluir campo</source>
        <translation>Add field</translation>
    </message>
    <message>
        <source>Incluir banda</source>
        <translation>Add band</translation>
    </message>
</context>
<context>
    <name>Qelvo::ReportDocument</name>
    <message>
        <source>Largura e altura devem ser maiores que zero.</source>
        <translation>Width and height must be greater than zero.</translation>
    </message>
</context>
</TS>
