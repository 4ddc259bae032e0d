// Expressions and display formats: evaluated through a real preparation of a
// one-row report, so parsing, binding and formatting are tested together.

#include "MemoryDataSource.h"

#include "core/Errors.h"
#include "core/Language.h"
#include "report/DisplayFormat.h"
#include "report/ExpressionParser.h"
#include "report/HtmlText.h"
#include "report/PreparedPages.h"
#include "report/TfrxReport.h"

#include <QLocale>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Qelvo;
using namespace Qelvo::Test;

namespace {

// Switches that printed() copies onto the memo's AllowHTMLTags and AllowExpressions. The defaults
// are HTML off and expressions on. Callers brace-initialise it in field order, as { html,
// expressions }.
struct MemoFlags
{
    bool html = false;
    bool expressions = true;
};

/** The text a memo prints for `text` over one row (nome Ana, qtd 3, preco 1234.5, nulo NULL, tag "<b>y</b>").
 */
QString printed(const QString& text, const TfrxDisplayFormat& format = {}, MemoFlags flags = {})
{
    // The names list and the value list are matched by position. "quando" holds a QDate that the
    // date-format cases in formatsThroughTheReport rely on, and "nulo" is an invalid QVariant
    // standing for NULL.
    MemoryDataSource rows({ QStringLiteral("nome"), QStringLiteral("qtd"), QStringLiteral("preco"),
                              QStringLiteral("nulo"), QStringLiteral("quando"), QStringLiteral("tag") },
        { { QStringLiteral("Ana"), 3, 1234.5, QVariant(), QDate(2024, 12, 25),
            QStringLiteral("<b>y</b>") } });
    // Expressions reach these rows by the second name, so every field reference in the cases below
    // is written ds."field".
    TfrxDBDataset ds(QStringLiteral("frxDB"), QStringLiteral("ds"), &rows);
    TfrxReport report;
    report.EnabledDataSets().Add(&ds);
    // quoted() wraps the text in apostrophes and doubles the inner one, as quotedVariables checks.
    // The variable therefore holds a literal, and the "variable literal" rows check that the
    // apostrophe and the brackets come back unchanged.
    report.Variables()[QStringLiteral("empresa")] = TfrxVariables::quoted(QStringLiteral("O'Brien [Ltda]"));
    // This variable holds expression text rather than a value. It is evaluated when named, so
    // [dobro + 1] gives 3 * 2 + 1 = 7.
    report.Variables()[QStringLiteral("dobro")] = QStringLiteral("ds.\"qtd\" * 2");
    // The band name Linhas is what the aggregate cases pass as their band argument. The error
    // cases expect it to appear in messages as "da banda \"Linhas\"".
    auto* band = report.addPage()->addBand<TfrxMasterData>();
    band->setName(QStringLiteral("Linhas"));
    band->setDataSet(&ds);
    band->Height = 20;
    auto* memo = band->addObject<TfrxMemoView>();
    // The memo is 500 wide, which keeps even the widest formatted number on one line, so the
    // printed text comes back whole.
    memo->Width = 500;
    memo->Height = 20;
    memo->Text = text;
    memo->DisplayFormat = format;
    memo->AllowHTMLTags = flags.html;
    memo->AllowExpressions = flags.expressions;
    // Preparation parses, binds and formats in one pass. An expression or format error escapes
    // from here as an Error, which the error tests catch around printed().
    report.PrepareReport();
    // There is one band, one row and one memo, so the first object of the first prepared page is
    // this memo's output.
    return report.preparedPages().page(0).objects.at(0).text;
}

} // namespace

class tst_ReportExpressions : public QObject
{
    Q_OBJECT

private slots:
    // The C locale makes plain numeric results print with a dot, as "2.5" and "3703.5" expect,
    // whatever the host locale. numberFormats sets it back after each row.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void evaluate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("field") << "[ds.\"nome\"]"
                               << "Ana";
        QTest::newRow("field in angles") << "[<ds.\"nome\">]"
                                         << "Ana";
        QTest::newRow("field case") << "[DS.\"NOME\"]"
                                    << "Ana";
        QTest::newRow("literal text around") << "Cliente: [ds.\"nome\"]!"
                                             << "Cliente: Ana!";
        QTest::newRow("two parts") << "[ds.\"nome\"]/[ds.\"qtd\"]"
                                   << "Ana/3";
        QTest::newRow("null field") << "<[ds.\"nulo\"]>"
                                    << "<>";
        // Multiplication binds first: 2 * 3 = 6, then 1 + 6 = 7.
        QTest::newRow("precedence") << "[1 + 2 * 3]"
                                    << "7";
        QTest::newRow("parentheses") << "[(1 + 2) * 3]"
                                     << "9";
        // The result is 2.5 and not 2, so / divides without truncating, even between two whole
        // literals.
        QTest::newRow("division") << "[10 / 4]"
                                  << "2.5";
        QTest::newRow("unary minus") << "[-ds.\"qtd\"]"
                                     << "-3";
        // 3 * 1234.5 = 3703.5, which shows a numeric field multiplied by a numeric field.
        QTest::newRow("field arithmetic") << "[ds.\"qtd\" * ds.\"preco\"]"
                                          << "3703.5";
        // + joins text, and a text field joins the same way as a literal.
        QTest::newRow("text join") << "['a' + 'b' + ds.\"nome\"]"
                                   << "abAna";
        // Two apostrophes inside a literal stand for one.
        QTest::newRow("quote in literal") << "['d''água']"
                                          << "d'água";
        // A bracket inside a quoted literal does not end the bracketed expression.
        QTest::newRow("bracket in literal") << "['[x]']"
                                            << "[x]";
        // Boolean results print as True and False.
        QTest::newRow("comparison") << "[ds.\"qtd\" > 2]"
                                    << "True";
        QTest::newRow("text equality") << "[ds.\"nome\" = 'Ana']"
                                       << "True";
        QTest::newRow("not equal") << "['x' <> 'x']"
                                   << "False";
        QTest::newRow("less or equal") << "[3 <= ds.\"qtd\"]"
                                       << "True";
        // (1 < 2) is true and not (2 > 3) is true, so their and is true; or false leaves it true.
        QTest::newRow("and or not") << "[(1 < 2) and not (2 > 3) or false]"
                                    << "True";
        // A variable holding a quoted literal prints its value without the quotes, whether written
        // bare or in angle brackets.
        QTest::newRow("variable literal") << "[empresa]"
                                          << "O'Brien [Ltda]";
        QTest::newRow("variable in angles") << "[<empresa>]"
                                            << "O'Brien [Ltda]";
        QTest::newRow("variable expression") << "[dobro + 1]"
                                             << "7";
        // The report prepares a single page, so both the page number and the total are 1.
        QTest::newRow("page numbers") << "[Page#] de [TotalPages#]"
                                      << "1 de 1";
        QTest::newRow("page in text") << "['Página ' + Page#]"
                                      << "Página 1";
        QTest::newRow("count") << "[COUNT(Linhas)]"
                               << "1";
        // With one row, the sum of qtd * 2 is 3 * 2 = 6.
        QTest::newRow("sum") << "[SUM(ds.\"qtd\" * 2, Linhas)]"
                             << "6";
        // MAX also accepts text, so it is not limited to numbers.
        QTest::newRow("max text") << "[MAX(<ds.\"nome\">, Linhas)]"
                                  << "Ana";
        QTest::newRow("unmatched bracket is text") << "a [b"
                                                   << "a [b";
        // printed() leaves AllowHTMLTags off by default, so the tags print as written.
        QTest::newRow("html is kept without AllowHTMLTags") << "<b>x</b>"
                                                            << "<b>x</b>";
        // Long runs of one operator are flat: they neither nest nor recurse.
        const auto run = [](const char* op, int terms, const char* term) {
            QStringList t;
            for (int i = 0; i < terms; ++i)
                t << QLatin1String(term);
            // For example, run(" + ", 3, "1") gives "[1 + 1 + 1]". If the parser recursed once per
            // operator, the 50,000-term case would overflow the stack.
            return u'[' + t.join(QLatin1String(op)) + u']';
        };
        QTest::newRow("50,000-term sum") << run(" + ", 50000, "1") << "50000";
        // Evaluation goes left to right: 10 - 2 = 8, 8 - 3 = 5, 5 + 1 = 6. Grouping from the right
        // would give 10 - (2 - (3 + 1)) = 12.
        QTest::newRow("mixed run, left to right") << "[10 - 2 - 3 + 1]"
                                                  << "6";
        // Left to right: 100 / 5 = 20, 20 / 2 = 10, 10 * 3 = 30.
        QTest::newRow("division run") << "[100 / 5 / 2 * 3]"
                                      << "30";
        QTest::newRow("30,000-term and") << run(" and ", 30000, "(1 < 2)") << "True";
        // 1 / 0 raises a division-by-zero error, as errorsNameTheCause shows. A True result
        // therefore proves the right-hand operand is never evaluated once the result is known.
        QTest::newRow("or stops at true") << "[false or true or (1 / 0)]"
                                          << "True";
        QTest::newRow("and stops at false") << "[true and false and (1 / 0)]"
                                            << "False";
        // 256 is the deepest nesting accepted. The "257 nested parentheses" error case expects a
        // refusal that names 256 levels.
        QTest::newRow("256 nested parentheses")
            << u'[' + QString(256, u'(') + QStringLiteral("7") + QString(256, u')') + u']' << "7";
    }

    void evaluate()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // Each row goes through a full report preparation rather than the parser alone.
        QCOMPARE(printed(text), expected);
    }

    // Tags come from the object's own text; data and texts without expressions print as they are.
    void userTextStaysText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("html");
        QTest::addColumn<bool>("expressions");
        QTest::addColumn<QString>("expected");
        QTest::newRow("tags in the text apply")
            << "<b>Nome:</b> [ds.\"nome\"]" << true << true << "Nome: Ana";
        // The memo's own <i> is applied and removed, but the field's value "<b>y</b>" comes out
        // literally, so data never turns into formatting.
        QTest::newRow("tags in data print") << "<i>[ds.\"tag\"]</i>" << true << true << "<b>y</b>";
        // With expressions off, the brackets and their contents print verbatim.
        QTest::newRow("no expressions") << "a [1+1] [x] b" << false << false << "a [1+1] [x] b";
        // HTML handling works on its own: the tags apply while the bracket stays text.
        QTest::newRow("no expressions, tags apply") << "<b>Filtro</b> [x]" << true << false << "Filtro [x]";
    }
    void userTextStaysText()
    {
        QFETCH(QString, text);
        QFETCH(bool, html);
        QFETCH(bool, expressions);
        QFETCH(QString, expected);
        // The braces build MemoFlags positionally, as { html, expressions }.
        QCOMPARE(printed(text, {}, { html, expressions }), expected);
    }

    // Each row passes if its fragment appears anywhere in the message. The fragments are
    // Portuguese because that is the language in effect unless a test installs English.
    void errorsNameTheCause_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("named");
        QTest::newRow("unknown data set") << "[nada.\"x\"]"
                                          << "nada";
        QTest::newRow("unknown field") << "[ds.\"semcampo\"]"
                                       << "semcampo";
        QTest::newRow("unknown name") << "[foo]"
                                      << "foo";
        QTest::newRow("unknown function") << "[FOO(1)]"
                                          << "FOO";
        QTest::newRow("unknown band") << "[SUM(ds.\"qtd\", Banda9)]"
                                      << "Banda9";
        QTest::newRow("incomplete") << "[1 +]"
                                    << "incompleta";
        QTest::newRow("missing field name") << "[ds.]"
                                            << "nome do campo";
        QTest::newRow("division by zero") << "[1 / 0]"
                                          << "zero";
        // The message names the object and its band. The memo is called Memo1 because it is the
        // first memo in the report.
        QTest::newRow("the object is named") << "[1 +]"
                                             << "Objeto \"Memo1\" da banda \"Linhas\"";
        // Nesting is limited before the stack is: a clear error, not a crash.
        const auto nested = [](int depth, QChar open, const QString& close) {
            // For example, nested(3, '(', ")") gives "[(((1)))]". With an empty close, as in the
            // signs case, it gives "[---1]".
            return u'[' + QString(depth, open) + QStringLiteral("1") + close.repeated(depth) + u']';
        };
        // 20,000 and 257 are both past the 256-level bound. Each case checks its own wording of
        // the refusal.
        QTest::newRow("20,000 nested parentheses")
            << nested(20000, u'(', QStringLiteral(")")) << "aninhamento";
        QTest::newRow("257 nested parentheses") << nested(257, u'(', QStringLiteral(")")) << "256 níveis";
        QTest::newRow("20,000 signs") << nested(20000, u'-', QString()) << "aninhamento";
        // Chains of not and of unary minus count toward nesting, just as parentheses do.
        QTest::newRow("20,000 nots") << u'[' + QStringLiteral("not ").repeated(20000)
                + QStringLiteral("true]")
                                     << "aninhamento";
        // Twenty thousand nested SUM calls, each closed with ", Linhas)", also hit the nesting
        // bound rather than overflowing the stack.
        QTest::newRow("nested sums") << u'[' + QStringLiteral("SUM(").repeated(20000) + QStringLiteral("1")
                + QStringLiteral(", Linhas)").repeated(20000)
                + u']' << "aninhamento";
    }

    void errorsNameTheCause()
    {
        QFETCH(QString, text);
        QFETCH(QString, named);
        // Only Error is caught. Any other exception type, or no exception at all, fails the row.
        try {
            printed(text);
            QFAIL("no error");
        } catch (const Error& e) {
            QVERIFY2(e.message().contains(named), qPrintable(e.message()));
        }
    }

    // With English installed the engine's errors read in English, as one sentence each; Portuguese,
    // installed again, gives the texts exactly as they always were.
    void errorsInEnglish_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("portuguese");
        QTest::newRow("incomplete") << "[1 +]"
                                    << "Object \"Memo1\" of band \"Linhas\": Error in expression \"1 +\": "
                                       "incomplete expression"
                                    << "Objeto \"Memo1\" da banda \"Linhas\": Erro na expressão \"1 +\": "
                                       "expressão incompleta";
        // The opening parenthesis is never closed.
        QTest::newRow("closing parenthesis") << "[(1]"
                                             << ": expected ')'"
                                             << ": esperava ')'";
        // The ")" after ds."qtd" ends SUM before its band argument, so the comma is reported
        // missing.
        QTest::newRow("band of a total") << "[SUM(ds.\"qtd\") Linhas)]"
                                         << ": expected ',' and the band name in SUM"
                                         << ": esperava ',' e o nome da banda em SUM";
        QTest::newRow("unknown data set")
            << "[nada.\"x\"]"
            << "Unknown data set \"nada\" in expression \"nada.\"x\"\"."
            << "Conjunto de dados \"nada\" desconhecido na expressão \"nada.\"x\"\".";
        QTest::newRow("division by zero") << "[1 / 0]"
                                          << "Division by zero in a report expression."
                                          << "Divisão por zero em uma expressão do relatório.";
    }

    void errorsInEnglish()
    {
        QFETCH(QString, text);
        QFETCH(QString, english);
        QFETCH(QString, portuguese);
        // Returns "no error" when nothing is thrown. The contains checks then fail while showing
        // that text.
        const auto messageOf = [&text] {
            try {
                printed(text);
            } catch (const Error& e) {
                return e.message();
            }
            return QStringLiteral("no error");
        };
        // English is installed only around the first evaluation.
        QVERIFY(installLanguage(InterfaceLanguage::English));
        const QString inEnglish = messageOf();
        // Portuguese is restored before any check, because a failing QVERIFY2 returns from the
        // function early. If it were restored later, English could be left in effect for the tests
        // that follow.
        installLanguage(InterfaceLanguage::Portuguese);
        QVERIFY2(inEnglish.contains(english), qPrintable(inEnglish));
        const QString inPortuguese = messageOf();
        QVERIFY2(inPortuguese.contains(portuguese), qPrintable(inPortuguese));
    }

    // The object's separators win over the process locale, whichever it is.
    void numberFormats_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        // Every case is added once per locale with the same expected text. This proves the
        // format's own separators decide the output, whatever the process locale.
        for (const char* locale : { "C", "pt_BR" }) {
            const auto row = [&](const char* name) -> QTestData& {
                // Row names read like "pt_BR value", and the locale name is streamed as the first
                // column.
                return QTest::addRow("%s %s", locale, name) << QString::fromLatin1(locale);
            };
            // %w.pn means width w, p decimals and thousands grouping. With decimal ",", thousands
            // "." and two decimals, 1234.56 gives "1.234,56".
            row("value") << 1234.56 << "%2.2n"
                         << "1.234,56";
            // With no decimals, 1234.6 rounds up to 1235.
            row("whole") << 1234.6 << "%2.0n"
                         << "1.235";
            row("millions") << 1234567.891 << "%2.2n"
                            << "1.234.567,89";
            row("negative") << -1234.567 << "%2.2n"
                            << "-1.234,57";
            // -0.004 rounds to zero at two decimals, and the result drops the minus sign.
            row("rounds to zero has no sign") << -0.004 << "%2.2n"
                                              << "0,00";
            // A width of 2 pads the one-digit result on the left to " 5".
            row("width pads") << 5.0 << "%2.0n"
                              << " 5";
            // The f kind keeps the decimal separator but adds no thousands grouping.
            row("fixed without thousands") << 1234.5 << "%0.1f"
                                           << "1234,5";
            row("text around") << 9.5 << "R$ %2.2n"
                               << "R$ 9,50";
            // A total past the largest number, or NaN: a sign a reader knows, never "inf".
            row("infinity, padded to the width")
                << std::numeric_limits<double>::infinity() << "%2.2n" << QStringLiteral(u" ∞");
            row("minus infinity whole")
                << -std::numeric_limits<double>::infinity() << "%2.0d" << QStringLiteral(u"-∞");
            row("not a number") << std::nan("") << "R$ %2.2n"
                                << "R$ NaN";
        }
    }

    void numberFormats()
    {
        QFETCH(QString, locale);
        QFETCH(double, value);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        QLocale::setDefault(QLocale(locale));
        // The third and fourth fields are the decimal and thousands separators, as "1.234,56"
        // shows: comma for decimals, dot for thousands.
        const TfrxDisplayFormat fmt { fkNumeric, format, QStringLiteral(","), QStringLiteral(".") };
        QCOMPARE(formatValue(value, fmt), expected);
        // The same value, written as text with six decimals, must format exactly as the double
        // does.
        QCOMPARE(formatValue(QString::number(value, 'f', 6), fmt), expected); // numbers stored as text
        QLocale::setDefault(QLocale::c());
    }

    void formatsThroughTheReport()
    {
        const TfrxDisplayFormat money { fkNumeric, QStringLiteral("%2.2n"), QStringLiteral(","),
            QStringLiteral(".") };
        // The price field, 1234.5, comes out as "1.234,50" through the memo's format.
        QCOMPARE(printed(QStringLiteral("[ds.\"preco\"]"), money), QStringLiteral("1.234,50"));
        QCOMPARE(
            printed(QStringLiteral("[ds.\"nome\"]"), money), QStringLiteral("Ana")); // not a number: as is
        // In this format, mm after dd stands for the month.
        const TfrxDisplayFormat date { fkDateTime, QStringLiteral("dd/mm/yyyy"), {}, {} };
        QCOMPARE(printed(QStringLiteral("[ds.\"quando\"]"), date), QStringLiteral("25/12/2024"));
        // A SUM over a date column, here across one row, still formats as a date.
        QCOMPARE(printed(QStringLiteral("[SUM(ds.\"quando\", Linhas)]"), date), QStringLiteral("25/12/2024"));
        // NULL prints as empty text, not as zero.
        QCOMPARE(printed(QStringLiteral("[ds.\"nulo\"]"), money), QString());
    }

    // Width and precision are bounded: a huge figure is refused naming the object, never
    // rounded into an abort or padded into gigabytes.
    void numberFormatBounds_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected"); // empty: refused
        // The text "1.234,50" has 8 characters, and 56 spaces bring it to the widest allowed
        // width, 64.
        QTest::newRow("widest") << "%64.2n" << QString(56, u' ') + QStringLiteral("1.234,50");
        // Precision 64 gives "1234,5" followed by 63 zeros, which is 64 decimal digits in all.
        QTest::newRow("most digits") << "%2.64f" << QStringLiteral("1234,5") + QString(63, u'0');
        QTest::newRow("precision past the bound") << "%2.65n" << QString();
        QTest::newRow("huge precision") << "%2.2147483647n" << QString();
        QTest::newRow("huge width") << "%99999999.2n" << QString();
        QTest::newRow("width past int") << "%99999999999.2n" << QString();
        // A left-aligned width of 100 is past the 64 bound.
        QTest::newRow("left aligned huge width") << "%-100n" << QString();
    }
    void numberFormatBounds()
    {
        QFETCH(QString, format);
        QFETCH(QString, expected);
        const TfrxDisplayFormat fmt { fkNumeric, format, QStringLiteral(","), QStringLiteral(".") };
        // An empty expected value marks a format that must be refused.
        if (!expected.isEmpty()) {
            QCOMPARE(printed(QStringLiteral("[ds.\"preco\"]"), fmt), expected);
            return;
        }
        try {
            printed(QStringLiteral("[ds.\"preco\"]"), fmt);
            QFAIL("the format was accepted");
        } catch (const Error& e) {
            // The refusal must name the band, repeat the format as written, and state the allowed
            // range of 0 to 64.
            QVERIFY2(e.message().contains(QLatin1String("\"Linhas\"")) && e.message().contains(format)
                    && e.message().contains(QLatin1String("0 a 64")),
                qPrintable(e.message()));
        }
    }

    void dateFormats_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        // 5 March 2024 at 07:08:09. The day and month differ so that swapping them would show in
        // the output.
        const QDateTime when(QDate(2024, 3, 5), QTime(7, 8, 9));
        QTest::newRow("date") << QVariant(QDate(2024, 12, 25)) << "dd/mm/yyyy"
                              << "25/12/2024";
        // Single letters print without leading zeros: 5/3/24.
        QTest::newRow("short") << QVariant(when) << "d/m/yy"
                               << "5/3/24";
        // mm right after hh is read as minutes (08), not as the month (03).
        QTest::newRow("time minutes after hours") << QVariant(when) << "dd/mm/yyyy hh:mm:ss"
                                                  << "05/03/2024 07:08:09";
        QTest::newRow("nn minutes") << QVariant(when) << "hh:nn"
                                    << "07:08";
        // An ISO date held as text is parsed before it is formatted.
        QTest::newRow("iso text") << QVariant(QStringLiteral("2024-12-25")) << "dd/mm/yyyy"
                                  << "25/12/2024";
        // Text in apostrophes is copied as a literal, so 'mm' prints as mm.
        QTest::newRow("quoted literal") << QVariant(when) << "yyyy 'mm'"
                                        << "2024 mm";
    }

    void dateFormats()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        QCOMPARE(formatValue(value, { fkDateTime, format, {}, {} }), expected);
    }

    void splitText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("parts"); // expressions in {}
        QTest::newRow("plain") << "abc" << QStringList { "abc" };
        QTest::newRow("one") << "a[x]b" << QStringList { "a", "{x}", "b" };
        // Brackets inside single or double quotes do not end the expression.
        QTest::newRow("quoted bracket") << "[']' + \"]\"]" << QStringList { "{']' + \"]\"}" };
        // Inner brackets balance, so the whole "a[1]" stays one expression.
        QTest::newRow("nested") << "[a[1]]" << QStringList { "{a[1]}" };
        QTest::newRow("unmatched") << "x [y" << QStringList { "x [y" };
    }

    void splitText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, parts);
        QStringList got;
        for (const Expr::TextPart& p : Expr::splitText(text))
            got << (p.isExpression ? u'{' + p.text + u'}' : p.text);
        QCOMPARE(got, parts);
    }

    // The bands a text's totals name, which decide where a group footer belongs:
    // only what the parser takes for an aggregate's band counts.
    void aggregateBandNames_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QStringList>("bands");
        QTest::newRow("sum") << "SUM(<ds.\"v\">, master_Vendas)" << QStringList { "master_Vendas" };
        // Function names match in any case. COUNT's only argument is the band, and the spaces
        // around it are trimmed.
        QTest::newRow("count, any case") << "count( Itens )" << QStringList { "Itens" };
        QTest::newRow("in arithmetic, in order")
            << "1 + Sum(ds.\"v\" * 2, Linhas) / COUNT(Itens)" << QStringList { "Linhas", "Itens" };
        // Names come in the order the parser finishes each aggregate, so the inner SUM's band
        // comes before MAX's.
        QTest::newRow("nested: inner first") << "MAX(SUM(ds.\"v\", A), B)" << QStringList { "A", "B" };
        QTest::newRow("a comma and parenthesis in a string") << "'a, Vendas)' + x" << QStringList {};
        // A parenthesis with no function name in front of it does not make its second item a band.
        QTest::newRow("a grouping parenthesis") << "(1, Vendas)" << QStringList {};
        // Bands found before the syntax error are still returned, rather than nothing.
        QTest::newRow("what came before a syntax error")
            << "SUM(ds.\"v\", Itens) +" << QStringList { "Itens" };
    }

    void aggregateBandNames()
    {
        QFETCH(QString, expression);
        QFETCH(QStringList, bands);
        QCOMPARE(Expr::aggregateBandNames(expression), bands);
    }

    void htmlTags_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("plain");
        // Styles are bit flags: bold 1 and underline 4. Bold with italic gives 3, so italic is 2.
        QTest::addColumn<QString>("runs"); // start+length:style[:color] of styled runs
        // A lone "<" that does not open a tag stays text.
        QTest::newRow("none") << "a < b"
                              << "a < b"
                              << "";
        QTest::newRow("bold") << "<b>Filtro</b> x"
                              << "Filtro x"
                              << "0+6:1";
        QTest::newRow("nested") << "<b>a<i>b</i></b>"
                                << "ab"
                                << "0+1:1 1+1:3";
        QTest::newRow("underline") << "<u>u</u>"
                                   << "u"
                                   << "0+1:4";
        // The run has no style bits (0), only a colour.
        QTest::newRow("font color") << "<font color=\"#ff0000\">r</font>g"
                                    << "rg"
                                    << "0+1:0:#ff0000";
        // Tags the parser does not know are kept as literal text.
        QTest::newRow("unknown tag kept") << "<p>x</p>"
                                          << "<p>x</p>"
                                          << "";
    }

    void htmlTags()
    {
        QFETCH(QString, html);
        QFETCH(QString, plain);
        QFETCH(QString, runs);
        const RichText rich = parseHtmlTags(html);
        QCOMPARE(rich.plain, plain);
        QStringList got;
        for (const TextRun& r : rich.runs)
            if (r.style || r.color.isValid())
                got << QStringLiteral("%1+%2:%3").arg(r.start).arg(r.length).arg(r.style)
                        + (r.color.isValid() ? u':' + r.color.name() : QString());
        QCOMPARE(got.join(u' '), runs);
    }

    void quotedVariables()
    {
        QCOMPARE(TfrxVariables::quoted(QStringLiteral("O'Brien")), QStringLiteral("'O''Brien'"));
        // An empty string is quoted as two apostrophes.
        QCOMPARE(TfrxVariables::quoted(QString()), QStringLiteral("''"));
    }
};

QTEST_MAIN(tst_ReportExpressions)
#include "tst_report_expressions.moc"
