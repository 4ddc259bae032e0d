/*
 * Reads and writes the report's XML form, and also single objects as fragments. Writing walks each
 * component depth-first and emits an element named after its class, with its Name and, through
 * AttributeWriter, only the properties that differ from their defaults. Reading runs the other
 * way. Reader maps each element name to a factory and adopts the new object into its parent.
 * AttributeReader then fills the properties through the same PropertyVisitor calls and rejects any
 * attribute that no call consumed. Every failure ends as a FileError carrying the source name and
 * the line the XML reader stands on.
 */
#include "report/ReportXml.h"

#include "core/Errors.h"
#include "report/PropertyVisitor.h"
#include "report/TfrxChartView.h"
#include "report/TfrxMemoView.h"
#include "report/TfrxReport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <functional>
#include <map>

namespace Qelvo::ReportXml {

namespace {

// Exists only to give the free functions and classes below a tr() context under the ReportXml
// name.
struct ReportXmlTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::ReportXml)
};

const QString rootElement = QStringLiteral("TfrxReport");

// An invalid colour becomes the word clNone, which AttributeReader::color maps back; any other
// colour becomes #rrggbb, so alpha is not kept.
QString colorText(const QColor& color)
{
    return color.isValid() ? color.name(QColor::HexRgb) : QStringLiteral("clNone");
}

// For an enumeration this yields the one name equal to value. For flags it joins, with commas,
// every name whose bits overlap value, so ftLeft|ftTop (5) gives "ftLeft,ftTop". A value no name
// matches gives an empty string.
QString namesText(int value, std::span<const EnumName> names, bool isFlags)
{
    QStringList parts;
    for (const EnumName& n : names) {
        if (isFlags ? (value & n.value) != 0 : value == n.value)
            parts << QLatin1String(n.name);
    }
    return parts.join(u',');
}

// Writes the attributes of one object, leaving out values equal to the default.
class AttributeWriter final : public PropertyVisitor
{
public:
    explicit AttributeWriter(QXmlStreamWriter& xml)
        : m_xml(xml)
    {
    }
    // Leaving out default values only round-trips because the reader leaves an absent attribute
    // untouched, so the object must start out with the same default that it passes here.
    void number(const char* name, double& value, double def) override
    {
        if (value != def)
            m_xml.writeAttribute(QLatin1String(name), QString::number(value, 'g', 15));
    }
    void text(const char* name, QString& value, const QString& def) override
    {
        if (value != def)
            m_xml.writeAttribute(QLatin1String(name), value);
    }
    void boolean(const char* name, bool& value, bool def) override
    {
        if (value != def)
            m_xml.writeAttribute(
                QLatin1String(name), value ? QStringLiteral("True") : QStringLiteral("False"));
    }
    void color(const char* name, QColor& value, const QColor& def) override
    {
        if (value != def)
            m_xml.writeAttribute(QLatin1String(name), colorText(value));
    }
    void enumeration(const char* name, int& value, int def, std::span<const EnumName> names) override
    {
        if (value != def)
            m_xml.writeAttribute(QLatin1String(name), namesText(value, names, false));
    }
    void flags(const char* name, int& value, int def, std::span<const EnumName> names) override
    {
        if (value != def)
            m_xml.writeAttribute(QLatin1String(name), namesText(value, names, true));
    }

private:
    QXmlStreamWriter& m_xml;
};

// Reads the attributes of one element; what it cannot read becomes a FileError
// naming the file, the line and the attribute.
class AttributeReader final : public PropertyVisitor
{
public:
    // The attributes are copied when the reader is constructed, so it must be built while the
    // element they belong to is the current token.
    AttributeReader(const QXmlStreamReader& xml, const QString& source)
        : m_xml(xml)
        , m_source(source)
        , m_attributes(xml.attributes())
    {
    }

    // The line number is taken when the error is raised, so it is wherever the XML reader stands
    // at that moment.
    [[noreturn]] void fail(const QString& what) const
    {
        throw FileError(ReportXmlTexts::tr("Arquivo de relatório %1 inválido, linha %2: %3")
                            .arg(m_source, QString::number(m_xml.lineNumber()), what));
    }

    // Every attribute must be known to the object: a typo is an error, not a silent default.
    void checkAllUsed() const
    {
        // Must run after every property read. An attribute fetched through raw() counts as used
        // even when its value is then ignored.
        for (const QXmlStreamAttribute& a : m_attributes)
            if (!m_used.contains(a.name().toString()))
                fail(ReportXmlTexts::tr("atributo desconhecido \"%1\"").arg(a.name().toString()));
    }
    void markUsed(const QString& name) { m_used.insert(name); }

    void number(const char* name, double& value, double) override
    {
        if (const auto v = raw(name)) {
            QString text = v->trimmed();
            // "1,5" therefore reads as 1.5, whereas "1,234.5" becomes "1.234.5" and fails.
            text.replace(u',', u'.'); // files written under a comma locale
            bool ok = false;
            const double parsed = text.toDouble(&ok);
            if (!ok)
                fail(ReportXmlTexts::tr("número inválido em %1: \"%2\"").arg(QLatin1String(name), *v));
            value = parsed;
        }
    }
    void text(const char* name, QString& value, const QString&) override
    {
        if (const auto v = raw(name))
            value = *v;
    }
    void boolean(const char* name, bool& value, bool) override
    {
        if (const auto v = raw(name)) {
            const QString t = v->trimmed().toLower();
            // Case is ignored, so True, TRUE, true and 1 all give true.
            if (t == u"true" || t == u"1")
                value = true;
            else if (t == u"false" || t == u"0")
                value = false;
            else
                fail(ReportXmlTexts::tr("valor lógico inválido em %1: \"%2\"").arg(QLatin1String(name), *v));
        }
    }
    void color(const char* name, QColor& value, const QColor&) override
    {
        if (const auto v = raw(name)) {
            // clNone gives the invalid colour; anything else must be accepted by
            // QColor::fromString, such as "#ff0000".
            if (v->compare(u"clNone", Qt::CaseInsensitive) == 0) {
                value = clNone;
                return;
            }
            const QColor parsed = QColor::fromString(*v);
            if (!parsed.isValid())
                fail(ReportXmlTexts::tr("cor inválida em %1: \"%2\"").arg(QLatin1String(name), *v));
            value = parsed;
        }
    }
    void enumeration(const char* name, int& value, int, std::span<const EnumName> names) override
    {
        if (const auto v = raw(name))
            value = lookup(name, v->trimmed(), names);
    }
    void flags(const char* name, int& value, int, std::span<const EnumName> names) override
    {
        if (const auto v = raw(name)) {
            // A present attribute replaces the default rather than adding to it. An empty
            // attribute gives 0, and " ftLeft, ftTop" gives 5.
            value = 0;
            for (const QString& part : v->split(u',', Qt::SkipEmptyParts))
                value |= lookup(name, part.trimmed(), names);
        }
    }

    // An absent attribute returns nullopt, so the caller's value stays as it was. A present one is
    // recorded as used for checkAllUsed.
    std::optional<QString> raw(const char* name)
    {
        const QString key = QLatin1String(name);
        if (!m_attributes.hasAttribute(key))
            return std::nullopt;
        m_used.insert(key);
        return m_attributes.value(key).toString();
    }

private:
    // Matching is exact and case-sensitive, unlike booleans and clNone.
    int lookup(const char* name, const QString& text, std::span<const EnumName> names) const
    {
        for (const EnumName& n : names)
            if (text == QLatin1String(n.name))
                return n.value;
        fail(ReportXmlTexts::tr("valor inválido em %1: \"%2\"").arg(QLatin1String(name), text));
    }

    const QXmlStreamReader& m_xml;
    const QString& m_source;
    QXmlStreamAttributes m_attributes;
    QSet<QString> m_used;
};

// Children are written in order, and the reader appends them in order, so the order of siblings
// survives a round trip.
void writeComponent(QXmlStreamWriter& xml, TfrxComponent& component)
{
    xml.writeStartElement(QLatin1String(component.className()));
    xml.writeAttribute(QStringLiteral("Name"), component.name());
    AttributeWriter writer(xml);
    component.properties(writer);
    for (const auto& child : component.children())
        writeComponent(xml, *child);
    xml.writeEndElement();
}

using Factory = std::function<std::unique_ptr<TfrxComponent>()>;

// Builds one T only to learn its class name; the factory makes a new instance on each call.
template <typename T> std::pair<QString, Factory> entry()
{
    return { QLatin1String(T().className()), [] { return std::make_unique<T>(); } };
}

const std::map<QString, Factory>& factories()
{
    // Built once, on first use. emplace keeps the first factory registered under a class name.
    static const std::map<QString, Factory> map = [] {
        std::map<QString, Factory> made { entry<TfrxMemoView>(), entry<TfrxSysMemoView>(),
            entry<TfrxChartView>() };
        for (const BandClass& band : bandClasses())
            made.emplace(QLatin1String(band.className), band.create);
        return made;
    }();
    return map;
}

// Wraps the device in one QXmlStreamReader for one read; m_source must outlive the Reader.
class Reader
{
public:
    Reader(TfrxReport& report, QIODevice& device, const QString& source)
        : m_report(report)
        , m_xml(&device)
        , m_source(source)
    {
    }

    // One object element and its children, placed into `parent` (see readObject).
    TfrxComponent* runObject(TfrxComponent& parent, size_t index, bool keepNames)
    {
        // Stored for readChildren, which applies it to every object nested inside this one as
        // well.
        m_keepNames = keepNames;
        if (!m_xml.readNextStartElement())
            failXml(ReportXmlTexts::tr("fragmento vazio"));
        const auto factory = factories().find(m_xml.name().toString());
        if (factory == factories().end())
            failXml(ReportXmlTexts::tr("objeto desconhecido <%1>").arg(m_xml.name().toString()));
        TfrxComponent* object = nullptr;
        try {
            object = parent.adoptChild(factory->second(), index);
            readChildren(object);
        } catch (const Error& e) {
            // The object is adopted before it is read, so a failure anywhere below it removes it
            // again.
            if (object)
                parent.removeChild(object); // nothing half-read stays in the report
            // A FileError already names its line and is passed on. Other errors from the object
            // model become FileErrors at the current line.
            if (dynamic_cast<const FileError*>(&e))
                throw;
            failXml(e.message());
        }
        return object;
    }

    void run()
    {
        if (!m_xml.readNextStartElement() || m_xml.name() != rootElement)
            failXml(ReportXmlTexts::tr("o elemento principal deve ser <%1>").arg(rootElement));
        AttributeReader root(m_xml, m_source);
        double version = 0;
        // A missing Version leaves 0, which fails the range test below with "versão 0". Any other
        // attribute on the root fails in checkAllUsed first.
        root.number("Version", version, 0);
        root.checkAllUsed();
        if (version < 1 || version > currentVersion)
            root.fail(ReportXmlTexts::tr("versão %1 não suportada").arg(version));
        // Variables and pages may come in any order and may repeat; any other element is an error.
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"Variables")
                readVariables();
            else if (m_xml.name() == u"TfrxReportPage")
                readChildren(m_report.addPage());
            else
                failXml(ReportXmlTexts::tr("elemento inesperado <%1>").arg(m_xml.name().toString()));
        }
        // readNextStartElement also returns false on malformed input, so this separates a
        // truncated or broken file from a clean end.
        if (m_xml.hasError())
            failXml(m_xml.errorString());
    }

private:
    // A throwaway AttributeReader is used only to get the same message format and current line.
    [[noreturn]] void failXml(const QString& what) const { AttributeReader(m_xml, m_source).fail(what); }

    void readVariables()
    {
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != u"Variable")
                failXml(ReportXmlTexts::tr("elemento inesperado <%1>").arg(m_xml.name().toString()));
            AttributeReader attributes(m_xml, m_source);
            QString name, expression;
            attributes.text("Name", name, QString());
            attributes.text("Expression", expression, QString());
            attributes.checkAllUsed();
            // Expression may be missing and stays empty, but a variable without a name is
            // rejected.
            if (name.isEmpty())
                attributes.fail(ReportXmlTexts::tr("variável sem nome"));
            m_report.Variables()[name] = expression;
            // Any content inside a Variable element is skipped without being checked.
            m_xml.skipCurrentElement();
        }
    }

    // Reads the attributes of the element just opened into `component`, then its children.
    void readChildren(TfrxComponent* component)
    {
        AttributeReader attributes(m_xml, m_source);
        // The Name attribute is always consumed, so checkAllUsed accepts it even when keepNames is
        // off and the object keeps the name it had on adoption.
        if (const auto name = attributes.raw("Name"); name && m_keepNames) {
            try {
                component->setName(*name);
            } catch (const FileError&) {
                throw;
            } catch (const Error& e) {
                attributes.fail(e.message());
            }
        }
        component->properties(attributes);
        attributes.checkAllUsed();
        // Nested elements are appended at the end of the parent, and recursion follows the XML
        // nesting.
        while (m_xml.readNextStartElement()) {
            const QString cls = m_xml.name().toString();
            const auto factory = factories().find(cls);
            if (factory == factories().end())
                failXml(ReportXmlTexts::tr("objeto desconhecido <%1>").arg(cls));
            TfrxComponent* child = nullptr;
            try {
                child = component->adoptChild(factory->second());
            } catch (const Error& e) {
                failXml(e.message());
            }
            readChildren(child);
        }
    }

    TfrxReport& m_report;
    QXmlStreamReader m_xml;
    const QString& m_source;
    bool m_keepNames = true;
};

} // namespace

// Version is always currentVersion. The Variables element appears only when at least one variable
// exists.
void write(const TfrxReport& report, QIODevice& device)
{
    QXmlStreamWriter xml(&device);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(rootElement);
    xml.writeAttribute(QStringLiteral("Version"), QString::number(currentVersion));
    const TfrxVariables& variables = report.Variables();
    if (variables.Count() > 0) {
        xml.writeStartElement(QStringLiteral("Variables"));
        for (int i = 0; i < variables.Count(); ++i) {
            xml.writeStartElement(QStringLiteral("Variable"));
            xml.writeAttribute(QStringLiteral("Name"), variables.nameAt(i));
            xml.writeAttribute(QStringLiteral("Expression"), variables.valueAt(i));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    // The visitor interface is shared with the reader, hence non-const; the writer only reads.
    for (TfrxReportPage* page : report.pages())
        writeComponent(xml, *page);
    xml.writeEndElement();
    xml.writeEndDocument();
}

void read(TfrxReport& report, QIODevice& device, const QString& sourceName)
{
    Reader(report, device, sourceName).run();
}

// No document header, root element or indentation: the result is a bare element, which runObject
// reads as the first start element.
QByteArray writeObject(TfrxComponent& component)
{
    QByteArray result;
    QXmlStreamWriter xml(&result);
    writeComponent(xml, component);
    return result;
}

TfrxComponent* readObject(TfrxComponent& parent, const QByteArray& xml, size_t index, bool keepNames)
{
    // Reader needs the report that the parent belongs to, so a detached parent is refused before
    // anything is read.
    if (!parent.report())
        throw Error(ReportXmlTexts::tr("O objeto %1 não pertence a um relatório.").arg(parent.name()));
    // QBuffer needs a non-const array, hence the copy.
    QByteArray data = xml;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    // Named when the error is raised: the language may change while the program runs.
    const QString source = ReportXmlTexts::tr("(fragmento)");
    return Reader(*parent.report(), buffer, source).runObject(parent, index, keepNames);
}

} // namespace Qelvo::ReportXml
