#include "report/ExpressionParser.h"

#include "core/Errors.h"
#include "report/Expression.h"

#include <QDateTime>

namespace Qelvo::Expr {

QList<TextPart> splitText(const QString& text)
{
    QList<TextPart> parts;
    QString literal;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        if (text[i] != u'[') {
            literal += text[i++];
            continue;
        }
        // Find the matching "]", skipping quoted strings and nested brackets.
        int depth = 0;
        QChar quote;
        qsizetype j = i;
        for (; j < n; ++j) {
            const QChar c = text[j];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == u'\'' || c == u'"') {
                quote = c;
            } else if (c == u'[') {
                ++depth;
            } else if (c == u']' && --depth == 0) {
                break;
            }
        }
        if (j >= n) { // unmatched: the rest is literal
            literal += text.mid(i);
            break;
        }
        if (!literal.isEmpty())
            parts.append({std::exchange(literal, QString()), false});
        parts.append({text.mid(i + 1, j - i - 1), true});
        i = j + 1;
    }
    if (!literal.isEmpty())
        parts.append({literal, false});
    return parts;
}

QList<TextPart> splitText(const QString& text, bool allowExpressions)
{
    if (allowExpressions)
        return splitText(text);
    if (text.isEmpty())
        return {};
    return { TextPart { text, false } };
}

namespace {

// ---- nodes --------------------------------------------------------------

class Literal final : public Node
{
public:
    explicit Literal(QVariant v)
        : m_value(std::move(v))
    {
    }
    QVariant eval() const override { return m_value; }

private:
    QVariant m_value;
};

class FieldNode final : public Node
{
public:
    explicit FieldNode(const FieldBinding* b)
        : m_binding(b)
    {
    }
    QVariant eval() const override { return m_binding->value(); }

private:
    const FieldBinding* m_binding;
};

class VariableNode final : public Node
{
public:
    explicit VariableNode(const Node* target)
        : m_target(target)
    {
    }
    QVariant eval() const override { return m_target->eval(); }

private:
    const Node* m_target;
};

class AggregateNode final : public Node
{
public:
    explicit AggregateNode(const AggregateSlot* slot)
        : m_slot(slot)
    {
    }
    QVariant eval() const override { return m_slot->result(); }

private:
    const AggregateSlot* m_slot;
};

enum class PageVar { Page, TotalPages, Date, Time };

class PageNode final : public Node
{
public:
    PageNode(PageVar var, const PageState* state)
        : m_var(var)
        , m_state(state)
    {
    }
    QVariant eval() const override
    {
        switch (m_var) {
        case PageVar::Page:
            return m_state->page;
        case PageVar::TotalPages:
            return m_state->totalPages;
        case PageVar::Date:
            return m_state->date;
        case PageVar::Time:
            return m_state->time;
        }
        return {};
    }

private:
    PageVar m_var;
    const PageState* m_state;
};

enum class Op { Add, Sub, Mul, Div, Eq, Ne, Lt, Gt, Le, Ge, And, Or };

class BinaryNode final : public Node
{
public:
    BinaryNode(Op op, std::unique_ptr<Node> a, std::unique_ptr<Node> b)
        : m_op(op)
        , m_a(std::move(a))
        , m_b(std::move(b))
    {
    }

    QVariant eval() const override
    {
        if (m_op == Op::And)
            return toBool(m_a->eval()) && toBool(m_b->eval());
        if (m_op == Op::Or)
            return toBool(m_a->eval()) || toBool(m_b->eval());
        const QVariant a = m_a->eval(), b = m_b->eval();
        switch (m_op) {
        case Op::Add:
            // Text joins; anything else adds as numbers ("Página " + Page#).
            if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
                return toText(a) + toText(b);
            return toNumber(a) + toNumber(b);
        case Op::Sub:
            return toNumber(a) - toNumber(b);
        case Op::Mul:
            return toNumber(a) * toNumber(b);
        case Op::Div: {
            const double d = toNumber(b);
            if (d == 0)
                throw Error(QStringLiteral("Divisão por zero em uma expressão do relatório."));
            return toNumber(a) / d;
        }
        case Op::Eq:
            return compare(a, b) == 0;
        case Op::Ne:
            return compare(a, b) != 0;
        case Op::Lt:
            return compare(a, b) < 0;
        case Op::Gt:
            return compare(a, b) > 0;
        case Op::Le:
            return compare(a, b) <= 0;
        case Op::Ge:
            return compare(a, b) >= 0;
        default:
            return {};
        }
    }

private:
    Op m_op;
    std::unique_ptr<Node> m_a, m_b;
};

class UnaryNode final : public Node
{
public:
    UnaryNode(bool isNot, std::unique_ptr<Node> a)
        : m_not(isNot)
        , m_a(std::move(a))
    {
    }
    QVariant eval() const override
    {
        const QVariant v = m_a->eval();
        return m_not ? QVariant(!toBool(v)) : QVariant(-toNumber(v));
    }

private:
    bool m_not;
    std::unique_ptr<Node> m_a;
};

// ---- lexer --------------------------------------------------------------

enum class Tok { End, Number, String, QuotedName, Ident, Angle, Op, LParen, RParen, Comma, Dot };

struct Token
{
    Tok kind = Tok::End;
    QString text;  // identifier, string value, operator, or the data set of an <angle> reference
    QString field; // <ds."field">: the field
    bool hasField = false;
    double number = 0;
};

bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'#';
}

class Parser
{
public:
    Parser(const QString& text, Scope& scope)
        : m_text(text)
        , m_scope(scope)
    {
        advance();
    }

    Compiled run()
    {
        Compiled result;
        result.root = expression();
        if (m_tok.kind != Tok::End)
            fail(QStringLiteral("texto inesperado após a expressão"));
        result.usesPageNumbers = m_usesPageNumbers;
        if (m_onlyField && m_fieldCount == 1)
            result.bareField = m_lastField;
        return result;
    }

private:
    [[noreturn]] void fail(const QString& why) const
    {
        throw Error(QStringLiteral("Erro na expressão \"%1\": %2").arg(m_text, why));
    }

    void skipSpaces()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }

    // <ds."field"> or <name>: a reference in angle brackets, told apart from "<" by its shape.
    bool tryAngle()
    {
        qsizetype p = m_pos + 1;
        const auto spaces = [&] {
            while (p < m_text.size() && m_text[p].isSpace())
                ++p;
        };
        spaces();
        const qsizetype start = p;
        while (p < m_text.size() && (isIdentChar(m_text[p]) || m_text[p] == u' '))
            ++p;
        QString name = m_text.mid(start, p - start).trimmed();
        if (name.isEmpty() || !(name.front().isLetter() || name.front() == u'_'))
            return false;
        QString field;
        bool hasField = false;
        spaces();
        if (p < m_text.size() && m_text[p] == u'.') {
            ++p;
            hasField = true;
            spaces();
            if (p >= m_text.size() || m_text[p] != u'"')
                return false;
            const qsizetype close = m_text.indexOf(u'"', p + 1);
            if (close < 0)
                return false;
            field = m_text.mid(p + 1, close - p - 1);
            p = close + 1;
            spaces();
        }
        if (p >= m_text.size() || m_text[p] != u'>')
            return false;
        m_tok = {Tok::Angle, name, field, hasField, 0};
        m_pos = p + 1;
        return true;
    }

    void advance()
    {
        skipSpaces();
        m_tok = Token();
        if (m_pos >= m_text.size())
            return;
        const QChar c = m_text[m_pos];
        if (c.isDigit() || (c == u'.' && m_pos + 1 < m_text.size() && m_text[m_pos + 1].isDigit())) {
            const qsizetype start = m_pos;
            while (m_pos < m_text.size() && (m_text[m_pos].isDigit() || m_text[m_pos] == u'.'))
                ++m_pos;
            bool ok = false;
            m_tok.kind = Tok::Number;
            m_tok.number = m_text.mid(start, m_pos - start).toDouble(&ok);
            if (!ok)
                fail(QStringLiteral("número inválido"));
            return;
        }
        if (c == u'\'' || c == u'"') {
            // 'text' with '' for a quote; "name" quotes a field name.
            QString value;
            ++m_pos;
            for (;;) {
                if (m_pos >= m_text.size())
                    fail(QStringLiteral("texto entre aspas sem fim"));
                if (m_text[m_pos] == c) {
                    if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == c) {
                        value += c;
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                value += m_text[m_pos++];
            }
            m_tok.kind = c == u'\'' ? Tok::String : Tok::QuotedName;
            m_tok.text = value;
            return;
        }
        if (c.isLetter() || c == u'_') {
            const qsizetype start = m_pos;
            while (m_pos < m_text.size() && isIdentChar(m_text[m_pos]))
                ++m_pos;
            m_tok.kind = Tok::Ident;
            m_tok.text = m_text.mid(start, m_pos - start);
            return;
        }
        if (c == u'<' && tryAngle())
            return;
        ++m_pos;
        switch (c.unicode()) {
        case '(':
            m_tok.kind = Tok::LParen;
            return;
        case ')':
            m_tok.kind = Tok::RParen;
            return;
        case ',':
            m_tok.kind = Tok::Comma;
            return;
        case '.':
            m_tok.kind = Tok::Dot;
            return;
        case '+':
        case '-':
        case '*':
        case '/':
        case '=':
            m_tok = {Tok::Op, QString(c), {}, false, 0};
            return;
        case '<':
        case '>': {
            QString op(c);
            if (m_pos < m_text.size() && (m_text[m_pos] == u'=' || (c == u'<' && m_text[m_pos] == u'>')))
                op += m_text[m_pos++];
            m_tok = {Tok::Op, op, {}, false, 0};
            return;
        }
        default:
            fail(QStringLiteral("caractere inesperado '%1'").arg(c));
        }
    }

    bool isKeyword(const char* word) const
    {
        return m_tok.kind == Tok::Ident && m_tok.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isOp(const char* op) const { return m_tok.kind == Tok::Op && m_tok.text == QLatin1String(op); }

    void expect(Tok kind, const QString& what)
    {
        if (m_tok.kind != kind)
            fail(QStringLiteral("esperava %1").arg(what));
        advance();
    }

    std::unique_ptr<Node> binary(Op op, std::unique_ptr<Node> a, std::unique_ptr<Node> b)
    {
        m_onlyField = false;
        return std::make_unique<BinaryNode>(op, std::move(a), std::move(b));
    }

    std::unique_ptr<Node> expression()
    {
        auto left = andExpr();
        while (isKeyword("or")) {
            advance();
            left = binary(Op::Or, std::move(left), andExpr());
        }
        return left;
    }

    std::unique_ptr<Node> andExpr()
    {
        auto left = notExpr();
        while (isKeyword("and")) {
            advance();
            left = binary(Op::And, std::move(left), notExpr());
        }
        return left;
    }

    std::unique_ptr<Node> notExpr()
    {
        if (isKeyword("not")) {
            advance();
            m_onlyField = false;
            return std::make_unique<UnaryNode>(true, notExpr());
        }
        return comparison();
    }

    std::unique_ptr<Node> comparison()
    {
        auto left = additive();
        static const std::pair<const char*, Op> ops[] = {{"=", Op::Eq},  {"<>", Op::Ne}, {"<", Op::Lt},
                                                         {">", Op::Gt},  {"<=", Op::Le}, {">=", Op::Ge}};
        for (const auto& [text, op] : ops) {
            if (isOp(text)) {
                advance();
                return binary(op, std::move(left), additive());
            }
        }
        return left;
    }

    std::unique_ptr<Node> additive()
    {
        auto left = multiplicative();
        while (isOp("+") || isOp("-")) {
            const Op op = isOp("+") ? Op::Add : Op::Sub;
            advance();
            left = binary(op, std::move(left), multiplicative());
        }
        return left;
    }

    std::unique_ptr<Node> multiplicative()
    {
        auto left = unary();
        while (isOp("*") || isOp("/")) {
            const Op op = isOp("*") ? Op::Mul : Op::Div;
            advance();
            left = binary(op, std::move(left), unary());
        }
        return left;
    }

    std::unique_ptr<Node> unary()
    {
        if (isOp("-")) {
            advance();
            m_onlyField = false;
            return std::make_unique<UnaryNode>(false, unary());
        }
        if (isOp("+")) {
            advance();
            return unary();
        }
        return primary();
    }

    std::unique_ptr<Node> fieldNode(const QString& dataSet, const QString& field)
    {
        const FieldBinding* binding = m_scope.field(dataSet, field);
        ++m_fieldCount;
        m_lastField = binding;
        return std::make_unique<FieldNode>(binding);
    }

    std::unique_ptr<Node> primary()
    {
        const Token tok = m_tok;
        switch (tok.kind) {
        case Tok::Number:
            advance();
            m_onlyField = false;
            return std::make_unique<Literal>(tok.number);
        case Tok::String:
            advance();
            m_onlyField = false;
            return std::make_unique<Literal>(tok.text);
        case Tok::LParen: {
            advance();
            auto inner = expression();
            expect(Tok::RParen, QStringLiteral("')'"));
            return inner;
        }
        case Tok::Angle:
            advance();
            if (tok.hasField)
                return fieldNode(tok.text, tok.field);
            return identifier(tok.text);
        case Tok::Ident:
            advance();
            if (m_tok.kind == Tok::Dot) {
                advance();
                if (m_tok.kind != Tok::QuotedName && m_tok.kind != Tok::Ident)
                    fail(QStringLiteral("esperava o nome do campo após \"%1.\"").arg(tok.text));
                const QString field = m_tok.text;
                advance();
                return fieldNode(tok.text, field);
            }
            if (m_tok.kind == Tok::LParen)
                return call(tok.text);
            return identifier(tok.text);
        case Tok::End:
            fail(QStringLiteral("expressão incompleta"));
        default:
            fail(QStringLiteral("texto inesperado"));
        }
    }

    std::unique_ptr<Node> identifier(const QString& name)
    {
        m_onlyField = false;
        static const std::pair<const char*, PageVar> pageVars[] = {
            {"Page#", PageVar::Page}, {"TotalPages#", PageVar::TotalPages}, {"Date", PageVar::Date},
            {"Time", PageVar::Time}};
        for (const auto& [text, var] : pageVars) {
            if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0) {
                if (var == PageVar::Page || var == PageVar::TotalPages)
                    m_usesPageNumbers = true;
                return std::make_unique<PageNode>(var, m_scope.pageState());
            }
        }
        if (name.compare(u"true", Qt::CaseInsensitive) == 0)
            return std::make_unique<Literal>(true);
        if (name.compare(u"false", Qt::CaseInsensitive) == 0)
            return std::make_unique<Literal>(false);
        if (const Node* variable = m_scope.variable(name))
            return std::make_unique<VariableNode>(variable);
        fail(QStringLiteral("nome desconhecido \"%1\"").arg(name));
    }

    std::unique_ptr<Node> call(const QString& function)
    {
        static const std::pair<const char*, AggregateKind> aggregates[] = {
            {"SUM", AggregateKind::Sum}, {"COUNT", AggregateKind::Count}, {"AVG", AggregateKind::Avg},
            {"MIN", AggregateKind::Min}, {"MAX", AggregateKind::Max}};
        for (const auto& [text, kind] : aggregates) {
            if (function.compare(QLatin1String(text), Qt::CaseInsensitive) != 0)
                continue;
            advance(); // (
            std::unique_ptr<Node> argument;
            const int fieldsBefore = m_fieldCount;
            if (kind != AggregateKind::Count) {
                argument = expression();
                expect(Tok::Comma, QStringLiteral("',' e o nome da banda em %1").arg(function));
            }
            // The argument's fields are read by the aggregate, not by the text object.
            m_onlyField = false;
            m_fieldCount = fieldsBefore;
            if (m_tok.kind != Tok::Ident)
                fail(QStringLiteral("esperava o nome da banda em %1").arg(function));
            const QString band = m_tok.text;
            advance();
            expect(Tok::RParen, QStringLiteral("')'"));
            return std::make_unique<AggregateNode>(m_scope.aggregate(kind, band, std::move(argument)));
        }
        fail(QStringLiteral("função desconhecida \"%1\"").arg(function));
    }

    const QString& m_text;
    Scope& m_scope;
    qsizetype m_pos = 0;
    Token m_tok;
    bool m_usesPageNumbers = false;
    bool m_onlyField = true;
    int m_fieldCount = 0;
    const FieldBinding* m_lastField = nullptr;
};

} // namespace

Compiled parse(const QString& text, Scope& scope)
{
    return Parser(text, scope).run();
}

} // namespace Qelvo::Expr
