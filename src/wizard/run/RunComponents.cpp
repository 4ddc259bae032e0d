/*
 * Keeps the links and report data sets of one run in a single list of entries, each found by a
 * name compared without regard to case. Every create call checks the name first, so names stay
 * unique across both kinds. Lookup and release scan the list in order.
 */
#include "wizard/run/RunComponents.h"

#include "core/Errors.h"
#include "report/TfrxDBDataset.h"
#include "wizard/run/DataSetReportSource.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace Qelvo {

namespace {
struct RunComponentsTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::ReportRun)
};
} // namespace

// An entry holds either a link or a report data set with its source. The report data set is
// declared after the source it reads, so it is destroyed first.
struct RunComponents::Entry
{
    QString name;
    std::unique_ptr<DataSourceLink> link;
    std::unique_ptr<DataSetReportSource> source;
    std::unique_ptr<TfrxDBDataset> reportDataSet;
};

RunComponents::RunComponents() = default;
RunComponents::~RunComponents() = default;

// For example, "1abc" and "a-b" fail the pattern, and "Vendas" is refused when "VENDAS" is already
// taken.
void RunComponents::checkName(const QString& name) const
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(name).hasMatch())
        throw Error(RunComponentsTexts::tr("\"%1\" não é um nome de componente válido.").arg(name));
    if (contains(name))
        throw Error(RunComponentsTexts::tr("Já existe um componente com o nome \"%1\".").arg(name));
}

DataSourceLink* RunComponents::createLink(const QString& name)
{
    checkName(name);
    auto entry = std::make_unique<Entry>();
    entry->name = name;
    entry->link = std::make_unique<DataSourceLink>();
    entry->link->name = name;
    DataSourceLink* result = entry->link.get();
    m_entries.push_back(std::move(entry));
    return result;
}

TfrxDBDataset* RunComponents::createReportDataSet(const QString& name, DataSet* dataSet)
{
    checkName(name);
    auto entry = std::make_unique<Entry>();
    entry->name = name;
    entry->source = std::make_unique<DataSetReportSource>(dataSet);
    entry->reportDataSet = std::make_unique<TfrxDBDataset>(name, name, entry->source.get());
    TfrxDBDataset* result = entry->reportDataSet.get();
    m_entries.push_back(std::move(entry));
    return result;
}

DataSourceLink* RunComponents::link(const QString& name) const
{
    for (const auto& e : m_entries) {
        // A report data set of the same name is skipped, so this gives nullptr for it.
        if (e->link && e->name.compare(name, Qt::CaseInsensitive) == 0)
            return e->link.get();
    }
    return nullptr;
}

void RunComponents::release(const QString& name)
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if ((*it)->name.compare(name, Qt::CaseInsensitive) == 0) {
            // Names are unique, so erasing the first match removes the only one.
            m_entries.erase(it);
            return;
        }
    }
}

bool RunComponents::contains(const QString& name) const
{
    for (const auto& e : m_entries) {
        if (e->name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

int RunComponents::count() const
{
    return int(m_entries.size());
}

} // namespace Qelvo
