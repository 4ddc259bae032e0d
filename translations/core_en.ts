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
        <source>Idioma desconhecido em %1: &quot;%2&quot;; a interface fica em português.</source>
        <translation>Unknown language in %1: &quot;%2&quot;; the interface stays in Portuguese.</translation>
    </message>
    <message>
        <source>Falta o idioma depois de &quot;--lang&quot; (pt_BR ou en).</source>
        <translation>Missing language after &quot;--lang&quot; (pt_BR or en).</translation>
    </message>
</context>
</TS>
