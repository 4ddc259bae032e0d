#pragma once

#include <QList>
#include <QString>

namespace Qelvo {

/**
 * The report's variables. A variable holds an expression, not a value: a
 * text is stored as a quoted literal ('O''Brien'), which quoted() builds.
 * Names are looked up ignoring case; the order of creation is kept.
 */
class TfrxVariables
{
public:
    /** The variable's expression, created empty when it does not exist. */
    QString& operator[](const QString& name);
    /** The expression, or an empty text when there is no such variable. */
    QString value(const QString& name) const;
    bool contains(const QString& name) const;
    void remove(const QString& name);
    void Clear() { m_items.clear(); }
    int Count() const { return int(m_items.size()); }
    const QString& nameAt(int index) const { return m_items.at(index).name; }
    const QString& valueAt(int index) const { return m_items.at(index).expression; }

    /** A text as a literal of the expression language: enclosed in single quotes, inner quotes doubled. */
    static QString quoted(const QString& text);

private:
    struct Item
    {
        QString name;
        QString expression;
    };
    qsizetype indexOf(const QString& name) const;
    QList<Item> m_items;
};

} // namespace Qelvo
