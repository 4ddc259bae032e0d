<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>Qelvo::Connection</name>
    <message>
        <source>Não foi possível preparar a sessão do banco</source>
        <translation>Could not prepare the database session</translation>
    </message>
    <message>
        <source>Provedor de banco de dados desconhecido: &quot;%1&quot;.</source>
        <translation>Unknown database provider: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>O driver %1 do provedor &quot;%2&quot; não está instalado.</source>
        <translation>The %1 driver of the provider &quot;%2&quot; is not installed.</translation>
    </message>
    <message>
        <source>Arquivo de banco de dados não encontrado: &quot;%1&quot;.</source>
        <translation>Database file not found: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Não foi possível conectar ao banco %1 (%2)</source>
        <translation>Could not connect to the %1 database (%2)</translation>
    </message>
    <message>
        <source>Não conectado ao banco.</source>
        <translation>Not connected to the database.</translation>
    </message>
    <message>
        <source>Não foi possível iniciar a transação</source>
        <translation>Could not start the transaction</translation>
    </message>
    <message>
        <source>Não foi possível confirmar a transação</source>
        <translation>Could not commit the transaction</translation>
    </message>
    <message>
        <source>Uma transação já está aberta; a consulta de teste não pode ser isolada.</source>
        <translation>A transaction is already open; the test query cannot be isolated.</translation>
    </message>
    <message>
        <source>o servidor Firebird %1 não tem limite de tempo por comando (ele existe a partir do Firebird 4); o limite de %2 s não vale nesta conexão.</source>
        <translation>the Firebird %1 server has no time limit per command (it exists from Firebird 4 on); the limit of %2 s does not apply to this connection.</translation>
    </message>
    <message>
        <source>O comando SQL passou do limite de tempo de %1 s e foi interrompido.</source>
        <translation>The SQL command went past the time limit of %1 s and was interrupted.</translation>
    </message>
</context>
<context>
    <name>Qelvo::DataSet</name>
    <message>
        <source>Parâmetro &quot;%1&quot; não encontrado.</source>
        <translation>Parameter &quot;%1&quot; not found.</translation>
    </message>
    <message>
        <source>Erro ao preparar o comando SQL</source>
        <translation>Error preparing the SQL statement</translation>
    </message>
    <message>
        <source>Erro ao executar o comando SQL</source>
        <translation>Error running the SQL statement</translation>
    </message>
    <message>
        <source>%1: a consulta não está aberta.</source>
        <translation>%1: the query is not open.</translation>
    </message>
    <message>
        <source>%1: não há registro atual.</source>
        <translation>%1: there is no current record.</translation>
    </message>
    <message>
        <source>Não conectado ao banco.</source>
        <translation>Not connected to the database.</translation>
    </message>
    <message>
        <source>O comando SQL está vazio.</source>
        <translation>The SQL statement is empty.</translation>
    </message>
    <message>
        <source>Erro ao ler o resultado</source>
        <translation>Error reading the result</translation>
    </message>
    <message>
        <source>Índice de campo fora do intervalo: %1.</source>
        <translation>Field index out of range: %1.</translation>
    </message>
    <message>
        <source>Campo &quot;%1&quot; não encontrado.</source>
        <translation>Field &quot;%1&quot; not found.</translation>
    </message>
    <message>
        <source>As alterações não podem ser gravadas: a consulta não é de uma única tabela.</source>
        <translation>The changes cannot be saved: the query does not read a single table.</translation>
    </message>
    <message>
        <source>Erro ao gravar as alterações</source>
        <translation>Error saving the changes</translation>
    </message>
    <message>
        <source>Campo &quot;%1&quot; do índice não encontrado.</source>
        <translation>Index field &quot;%1&quot; not found.</translation>
    </message>
    <message>
        <source>Filtro inválido: &quot;%1&quot;.</source>
        <translation>Invalid filter: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Campo &quot;%1&quot; do filtro não encontrado.</source>
        <translation>Filter field &quot;%1&quot; not found.</translation>
    </message>
    <message>
        <source>Locate: o número de campos e de valores difere.</source>
        <translation>Locate: the number of fields and of values differs.</translation>
    </message>
    <message>
        <source>A fonte de dados &quot;%1&quot; falhou: %2</source>
        <translation>The data source &quot;%1&quot; failed: %2</translation>
    </message>
</context>
<context>
    <name>Qelvo::DataSetField</name>
    <message>
        <source>&apos;%1&apos; não é um valor inteiro válido.</source>
        <translation>&apos;%1&apos; is not a valid integer value.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um valor de ponto flutuante válido.</source>
        <translation>&apos;%1&apos; is not a valid floating-point value.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é uma data válida.</source>
        <translation>&apos;%1&apos; is not a valid date.</translation>
    </message>
</context>
</TS>
