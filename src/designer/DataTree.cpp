/*
 * Fills a drag-only tree with three groups: the report's data sets with their fields, its
 * variables, and a fixed list of system names. Each leaf stores its data set name and its own
 * text, joined by a newline, under Qt::UserRole. mimeData hands that pair to a drop target under
 * fieldMimeType. Group rows carry no such data and so cannot be dragged.
 */
#include "designer/DataTree.h"

#include "report/TfrxDataSource.h"
#include "report/TfrxReport.h"

#include <QMimeData>

namespace Qelvo {

const QString fieldMimeType = QStringLiteral("application/x-qelvo-report-field");

DataTree::DataTree(QWidget* parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("dataTree"));
    setHeaderLabel(tr("Dados"));
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
}

QString DataTree::textFor(const QString& dataSet, const QString& field)
{
    // Data set "Orders" and field "Total" give [Orders."Total"]; an empty data set gives just
    // [Total].
    return dataSet.isEmpty() ? QStringLiteral("[%1]").arg(field)
                             : QStringLiteral("[%1.\"%2\"]").arg(dataSet, field);
}

void DataTree::fill(const TfrxReport& report)
{
    clear();
    const auto entry = [](QTreeWidgetItem* parent, const QString& text, const QString& dataSet) {
        auto* item = new QTreeWidgetItem(parent, { text });
        item->setData(0, Qt::UserRole, dataSet + u'\n' + text);
        item->setToolTip(0, textFor(dataSet, text));
        return item;
    };
    auto* data = new QTreeWidgetItem(this, { tr("Conjuntos de dados") });
    // Only ItemIsEnabled is set, so group rows can be neither selected nor dragged.
    data->setFlags(Qt::ItemIsEnabled);
    const TfrxDataSetList& sets = const_cast<TfrxReport&>(report).DataSets();
    for (int i = 0; i < sets.Count(); ++i) {
        const TfrxDBDataset* set = sets.at(i);
        auto* item = new QTreeWidgetItem(data, { set->UserName });
        item->setFlags(Qt::ItemIsEnabled);
        // A data set with no DataSet behind it still appears, but with no fields under it.
        if (set->DataSet)
            for (const QString& field : set->DataSet->fieldNames())
                entry(item, field, set->UserName);
    }
    auto* variables = new QTreeWidgetItem(this, { tr("Variáveis") });
    variables->setFlags(Qt::ItemIsEnabled);
    for (int i = 0; i < report.Variables().Count(); ++i)
        entry(variables, report.Variables().nameAt(i), QString());
    auto* system = new QTreeWidgetItem(this, { tr("Sistema") });
    system->setFlags(Qt::ItemIsEnabled);
    for (const char* name : { "Date", "Time", "Page#", "TotalPages#" })
        entry(system, QLatin1String(name), QString());
    expandAll();
}

QMimeData* DataTree::mimeData(const QList<QTreeWidgetItem*>& items) const
{
    // Only the first item is used. A row without UserRole data yields no MIME data, so no drag
    // starts.
    if (items.isEmpty() || !items.front()->data(0, Qt::UserRole).isValid())
        return nullptr;
    auto* mime = new QMimeData;
    mime->setData(fieldMimeType, items.front()->data(0, Qt::UserRole).toString().toUtf8());
    return mime;
}

} // namespace Qelvo

#include "moc_DataTree.cpp"
