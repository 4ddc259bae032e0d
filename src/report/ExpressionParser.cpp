/*
 * Compiles report expression text into a tree of Node objects and splits text-object contents into
 * literal runs and bracketed expressions. Parser keeps one token of lookahead in m_tok, filled by
 * advance, and descends through the or, and, not, comparison, additive, multiplicative, unary and
 * primary levels. Fields, variables, aggregate slots and page state are resolved through Scope at
 * compile time, and nodes keep raw pointers to them, so those objects must outlive the tree. While
 * parsing, it records whether page numbers are used and whether the whole expression is a single
 * field. aggregateBandNames runs the same parser against a permissive scope only to collect the
 * band names that aggregates use.
 */
#include "report/ExpressionParser.h"

#include "core/Errors.h"
#include "report/Expression.h"

#include <QCoreApplication>
#include <QDateTime>

#include <utility>
#include <vector>

namespace Qelvo::Expr {

namespace {
// Provides the translation context for every message the parser throws.
struct ExpressionParserTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::Expression)
};
} // namespace

// Example: "Total: [SUM(x, b)] itens" gives "Total: " as literal, "SUM(x, b)" as an expression and
// " itens" as literal. The brackets themselves are dropped.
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
        // An unclosed "[" turns itself and everything after it into literal text, appended to the
        // literal before it.
        if (j >= n) { // unmatched: the rest is literal
            literal += text.mid(i);
            break;
        }
        // std::exchange empties literal for the next run.
        if (!literal.isEmpty())
            parts.append({ std::exchange(literal, QString()), false });
        parts.append({ text.mid(i + 1, j - i - 1), true });
        i = j + 1;
    }
    if (!literal.isEmpty())
        parts.append({ literal, false });
    return parts;
}

QList<TextPart> splitText(const QString& text, bool allowExpressions)
{
    // With expressions off, the whole text is one literal part, brackets included, and empty text
    // gives no parts.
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
    // The binding is read on each evaluation, so one tree yields the current row's value every
    // time.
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
    // The variable's compiled tree is evaluated again on each call; its result is not cached.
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
    // The result depends on how many rows the slot has taken since its last reset.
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
        // The engine changes the PageState between evaluations; this node only reads it.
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

QVariant apply(Op op, const QVariant& a, const QVariant& b)
{
    // And and Or reach the default and give null; ChainNode evaluates them itself.
    switch (op) {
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
        // A divisor that is null or non-numeric text also converts to 0 and throws.
        if (d == 0)
            throw Error(ExpressionParserTexts::tr("Divisão por zero em uma expressão do relatório."));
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

class BinaryNode final : public Node
{
public:
    BinaryNode(Op op, std::unique_ptr<Node> a, std::unique_ptr<Node> b)
        : m_op(op)
        , m_a(std::move(a))
        , m_b(std::move(b))
    {
    }

    // Used only for comparisons. Both operands are always evaluated, left first.
    QVariant eval() const override { return apply(m_op, m_a->eval(), m_b->eval()); }

private:
    Op m_op;
    std::unique_ptr<Node> m_a, m_b;
};

/*
 * A run of left-associative operators of one level: a + b - c + ..., a * b / c,
 * a and b and c, a or b or c. Held flat and evaluated in a loop, left to
 * right, so a sum of fifty thousand terms neither recurses nor nests: the
 * depth of a tree grows only with parentheses, signs and function calls,
 * which the parser limits.
 */
class ChainNode final : public Node
{
public:
    explicit ChainNode(std::unique_ptr<Node> first) { m_operands.push_back(std::move(first)); }

    // Operand i+1 follows operator i, so there is always exactly one more operand than operator.
    void append(Op op, std::unique_ptr<Node> operand)
    {
        m_ops.push_back(op);
        m_operands.push_back(std::move(operand));
    }
    bool single() const { return m_ops.empty(); }
    // Called only when single() is true, to hand back the lone operand without a wrapper; the
    // chain is dropped afterwards.
    std::unique_ptr<Node> takeFirst() { return std::move(m_operands.front()); }

    QVariant eval() const override
    {
        // And/or chains are all one operator: their parser level allows no other.
        if (!m_ops.empty() && (m_ops.front() == Op::And || m_ops.front() == Op::Or)) {
            // Short-circuit evaluation: or returns true at the first true operand, and returns
            // false at the first false operand, and later operands are not evaluated. If none
            // decides, the result is the opposite value.
            const bool stopOn = m_ops.front() == Op::Or; // or stops at the first true, and at the first false
            for (const auto& operand : m_operands)
                if (toBool(operand->eval()) == stopOn)
                    return stopOn;
            return !stopOn;
        }
        // Text joined term by term goes into one growing string: a new string
        // per "+" would copy the whole text so far each time.
        QVariant value = m_operands.front()->eval();
        QString text;
        bool joining = false;
        // Trace of 1 + 2 + ' itens' + 3: the first step adds to 3. The second starts joining "3
        // itens", and the third appends "3", giving "3 itens3".
        for (size_t i = 0; i < m_ops.size(); ++i) {
            const QVariant next = m_operands[i + 1]->eval();
            if (m_ops[i] == Op::Add
                && (joining || value.typeId() == QMetaType::QString || next.typeId() == QMetaType::QString)) {
                if (!joining)
                    text = toText(value);
                joining = true;
                text += toText(next);
                continue;
            }
            // A non-additive operator after joined text turns the text back into a value first:
            // 'a' + 'b' - 1 becomes "ab" - 1, which is 0 - 1 = -1.
            if (joining)
                value = std::exchange(text, QString());
            joining = false;
            value = apply(m_ops[i], value, next);
        }
        return joining ? QVariant(text) : value;
    }

private:
    std::vector<Op> m_ops;
    std::vector<std::unique_ptr<Node>> m_operands;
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
        // Minus converts through toNumber, so -'5' gives -5.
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
    QString text; // identifier, string value, operator, or the data set of an <angle> reference
    QString field; // <ds."field">: the field
    // Tells <ds."field"> from a plain <name> reference.
    bool hasField = false;
    double number = 0;
};

bool isIdentChar(QChar c)
{
    // '#' is an identifier character so that Page# and TotalPages# lex as one word.
    return c.isLetterOrNumber() || c == u'_' || c == u'#';
}

class Parser
{
public:
    Parser(const QString& text, Scope& scope)
        : m_text(text)
        , m_scope(scope)
    {
        // From here on, m_tok always holds the next unread token.
        advance();
    }

    Compiled run()
    {
        Compiled result;
        result.root = expression();
        // Leftover tokens after a complete expression are an error, as in "1 2" or "a < b < c".
        if (m_tok.kind != Tok::End)
            fail(ExpressionParserTexts::tr("texto inesperado após a expressão"));
        result.usesPageNumbers = m_usesPageNumbers;
        // bareField is set only when no literal, operator, call or variable was compiled and
        // exactly one field was read. Parentheses and a unary plus do not clear m_onlyField, so
        // "(<ds."a">)" still counts as a bare field.
        if (m_onlyField && m_fieldCount == 1)
            result.bareField = m_lastField;
        return result;
    }

private:
    [[noreturn]] void fail(const QString& why) const
    {
        constexpr qsizetype shown = 80; // a generated expression can be very long
        // Long expressions are cut to 80 characters followed by an ellipsis.
        const QString text = m_text.size() > shown ? m_text.left(shown) + QStringLiteral("…") : m_text;
        throw Error(ExpressionParserTexts::tr("Erro na expressão \"%1\": %2").arg(text, why));
    }

    void skipSpaces()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }

    // <ds."field"> or <name>: a reference in angle brackets, told apart from "<" by its shape.
    bool tryAngle()
    {
        // Scanning uses a local position and commits to m_pos only on success, so a failed match
        // leaves "<" to be lexed as an operator.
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
        // Names may contain inner spaces but must start with a letter or underscore, so "<= 5" and
        // "< 3" are not references.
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
            // The field name runs to the next double quote; doubled quotes are not treated as
            // escapes here.
            const qsizetype close = m_text.indexOf(u'"', p + 1);
            if (close < 0)
                return false;
            field = m_text.mid(p + 1, close - p - 1);
            p = close + 1;
            spaces();
        }
        if (p >= m_text.size() || m_text[p] != u'>')
            return false;
        m_tok = { Tok::Angle, name, field, hasField, 0 };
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
        // The token takes digits and dots only: the sign is a separate operator, there is no
        // exponent, and "1.2.3" fails with "número inválido".
        if (c.isDigit() || (c == u'.' && m_pos + 1 < m_text.size() && m_text[m_pos + 1].isDigit())) {
            const qsizetype start = m_pos;
            while (m_pos < m_text.size() && (m_text[m_pos].isDigit() || m_text[m_pos] == u'.'))
                ++m_pos;
            bool ok = false;
            m_tok.kind = Tok::Number;
            m_tok.number = m_text.mid(start, m_pos - start).toDouble(&ok);
            if (!ok)
                fail(ExpressionParserTexts::tr("número inválido"));
            return;
        }
        if (c == u'\'' || c == u'"') {
            // 'text' with '' for a quote; "name" quotes a field name.
            QString value;
            ++m_pos;
            for (;;) {
                if (m_pos >= m_text.size())
                    fail(ExpressionParserTexts::tr("texto entre aspas sem fim"));
                // A doubled quote stands for one quote character, so 'it''s' reads as it's.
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
            // Single quotes give a text value; double quotes give a field name, used after "ds.".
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
        // A "<" that does not form a reference falls through to the operator cases below.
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
            m_tok = { Tok::Op, QString(c), {}, false, 0 };
            return;
        case '<':
        case '>': {
            QString op(c);
            // Produces "<", "<=", "<>", ">" and ">=". A second "=" is never joined, so "=="
            // becomes two tokens and fails later.
            if (m_pos < m_text.size() && (m_text[m_pos] == u'=' || (c == u'<' && m_text[m_pos] == u'>')))
                op += m_text[m_pos++];
            m_tok = { Tok::Op, op, {}, false, 0 };
            return;
        }
        default:
            fail(ExpressionParserTexts::tr("caractere inesperado '%1'").arg(c));
        }
    }

    bool isKeyword(const char* word) const
    {
        // Keywords match in any case, so AND, And and and are the same.
        return m_tok.kind == Tok::Ident && m_tok.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isOp(const char* op) const { return m_tok.kind == Tok::Op && m_tok.text == QLatin1String(op); }

    /** \a why is the whole reason, so each one is translated as one sentence. */
    void expect(Tok kind, const QString& why)
    {
        if (m_tok.kind != kind)
            fail(why);
        advance();
    }

    std::unique_ptr<Node> binary(Op op, std::unique_ptr<Node> a, std::unique_ptr<Node> b)
    {
        // Only comparison builds through this, and it clears the bare-field flag.
        m_onlyField = false;
        return std::make_unique<BinaryNode>(op, std::move(a), std::move(b));
    }

    /** One operand a level deeper: parentheses, signs and calls nest; their depth is limited. */
    class Nested
    {
    public:
        explicit Nested(Parser& parser)
            : m_parser(parser)
        {
            // Each nesting construct holds one level while its operand is parsed, and the
            // destructor gives the level back so that siblings do not add up.
            if (++m_parser.m_depth > maxDepth)
                m_parser.fail(ExpressionParserTexts::tr("aninhamento de mais de %1 níveis").arg(maxDepth));
        }
        ~Nested() { --m_parser.m_depth; }
        Nested(const Nested&) = delete;
        Nested& operator=(const Nested&) = delete;

    private:
        Parser& m_parser;
    };

    /** Left-associative operators of one level, kept flat (see ChainNode). */
    template <typename Next, typename Match> std::unique_ptr<Node> chain(Next next, Match match)
    {
        // next is the member function for the next tighter level; match sets op and reports
        // whether the current token continues the chain.
        auto chainNode = std::make_unique<ChainNode>((this->*next)());
        Op op;
        while (match(op)) {
            advance();
            m_onlyField = false;
            chainNode->append(op, (this->*next)());
        }
        if (chainNode->single())
            return chainNode->takeFirst();
        return chainNode;
    }

    std::unique_ptr<Node> expression()
    {
        // or binds loosest, then and, not, comparison, + and -, * and /, unary signs, and
        // primaries.
        return chain(&Parser::andExpr, [this](Op& op) {
            op = Op::Or;
            return isKeyword("or");
        });
    }

    std::unique_ptr<Node> andExpr()
    {
        return chain(&Parser::notExpr, [this](Op& op) {
            op = Op::And;
            return isKeyword("and");
        });
    }

    std::unique_ptr<Node> notExpr()
    {
        // not takes a whole comparison, so "not a = b" means not (a = b); repeated nots nest and
        // count toward the depth limit.
        if (isKeyword("not")) {
            Nested nested(*this);
            advance();
            m_onlyField = false;
            return std::make_unique<UnaryNode>(true, notExpr());
        }
        return comparison();
    }

    std::unique_ptr<Node> comparison()
    {
        auto left = additive();
        static const std::pair<const char*, Op> ops[] = { { "=", Op::Eq }, { "<>", Op::Ne }, { "<", Op::Lt },
            { ">", Op::Gt }, { "<=", Op::Le }, { ">=", Op::Ge } };
        // Only one comparison is taken per level; a second operator is left unconsumed and fails
        // further up.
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
        return chain(&Parser::multiplicative, [this](Op& op) {
            op = isOp("+") ? Op::Add : Op::Sub;
            return isOp("+") || isOp("-");
        });
    }

    std::unique_ptr<Node> multiplicative()
    {
        return chain(&Parser::unary, [this](Op& op) {
            op = isOp("*") ? Op::Mul : Op::Div;
            return isOp("*") || isOp("/");
        });
    }

    std::unique_ptr<Node> unary()
    {
        // Each leading minus adds a UnaryNode and a depth level. A leading plus adds no node and
        // leaves the bare-field flag alone.
        if (isOp("-")) {
            Nested nested(*this);
            advance();
            m_onlyField = false;
            return std::make_unique<UnaryNode>(false, unary());
        }
        if (isOp("+")) {
            Nested nested(*this);
            advance();
            return unary();
        }
        return primary();
    }

    std::unique_ptr<Node> fieldNode(const QString& dataSet, const QString& field)
    {
        // Scope::field throws for an unknown data set. The count and the last binding feed
        // bareField.
        const FieldBinding* binding = m_scope.field(dataSet, field);
        ++m_fieldCount;
        m_lastField = binding;
        return std::make_unique<FieldNode>(binding);
    }

    std::unique_ptr<Node> primary()
    {
        // A copy is taken because advance overwrites m_tok.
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
            Nested nested(*this);
            advance();
            auto inner = expression();
            expect(Tok::RParen, ExpressionParserTexts::tr("esperava ')'"));
            return inner;
        }
        case Tok::Angle:
            advance();
            if (tok.hasField)
                return fieldNode(tok.text, tok.field);
            // An <name> reference without a field resolves like a plain identifier: page variable,
            // true or false, or a report variable.
            return identifier(tok.text);
        case Tok::Ident:
            advance();
            // ds.field or ds."field name": the part after the dot may be an identifier or a
            // double-quoted name.
            if (m_tok.kind == Tok::Dot) {
                advance();
                if (m_tok.kind != Tok::QuotedName && m_tok.kind != Tok::Ident)
                    fail(ExpressionParserTexts::tr("esperava o nome do campo após \"%1.\"").arg(tok.text));
                const QString field = m_tok.text;
                advance();
                return fieldNode(tok.text, field);
            }
            if (m_tok.kind == Tok::LParen)
                return call(tok.text);
            return identifier(tok.text);
        // No return statements are needed after these, because fail never returns.
        case Tok::End:
            fail(ExpressionParserTexts::tr("expressão incompleta"));
        default:
            fail(ExpressionParserTexts::tr("texto inesperado"));
        }
    }

    std::unique_ptr<Node> identifier(const QString& name)
    {
        m_onlyField = false;
        // Only Page# and TotalPages# mark the expression as needing page numbers; Date and Time do
        // not.
        static const std::pair<const char*, PageVar> pageVars[] = { { "Page#", PageVar::Page },
            { "TotalPages#", PageVar::TotalPages }, { "Date", PageVar::Date }, { "Time", PageVar::Time } };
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
        // Report variables are looked up last, so a variable named Date, Page# or true is never
        // reached.
        if (const Node* variable = m_scope.variable(name))
            return std::make_unique<VariableNode>(variable);
        fail(ExpressionParserTexts::tr("nome desconhecido \"%1\"").arg(name));
    }

    std::unique_ptr<Node> call(const QString& function)
    {
        static const std::pair<const char*, AggregateKind> aggregates[] = { { "SUM", AggregateKind::Sum },
            { "COUNT", AggregateKind::Count }, { "AVG", AggregateKind::Avg }, { "MIN", AggregateKind::Min },
            { "MAX", AggregateKind::Max } };
        // Only SUM, COUNT, AVG, MIN and MAX are accepted, in any case; any other name followed by
        // "(" fails.
        for (const auto& [text, kind] : aggregates) {
            if (function.compare(QLatin1String(text), Qt::CaseInsensitive) != 0)
                continue;
            Nested nested(*this);
            advance(); // (
            std::unique_ptr<Node> argument;
            const int fieldsBefore = m_fieldCount;
            // COUNT takes only a band, as COUNT(band); the other aggregates take an expression and
            // a band, as SUM(expr, band).
            if (kind != AggregateKind::Count) {
                argument = expression();
                expect(Tok::Comma,
                    ExpressionParserTexts::tr("esperava ',' e o nome da banda em %1").arg(function));
            }
            // The argument's fields are read by the aggregate, not by the text object.
            m_onlyField = false;
            // Restoring the count keeps SUM(<ds."v">, b) from counting as a bare field.
            m_fieldCount = fieldsBefore;
            // The band must be a plain identifier; a quoted name fails.
            if (m_tok.kind != Tok::Ident)
                fail(ExpressionParserTexts::tr("esperava o nome da banda em %1").arg(function));
            const QString band = m_tok.text;
            advance();
            expect(Tok::RParen, ExpressionParserTexts::tr("esperava ')'"));
            // The slot is owned by the scope, and the node only points at it.
            return std::make_unique<AggregateNode>(m_scope.aggregate(kind, band, std::move(argument)));
        }
        fail(ExpressionParserTexts::tr("função desconhecida \"%1\"").arg(function));
    }

    // Deep enough for any expression a person writes; shallow enough that
    // parsing, evaluating and freeing the tree stay far from the stack's end.
    static constexpr int maxDepth = 256;

    const QString& m_text;
    Scope& m_scope;
    int m_depth = 0;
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
    // Throws Error when the text does not parse or when the scope rejects a data set or band.
    return Parser(text, scope).run();
}

namespace {

/** Takes any field and variable as known, and writes down the band each aggregate names. */
class BandNameScope final : public Scope
{
public:
    // Band names in order of appearance, duplicates kept.
    QStringList bands;

    // Every field resolves to one shared binding that yields null and never throws, so an unknown
    // data set does not stop the scan.
    FieldBinding* field(const QString&, const QString&) override { return &m_field; }
    const Node* variable(const QString&) override { return &m_variable; }
    AggregateSlot* aggregate(AggregateKind kind, const QString& band, std::unique_ptr<Node> argument) override
    {
        bands << band;
        // Slots stay alive as long as the scope does, which outlasts the tree built in
        // aggregateBandNames.
        m_slots.push_back(std::make_unique<AggregateSlot>(kind, std::move(argument)));
        return m_slots.back().get();
    }
    const PageState* pageState() override { return &m_page; }

private:
    class AnyField final : public FieldBinding
    {
    public:
        QVariant value() const override { return {}; }
        QString displayText() const override { return {}; }
    };

    AnyField m_field;
    // Every variable name resolves to this null literal.
    Literal m_variable { QVariant() };
    PageState m_page;
    std::vector<std::unique_ptr<AggregateSlot>> m_slots;
};

} // namespace

QStringList aggregateBandNames(const QString& text)
{
    BandNameScope scope;
    try {
        // The compiled result is discarded; only scope.bands matters.
        Parser(text, scope).run();
    } catch (const Error&) {
        // Preparation parses the text again and reports the error; the
        // aggregates read before it still say where the text belongs.
    }
    // If parsing fails, the bands found before the failure are still returned; text with no
    // aggregates gives an empty list.
    return scope.bands;
}

} // namespace Qelvo::Expr
