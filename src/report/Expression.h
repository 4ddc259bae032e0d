#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

#include <memory>

namespace Qelvo::Expr {

/** Page variables of the expression language, owned by the engine and read while evaluating. */
struct PageState
{
    int page = 1;
    int totalPages = 0;
    QDate date;
    QTime time;
};

/** A compiled expression node. Evaluation has no arguments: nodes know where their inputs live. */
class Node
{
public:
    virtual ~Node() = default;
    virtual QVariant eval() const = 0;
};

/** A data field as the engine binds it: reads the current (or just left) row of its data set. */
class FieldBinding
{
public:
    virtual ~FieldBinding() = default;
    virtual QVariant value() const = 0;
    virtual QString displayText() const = 0;
};

enum class AggregateKind { Sum, Count, Avg, Min, Max };

/**
 * One aggregate in a text object, e.g. SUM(<ds."valor">, master_Vendas). The
 * engine adds a value each time the named band prints a row and resets the
 * slot when the band holding the aggregate has printed.
 */
class AggregateSlot
{
public:
    AggregateSlot(AggregateKind kind, std::unique_ptr<Node> argument);
    void add();
    void reset();
    QVariant result() const;

private:
    AggregateKind m_kind;
    std::unique_ptr<Node> m_argument;
    double m_sum = 0;
    int m_count = 0;
    QVariant m_min, m_max;
};

/** What the parser asks of its surroundings: the engine answers while compiling a report. */
class Scope
{
public:
    virtual ~Scope() = default;
    /** Throws Qelvo::Error naming the data set when it is unknown. */
    virtual FieldBinding* field(const QString& dataSet, const QString& field) = 0;
    /** A report variable's compiled expression, or nullptr when there is no such variable. */
    virtual const Node* variable(const QString& name) = 0;
    /** Throws Qelvo::Error naming the band when it is not a data band of the report. */
    virtual AggregateSlot* aggregate(AggregateKind kind, const QString& band, std::unique_ptr<Node> argument)
        = 0;
    virtual const PageState* pageState() = 0;
};

/** A parsed expression with what the engine needs to know about it. */
struct Compiled
{
    std::unique_ptr<Node> root;
    bool usesPageNumbers = false; // Page# or TotalPages#: evaluated once pages are known
    const FieldBinding* bareField = nullptr; // the whole expression is one data field
};

/** Parses `text`; Qelvo::Error with the expression and the reason when it is not valid. */
Compiled parse(const QString& text, Scope& scope);

// Value rules shared by the operators, aggregates and display formats.
bool isNumeric(const QVariant& value);
double toNumber(const QVariant& value, bool* ok = nullptr);
/** -1, 0, 1; numbers (and dates) compare as numbers, anything else as text. */
int compare(const QVariant& a, const QVariant& b);
bool toBool(const QVariant& value);
/** The plain text form used where no display format applies. */
QString toText(const QVariant& value);
/** Days since 1899-12-30, the date serial that date formats and sums of dates work with. */
double dateSerial(const QDateTime& value);
QDateTime fromDateSerial(double serial);

} // namespace Qelvo::Expr
