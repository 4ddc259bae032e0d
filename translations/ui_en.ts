<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>Qelvo::Ui::ViewConfigFields</name>
    <message>
        <source>Configuração dos Fields</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repositório SQL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fields Disponíveis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adicionar o field ao relatório</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retirar o field do relatório</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fields Selecionados</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mover para cima</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mover para baixo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Qelvo::Ui::ViewConfigRelatorios</name>
    <message>
        <source>Configurar Relatórios</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Qelvo::Ui::ViewPrincipal</name>
    <message>
        <source>Qelvo Report Wizard Demo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Host Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DLL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MySQL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MariaDB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firebird</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interbase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SQLite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PostgreSQL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>localhost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3308</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>root</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>qelvoreport</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Escolher arquivo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Qelvo::Ui::ViewRepoSQL</name>
    <message>
        <source>Repositório SQL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repositórios</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tables &amp; View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consulta SQL</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
