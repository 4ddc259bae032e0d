/*
 * Maps field types to display kinds and turns data-source names into component names: accents and
 * blanks are stripped, and a fixed prefix is added per name kind.
 */
#include "layout/LayoutField.h"

namespace Qelvo {

FieldDisplay fieldDisplayOf(const QString& fieldType)
{
    if (fieldType == QLatin1String("DATA"))
        return FieldDisplay::Date;
    if (fieldType == QLatin1String("NUMERO"))
        return FieldDisplay::WholeNumber;
    // Any non-empty piece of the text counts, so "VALOR" matches; empty is excluded because every
    // string contains it.
    if (!fieldType.isEmpty() && QStringLiteral("NUMERO/VALOR").contains(fieldType))
        return FieldDisplay::Decimal;
    return FieldDisplay::Text;
}

QString componentName(const QString& text)
{
    QString name;
    // Decomposition splits "ê" into "e" plus a combining mark, which is dropped, so "Mês" gives
    // "Mes".
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c == u' ' || c.category() == QChar::Mark_NonSpacing)
            continue;
        name += c;
    }
    return name;
}

QString bandNameOf(const LayoutSource& source)
{
    // mid(2) drops the "1-" prefix: "1-master" and "Vendas Mes" give "master_VendasMes".
    return componentName(source.tipo.mid(2) + u'_' + source.relatorio);
}

QString dataSetNameOf(const LayoutSource& source)
{
    return componentName(QStringLiteral("DB") + source.relatorio);
}

QString reportDataSetNameOf(const LayoutSource& source)
{
    return QStringLiteral("frx") + dataSetNameOf(source);
}

QString linkNameOf(const LayoutSource& source)
{
    return componentName(QStringLiteral("DS") + source.relatorio);
}

} // namespace Qelvo
