/*
 * Turns a typed filter value into a FilterValue according to the field's kind: text is kept as
 * typed, numbers and dates are checked and rewritten. A number is validated with the default
 * locale's parser and then rewritten as plain digits with a "." decimal point for the SQL. A date
 * is first tried as a relative name or an offset from today, then as dd/MM/yyyy, then in the
 * locale's short format. Each date value carries an ISO text for the SQL and a dd/MM/yyyy text for
 * the description. Anything unreadable raises a ConversionError naming the field's title.
 */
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
    // Only the success flag is used; the parsed double is discarded.
    locale.toDouble(text, &ok);
    // The locale's parser checks the grouping; the SQL then gets the digits
    // themselves, so no precision is lost on the way through a double.
    QString plain;
    for (const QChar c : text) {
        // In a locale with "." grouping and "," decimals, "1.234,50" becomes "1234.50".
        if (QStringView(locale.groupSeparator()).contains(c))
            continue;
        plain += QStringView(locale.decimalPoint()).contains(c) ? QChar(u'.') : c;
    }
    // Optional sign, digits and an optional fraction: no exponent, and a bare fraction such as
    // ",5" is refused.
    static const QRegularExpression number(QStringLiteral("^[-+]?\\d+(\\.\\d+)?$"));
    if (!ok || !number.match(plain).hasMatch())
        throw ConversionError(FilterValuesTexts::tr("\"%1\" não é um número válido para o filtro de \"%2\".")
                                  .arg(text, fieldTitle));
    // A leading plus is dropped: "+7" reaches the SQL as "7".
    if (plain.startsWith(u'+'))
        plain.remove(0, 1);
    return { plain, text, {}, {}, {} };
}

FilterValue dateValue(const QDate& date)
{
    // The description shows the date as the window asks for it, whatever the system's locale.
    return { date.toString(QStringLiteral("yyyy-MM-dd")), date.toString(QStringLiteral("dd/MM/yyyy")), date,
        {}, date };
}

/** Lower case, accents off, single spaces: "Início  do Mês" reads as "inicio do mes". */
QString folded(const QString& text)
{
    // Unlike looks() in FilterSets.cpp this also collapses inner whitespace, so "hoje  -  30"
    // becomes "hoje - 30".
    QString plain;
    for (const QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            plain += c.toLower();
    return plain.simplified();
}

FilterValue readDate(const QString& text, const QString& fieldTitle)
{
    // Relative names are resolved against the current date at each call, so a kept "mês anterior"
    // moves with the calendar.
    if (const std::optional<RelativeDate> relative = readRelativeDate(text, QDate::currentDate())) {
        FilterValue value = dateValue(relative->first);
        value.relative = relative->name;
        value.lastDate = relative->last;
        return value;
    }
    const QLocale locale;
    // The fixed day-first form is tried before the locale's, so "31/12/2023" reads the same
    // whatever the system's locale.
    QDate date = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid())
        date = locale.toDate(text, locale.dateFormat(QLocale::ShortFormat));
    if (!date.isValid())
        throw ConversionError(
            FilterValuesTexts::tr("\"%1\" não é uma data válida para o filtro de \"%2\" (use dd/mm/aaaa).")
                .arg(text, fieldTitle));
    return dateValue(date);
}

} // namespace

FilterValue FilterValue::lastDay() const
{
    // Plain dates and single-day relatives come back unchanged; only a range such as the previous
    // month moves to its last day.
    if (relative.isEmpty() || lastDate == date)
        return *this;
    FilterValue value = dateValue(lastDate);
    value.relative = relative;
    return value;
}

std::optional<RelativeDate> readRelativeDate(const QString& text, const QDate& today)
{
    const QString key = folded(text);
    const QDate monthStart(today.year(), today.month(), 1);
    const auto day = [](const QDate& date, const QString& name) { return RelativeDate { date, date, name }; };
    if (key == u"hoje" || key == u"today")
        return day(today, FilterValuesTexts::tr("hoje"));
    if (key == u"ontem" || key == u"yesterday")
        return day(today.addDays(-1), FilterValuesTexts::tr("ontem"));
    if (key == u"inicio do mes" || key == u"start of month")
        return day(monthStart, FilterValuesTexts::tr("início do mês"));
    if (key == u"fim do mes" || key == u"end of month")
        return day(monthStart.addMonths(1).addDays(-1), FilterValuesTexts::tr("fim do mês"));
    if (key == u"mes anterior" || key == u"previous month" || key == u"last month")
        return RelativeDate { monthStart.addMonths(-1), monthStart.addDays(-1),
            FilterValuesTexts::tr("mês anterior") };
    if (key == u"inicio do ano" || key == u"start of year")
        return day(QDate(today.year(), 1, 1), FilterValuesTexts::tr("início do ano"));
    // "hoje-30", "hoje + 7", "today-30": days from today.
    static const QRegularExpression offset(QStringLiteral("^(hoje|today) ?([-+]) ?(\\d{1,5})$"));
    if (const QRegularExpressionMatch m = offset.match(key); m.hasMatch()) {
        const int days = m.captured(3).toInt() * (m.captured(2) == u"-" ? -1 : 1);
        // The name keeps the typed sign and digits after the translated "hoje", e.g. "hoje-30".
        return day(today.addDays(days), FilterValuesTexts::tr("hoje") + m.captured(2) + m.captured(3));
    }
    return std::nullopt;
}

QStringList relativeDateNames()
{
    // Named by the reader itself: the list offers exactly what it reads back.
    QStringList names;
    // Every key here is one readRelativeDate() reads, so the dereference always finds a value.
    for (const char* key :
        { "hoje", "ontem", "inicio do mes", "fim do mes", "mes anterior", "inicio do ano", "hoje-30" })
        names << readRelativeDate(QLatin1String(key), QDate::currentDate())->name;
    return names;
}

FilterValueKind filterValueKind(const QString& fieldType)
{
    // Exact, case-sensitive codes; any other type, empty included, is read as text.
    if (fieldType == QLatin1String("DATA"))
        return FilterValueKind::Date;
    if (fieldType == QLatin1String("NUMERO") || fieldType == QLatin1String("VALOR"))
        return FilterValueKind::Number;
    return FilterValueKind::Text;
}

FilterValue readFilterValue(const QString& typed, FilterValueKind kind, const QString& fieldTitle)
{
    // Text is returned untrimmed, as typed, for both the SQL and the description.
    if (kind == FilterValueKind::Text)
        return { typed, typed, {}, {}, {} };
    // Only blank text is no value; "-", "." or "//" are values to read, and refuse.
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    return kind == FilterValueKind::Number ? readNumber(text, fieldTitle) : readDate(text, fieldTitle);
}

} // namespace Qelvo
