#include "auxreport/core/expr/parser.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstring>
#include <optional>

#include "auxreport/core/expr/date_routines.h"
#include "auxreport/core/util/ui_texts.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/strings.h"

namespace auxreport {

namespace {

uint64_t NewCompiledEpoch()
{
    static std::atomic<uint64_t> last{0};
    return ++last;
}

constexpr TprOperatorInfo kOperators[] = {
    {"(", 0},  {")", 1}, {">=", 2}, {"=<", 2}, {"<=", 2}, {"<>", 2}, {">", 2},
    {"=", 2},  {"<", 2}, {"&", 3},  {"|", 3},  {"+", 4},  {"-", 4},  {"*", 5},
    {"/", 5},  {"^", 6}, {"+", 7},  {"-", 7},  {"!", 7},  {"", 8},
};

constexpr int kOpenBracket = 1;
constexpr int kCloseBracket = 2;
constexpr int kBinaryPlus = 12;
constexpr int kBinaryMinus = 13;
constexpr int kPrefixPlus = 17;
constexpr int kPrefixMinus = 18;
constexpr int kNot = 19;
constexpr int kFunctionCall = 20;

// The operation of operator rows 3 to 19.
constexpr TprOperation kRowOperations[] = {
    TprOperation::Ge,  TprOperation::Le, TprOperation::Le,  TprOperation::Ne,  TprOperation::Gt,
    TprOperation::Eq,  TprOperation::Lt, TprOperation::And, TprOperation::Or,  TprOperation::Add,
    TprOperation::Sub, TprOperation::Mul, TprOperation::Div, TprOperation::Pow, TprOperation::Plus,
    TprOperation::Neg, TprOperation::Not,
};

int Priority(int row) { return kOperators[row - 1].priority; }

bool IsPrefixRow(int row) { return row >= kPrefixPlus && row <= kNot; }

// Character classes, by the character's code in the ANSI code page.
int ClassCode(char32_t ch)
{
    return ch < 128 ? static_cast<int>(ch) : plat::AnsiCode(ch);
}
bool IsIdentStart(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 192 && c <= 255); }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool IsIdentChar(int c) { return IsIdentStart(c) || IsDigit(c) || c == '$' || c == '.' || c == '@' || c == '_'; }
bool IsOperatorChar(int c)
{
    switch (c) {
    case '!': case '&': case '*': case '+': case '-': case '/': case '<': case '=': case '>': case '^': case '|':
        return true;
    default:
        return false;
    }
}
bool IsNumberChar(int c) { return IsDigit(c) || c == '.'; }
bool IsSign(int c) { return c == '+' || c == '-'; }

[[noreturn]] void Raise(int textNo) { throw plat::Exception(prLoadStr(textNo)); }
[[noreturn]] void Raise(int textNo, const std::vector<plat::TVarRec>& args)
{
    throw plat::Exception(prLoadStrFmt(textNo, args));
}

// The row of an operator text (case-insensitive), 0 when none.
int FindOperator(const std::string& text)
{
    for (int row = 3; row <= kNot; ++row)
        if (row != kPrefixPlus && row != kPrefixMinus && plat::SameText(text, kOperators[row - 1].text))
            return row;
    return 0;
}

void SplitPath(const std::string& ident, std::string& path, std::string& member)
{
    const size_t dot = ident.rfind('.');
    path = ident.substr(0, dot);
    member = ident.substr(dot + 1);
}

} // namespace

const TprOperatorInfo& prOperatorInfo(int row)
{
    assert(row >= 1 && row <= prOperatorCount());
    return kOperators[row - 1];
}

int prOperatorCount()
{
    return static_cast<int>(std::size(kOperators));
}

// Compiling: a shunting-yard pass over the text.
class TprParser::Compiler {
public:
    Compiler(TprParser& parser, const std::string& text, TprExpr& expr)
        : p_(parser), text_(text), expr_(expr), stack_(parser.opStack_)
    {
    }

    bool Run()
    {
        stack_.clear();
        expr_.clear();
        while (pos_ < text_.size()) {
            size_t next = pos_;
            char32_t ch;
            plat::Utf8Next(text_, next, ch);
            const int c = ClassCode(ch);
            if (ch <= 32)
                pos_ = next;
            else if (IsIdentStart(c))
                Identifier();
            else if (IsNumberChar(c))
                Number();
            else if (ch == '"')
                String();
            else if (IsOperatorChar(c))
                Operator();
            else if (ch == '(') {
                PushOperator(kOpenBracket);
                pos_ = next;
            } else if (ch == ')') {
                PushOperator(kCloseBracket);
                pos_ = next;
            } else if (ch == ',') {
                Comma();
                pos_ = next;
            } else
                Raise(-485, {text_.substr(pos_, next - pos_)});
        }
        while (!stack_.empty()) {
            if (Priority(stack_.back().operatorRow) == 0)
                Raise(-159);
            MoveTop();
        }
        return onePass_;
    }

private:
    // The innermost function call whose ")" has not been read, or -1.
    int CurrentFunction() const
    {
        for (int i = static_cast<int>(stack_.size()) - 1; i >= 0; --i) {
            const TprExprInstruction& e = stack_[static_cast<size_t>(i)];
            if (e.operatorRow == kFunctionCall && !e.closed)
                return i;
        }
        return -1;
    }

    void MarkArgumentSeen()
    {
        const int f = CurrentFunction();
        if (f >= 0)
            stack_[static_cast<size_t>(f)].argSeen = true;
    }

    void MoveTop()
    {
        expr_.push_back(std::move(stack_.back()));
        stack_.pop_back();
    }

    void AppendEmptyArgument()
    {
        expr_.emplace_back().kind = TprExprInstructionKind::EmptyArgument;
    }

    void MoveWhilePriorityAtLeast(int priority)
    {
        while (!stack_.empty() && Priority(stack_.back().operatorRow) >= priority)
            MoveTop();
    }

    void PushOperator(int row)
    {
        const int p = Priority(row);
        if (p != 0)
            MoveWhilePriorityAtLeast(p);
        if (row == kCloseBracket) {
            if (stack_.empty())
                Raise(-159);
            stack_.pop_back(); // the "(" on top
            if (!stack_.empty() && stack_.back().operatorRow == kFunctionCall && !stack_.back().closed) {
                TprExprInstruction& f = stack_.back();
                f.closed = true;
                if (f.argSeen)
                    ++f.argCount;
                else if (f.argCount >= 1) {
                    AppendEmptyArgument();
                    ++f.argCount;
                }
            }
            return;
        }
        TprExprInstruction& e = stack_.emplace_back();
        e.kind = TprExprInstructionKind::Operator;
        e.operatorRow = row;
        e.argCount = row == kPrefixPlus || row == kPrefixMinus ? 1 : 2;
    }

    void PushFunction(TprExprInstruction call)
    {
        MoveWhilePriorityAtLeast(Priority(kFunctionCall));
        call.operatorRow = kFunctionCall;
        stack_.push_back(std::move(call));
    }

    void Comma()
    {
        int f = CurrentFunction();
        if (f < 0)
            Raise(-483);
        if (!stack_[static_cast<size_t>(f)].argSeen)
            AppendEmptyArgument();
        while (!stack_.empty() && Priority(stack_.back().operatorRow) != 0)
            MoveTop();
        f = CurrentFunction();
        if (f < 0)
            Raise(-483);
        stack_[static_cast<size_t>(f)].argSeen = false;
        ++stack_[static_cast<size_t>(f)].argCount;
    }

    size_t SkipChars(size_t from, bool (*accept)(int)) const
    {
        size_t pos = from;
        while (pos < text_.size()) {
            size_t next = pos;
            char32_t ch;
            plat::Utf8Next(text_, next, ch);
            if (!accept(ClassCode(ch)))
                break;
            pos = next;
        }
        return pos;
    }

    plat::TComponent* ResolvePath(const std::string& ident, std::string& member)
    {
        std::string path;
        SplitPath(ident, path, member);
        plat::TComponent* object = p_.host_ ? p_.host_->FindComponentByPath(path) : nullptr;
        if (!object)
            Raise(-166, {ident});
        return object;
    }

    void Identifier()
    {
        const size_t end = SkipChars(pos_, IsIdentChar);
        const std::string name = text_.substr(pos_, end - pos_);
        pos_ = end;
        while (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) <= 32)
            ++pos_;
        MarkArgumentSeen();
        TprExprInstruction ins;
        ins.name = name;
        if (pos_ < text_.size() && text_[pos_] == '(') {
            if (name.find('.') == std::string::npos) {
                ins.kind = TprExprInstructionKind::Function;
                ins.function = prFindFunction(name);
            } else {
                ins.kind = TprExprInstructionKind::ObjFunction;
                ins.object = ResolvePath(name, ins.member);
                ins.objFunction = prFindObjFunction(ins.object, ins.member);
            }
            PushFunction(std::move(ins));
            return;
        }
        Operand(std::move(ins));
    }

    void Operand(TprExprInstruction ins)
    {
        IprParserHost* host = p_.host_;
        std::string key;
        if (host && host->FindSystemValue(ins.name, key)) {
            ins.kind = TprExprInstructionKind::SystemValue;
            ins.member = std::move(ins.name); // the value's name, for later resolutions
            ins.name = key;
            onePass_ = false;
        } else if (host && host->FindReportValue(ins.name, key)) {
            ins.kind = TprExprInstructionKind::ReportValue;
            ins.member = std::move(ins.name);
            ins.name = key;
            onePass_ = false;
        } else if (const int v = host ? host->IndexOfVariable(ins.name) : -1; v >= 0) {
            ins.kind = TprExprInstructionKind::Variable;
            ins.index = v;
        } else if (ins.name.find('.') != std::string::npos) {
            ins.kind = TprExprInstructionKind::ObjProperty;
            ins.object = ResolvePath(ins.name, ins.member);
            ins.index = prFindPropClass(ins.object);
        } else {
            ins.kind = TprExprInstructionKind::Identifier;
        }
        expr_.push_back(std::move(ins));
    }

    void Number()
    {
        const size_t end = SkipChars(pos_, IsNumberChar);
        const std::string token = text_.substr(pos_, end - pos_);
        pos_ = end;
        MarkArgumentSeen();
        TprExprInstruction& ins = expr_.emplace_back();
        ins.kind = TprExprInstructionKind::Constant;
        int i;
        double d;
        plat::TDateTime dt;
        if (token.find('.') == std::string::npos && plat::TryStrToInt(token, i))
            prVarValueSetInteger(ins.constant, i);
        else if (prStrToFloatAnySep(token, d))
            prVarValueSetDouble(ins.constant, d);
        else if (vgrTryStrToDateTime(token, dt))
            prVarValueSetDateTime(ins.constant, dt);
        else
            Raise(-484, {token});
    }

    void String()
    {
        const size_t close = text_.find('"', pos_ + 1);
        if (close == std::string::npos)
            Raise(-154);
        MarkArgumentSeen();
        TprExprInstruction& ins = expr_.emplace_back();
        ins.kind = TprExprInstructionKind::Constant;
        prVarValueSetString(ins.constant, text_.substr(pos_ + 1, close - pos_ - 1));
        pos_ = close + 1;
    }

    // A sign is a prefix sign at the start of the text, after "(" or ",", or after blanks only.
    bool IsPrefixPosition(size_t signPos) const
    {
        for (size_t i = signPos; i > 0; --i) {
            const char c = text_[i - 1];
            if (static_cast<unsigned char>(c) > 32)
                return c == '(' || c == ',';
        }
        return true;
    }

    void Operator()
    {
        const size_t start = pos_;
        const size_t end = SkipChars(pos_, IsOperatorChar);
        const std::string run = text_.substr(start, end - start);
        pos_ = end;
        const char last = run.back();
        if (run.size() > 1 && IsSign(last)) {
            const std::string head = run.substr(0, run.size() - 1);
            const int row = FindOperator(head);
            if (row == 0)
                Raise(-156, {head});
            PushOperator(row);
            PushOperator(last == '+' ? kPrefixPlus : kPrefixMinus);
        } else if (run.size() == 1 && IsSign(last)) {
            const bool prefix = IsPrefixPosition(start);
            PushOperator(last == '+' ? (prefix ? kPrefixPlus : kBinaryPlus) : (prefix ? kPrefixMinus : kBinaryMinus));
        } else {
            const int row = FindOperator(run);
            if (row == 0)
                Raise(-156, {run});
            PushOperator(row);
        }
    }

    TprParser& p_;
    const std::string& text_;
    TprExpr& expr_;
    TprExpr& stack_;
    size_t pos_ = 0;
    bool onePass_ = true;
};

TprParser::TprParser(IprParserHost* host) : host_(host), stack_(10), compiledEpoch_(NewCompiledEpoch())
{
    if (host_)
        propertyNames_ = host_->PropertyNames();
}

TprParser::~TprParser() = default;

void TprParser::SetHost(IprParserHost* host)
{
    host_ = host;
    propertyNames_ = host_ ? host_->PropertyNames() : std::vector<std::string>();
}

void TprParser::ClearCache()
{
    opStack_.clear();
    cache_.clear();
    working_.clear();
    compiled_.clear();
    compiledEpoch_ = NewCompiledEpoch();
    templates_.clear();
}

void TprParser::SetCompileCache(bool on)
{
    compileCacheOn_ = on;
    compiled_.clear();
    compiledEpoch_ = NewCompiledEpoch();
    templates_.clear();
}

const TprParser::TCompiled& TprParser::Compiled(const std::string& text, TCompiled& scratch)
{
    if (!compileCacheOn_) {
        scratch.onePass = CompileExpression(text, scratch.expr);
        return scratch;
    }
    auto it = compiled_.find(text);
    if (it == compiled_.end()) {
        scratch.onePass = CompileExpression(text, scratch.expr);
        it = compiled_.emplace(text, std::move(scratch)).first;
    }
    return it->second;
}

const TprParser::TCompiled* TprParser::KeptCompiled(const std::string& text, const TFormulaHandle& handle) const
{
    // A handle is taken only while the compile cache is on, and the epoch moves on when it goes.
    if (handle.compiled_ && handle.epoch_ == compiledEpoch_ && handle.text_ == text)
        return handle.compiled_;
    return nullptr;
}

const TprParser::TCompiled& TprParser::Compiled(const std::string& text, TFormulaHandle& handle, TCompiled& scratch)
{
    if (!compileCacheOn_)
        return Compiled(text, scratch);
    if (const TCompiled* kept = KeptCompiled(text, handle))
        return *kept;
    // Entries of compiled_ keep their place until it is emptied, which moves the epoch on. A
    // cache key is not kept: CalcExpression evaluates what it names.
    const TCompiled& compiled = Compiled(text, scratch);
    if (IsCacheKey(text))
        return compiled;
    handle.text_ = text;
    handle.compiled_ = &compiled;
    handle.epoch_ = compiledEpoch_;
    return compiled;
}

bool TprParser::CompileExpression(const std::string& text, TprExpr& expr)
{
    try {
        return Compiler(*this, text, expr).Run();
    } catch (const std::exception& e) {
        expr.clear();
        throw plat::Exception(prLoadStrFmt(-160, {text, std::string(e.what())}));
    }
}

void TprParser::Pop(TprVarValue& value)
{
    if (top_ < 0)
        Raise(-162);
    value = std::move(stack_[static_cast<size_t>(top_--)]);
}

TprVarValue& TprParser::PushSlot()
{
    ++top_;
    if (static_cast<size_t>(top_) >= stack_.size())
        stack_.resize(stack_.size() + 10);
    return stack_[static_cast<size_t>(top_)];
}

void TprParser::Push(const TprVarValue& value)
{
    PushSlot() = value;
}

void TprParser::Push(TprVarValue&& value)
{
    PushSlot() = std::move(value);
}

void TprParser::Evaluate(const TprExpr& expr, TprVarValue& value)
{
    // A variable's formula is evaluated in the middle of another evaluation: each evaluation
    // works above the entries of the one that called it.
    const int base = top_;
    if (expr.empty()) {
        prVarValueSetBoolean(value, false);
        return;
    }
    try {
        // A lone read of a known property (a data set's field: most brackets and aggregate
        // formulas) goes straight into the result rather than through the stack.
        if (const TprExprInstruction& ins = expr.front();
            expr.size() == 1 && ins.kind == TprExprInstructionKind::ObjProperty && ins.index >= 0) {
            prReadProperty(*this, ins.index, ins.object, ins.member, ins.property, value);
            return;
        }
        for (const TprExprInstruction& ins : expr)
            EvaluateInstruction(ins);
        if (top_ <= base)
            Raise(-162);
        Pop(value);
        top_ = base;
    } catch (const std::exception& e) {
        top_ = base;
        prVarValueSetNull(value);
        throw plat::Exception(prLoadStrFmt(-147, {std::string(e.what())}));
    }
}

void TprParser::EvaluateInstruction(const TprExprInstruction& ins)
{
    switch (ins.kind) {
    case TprExprInstructionKind::Operator: {
        const TprOperation op = kRowOperations[ins.operatorRow - 3];
        if (IsPrefixRow(ins.operatorRow)) {
            if (top_ < 0)
                Raise(-162);
            TprVarValue r;
            prUnaryOperation(op, stack_[static_cast<size_t>(top_)], r);
            stack_[static_cast<size_t>(top_)] = std::move(r);
        } else {
            if (top_ < 1)
                Raise(-162);
            TprVarValue r;
            prBinaryOperation(op, stack_[static_cast<size_t>(top_ - 1)], stack_[static_cast<size_t>(top_)], r);
            --top_;
            stack_[static_cast<size_t>(top_)] = std::move(r);
        }
        return;
    }
    case TprExprInstructionKind::Constant:
        Push(ins.constant);
        return;
    case TprExprInstructionKind::Identifier: {
        for (const std::string& n : propertyNames_)
            if (plat::SameText(n, ins.name)) {
                TprVarValue v;
                host_->GetPropertyValue(n, v);
                Push(std::move(v));
                return;
            }
        TprVarValue v;
        if (host_ && host_->OnUnknownVariable(ins.name, v)) {
            Push(std::move(v));
            return;
        }
        Raise(-152, {ins.name});
    }
    case TprExprInstructionKind::Function:
    case TprExprInstructionKind::ObjFunction:
        RunCall(ins);
        return;
    case TprExprInstructionKind::ObjProperty: {
        if (ins.index >= 0) {
            // Read into the slot, whose text storage a read before left there.
            prReadProperty(*this, ins.index, ins.object, ins.member, ins.property, PushSlot());
            return;
        }
        TprVarValue v;
        if (!host_ || !host_->OnUnknownObjProp(ins.object, ins.member, ins.name, v))
            Raise(-165, {ins.member, prClassNameOf(ins.object)});
        Push(std::move(v));
        return;
    }
    case TprExprInstructionKind::ReportValue:
    case TprExprInstructionKind::SystemValue: {
        plat::Variant result;
        if (!host_ || !host_->GetValueResult(ins.name, result))
            Raise(-169, {ins.name});
        TprVarValue v;
        prVarValueFromVariant(result, v);
        Push(std::move(v));
        return;
    }
    case TprExprInstructionKind::EmptyArgument:
        // An argument left out supplies Null.
        prVarValueSetNull(PushSlot());
        return;
    case TprExprInstructionKind::Variable: {
        std::string formula;
        TprVarValue v;
        if (host_->GetVariable(ins.index, v, formula))
            CalcOnePass(formula, v);
        Push(std::move(v));
        return;
    }
    }
}

void TprParser::RunCall(const TprExprInstruction& ins)
{
    const int n = ins.argCount;
    if (top_ + 1 < n)
        Raise(-162);
    const TprVarValue* args = n > 0 ? &stack_[static_cast<size_t>(top_ - n + 1)] : nullptr;
    TprVarValue r;
    if (ins.kind == TprExprInstructionKind::Function) {
        if (const TprFuncInfo* f = ins.function) {
            if (n < f->minArgs || (f->maxArgs >= 0 && n > f->maxArgs))
                Raise(-161, {ins.name, n, f->minArgs, f->maxArgs});
            f->handler(*this, args, n, r);
        } else if (!host_ || !host_->OnUnknownFunction(ins.name, args, n, r)) {
            Raise(-157, {ins.name});
        }
    } else {
        if (const TprObjFuncInfo* f = ins.objFunction) {
            if (n < f->minArgs || (f->maxArgs >= 0 && n > f->maxArgs))
                Raise(-161, {ins.name, n, f->minArgs, f->maxArgs});
            f->handler(*this, ins.object, args, n, r);
        } else if (!host_ || !host_->OnUnknownObjFunction(ins.object, ins.name, args, n, r)) {
            Raise(-167, {ins.name});
        }
    }
    top_ -= n;
    PushSlot() = std::move(r);
}

TprExprInstruction TprParser::ValueReference(const TprExprInstruction& ins) const
{
    // A compiled form may be reused after the value has moved on to another version: the
    // reference names the version being filled now.
    TprExprInstruction ref = ins;
    if (host_ && !ins.member.empty()) {
        if (ins.kind == TprExprInstructionKind::SystemValue)
            host_->FindSystemValue(ins.member, ref.name);
        else
            host_->FindReportValue(ins.member, ref.name);
    }
    return ref;
}

void TprParser::PartialEvaluate(const TprExpr& expr, TprExpr& result)
{
    // marks[i]: the value instruction a not-calculated placeholder on the stack stands for.
    std::vector<const TprExprInstruction*> marks;
    const int base = top_;
    auto sync = [&]() { marks.resize(static_cast<size_t>(top_ - base), nullptr); };
    try {
        for (const TprExprInstruction& ins : expr) {
            switch (ins.kind) {
            case TprExprInstructionKind::ReportValue:
            case TprExprInstructionKind::SystemValue:
                PushSlot().vType = prvvtNotCalced;
                sync();
                marks.back() = &ins;
                continue;
            case TprExprInstructionKind::Operator:
            case TprExprInstructionKind::Function:
            case TprExprInstructionKind::ObjFunction: {
                const int count = top_ - base;
                const int n = std::min(ins.argCount, count);
                bool waits = false;
                for (int i = count - n; i < count; ++i)
                    waits = waits || stack_[static_cast<size_t>(base + 1 + i)].vType == prvvtNotCalced;
                if (waits) {
                    for (int i = 0; i < count; ++i) {
                        const TprVarValue& v = stack_[static_cast<size_t>(base + 1 + i)];
                        if (v.vType != prvvtNotCalced) {
                            TprExprInstruction& c = result.emplace_back();
                            c.kind = TprExprInstructionKind::Constant;
                            c.constant = v;
                        } else if (marks[static_cast<size_t>(i)]) {
                            result.push_back(ValueReference(*marks[static_cast<size_t>(i)]));
                        }
                    }
                    result.push_back(ins);
                    top_ = base;
                    PushSlot().vType = prvvtNotCalced;
                    marks.assign(1, nullptr);
                    continue;
                }
                break;
            }
            default:
                break;
            }
            EvaluateInstruction(ins);
            sync();
            if (!marks.empty())
                marks.back() = nullptr;
        }
        if (top_ - base == 1 && marks[0])
            result.push_back(ValueReference(*marks[0]));
        top_ = base;
    } catch (const std::exception& e) {
        top_ = base;
        throw plat::Exception(prLoadStrFmt(-147, {std::string(e.what())}));
    }
}

bool TprParser::CalcExpression(std::string& text, TprVarValue& value)
{
    if (IsCacheKey(text)) {
        EvaluateCached(text, value);
        return true;
    }
    TCompiled scratch;
    return CalcCompiled(Compiled(text, scratch), value, text);
}

bool TprParser::CalcExpression(const std::string& text, TFormulaHandle& handle, TprVarValue& value, std::string& key)
{
    if (const TCompiled* kept = KeptCompiled(text, handle)) // a key is never kept
        return CalcCompiled(*kept, value, key);
    if (IsCacheKey(text)) {
        EvaluateCached(text, value);
        return true;
    }
    TCompiled scratch;
    return CalcCompiled(Compiled(text, handle, scratch), value, key);
}

bool TprParser::IsCacheKey(const std::string& text)
{
    return text.size() > 1 && text[0] == '$';
}

void TprParser::EvaluateCached(const std::string& key, TprVarValue& value)
{
    const int n = plat::StrToInt(key.substr(1));
    if (n < 0 || n >= CacheCount())
        throw plat::Exception("Internal error at calculation of value of expression, expression - [" + key + "].");
    Evaluate(*cache_[static_cast<size_t>(n)], value);
}

bool TprParser::CalcCompiled(const TCompiled& compiled, TprVarValue& value, std::string& key)
{
    if (compiled.onePass) {
        Evaluate(compiled.expr, value);
        return true;
    }
    auto deferred = std::make_unique<TprExpr>();
    PartialEvaluate(compiled.expr, *deferred);
    cache_.push_back(std::move(deferred));
    key = "$" + std::to_string(cache_.size() - 1);
    return false;
}

void TprParser::CalcOnePass(const std::string& text, TprVarValue& value)
{
    TCompiled scratch;
    EvaluateOnePass(Compiled(text, scratch), value);
}

void TprParser::CalcOnePass(const std::string& text, TFormulaHandle& handle, TprVarValue& value)
{
    if (const TCompiled* kept = KeptCompiled(text, handle)) {
        EvaluateOnePass(*kept, value);
        return;
    }
    TCompiled scratch;
    EvaluateOnePass(Compiled(text, handle, scratch), value);
}

void TprParser::EvaluateOnePass(const TCompiled& compiled, TprVarValue& value)
{
    if (!compiled.onePass)
        Raise(-142);
    Evaluate(compiled.expr, value);
}

// Memo templates.

namespace {

// The 1-based character position of byte offset i.
int CharPosition(const std::string& s, size_t i)
{
    return static_cast<int>(plat::Utf8Length(std::string_view(s).substr(0, i))) + 1;
}

int CharCount(const std::string& s, size_t from, size_t to)
{
    return static_cast<int>(plat::Utf8Length(std::string_view(s).substr(from, to - from)));
}

std::string PredefinedFormat(char letter)
{
    switch (letter) {
    case 'B': case 'b': return prLoadStr(-415);
    case 'C': case 'c': return prLoadStr(-410);
    case 'P': case 'p': return prLoadStr(-413);
    case 'Q': case 'q': return prLoadStr(-414);
    case 'R': case 'r': return prLoadStr(-412);
    case 'S': case 's': return prLoadStr(-411);
    case 'D': case 'd': return plat::FormatSettings().ShortDateFormat;
    default: return std::string(1, letter);
    }
}

// The display prefix of a bracket (":" ...), as read.
struct DisplayPrefix {
    size_t length = 0;         // characters of the content it takes
    bool hasSubstitute = false;
    TprVarValue substitute;
    int width = -1;
    char align = 'L';
    bool hasFormat = false;
    std::string format;
    bool raw = false;

    // Whether a text value is shown as it is.
    bool ShowsTextAsItIs() const { return !raw && !hasFormat && width < 0; }

    void Read(std::string_view content)
    {
        if (content.empty() || content[0] != ':')
            return;
        size_t k = 1;
        auto need = [&]() {
            if (k >= content.size())
                Raise(-148);
        };
        if (k < content.size() && (content[k] == 'N' || content[k] == 'n')) {
            ++k;
            need();
            hasSubstitute = true;
            switch (content[k]) {
            case 'D': case 'd': prVarValueSetDateTime(substitute, 0); ++k; break;
            case 'N': case 'n': prVarValueSetInteger(substitute, 0); ++k; break;
            case 'S': case 's': prVarValueSetString(substitute, std::string()); ++k; break;
            default: prVarValueSetInteger(substitute, 0); break;
            }
        }
        if (k < content.size() && IsDigit(content[k])) {
            width = 0;
            while (k < content.size() && IsDigit(content[k]))
                width = std::min(width * 10 + (content[k++] - '0'), 1 << 20);
            need();
            align = content[k]; // any character; only C, c, R and r mean something
            char32_t ch;
            plat::Utf8Next(content, k, ch);
        }
        if (k < content.size() && content[k] == '<') {
            const size_t close = content.find('>', k + 1);
            if (close == std::string::npos)
                Raise(-148);
            format.assign(content.substr(k + 1, close - k - 1));
            hasFormat = true;
            raw = plat::SameText(format, "rtf");
            if (format.size() == 1)
                format = PredefinedFormat(format[0]);
            k = close + 1;
        }
        need();
        length = k;
    }

    void Fit(std::string& text) const
    {
        if (width < 0)
            return;
        if (align == 'C' || align == 'c')
            text = prAlignCenter(text, width);
        else if (align == 'R' || align == 'r')
            text = prAlignRight(text, width);
        else
            text = prAlignLeft(text, width);
    }
};

} // namespace

// One piece of a template: plain text, an escape's text, or a bracket with its display prefix
// and expression.
struct TprParser::TTemplatePart {
    enum Kind : uint8_t { Text, Escape, Bracket } kind = Text;
    std::string text;       // the text, the escape's character, or the bracket's expression
    std::string prefixText; // a bracket's display prefix as written
    DisplayPrefix prefix;
    size_t offset = 0;      // byte offset in the template of the "[" or "\\"
    int position = 0;       // 1-based character position, and length in characters
    int length = 0;
    // A bracket's compiled expression in the compile cache, found on its first use: the
    // parsed template lives in the same cache and both are dropped together.
    mutable const TCompiled* compiled = nullptr;
    // Cleared once the bracket showed a value other than a data set field's text or Null: from
    // then on it is calculated without trying the field first.
    mutable bool showsFieldText = true;
};

struct TprParser::TTemplate {
    std::vector<TTemplatePart> parts;
};

namespace {

[[noreturn]] void RaiseAt(const std::string& tmpl, size_t offset, const std::exception& e)
{
    throw plat::Exception(prLoadStrFmt(-149, {CharPosition(tmpl, offset), std::string(e.what())}));
}

} // namespace

void TprParser::ParseTemplate(const std::string& tmpl, TTemplate& parsed)
{
    auto& parts = parsed.parts;
    parts.clear();
    size_t i = 0;
    const size_t n = tmpl.size();
    auto text = [&](size_t from, size_t to) {
        if (parts.empty() || parts.back().kind != TTemplatePart::Text)
            parts.emplace_back().kind = TTemplatePart::Text;
        parts.back().text.append(tmpl, from, to - from);
    };
    try {
        while (i < n) {
            const size_t special = tmpl.find_first_of("[\\", i);
            if (special == std::string::npos) {
                text(i, n);
                break;
            }
            text(i, special);
            i = special;
            if (tmpl[i] == '[') {
                if (i + 1 >= n) {
                    text(i, n);
                    break;
                }
                size_t j = i + 1;
                bool quoted = false;
                for (; j < n; ++j) {
                    if (tmpl[j] == '"')
                        quoted = !quoted;
                    else if (tmpl[j] == ']' && !quoted)
                        break;
                }
                if (j >= n) {
                    // No closing bracket: the rest stays as text.
                    text(i, n);
                    break;
                }
                TTemplatePart& part = parts.emplace_back();
                part.kind = TTemplatePart::Bracket;
                part.offset = i;
                part.position = CharPosition(tmpl, i);
                part.length = CharCount(tmpl, i, j + 1);
                const std::string_view content = std::string_view(tmpl).substr(i + 1, j - i - 1);
                part.prefix.Read(content);
                part.prefixText.assign(content.substr(0, part.prefix.length));
                part.text.assign(content.substr(part.prefix.length));
                i = j + 1;
            } else {
                if (i + 1 >= n)
                    Raise(-148);
                TTemplatePart& part = parts.emplace_back();
                part.kind = TTemplatePart::Escape;
                part.offset = i;
                size_t k = i + 1;
                if (IsDigit(tmpl[k])) {
                    int code = 0;
                    while (k < n && IsDigit(tmpl[k]))
                        code = (code * 10 + (tmpl[k++] - '0')) % 256;
                    plat::Utf8Append(part.text, plat::CodePageChar(static_cast<unsigned char>(code)));
                } else {
                    char32_t ch;
                    plat::Utf8Next(tmpl, k, ch);
                    part.text = tmpl.substr(i + 1, k - i - 1);
                }
                part.position = CharPosition(tmpl, i);
                part.length = CharCount(tmpl, i, k);
                i = k;
            }
        }
    } catch (const std::exception& e) {
        RaiseAt(tmpl, i, e);
    }
}

const TprParser::TTemplate& TprParser::ParsedTemplate(const std::string& tmpl, TTemplate& scratch)
{
    if (!compileCacheOn_) {
        ParseTemplate(tmpl, scratch);
        return scratch;
    }
    auto it = templates_.find(tmpl);
    if (it == templates_.end()) {
        ParseTemplate(tmpl, scratch);
        // A text left with the keys of values worked out later belongs to one instance (the
        // keys differ from instance to instance): keeping it would only grow the cache.
        const bool holdsKeys = std::any_of(scratch.parts.begin(), scratch.parts.end(), [](const TTemplatePart& part) {
            return part.kind == TTemplatePart::Bracket && IsCacheKey(part.text);
        });
        if (holdsKeys)
            return scratch;
        it = templates_.emplace(tmpl, std::move(scratch)).first;
    }
    return it->second;
}

const TprParser::TTemplate* TprParser::KeptTemplate(const std::string& tmpl, const TTemplateHandle& handle) const
{
    // A handle is taken only while the compile cache is on, and the epoch moves on when it goes.
    if (handle.parsed_ && handle.epoch_ == compiledEpoch_ && handle.text_ == tmpl)
        return handle.parsed_;
    return nullptr;
}

const TprParser::TTemplate& TprParser::ParsedTemplate(const std::string& tmpl, TTemplateHandle& handle,
                                                      TTemplate& scratch)
{
    if (!compileCacheOn_)
        return ParsedTemplate(tmpl, scratch);
    if (const TTemplate* kept = KeptTemplate(tmpl, handle))
        return *kept;
    // Entries of templates_ keep their place until it is emptied, which moves the epoch on.
    const TTemplate& parsed = ParsedTemplate(tmpl, scratch);
    if (&parsed != &scratch) {
        handle.text_ = tmpl;
        handle.parsed_ = &parsed;
        handle.epoch_ = compiledEpoch_;
    }
    return parsed;
}

bool TprParser::CalcBracket(const TTemplatePart& part, TprVarValue& value, std::string& key)
{
    if (!part.compiled) {
        if (!compileCacheOn_ || IsCacheKey(part.text)) {
            key = part.text;
            return CalcExpression(key, value);
        }
        TCompiled scratch;
        part.compiled = &Compiled(part.text, scratch);
    }
    return CalcCompiled(*part.compiled, value, key);
}

bool TprParser::AppendFieldText(const TTemplatePart& part, std::string& result)
{
    if (!part.compiled->onePass || part.compiled->expr.size() != 1)
        return false;
    const TprExprInstruction& ins = part.compiled->expr.front();
    if (ins.kind != TprExprInstructionKind::ObjProperty || ins.index < 0)
        return false;
    return prAppendFieldText(ins.index, ins.object, ins.member, ins.property, result);
}

// The scratch storage of one formatting: the parser's own for the outermost, one of its own for
// a formatting started from inside another (a handler that formats a template).
class TprParser::TScratchUse {
public:
    explicit TScratchUse(TprParser& parser)
        : parser_(parser), scratch_(parser.scratchDepth_++ == 0 ? parser.scratch_ : own_.emplace())
    {
    }
    ~TScratchUse() { --parser_.scratchDepth_; }
    TScratchUse(const TScratchUse&) = delete;
    TScratchUse& operator=(const TScratchUse&) = delete;
    TFormatScratch& Scratch() { return scratch_; }

private:
    TprParser& parser_;
    std::optional<TFormatScratch> own_;
    TFormatScratch& scratch_;
};

bool TprParser::FormatBracket(const TTemplatePart& part, const TprTemplateReplaceProc& callback, std::string& result,
                              TFormatScratch& scratch)
{
    auto emitPart = [&](const std::string& text, bool raw) {
        if (callback)
            callback(part.position, part.length, text, raw);
        else
            result += text;
    };
    const DisplayPrefix& prefix = part.prefix;
    if (part.text.empty() && part.prefixText.empty()) {
        emitPart(std::string(), false);
        return true;
    }
    bool triedField = false;
    if (part.showsFieldText && part.compiled && !callback && !ValueFilter && prefix.ShowsTextAsItIs()) {
        if (AppendFieldText(part, result))
            return true;
        triedField = true;
    }
    TprVarValue& value = scratch.value;
    std::string key;
    if (!CalcBracket(part, value, key)) {
        emitPart("[" + part.prefixText + key + "]", false);
        return false;
    }
    if (triedField && value.vType != prvvtNull)
        part.showsFieldText = false;
    // From here on the text is a value.
    if (!prefix.raw && value.vType == prvvtNull && !prefix.hasSubstitute) {
        emitPart(std::string(), false);
        return true;
    }
    const TprVarValue& shown = !prefix.raw && value.vType == prvvtNull ? prefix.substitute : value;
    if (prefix.ShowsTextAsItIs() && shown.vType == prvvtString && !callback && !ValueFilter) {
        result += shown.vString;
        return true;
    }
    std::string& text = scratch.text;
    if (prefix.raw)
        text = prVarValueToString(value);
    else if (prefix.hasFormat)
        text = prFormatVarValue(prefix.format, shown);
    else if (shown.vType == prvvtString)
        text.assign(shown.vString);
    else
        text = prVarValueToString(shown);
    if (!prefix.raw)
        prefix.Fit(text);
    if (ValueFilter)
        ValueFilter(text);
    emitPart(text, prefix.raw);
    return true;
}

bool TprParser::FormatTemplate(const std::string& tmpl, const TprTemplateReplaceProc& callback, std::string& result)
{
    TScratchUse use(*this);
    TTemplate scratch;
    return FormatParsed(tmpl, ParsedTemplate(tmpl, scratch), callback, result, use.Scratch());
}

bool TprParser::FormatParsed(const std::string& tmpl, const TTemplate& parsed, const TprTemplateReplaceProc& callback,
                             std::string& result, TFormatScratch& scratch)
{
    result.clear();
    bool complete = true;
    for (const TTemplatePart& part : parsed.parts) {
        switch (part.kind) {
        case TTemplatePart::Text:
            if (!callback)
                result += part.text;
            break;
        case TTemplatePart::Escape:
            if (callback)
                callback(part.position, part.length, part.text, false);
            else
                result += part.text;
            break;
        case TTemplatePart::Bracket:
            try {
                if (!FormatBracket(part, callback, result, scratch))
                    complete = false;
            } catch (const std::exception& e) {
                RaiseAt(tmpl, part.offset, e);
            }
            break;
        }
    }
    return complete;
}

namespace {

// Whether the text holds either character (two scans of the whole text: much quicker than a
// search for a set of characters, which looks each character up in the set).
bool HoldsEither(const std::string& text, char a, char b)
{
    return std::memchr(text.data(), a, text.size()) || std::memchr(text.data(), b, text.size());
}

bool HoldsTemplateCode(const std::string& text)
{
    return HoldsEither(text, '[', '\\');
}

bool HoldsLineBreak(const std::string& text)
{
    return HoldsEither(text, '\r', '\n');
}

// Whether a line is empty once its blanks (characters up to the space) are trimmed.
bool IsBlankLine(const std::string& line)
{
    return std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

} // namespace

bool TprParser::FormatTemplateText(const std::string& tmpl, std::string& result)
{
    // A text without brackets or escapes stays as it is.
    if (!HoldsTemplateCode(tmpl)) {
        result = tmpl;
        return true;
    }
    return FormatTemplate(tmpl, TprTemplateReplaceProc(), result);
}

bool TprParser::ExpandTemplateLines(std::vector<std::string>& lines, bool deleteEmptyLines,
                                    bool deleteEmptyLinesAtEnd, std::vector<TTemplateHandle>* handles)
{
    // Line by line in place: a line without brackets or escapes stays as it is.
    bool complete = true;
    bool breaks = false;
    size_t kept = 0;
    TScratchUse use(*this);
    std::string& line = use.Scratch().line;
    if (handles && handles->size() < lines.size())
        handles->resize(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        // A line whose parsed form a handle keeps holds template code; any other line is looked at.
        const TTemplate* keptParsed = handles ? KeptTemplate(lines[i], (*handles)[i]) : nullptr;
        if (keptParsed || HoldsTemplateCode(lines[i])) {
            TTemplate scratch;
            const TTemplate& parsed = keptParsed ? *keptParsed
                                      : handles  ? ParsedTemplate(lines[i], (*handles)[i], scratch)
                                                 : ParsedTemplate(lines[i], scratch);
            complete = FormatParsed(lines[i], parsed, TprTemplateReplaceProc(), line, use.Scratch()) && complete;
            lines[i].swap(line); // the template's storage serves the next line
        }
        if (deleteEmptyLines && IsBlankLine(lines[i]))
            continue;
        breaks = breaks || HoldsLineBreak(lines[i]);
        if (kept != i)
            lines[kept].swap(lines[i]);
        ++kept;
    }
    if (kept < lines.size())
        lines.resize(kept);
    FinishExpandedLines(lines, breaks, deleteEmptyLines, deleteEmptyLinesAtEnd);
    return complete;
}

bool TprParser::FormatTemplateLines(const std::vector<std::string>& source, std::vector<std::string>& dest,
                                    bool deleteEmptyLines, bool deleteEmptyLinesAtEnd)
{
    bool complete = true;
    std::vector<std::string> lines;
    lines.reserve(source.size());
    bool breaks = false;
    for (const std::string& text : source) {
        std::string line;
        complete = FormatTemplateText(text, line) && complete;
        if (deleteEmptyLines && IsBlankLine(line))
            continue;
        breaks = breaks || HoldsLineBreak(line);
        lines.push_back(std::move(line));
    }
    FinishExpandedLines(lines, breaks, deleteEmptyLines, deleteEmptyLinesAtEnd);
    dest = std::move(lines);
    return complete;
}

void TprParser::FinishExpandedLines(std::vector<std::string>& lines, bool breaks, bool deleteEmptyLines,
                                    bool deleteEmptyLinesAtEnd)
{
    // The expanded lines are joined and split again at every line break, as a string list
    // given the joined text would be: a value holding line breaks makes several lines, and a
    // last line left empty is dropped.
    if (!breaks) {
        // No value brought a line break: the lines stay as they are.
        if (!lines.empty() && lines.back().empty())
            lines.pop_back();
    } else {
        std::vector<std::string> split;
        SplitJoinedLines(lines, split);
        lines.swap(split);
    }
    if (deleteEmptyLinesAtEnd && !deleteEmptyLines)
        while (!lines.empty() && IsBlankLine(lines.back()))
            lines.pop_back();
}

void TprParser::SplitJoinedLines(const std::vector<std::string>& lines, std::vector<std::string>& dest)
{
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i)
            joined += "\r\n";
        joined += lines[i];
    }
    size_t pos = 0;
    while (pos < joined.size()) {
        const size_t end = joined.find_first_of("\r\n", pos);
        const size_t stop = end == std::string::npos ? joined.size() : end;
        dest.emplace_back(joined, pos, stop - pos);
        pos = stop;
        if (pos < joined.size() && joined[pos] == '\r')
            ++pos;
        if (pos < joined.size() && joined[pos] == '\n')
            ++pos;
    }
}

bool TprParser::FormatTemplateLines(const plat::TStrings& source, plat::TStrings& dest, bool deleteEmptyLines,
                                    bool deleteEmptyLinesAtEnd)
{
    std::vector<std::string> in, out;
    for (int i = 0; i < source.Count(); ++i)
        in.push_back(source.Get(i));
    const bool complete = FormatTemplateLines(in, out, deleteEmptyLines, deleteEmptyLinesAtEnd);
    dest.BeginUpdate();
    dest.Clear();
    for (std::string& l : out)
        dest.Add(std::move(l));
    dest.EndUpdate();
    return complete;
}

} // namespace auxreport
