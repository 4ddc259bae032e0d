<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>Qelvo::Language</name>
    <message>
        <source>Idioma desconhecido: &quot;%1&quot; (use pt_BR ou en).</source>
        <translation>Unknown language: &quot;%1&quot; (use pt_BR or en).</translation>
    </message>
    <message>
        <source>Idioma desconhecido em %1: &quot;%2&quot;; valor ignorado.</source>
        <translation>Unknown language in %1: &quot;%2&quot;; value ignored.</translation>
    </message>
    <message>
        <source>Falta o idioma depois de &quot;--lang&quot; (pt_BR ou en).</source>
        <translation>Missing language after &quot;--lang&quot; (pt_BR or en).</translation>
    </message>
</context>
<context>
    <name>Qelvo::ResponsiveWait</name>
    <message>
        <source>Um comando ainda está em andamento; espere que ele termine.</source>
        <translation>A command is still running; wait for it to finish.</translation>
    </message>
</context>
<context>
    <name>Qelvo::SafeFile</name>
    <message>
        <source>a pasta não existe ou não permite gravação</source>
        <translation>the folder does not exist or is not writable</translation>
    </message>
    <message>
        <source>sem permissão de gravação</source>
        <translation>no write permission</translation>
    </message>
    <message>
        <source>o arquivo anterior não pôde ser substituído</source>
        <translation>the previous file could not be replaced</translation>
    </message>
    <message>
        <source>erro de gravação</source>
        <translation>write error</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo &quot;%1&quot;: %2</source>
        <translation>Could not create the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;: %2</source>
        <translation>Could not write the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>falta espaço em disco</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>é um link simbólico, e o programa não grava através de links</source>
        <translation>it is a symbolic link, and the program never writes through links</translation>
    </message>
    <message>
        <source>não é um arquivo comum</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>%1; o arquivo ficou como estava</source>
        <translation>%1; the file was left as it was</translation>
    </message>
</context>
</TS>
