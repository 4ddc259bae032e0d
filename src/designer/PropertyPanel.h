#pragma once

#include "designer/PropertyAccess.h"

#include <QWidget>

class QLabel;
class QTableWidget;

namespace Qelvo {

class ReportDocument;

/**
 * The selected object's properties, read from its own property list: one row
 * per property with an editor fitting its kind. A change is a command on the
 * undo stack; with several objects selected it goes to all of them that have
 * the property. Values the object cannot take (a zero size, a name in use)
 * are refused with the reason shown above the list. With nothing selected the
 * page's properties are shown.
 */
class PropertyPanel final : public QWidget
{
    Q_OBJECT
public:
    explicit PropertyPanel(ReportDocument& document, QWidget* parent = nullptr);

    /** The message shown above the list (a refused value, an expression error). */
    QString message() const;
    /** Applies a value as if typed into the row of `property` (tests, and the editors themselves). */
    bool apply(const QString& property, const QVariant& value);
    /**
     * Applies what is being typed into a row's text field and not yet confirmed
     * (Enter or leaving the field confirm it), as saving and closing need.
     */
    void commitPendingEdit();

private:
    void scheduleRefresh();
    void refresh();
    QWidget* editorFor(const PropertyInfo& info);
    QString shownNumber(const PropertyInfo& info) const;

    ReportDocument& m_document;
    QLabel* m_title;
    QLabel* m_message;
    QTableWidget* m_table;
    QString m_refusal;
    bool m_refreshPending = false;
    bool m_expressionError = false;
};

} // namespace Qelvo
