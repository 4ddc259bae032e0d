#include "designer/ExpressionCheck.h"

#include "core/Errors.h"
#include "report/Expression.h"
#include "report/ExpressionParser.h"
#include "report/TfrxDataSource.h"
#include "report/TfrxReport.h"

#include <QCoreApplication>

#include <memory>
#include <vector>

namespace Qelvo {

namespace {

class NoValue final : public Expr::Node, public Expr::FieldBinding
{
public:
    QVariant eval() const override { return {}; }
    QVariant value() const override { return {}; }
    QString displayText() const override { return {}; }
};

// A name the report does not know; the parser's own errors already name their expression.
class UnknownName final : public Error
{
public:
    using Error::Error;
};

// Answers the parser as the engine would, without rows: names are checked, values are empty.
// Its texts name their translation context in full: lupdate cannot see the base class and
// would file a Texts::tr() in here under a context of its own.
class CheckScope final : public Expr::Scope
{
public:
    explicit CheckScope(const TfrxReport& report)
        : m_report(report)
    {
    }

    Expr::FieldBinding* field(const QString& dataSet, const QString& field) override
    {
        const TfrxDataSetList& sets = m_report.EnabledDataSets();
        if (sets.Count() == 0) // a layout without its data: only the syntax can be checked
            return &m_none;
        const TfrxDBDataset* found = sets.find(dataSet);
        if (!found)
            throw UnknownName(
                QCoreApplication::translate("Qelvo::ExpressionCheck", "Conjunto de dados desconhecido: %1")
                    .arg(dataSet));
        if (found->DataSet && found->DataSet->fieldIndex(field) < 0)
            throw UnknownName(
                QCoreApplication::translate("Qelvo::ExpressionCheck", "Campo desconhecido: %1.\"%2\"")
                    .arg(dataSet, field));
        return &m_none;
    }
    const Expr::Node* variable(const QString& name) override
    {
        return m_report.Variables().contains(name) ? &m_none : nullptr;
    }
    Expr::AggregateSlot* aggregate(
        Expr::AggregateKind kind, const QString& band, std::unique_ptr<Expr::Node> argument) override
    {
        if (!dynamic_cast<const TfrxDataBand*>(m_report.FindObject(band)))
            throw UnknownName(
                QCoreApplication::translate("Qelvo::ExpressionCheck", "Banda de dados desconhecida: %1")
                    .arg(band));
        m_slots.push_back(std::make_unique<Expr::AggregateSlot>(kind, std::move(argument)));
        return m_slots.back().get();
    }
    const Expr::PageState* pageState() override { return &m_page; }

private:
    const TfrxReport& m_report;
    NoValue m_none;
    Expr::PageState m_page;
    std::vector<std::unique_ptr<Expr::AggregateSlot>> m_slots;
};

} // namespace

QString checkExpressions(const TfrxMemoView& memo, const TfrxReport& report)
{
    CheckScope scope(report);
    for (const Expr::TextPart& part : Expr::splitText(memo.Text, memo.AllowExpressions)) {
        if (!part.isExpression)
            continue;
        try {
            Expr::parse(part.text, scope);
        } catch (const UnknownName& e) {
            return QCoreApplication::translate("Qelvo::ExpressionCheck", "Erro na expressão \"%1\": %2")
                .arg(part.text, e.message());
        } catch (const Error& e) {
            return e.message();
        }
    }
    return {};
}

} // namespace Qelvo
