/*
 * Connects the designer's property panel to each component's properties(visitor) method. Lister
 * visits every property and records its name, kind, current value and allowed names. Setter visits
 * them all again but writes only the one whose name matches, converting and checking the QVariant
 * it was given. "Name" is handled outside the visitor on both paths. The unit helpers tell the
 * panel which properties it shows in cm, mm or pt.
 */
#include "designer/PropertyAccess.h"

#include "core/Errors.h"
#include "report/TfrxBands.h"
#include "report/TfrxReport.h"

#include <QCoreApplication>

namespace Qelvo {

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::PropertyAccess)
};

class Lister final : public PropertyVisitor
{
public:
    std::vector<PropertyInfo> list;

    void number(const char* name, double& value, double) override { add(name, PropertyInfo::Number, value); }
    void text(const char* name, QString& value, const QString&) override
    {
        add(name, PropertyInfo::Text, value);
    }
    void boolean(const char* name, bool& value, bool) override { add(name, PropertyInfo::Boolean, value); }
    void color(const char* name, QColor& value, const QColor&) override
    {
        add(name, PropertyInfo::Color, value);
    }
    void enumeration(const char* name, int& value, int, std::span<const EnumName> names) override
    {
        add(name, PropertyInfo::Enumeration, value).names.assign(names.begin(), names.end());
    }
    void flags(const char* name, int& value, int, std::span<const EnumName> names) override
    {
        add(name, PropertyInfo::Flags, value).names.assign(names.begin(), names.end());
    }

private:
    // Returns the element just pushed, so enumeration and flags can fill in its names; the
    // reference is only valid until the next push_back.
    PropertyInfo& add(const char* name, PropertyInfo::Kind kind, const QVariant& value)
    {
        list.push_back({ QLatin1String(name), kind, value, {} });
        return list.back();
    }
};

// Assigns one property by name; every other property is left as it is.
class Setter final : public PropertyVisitor
{
public:
    Setter(const QString& name, const QVariant& value)
        : m_name(name)
        , m_value(value)
    {
    }
    // Set by the first match only, so a later property with the same name is not assigned again;
    // setPropertyValue also uses it to reject unknown names.
    bool found = false;

    void number(const char* name, double& value, double) override
    {
        if (!match(name))
            return;
        bool ok = false;
        const double v = m_value.toDouble(&ok);
        // The property keeps its old value when the text is not a number.
        if (!ok)
            throw Error(Texts::tr("%1: informe um número.").arg(m_name));
        value = v;
    }
    void text(const char* name, QString& value, const QString&) override
    {
        if (match(name))
            value = m_value.toString();
    }
    void boolean(const char* name, bool& value, bool) override
    {
        if (match(name))
            value = m_value.toBool();
    }
    void color(const char* name, QColor& value, const QColor&) override
    {
        if (match(name))
            value = m_value.value<QColor>();
    }
    void enumeration(const char* name, int& value, int, std::span<const EnumName> names) override
    {
        if (!match(name))
            return;
        // The value must equal one of the listed values, otherwise the property is left unchanged
        // and an error is raised.
        const int v = m_value.toInt();
        for (const EnumName& n : names)
            if (n.value == v) {
                value = v;
                return;
            }
        throw Error(Texts::tr("%1: valor inválido.").arg(m_name));
    }
    void flags(const char* name, int& value, int, std::span<const EnumName> names) override
    {
        if (!match(name))
            return;
        // Bits that belong to no listed name are dropped silently. For example, with names 1, 2
        // and 4 and an input of 13, the result is 13 & 7 = 5.
        int all = 0;
        for (const EnumName& n : names)
            all |= n.value;
        value = m_value.toInt() & all;
    }

private:
    bool match(const char* name)
    {
        if (found || m_name != QLatin1String(name))
            return false;
        found = true;
        return true;
    }
    // These refer to the caller's name and value, so a Setter must not outlive them;
    // setPropertyValue keeps it local.
    const QString& m_name;
    const QVariant& m_value;
};

} // namespace

bool isLengthInCm(const QString& name)
{
    return name == u"Left" || name == u"Top" || name == u"Width" || name == u"Height";
}

QString unitOf(const QString& name)
{
    if (isLengthInCm(name))
        return QStringLiteral("cm");
    // For example "LeftMargin" and "PaperWidth" give "mm".
    if (name.endsWith(u"Margin") || name.startsWith(u"Paper"))
        return QStringLiteral("mm");
    if (name == u"Font.Size")
        return QStringLiteral("pt");
    return {};
}

std::vector<PropertyInfo> listProperties(TfrxComponent& object)
{
    Lister lister;
    lister.list.push_back({ QStringLiteral("Name"), PropertyInfo::Name, object.name(), {} });
    object.properties(lister);
    return lister.list;
}

QVariant propertyValue(TfrxComponent& object, const QString& name)
{
    // Builds the whole list on every call and returns the first entry with this name.
    for (const PropertyInfo& info : listProperties(object))
        if (info.name == name)
            return info.value;
    return {};
}

void setPropertyValue(TfrxComponent& object, const QString& name, const QVariant& value)
{
    if (name == u"Name") {
        object.setName(value.toString());
        return;
    }
    // Checked before the visit. A non-numeric text converts to 0, so it gets this message rather
    // than the "informe um número" one.
    if ((name == u"Width" || name == u"Height") && value.toDouble() <= 0)
        throw Error(Texts::tr("%1 deve ser maior que zero.").arg(name));
    Setter setter(name, value);
    object.properties(setter);
    if (!setter.found)
        throw Error(Texts::tr("O objeto %1 não tem a propriedade %2.").arg(object.name(), name));
    // A data band keeps its data set by pointer too: follow the name typed.
    if (auto* band = dynamic_cast<TfrxDataBand*>(&object); band && name == u"DataSet") {
        const QString userName = value.toString();
        // The pointer is null when the object has no report or no data set has that name; the
        // typed name is stored either way.
        band->DataSet = object.report() ? object.report()->DataSets().find(userName) : nullptr;
        band->DataSetName = userName;
    }
}

} // namespace Qelvo
