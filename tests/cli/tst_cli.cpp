// qelvo-report as a script uses it: commands, exit codes and one-line errors.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class tst_Cli : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    struct Result
    {
        int code;
        QString out;
        QString err;
    };

    Result run(const QStringList& args, const QByteArray& input = {})
    {
        QProcess p;
        p.setWorkingDirectory(m_dir.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QELVO_PASSWORD"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(QELVO_CLI_PATH), args);
        p.write(input);
        p.closeWriteChannel();
        p.waitForFinished(60000);
        return { p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError()) };
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const Result demo = run({ QStringLiteral("demo") });
        QCOMPARE(demo.code, 0);
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("qelvo_demo.db"))));
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("qelvoreport_demo.ini"))));
    }

    void listAndRun()
    {
        const Result list = run({ QStringLiteral("list"), QStringLiteral("--section"), QStringLiteral("SQLite") });
        QCOMPARE(list.code, 0);
        QVERIFY(list.out.contains(QStringLiteral("Vendas por Cliente  [3 relatorio]")));

        const Result report = run({ QStringLiteral("run"), QStringLiteral("--report"), QStringLiteral("Lista de Clientes"),
                                    QStringLiteral("--filter"), QStringLiteral("uf|Igual A|SP"), QStringLiteral("--out"),
                                    QStringLiteral("clientes.pdf") });
        QCOMPARE(report.code, 0);
        QVERIFY2(report.out.startsWith(QStringLiteral("clientes.pdf: 1 página(s)")), qPrintable(report.out));
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("clientes.pdf"))));
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("teste.fr3"))));
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("temp/Clientes.sql"))));
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("no command") << QStringList {} << 1 << "uso: qelvo-report";
        QTest::newRow("unknown command") << QStringList { "export" } << 1 << "uso: qelvo-report";
        QTest::newRow("port not a number") << QStringList { "list", "--port", "abc" } << 1 << "'abc' não é um valor inteiro válido.";
        QTest::newRow("missing database file") << QStringList { "list", "--database", "nao_existe.db" } << 2
                                               << "Arquivo de banco de dados não encontrado";
        QTest::newRow("unknown provider") << QStringList { "list", "--provider", "Oracle" } << 2
                                          << "Provedor de banco de dados desconhecido";
        QTest::newRow("schema exists") << QStringList { "create-schema" } << 2 << "As tabelas do catálogo já existem";
        QTest::newRow("unknown report") << QStringList { "run", "--report", "Nada" } << 4 << "Relatório \"Nada\" não encontrado";
        QTest::newRow("unknown operator") << QStringList { "run", "--report", "3", "--filter", "uf|parecido|SP" } << 1
                                          << "Operador desconhecido";
        QTest::newRow("unknown field") << QStringList { "run", "--report", "3", "--filter", "nada|=|x" } << 4
                                       << "Campo de filtro \"nada\" não existe";
        QTest::newRow("filter syntax") << QStringList { "run", "--report", "3", "--filter", "uf=SP" } << 1 << "Filtro inválido";
    }
    void failures()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, message);
        const Result r = run(args);
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        if (code != 1 || !message.startsWith(QLatin1String("uso")))
            QVERIFY2(!r.err.trimmed().contains(u'\n'), qPrintable(r.err)); // one line a script can use
    }
};

QTEST_GUILESS_MAIN(tst_Cli)
#include "tst_cli.moc"
