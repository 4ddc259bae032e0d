#pragma once

#include "ui/filters/TFrameFiltroBase.h"

namespace Qelvo::Ui {

/** A filter row for text and number fields: "Entre" narrows the first editor to make room for the second. */
class TFrameFiltroPadrao final : public TFrameFiltroBase
{
    Q_OBJECT
public:
    explicit TFrameFiltroPadrao(QWidget* parent = nullptr);

protected:
    void showEditorsFor(const QString& op) override;
};

/**
 * A filter row for date fields: value editors with the mask 99/99/9999. A
 * letter typed into one, or a choice from its context menu's "Data relativa",
 * takes the mask off for a relative date ("hoje", "mês anterior"); emptied,
 * the editor has its mask again.
 */
class TFrameFiltroData final : public TFrameFiltroBase
{
    Q_OBJECT
public:
    /** What an empty date editor holds. */
    static QString emptyDateText() { return QStringLiteral("  /  /    "); }

    explicit TFrameFiltroData(QWidget* parent = nullptr);

protected:
    void showEditorsFor(const QString& op) override;
    void setValueText(QLineEdit* editor, const QString& text) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMenu(QLineEdit* editor, const QPoint& at);
    static void setMasked(QLineEdit* editor, bool masked);
    /** The date editors' tip while they hold no relative date. */
    static QString datesTip();
};

} // namespace Qelvo::Ui
