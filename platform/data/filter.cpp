#include "platform/data/filter.h"

#include <cctype>

#include "platform/data/dataset.h"
#include "platform/rtl/dot_numbers.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace plat {

struct FilterExpression::Node {
    enum Kind { And, Or, Not, Compare, IsNull, Field, Literal } kind = Literal;
    std::string op;        // Compare: = <> < > <= >= LIKE
    std::string name;      // Field
    Variant value;         // Literal
    bool negate = false;   // IsNull: IS NOT NULL
    std::shared_ptr<Node> left, right;
};

namespace {

using NodePtr = std::shared_ptr<FilterExpression::Node>;
using Node = FilterExpression::Node;

struct Token {
    enum Kind { End, Name, Text, Number, Op, LParen, RParen, Word } kind = End;
    std::string text;
};

class Parser {
public:
    explicit Parser(const std::string& s) : s_(s) { Advance(); }

    NodePtr ParseAll()
    {
        NodePtr n = ParseOr();
        if (tok_.kind != Token::End)
            Fail("unexpected '" + tok_.text + "'");
        return n;
    }

private:
    [[noreturn]] void Fail(const std::string& why) const
    {
        DatabaseErrorFmt(dbmsg::FilterSyntax, s_ + " (" + why + ")");
    }

    static bool IsWordChar(char c)
    {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
    }

    void Advance()
    {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_])))
            ++pos_;
        tok_ = Token{};
        if (pos_ >= s_.size())
            return;
        char c = s_[pos_];
        if (c == '(' || c == ')') {
            tok_.kind = c == '(' ? Token::LParen : Token::RParen;
            tok_.text = std::string(1, c);
            ++pos_;
        } else if (c == '\'') {
            tok_.kind = Token::Text;
            ++pos_;
            for (;;) {
                if (pos_ >= s_.size())
                    Fail("unterminated text");
                if (s_[pos_] == '\'') {
                    if (pos_ + 1 < s_.size() && s_[pos_ + 1] == '\'') {
                        tok_.text += '\'';
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                tok_.text += s_[pos_++];
            }
        } else if (c == '[' || c == '"') {
            char close = c == '[' ? ']' : '"';
            auto end = s_.find(close, pos_ + 1);
            if (end == std::string::npos)
                Fail("unterminated field name");
            tok_.kind = Token::Name;
            tok_.text = s_.substr(pos_ + 1, end - pos_ - 1);
            pos_ = end + 1;
        } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                   ((c == '-' || c == '.') && pos_ + 1 < s_.size() &&
                    std::isdigit(static_cast<unsigned char>(s_[pos_ + 1])))) {
            tok_.kind = Token::Number;
            tok_.text += s_[pos_++];
            while (pos_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '.'))
                tok_.text += s_[pos_++];
        } else if (std::string("=<>!").find(c) != std::string::npos) {
            tok_.kind = Token::Op;
            tok_.text = std::string(1, c);
            ++pos_;
            if (pos_ < s_.size() && (s_[pos_] == '=' || (c == '<' && s_[pos_] == '>'))) {
                tok_.text += s_[pos_++];
            }
            if (tok_.text == "!=")
                tok_.text = "<>";
            if (tok_.text == "!")
                Fail("unexpected '!'");
        } else if (IsWordChar(c)) {
            size_t start = pos_;
            while (pos_ < s_.size() && IsWordChar(s_[pos_]))
                ++pos_;
            tok_.text = s_.substr(start, pos_ - start);
            std::string up = UpperCase(tok_.text);
            static const char* words[] = {"AND", "OR", "NOT", "LIKE", "IS", "NULL", "TRUE", "FALSE"};
            tok_.kind = Token::Name;
            for (const char* w : words)
                if (up == w) {
                    tok_.kind = Token::Word;
                    tok_.text = up;
                }
        } else {
            Fail(std::string("unexpected '") + c + "'");
        }
    }

    bool IsWord(const char* w) const { return tok_.kind == Token::Word && tok_.text == w; }

    NodePtr Binary(Node::Kind kind, NodePtr l, NodePtr r)
    {
        auto n = std::make_shared<Node>();
        n->kind = kind;
        n->left = std::move(l);
        n->right = std::move(r);
        return n;
    }

    NodePtr ParseOr()
    {
        NodePtr n = ParseAnd();
        while (IsWord("OR")) {
            Advance();
            n = Binary(Node::Or, n, ParseAnd());
        }
        return n;
    }

    NodePtr ParseAnd()
    {
        NodePtr n = ParseNot();
        while (IsWord("AND")) {
            Advance();
            n = Binary(Node::And, n, ParseNot());
        }
        return n;
    }

    NodePtr ParseNot()
    {
        if (IsWord("NOT")) {
            Advance();
            return Binary(Node::Not, ParseNot(), nullptr);
        }
        return ParseCondition();
    }

    NodePtr ParseCondition()
    {
        if (tok_.kind == Token::LParen) {
            Advance();
            NodePtr n = ParseOr();
            if (tok_.kind != Token::RParen)
                Fail("')' expected");
            Advance();
            return n;
        }
        NodePtr left = ParseOperand();
        if (IsWord("IS")) {
            Advance();
            auto n = std::make_shared<Node>();
            n->kind = Node::IsNull;
            if (IsWord("NOT")) {
                n->negate = true;
                Advance();
            }
            if (!IsWord("NULL"))
                Fail("NULL expected");
            Advance();
            n->left = left;
            return n;
        }
        std::string op;
        bool negateLike = false;
        if (IsWord("NOT")) {
            negateLike = true;
            Advance();
            if (!IsWord("LIKE"))
                Fail("LIKE expected");
        }
        if (tok_.kind == Token::Op || IsWord("LIKE"))
            op = tok_.text;
        else if (left->kind == Node::Field && tok_.kind == Token::End)
            Fail("operator expected");
        else
            Fail("operator expected");
        Advance();
        NodePtr n = Binary(Node::Compare, left, ParseOperand());
        n->op = op;
        if (negateLike)
            n = Binary(Node::Not, n, nullptr);
        return n;
    }

    // A whole number when it has no point and fits in 64 bits, else a float; "." is the point.
    Variant NumberValue(const std::string& text) const
    {
        int64_t whole = 0;
        if (text.find('.') == std::string::npos && TryStrToInt64(text, whole))
            return Variant(static_cast<long long>(whole));
        double real = 0;
        if (!TryDotTextToFloat(text, real))
            Fail("invalid number " + text);
        return Variant(real);
    }

    NodePtr ParseOperand()
    {
        auto n = std::make_shared<Node>();
        switch (tok_.kind) {
        case Token::Name:
            n->kind = Node::Field;
            n->name = tok_.text;
            break;
        case Token::Text:
            n->value = Variant(tok_.text);
            break;
        case Token::Number:
            n->value = NumberValue(tok_.text);
            break;
        case Token::Word:
            if (tok_.text == "NULL")
                n->value = Null();
            else if (tok_.text == "TRUE" || tok_.text == "FALSE")
                n->value = Variant(tok_.text == "TRUE");
            else
                Fail("unexpected " + tok_.text);
            break;
        default:
            Fail(tok_.kind == Token::End ? "operand expected" : "unexpected '" + tok_.text + "'");
        }
        Advance();
        return n;
    }

    std::string s_;
    size_t pos_ = 0;
    Token tok_;
};

struct Operand {
    Variant value;
    const TField* field = nullptr;
};

struct Evaluator {
    const TDataSet& ds;
    const std::vector<Variant>& values;
    bool ci;
    bool partial;

    Operand Get(const Node& n) const
    {
        if (n.kind != Node::Field)
            return {n.value, nullptr};
        const TField* f = ds.FieldByName(n.name);
        return {values[static_cast<size_t>(f->Index())], f};
    }

    // The literal side converted to the field's type; nothing when it does not convert.
    static bool Coerce(Operand& lit, const TField* f)
    {
        if (!f || lit.field || lit.value.IsNull())
            return true;
        try {
            lit.value = f->Convert(lit.value);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    bool Compare(const Node& n) const
    {
        Operand l = Get(*n.left);
        Operand r = Get(*n.right);
        if (n.op == "LIKE") {
            if (l.value.IsNull() || r.value.IsNull())
                return false;
            return FilterExpression::LikeMatch(VarToStr(l.value), VarToStr(r.value), ci);
        }
        if (r.value.IsNull() && !r.field)   // "= NULL" / "<> NULL"
            return n.op == "=" ? l.value.IsNull() : n.op == "<>" ? !l.value.IsNull() : false;
        if (l.value.IsNull() || r.value.IsNull())
            return false;
        // A text ending in "*" compared with "=": the field starts with the rest.
        if (partial && n.op == "=" && !r.field && VarIsStr(r.value) && l.field && l.field->IsStringField()) {
            std::string pattern = r.value.AsString();
            if (!pattern.empty() && pattern.back() == '*') {
                pattern.pop_back();
                std::string text = VarToStr(l.value).substr(0, pattern.size());
                return ci ? AnsiSameText(text, pattern) : text == pattern;
            }
        }
        if (!Coerce(r, l.field) || !Coerce(l, r.field))
            return false;
        int c;
        if (VarIsStr(l.value) && VarIsStr(r.value))
            c = ci ? AnsiCompareText(l.value.AsString(), r.value.AsString())
                   : AnsiCompareStr(l.value.AsString(), r.value.AsString());
        else
            c = VarCompare(l.value, r.value);
        if (n.op == "=") return c == 0;
        if (n.op == "<>") return c != 0;
        if (n.op == "<") return c < 0;
        if (n.op == ">") return c > 0;
        if (n.op == "<=") return c <= 0;
        return c >= 0;
    }

    bool Eval(const Node& n) const
    {
        switch (n.kind) {
        case Node::And: return Eval(*n.left) && Eval(*n.right);
        case Node::Or: return Eval(*n.left) || Eval(*n.right);
        case Node::Not: return !Eval(*n.left);
        case Node::Compare: return Compare(n);
        case Node::IsNull: return Get(*n.left).value.IsNull() != n.negate;
        case Node::Field: {
            Operand o = Get(n);
            return !o.value.IsNull() && o.value.AsBoolean();
        }
        case Node::Literal: return !n.value.IsNull() && n.value.AsBoolean();
        }
        return false;
    }
};

bool LikeAt(const std::u16string& t, size_t ti, const std::u16string& p, size_t pi)
{
    while (pi < p.size()) {
        char16_t pc = p[pi];
        if (pc == u'*' || pc == u'%') {
            while (pi < p.size() && (p[pi] == u'*' || p[pi] == u'%'))
                ++pi;
            if (pi == p.size())
                return true;
            for (size_t k = ti; k <= t.size(); ++k)
                if (LikeAt(t, k, p, pi))
                    return true;
            return false;
        }
        if (ti >= t.size())
            return false;
        if (pc != u'?' && pc != u'_' && pc != t[ti])
            return false;
        ++ti;
        ++pi;
    }
    return ti == t.size();
}

} // namespace

std::shared_ptr<FilterExpression> FilterExpression::Parse(const std::string& text)
{
    auto e = std::make_shared<FilterExpression>();
    Parser p(text);
    e->root_ = p.ParseAll();
    return e;
}

bool FilterExpression::Evaluate(const TDataSet& dataSet, const std::vector<Variant>& values,
                                bool caseInsensitive, bool partialCompare) const
{
    Evaluator ev{dataSet, values, caseInsensitive, partialCompare};
    return ev.Eval(*root_);
}

bool FilterExpression::LikeMatch(const std::string& text, const std::string& pattern, bool caseInsensitive)
{
    std::u16string t = Utf8ToUtf16(caseInsensitive ? AnsiUpperCase(text) : text);
    std::u16string p = Utf8ToUtf16(caseInsensitive ? AnsiUpperCase(pattern) : pattern);
    return LikeAt(t, 0, p, 0);
}

} // namespace plat
