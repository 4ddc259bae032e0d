<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>Qelvo::DemoProgram</name>
    <message>
        <source>nome</source>
        <translation>name</translation>
    </message>
    <message>
        <source>Grava uma imagem de cada janela em &lt;pasta&gt; e sai.</source>
        <translation>Save a picture of each window into &lt;dir&gt; and quit.</translation>
    </message>
    <message>
        <source>pasta</source>
        <translation>dir</translation>
    </message>
    <message>
        <source>Sai assim que a janela principal aparece (verificação de inicialização).</source>
        <translation>Quit as soon as the main window is shown (start-up check).</translation>
    </message>
    <message>
        <source>Idioma da interface: pt_BR (o padrão) ou en. Também pela variável QELVO_LANG ou pela configuração Language.</source>
        <translation>Interface language: pt_BR (the default) or en. Also the variable QELVO_LANG or the setting Language.</translation>
    </message>
    <message>
        <source>idioma</source>
        <translation>language</translation>
    </message>
    <message>
        <source>Abre na família de servidor indicada (uma seção do qelvoreport_demo.ini).</source>
        <translation>Open on this server family (a section of qelvoreport_demo.ini).</translation>
    </message>
    <message>
        <source>Mostra a versão do programa e a do Qt.</source>
        <translation>Show the program&apos;s version and Qt&apos;s.</translation>
    </message>
</context>
</TS>
