/*
 * Decides whether an SQL text may run as a trial, and runs it. queryTrialRefusal splits the text
 * into words with bareWords and refuses anything that is not a single reading statement. tryQuery
 * raises that refusal, or opens the query inside a ReadOnlyTransaction. queryTrialOutcome turns
 * the opened query into the message shown to the user.
 */
#include "wizard/gateway/QueryTrial.h"

#include "core/Errors.h"
#include "db/DataSet.h"
#include "db/Transaction.h"
#include "wizard/gateway/QelvoDatabase.h"
#include "wizard/state/QelvoReportWizard.h"
#include "wizard/state/WizardState.h"

#include <QCoreApplication>
#include <QSet>

namespace Qelvo {

namespace {
struct QueryTrialTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::QueryTrial)
};

// Words that make a statement write: data changes, structure changes, rights,
// procedure calls, and SELECT ... INTO (a new table or a file on the server).
const QSet<QString>& writingWords()
{
    static const QSet<QString> words { QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
        QStringLiteral("DELETE"), QStringLiteral("MERGE"), QStringLiteral("UPSERT"), QStringLiteral("CREATE"),
        QStringLiteral("DROP"), QStringLiteral("ALTER"), QStringLiteral("TRUNCATE"), QStringLiteral("RENAME"),
        QStringLiteral("GRANT"), QStringLiteral("REVOKE"), QStringLiteral("CALL"), QStringLiteral("EXECUTE"),
        QStringLiteral("EXEC"), QStringLiteral("INTO"), QStringLiteral("LOCK"), QStringLiteral("COMMIT"),
        QStringLiteral("ROLLBACK"), QStringLiteral("ATTACH"), QStringLiteral("DETACH"),
        QStringLiteral("PRAGMA"), QStringLiteral("VACUUM"), QStringLiteral("LOAD"), QStringLiteral("COPY") };
    return words;
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

/** The words of \a sql outside strings, quoted names and comments, upper-cased; ";" stands for itself. */
QStringList bareWords(const QString& sql, bool backslashEscapes)
{
    QStringList words;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            while (i < n && sql.at(i) != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u'\'' || c == u'"' || c == u'`') {
            // A doubled quote stays inside; a backslash escapes on MySQL/MariaDB.
            for (++i; i < n; ++i) {
                // Only inside a single-quoted string on MySQL, a backslash skips the next
                // character, so 'it\'s' stays one string. A doubled quote is stepped over in the
                // same way.
                if (backslashEscapes && sql.at(i) == u'\\' && c == u'\'') {
                    ++i;
                } else if (sql.at(i) == c) {
                    if (i + 1 < n && sql.at(i + 1) == c)
                        ++i;
                    else
                        break;
                }
            }
            // Steps past the closing quote. For a string that is never closed, i ends past n and
            // the outer loop stops.
            ++i;
        } else if (c == u';') {
            words << QStringLiteral(";");
            ++i;
        } else if (isWordChar(c)) {
            const qsizetype start = i;
            while (i < n && isWordChar(sql.at(i)))
                ++i;
            words << sql.mid(start, i - start).toUpper();
        } else {
            ++i;
        }
    }
    return words;
}
} // namespace

QString queryTrialRefusal(const QString& sql, TServerKind kind)
{
    // "SELECT 'DROP' FROM t;" gives SELECT, FROM, T, ; and the trailing ; is dropped, so the text
    // passes. "SELECT 1; SELECT 2" keeps a ; in the middle and is refused.
    QStringList words = bareWords(sql, kind == skMySQL);
    while (!words.isEmpty() && words.last() == QLatin1String(";"))
        words.removeLast();
    const QString refusal
        = QueryTrialTexts::tr("\"Testar SQL\" só executa uma consulta (SELECT) e nunca altera o banco "
                              "de dados. Este comando não foi executado.");
    if (words.isEmpty()
        || (words.first() != QLatin1String("SELECT") && words.first() != QLatin1String("WITH")))
        return refusal;
    // A listed word anywhere refuses the text, so SELECT ... INTO is caught by INTO even though it
    // starts with SELECT.
    for (const QString& word : words) {
        if (word == QLatin1String(";") || writingWords().contains(word))
            return refusal;
    }
    return {};
}

std::unique_ptr<DataSet> tryQuery(const QString& sql)
{
    // The refusal is checked before any transaction opens, so a refused text never reaches the
    // connection.
    const QString refusal = queryTrialRefusal(sql, wizardState().ServerKind);
    if (!refusal.isEmpty())
        throw Error(refusal);
    ReadOnlyTransaction transaction(activeConnection());
    // The rows are read in full on opening, so they outlive the rollback.
    return ReportWizard().QelvoDatabase().CreateQuery(sql, false, true);
}

// Parameters id and n give the longer message with ":id, :n"; a query with no parameters gives
// plain OK.
QString queryTrialOutcome(const DataSet& query)
{
    const QStringList params = query.paramNames();
    if (params.isEmpty())
        return QueryTrialTexts::tr("OK");
    QStringList named;
    for (const QString& name : params)
        named << u':' + name;
    return QueryTrialTexts::tr("OK. Parâmetros executados vazios (NULL): %1. No relatório, cada um recebe o "
                               "valor da coluna de mesmo nome da fonte de dados acima.")
        .arg(named.join(QLatin1String(", ")));
}

} // namespace Qelvo
