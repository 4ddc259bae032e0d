#pragma once

#include <QTreeWidget>

namespace Qelvo {

class TfrxReport;

extern const QString fieldMimeType;

/**
 * The report's data sets with their fields, its variables and the page
 * variables. Dragging an entry onto a band makes a text object that shows it.
 */
class DataTree final : public QTreeWidget
{
    Q_OBJECT
public:
    explicit DataTree(QWidget* parent = nullptr);
    void fill(const TfrxReport& report);

    /** The text a dropped entry gets: [ds."field"], [variable]. */
    static QString textFor(const QString& dataSet, const QString& field);

protected:
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    QStringList mimeTypes() const override { return { fieldMimeType }; }
};

} // namespace Qelvo
