#include "wizard/filters/FilterValues.h"

#include "core/Errors.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

namespace Qelvo {

namespace {

struct FilterValuesTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::Filters)
};

FilterValue readNumber(const QString& text, const QString& fieldTitle)
{
    const QLocale locale;
    bool ok = false;
    locale.toDouble(text, &ok);
    // The locale's parser checks the grouping; the SQL then gets the digits
    // themselves, so no precision is lost on the way through a double.
    QString plain;
    for (const QChar c : text) {
        if (QStringView(locale.groupSeparator()).contains(c))
            continue;
        plain += QStringView(locale.decimalPoint()).contains(c) ? QChar(u'.') : c;
    }
    static const QRegularExpression number(QStringLiteral("^[-+]?\\d+(\\.\\d+)?$"));
    if (!ok || !number.match(plain).hasMatch())
        throw ConversionError(FilterValuesTexts::tr("\"%1\" não é um número válido para o filtro de \"%2\".")
                                  .arg(text, fieldTitle));
    if (plain.startsWith(u'+'))
        plain.remove(0, 1);
    return { plain, text, {} };
}

FilterValue readDate(const QString& text, const QString& fieldTitle)
{
    const QLocale locale;
    QDate date = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid())
        date = locale.toDate(text, locale.dateFormat(QLocale::ShortFormat));
    if (!date.isValid())
        throw ConversionError(
            FilterValuesTexts::tr("\"%1\" não é uma data válida para o filtro de \"%2\" (use dd/mm/aaaa).")
                .arg(text, fieldTitle));
    // The description shows the date as the window asks for it, whatever the system's locale.
    return { date.toString(QStringLiteral("yyyy-MM-dd")), date.toString(QStringLiteral("dd/MM/yyyy")), date };
}

} // namespace

FilterValueKind filterValueKind(const QString& fieldType)
{
    if (fieldType == QLatin1String("DATA"))
        return FilterValueKind::Date;
    if (fieldType == QLatin1String("NUMERO") || fieldType == QLatin1String("VALOR"))
        return FilterValueKind::Number;
    return FilterValueKind::Text;
}

FilterValue readFilterValue(const QString& typed, FilterValueKind kind, const QString& fieldTitle)
{
    if (kind == FilterValueKind::Text)
        return { typed, typed, {} };
    // Only blank text is no value; "-", "." or "//" are values to read, and refuse.
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    return kind == FilterValueKind::Number ? readNumber(text, fieldTitle) : readDate(text, fieldTitle);
}

} // namespace Qelvo
