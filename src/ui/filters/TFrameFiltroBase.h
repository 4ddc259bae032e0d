#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QTimer;

namespace Qelvo::Ui {

/**
 * One filter row of the filter window: the field's title, the operator list
 * and, in the two row kinds below, one or two value editors. 590 x 28, white,
 * with a teal line under it.
 */
class TFrameFiltroBase : public QWidget
{
    Q_OBJECT
public:
    static constexpr int RowWidth = 590;
    static constexpr int RowHeight = 28;

    explicit TFrameFiltroBase(QWidget* parent = nullptr);

    QLabel* lblTitulo;
    QWidget* Shape1;
    QComboBox* edFiltro;
    QLabel* labelA = nullptr;
    QLineEdit* edConteudo1 = nullptr;
    QLineEdit* edConteudo2 = nullptr;
    /** The field's expression in the select list, written into the WHERE condition. */
    QString Field;
    /** The field's name in the result and its type (how the values are read). */
    QString FieldName;
    QString FieldType;

    /** Empties the operator (the row then takes no part); the values keep their text. */
    void clearOperator();
    /**
     * The chosen operator's name as the wizard knows it ("Contém", "Entre"; empty for
     * none), whatever the language the list shows it in.
     */
    QString operatorName() const;
    /** Chooses the operator of this name (none when the name is unknown). */
    void selectOperator(const QString& name);
    /**
     * What the user typed in the first or second value editor. A masked
     * editor nothing was typed in reads empty: its text() still holds the
     * mask's slashes, which are not a value.
     */
    QString value1() const { return typedText(edConteudo1); }
    QString value2() const { return typedText(edConteudo2); }
    /** Puts back values read with value1() and value2(). */
    void setValues(const QString& text1, const QString& text2);

protected:
    void showEvent(QShowEvent* event) override;
    /** The operator changed: the row kind shows its editors, then the focus moves on. */
    virtual void edFiltroChange();
    /** Shows the editors the operator \a op needs. */
    virtual void showEditorsFor(const QString& op) = 0;
    /** Makes a value editor of this row at the given place (hidden, as new rows start). */
    QLineEdit* addEditor(const QRect& geometry);
    void addLabelA(const QPoint& at);
    /** Puts a value into one of the editors, as typing it would leave it. */
    virtual void setValueText(QLineEdit* editor, const QString& text);

private:
    static QString typedText(const QLineEdit* editor);
    /** Makes room for texts longer than the Portuguese ones the row was laid out for. */
    void fitTranslatedTexts();

    /** Moves the focus to the value box once typing in the operator list pauses. */
    QTimer* m_focusValue = nullptr;
};

} // namespace Qelvo::Ui
