/*
 * Keeps variables in a list of name and expression pairs in creation order; every lookup is a
 * linear case-insensitive scan.
 */
#include "report/TfrxVariables.h"

namespace Qelvo {

qsizetype TfrxVariables::indexOf(const QString& name) const
{
    for (qsizetype i = 0; i < m_items.size(); ++i)
        if (m_items[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString& TfrxVariables::operator[](const QString& name)
{
    qsizetype i = indexOf(name);
    if (i < 0) {
        // A missing name is appended with the caller's spelling: v["Total"] then v["TOTAL"] give
        // one entry named Total.
        m_items.append({ name, QString() });
        i = m_items.size() - 1;
    }
    return m_items[i].expression;
}

QString TfrxVariables::value(const QString& name) const
{
    const qsizetype i = indexOf(name);
    return i < 0 ? QString() : m_items[i].expression;
}

bool TfrxVariables::contains(const QString& name) const
{
    return indexOf(name) >= 0;
}

void TfrxVariables::remove(const QString& name)
{
    const qsizetype i = indexOf(name);
    if (i >= 0)
        m_items.removeAt(i);
}

QString TfrxVariables::quoted(const QString& text)
{
    QString result = text;
    // it's becomes 'it''s'.
    result.replace(u'\'', QStringLiteral("''"));
    return u'\'' + result + u'\'';
}

} // namespace Qelvo
