#include "wizard/run/RunHistory.h"

#include "core/CsvText.h"
#include "core/SafeFile.h"
#include "layout/CatalogueKind.h"
#include "wizard/filters/FilterRowsJson.h"
#include "wizard/state/QelvoComponents.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>

namespace Qelvo {

namespace {
struct RunHistoryTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::Wizard)
};

// The file is read back by the program and opened by people in a spreadsheet:
// a fixed layout, whatever the interface language.
const QChar kSeparator = csvSeparator(CsvDialect::Local);
const QString kWhenFormat = QStringLiteral("dd/MM/yyyy HH:mm:ss");
const QLocale kFileLocale(QLocale::Portuguese, QLocale::Brazil);

// "banco" came last, after the first files were written: a line without it is older.
enum Column {
    When,
    ReportId,
    Report,
    Filters,
    Rows,
    Pages,
    Seconds,
    Output,
    State,
    FilterRows,
    Database,
};
constexpr int kOldColumnCount = Database;

QString header()
{
    return QStringLiteral("data_hora;id_relatorio;relatorio;filtros;linhas;paginas;segundos;arquivo;situacao;"
                          "filtros_json;banco");
}

QString completeText()
{
    return QStringLiteral("concluído");
}

QString cancelledText()
{
    return QStringLiteral("cancelado");
}

QString cutText()
{
    return QStringLiteral("limite atingido");
}

QString stateText(const RunRecord& record)
{
    if (!record.complete)
        return cancelledText();
    return record.cut ? cutText() : completeText();
}

/** One line per run, whatever a text holds: a reader of the file's end then never starts inside a run. */
QString oneLine(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    return csvField(text, CsvDialect::Local);
}

std::optional<RunRecord> recordOf(const QStringList& fields)
{
    if (fields.size() < kOldColumnCount)
        return std::nullopt;
    RunRecord record;
    record.when = QDateTime::fromString(fields[When], kWhenFormat);
    bool idOk = false;
    record.reportId = fields[ReportId].toInt(&idOk);
    if (!record.when.isValid() || !idOk)
        return std::nullopt;
    record.report = fields[Report];
    record.filters = fields[Filters];
    record.rows = fields[Rows];
    record.pages = fields[Pages].toInt();
    record.seconds = kFileLocale.toDouble(fields[Seconds]);
    record.output = fields[Output];
    record.complete = fields[State] != cancelledText();
    record.cut = fields[State] == cutText();
    record.filterRows = filterRowsFromJson(fields[FilterRows].toUtf8());
    if (fields.size() > Database)
        record.database = fields[Database];
    return record;
}

// A history of years is megabytes; the last runs of a report are near its end.
constexpr qint64 kTailBytes = 1 << 20;
} // namespace

QString runHistoryFile()
{
    return QDir(tempDir()).filePath(QStringLiteral("historico.csv"));
}

void appendRunRecord(const RunRecord& record)
{
    ensureTempDir();
    const QStringList fields {
        record.when.toString(kWhenFormat),
        QString::number(record.reportId),
        oneLine(record.report),
        oneLine(record.filters),
        oneLine(record.rows),
        QString::number(record.pages),
        kFileLocale.toString(record.seconds, 'f', 2),
        oneLine(record.output),
        stateText(record),
        oneLine(QString::fromUtf8(filterRowsToJson(record.filterRows))),
        oneLine(record.database),
    };
    // The byte order mark makes a spreadsheet read the accents right. It
    // holds filter values, as the SQL texts beside it do: only its owner reads it.
    appendLinesSafely(runHistoryFile(), fields.join(kSeparator).toUtf8() + "\r\n",
        QByteArray("\xEF\xBB\xBF") + header().toUtf8() + "\r\n", SafeFile::Access::OwnerOnly);
}

QList<RunRecord> recentRuns(qint32 reportId, const QString& database, int count)
{
    QFile file(runHistoryFile());
    if (count <= 0 || !file.open(QIODevice::ReadOnly))
        return {};
    const bool cut = file.size() > kTailBytes;
    if (cut)
        file.seek(file.size() - kTailBytes);
    QList<QByteArray> lines = file.readAll().split('\n');
    if (cut && !lines.isEmpty())
        lines.removeFirst(); // begins inside a line
    const QByteArray idField = QByteArray::number(reportId) + ';';
    QList<RunRecord> runs;
    for (qsizetype i = lines.size() - 1; i >= 0 && runs.size() < count; --i) {
        const QByteArray line = lines.at(i).trimmed();
        // Cheap test first: most lines are other reports' runs.
        const qsizetype first = line.indexOf(';');
        if (first < 0 || !QByteArrayView(line).sliced(first + 1).startsWith(idField))
            continue;
        const std::optional<RunRecord> run = recordOf(csvLineFields(QString::fromUtf8(line), kSeparator));
        if (run && (run->database.isEmpty() || run->database == database))
            runs << *run;
    }
    return runs;
}

QString rowsSummary(const std::vector<DataSourceRows>& dataSources, qint32 rowLimit)
{
    QStringList parts;
    for (const DataSourceRows& source : dataSources) {
        const bool master = catalogueKindOf(source.tipo) == CatalogueKind::Master;
        QString part = master
            ? QStringLiteral("%1: %2").arg(source.name).arg(source.mostRows)
            : RunHistoryTexts::tr("%1: até %2 por registro do master").arg(source.name).arg(source.mostRows);
        if (source.reachedLimit(rowLimit))
            part += RunHistoryTexts::tr(" (limite de linhas atingido)");
        parts << part;
    }
    return parts.join(QLatin1String("; "));
}

} // namespace Qelvo
