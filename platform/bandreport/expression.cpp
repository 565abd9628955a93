#include "platform/bandreport/expression.h"

#include <cctype>
#include <vector>

#include "platform/data/dataset.h"
#include "platform/rtl/dot_numbers.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace plat {

struct TReportExpression::Node {
    enum Kind { Const, Field, Negate, Binary, Sum, Count } kind = Const;
    Variant value;                  // Const
    std::string prefix, name;       // Field
    const TField* field = nullptr;
    char op = 0;                    // Binary
    std::vector<std::unique_ptr<Node>> args;
    Variant total;                  // Sum
    long long count = 0;            // Count
};

namespace {

using Node = TReportExpression::Node;
using NodePtr = std::unique_ptr<Node>;

struct ParseError {
    std::string reason;
};

class Parser {
public:
    explicit Parser(const std::string& s) : s_(s) {}

    NodePtr Parse()
    {
        NodePtr n = Additive();
        Skip();
        if (pos_ < s_.size())
            throw ParseError{"unexpected '" + s_.substr(pos_, 1) + "' at position " + std::to_string(pos_ + 1)};
        return n;
    }

private:
    void Skip()
    {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_])))
            ++pos_;
    }
    bool Accept(char c)
    {
        Skip();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    void Expect(char c)
    {
        if (!Accept(c))
            throw ParseError{std::string("'") + c + "' expected at position " + std::to_string(pos_ + 1)};
    }
    static NodePtr Make(Node::Kind kind)
    {
        auto n = std::make_unique<Node>();
        n->kind = kind;
        return n;
    }
    static NodePtr MakeBinary(char op, NodePtr a, NodePtr b)
    {
        auto n = Make(Node::Binary);
        n->op = op;
        n->args.push_back(std::move(a));
        n->args.push_back(std::move(b));
        return n;
    }

    NodePtr Additive()
    {
        NodePtr left = Multiplicative();
        for (;;) {
            if (Accept('+'))
                left = MakeBinary('+', std::move(left), Multiplicative());
            else if (Accept('-'))
                left = MakeBinary('-', std::move(left), Multiplicative());
            else
                return left;
        }
    }
    NodePtr Multiplicative()
    {
        NodePtr left = Unary();
        for (;;) {
            if (Accept('*'))
                left = MakeBinary('*', std::move(left), Unary());
            else if (Accept('/'))
                left = MakeBinary('/', std::move(left), Unary());
            else
                return left;
        }
    }
    NodePtr Unary()
    {
        if (Accept('-')) {
            auto n = Make(Node::Negate);
            n->args.push_back(Unary());
            return n;
        }
        return Primary();
    }
    NodePtr Primary()
    {
        Skip();
        if (pos_ >= s_.size())
            throw ParseError{"unexpected end"};
        const char c = s_[pos_];
        if (c == '(') {
            ++pos_;
            NodePtr n = Additive();
            Expect(')');
            return n;
        }
        if (c == '\'')
            return String();
        if (std::isdigit(static_cast<unsigned char>(c)))
            return Number();
        if (IsIdentStart(c))
            return Identifier();
        throw ParseError{"unexpected '" + std::string(1, c) + "' at position " + std::to_string(pos_ + 1)};
    }
    static bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || (c & 0x80); }
    static bool IsIdentChar(char c) { return IsIdentStart(c) || std::isdigit(static_cast<unsigned char>(c)); }

    NodePtr String()
    {
        ++pos_;
        std::string text;
        for (;;) {
            if (pos_ >= s_.size())
                throw ParseError{"unterminated text"};
            if (s_[pos_] == '\'') {
                if (pos_ + 1 < s_.size() && s_[pos_ + 1] == '\'') {
                    text += '\'';
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                break;
            }
            text += s_[pos_++];
        }
        auto n = Make(Node::Const);
        n->value = Variant(text);
        return n;
    }
    NodePtr Number()
    {
        const size_t start = pos_;
        bool real = false;
        while (pos_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '.')) {
            real = real || s_[pos_] == '.';
            ++pos_;
        }
        const std::string digits = s_.substr(start, pos_ - start);
        auto n = Make(Node::Const);
        double number = 0;
        int64_t whole = 0;
        if (real && TryDotTextToFloat(digits, number))
            n->value = Variant(number);
        else if (!real && TryStrToInt64(digits, whole))
            n->value = Variant(static_cast<long long>(whole));
        else
            throw ParseError{"invalid number " + digits};
        return n;
    }
    std::string Ident()
    {
        const size_t start = pos_;
        while (pos_ < s_.size() && IsIdentChar(s_[pos_]))
            ++pos_;
        return s_.substr(start, pos_ - start);
    }
    NodePtr Identifier()
    {
        std::string first = Ident();
        const std::string upper = AnsiUpperCase(first);
        if (upper == "SUM" && Accept('(')) {
            auto n = Make(Node::Sum);
            n->args.push_back(Additive());
            Expect(')');
            return n;
        }
        if (upper == "COUNT") {
            if (Accept('('))
                Expect(')');
            return Make(Node::Count);
        }
        auto n = Make(Node::Field);
        Skip();
        if (pos_ < s_.size() && s_[pos_] == '.') {
            ++pos_;
            Skip();
            if (pos_ >= s_.size() || !IsIdentStart(s_[pos_]))
                throw ParseError{"field name expected after '" + first + ".'"};
            n->prefix = first;
            n->name = Ident();
        } else {
            n->name = first;
        }
        return n;
    }

    const std::string& s_;
    size_t pos_ = 0;
};

bool IsText(const Variant& v) { return VarIsStr(v); }

Variant Evaluate(const Node& n)
{
    switch (n.kind) {
    case Node::Const:
        return n.value;
    case Node::Field: {
        if (!n.field)
            return Null();
        Variant v = n.field->Value();
        if (v.IsNull() && n.field->IsStringField())
            return Variant(std::string());
        return v;
    }
    case Node::Negate:
        return VarNeg(Evaluate(*n.args[0]));
    case Node::Binary: {
        const Variant a = Evaluate(*n.args[0]);
        const Variant b = Evaluate(*n.args[1]);
        if (n.op == '+' && (IsText(a) || IsText(b)))
            return Variant(VarToStr(a) + VarToStr(b));
        const VarOp op = n.op == '+' ? VarOp::Add : n.op == '-' ? VarOp::Subtract
                       : n.op == '*' ? VarOp::Multiply : VarOp::Divide;
        return VarBinaryOp(a, b, op);
    }
    case Node::Sum:
        return n.total.IsEmpty() ? Variant(0) : n.total;
    case Node::Count:
        return Variant(n.count);
    }
    return Null();
}

template <class F> void ForEach(Node& n, F&& f)
{
    f(n);
    for (auto& a : n.args)
        ForEach(*a, f);
}

template <class F> bool Any(const Node& n, F&& f)
{
    if (f(n))
        return true;
    for (const auto& a : n.args)
        if (Any(*a, f))
            return true;
    return false;
}

[[noreturn]] void Fail(const std::string& text, const std::string& reason)
{
    throw EReportExpressionError("Error in expression '" + text + "': " + reason);
}

} // namespace

TReportExpression::TReportExpression() = default;
TReportExpression::~TReportExpression() = default;

void TReportExpression::SetText(const std::string& text)
{
    std::unique_ptr<Node> root;
    if (!Trim(text).empty()) {
        try {
            root = Parser(text).Parse();
        } catch (const ParseError& e) {
            Fail(text, e.reason);
        }
    }
    text_ = text;
    root_ = std::move(root);
}

void TReportExpression::Bind(const TDataSet* dataSet)
{
    if (!root_)
        return;
    ForEach(*root_, [&](Node& n) {
        if (n.kind != Node::Field)
            return;
        n.field = nullptr;
        if (!n.prefix.empty() && (!dataSet || !AnsiSameText(n.prefix, dataSet->Name())))
            Fail(text_, "unknown data set '" + n.prefix + "'");
        n.field = dataSet ? dataSet->FindField(n.name) : nullptr;
        if (!n.field)
            Fail(text_, "unknown field '" + n.name + "'");
    });
}

Variant TReportExpression::Value() const { return root_ ? Evaluate(*root_) : Null(); }

bool TReportExpression::HasAggregate() const
{
    return root_ && Any(*root_, [](const Node& n) { return n.kind == Node::Sum || n.kind == Node::Count; });
}

void TReportExpression::Accumulate()
{
    if (!root_)
        return;
    ForEach(*root_, [](Node& n) {
        if (n.kind == Node::Count) {
            ++n.count;
        } else if (n.kind == Node::Sum) {
            const Variant v = Evaluate(*n.args[0]);
            if (!v.IsNull() && !v.IsEmpty())
                n.total = n.total.IsEmpty() ? v : VarBinaryOp(n.total, v, VarOp::Add);
        }
    });
}

void TReportExpression::Reset()
{
    if (!root_)
        return;
    ForEach(*root_, [](Node& n) {
        n.total = Variant();
        n.count = 0;
    });
}

} // namespace plat
