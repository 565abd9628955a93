#pragma once
// The expression engine of the auxiliary generator: compiles an expression text into a list of
// instructions in postfix order and evaluates it on a stack of values. An expression that needs
// aggregate or system values (known only after the data have been walked) is reduced as far as
// possible and kept in a cache under the key "$" + index, which a later pass evaluates. On top
// sits the memo template formatter: texts with bracketed expressions, a display prefix after
// ":" and backslash escapes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "auxreport/core/expr/function_table.h"
#include "auxreport/core/expr/parser_host.h"
#include "auxreport/core/expr/var_value.h"

namespace plat {
class TStrings;
}

namespace auxreport {

// One row of the operator table (rows numbered from 1).
struct TprOperatorInfo {
    const char* text;
    int priority; // higher binds tighter
};
const TprOperatorInfo& prOperatorInfo(int row);
int prOperatorCount();

enum class TprExprInstructionKind : uint8_t {
    Operator,
    Constant,
    Identifier,     // resolved at evaluation through the host
    Function,
    ObjProperty,
    ObjFunction,
    ReportValue,
    SystemValue,
    EmptyArgument,
    Variable,
};

struct TprExprInstruction {
    TprExprInstructionKind kind = TprExprInstructionKind::Operator;
    int operatorRow = 0;                       // operators and function call entries
    const TprFuncInfo* function = nullptr;
    const TprObjFuncInfo* objFunction = nullptr;
    int index = -1;                            // property-class row or variable index
    std::string name;                          // identifier, function name or value key
    plat::TComponent* object = nullptr;        // found at compile time
    std::string member;                        // property or function name after the last "."
    TprVarValue constant;
    mutable TprPropertyHandle property;        // a property read's data set field, between evaluations
    int argCount = 0;                          // operands of an operator, arguments of a call
    bool argSeen = false;                      // compiling only
    bool closed = false;                       // compiling only: the call's ")" was read
};

using TprExpr = std::vector<TprExprInstruction>;

// Called for each replacement a template makes when formatting with a callback: the 1-based
// character position of the "[" or "\" in the template, the number of template characters
// replaced, the replacement text, and whether the display format was "rtf".
using TprTemplateReplaceProc =
    std::function<void(int position, int length, const std::string& text, bool isRaw)>;

class TprParser {
    struct TCompiled;
    struct TTemplate;

public:
    // A text's compiled form kept by its owner between calculations (an aggregate's formula, a
    // group's condition), so that the compile cache is not searched by the text each time. It
    // is used while the text is the one it was taken for and the parser has not forgotten its
    // compiled forms since; otherwise it is taken again.
    class TFormulaHandle {
        friend class TprParser;
        std::string text_;
        const TCompiled* compiled_ = nullptr;
        uint64_t epoch_ = 0;
    };

    // A template's parsed form kept by its owner (a line of a memo's design), in the same way.
    class TTemplateHandle {
        friend class TprParser;
        std::string text_;
        const TTemplate* parsed_ = nullptr;
        uint64_t epoch_ = 0;
    };

    explicit TprParser(IprParserHost* host = nullptr);
    ~TprParser();
    TprParser(const TprParser&) = delete;
    TprParser& operator=(const TprParser&) = delete;

    IprParserHost* Host() const { return host_; }
    // Another host answers from now on (the parser of a generated subreport reads the copies
    // of its values).
    void SetHost(IprParserHost* host);

    // Frees every cached expression (a cache key is meaningful within one preparation) and
    // every compiled text.
    void ClearCache();
    int CacheCount() const { return static_cast<int>(cache_.size()); }
    // While on, each expression text is compiled once and its compiled form reused: a report
    // turns it on for one generation, during which the names an expression refers to (values,
    // variables, components) stay what they are. References to aggregate values are still
    // resolved to the version being filled each time the text is calculated. Turning it off
    // forgets the compiled forms.
    void SetCompileCache(bool on);
    bool CompileCacheOn() const { return compileCacheOn_; }

    // Fills expr; true when the expression does not need aggregate or system values.
    bool CompileExpression(const std::string& text, TprExpr& expr);
    void Evaluate(const TprExpr& expr, TprVarValue& value);
    // True with value set when text could be evaluated now; false with text replaced by a
    // cache key when it must wait. A text that is a cache key evaluates that cached expression.
    bool CalcExpression(std::string& text, TprVarValue& value);
    // As above through a kept handle; the text stays as it is and key gets the cache key.
    bool CalcExpression(const std::string& text, TFormulaHandle& handle, TprVarValue& value, std::string& key);
    // Raises "Unaible to calculate expression in one pass" for a text that must wait.
    void CalcOnePass(const std::string& text, TprVarValue& value);
    void CalcOnePass(const std::string& text, TFormulaHandle& handle, TprVarValue& value);

    // Applied to the text of every value a template puts in (not to the template's own text):
    // the text-mode reports keep data from carrying printer commands.
    std::function<void(std::string&)> ValueFilter;

    // Memo templates; each returns false when at least one bracket was deferred.
    bool FormatTemplate(const std::string& tmpl, const TprTemplateReplaceProc& callback, std::string& result);
    bool FormatTemplateText(const std::string& tmpl, std::string& result);
    bool FormatTemplateLines(const plat::TStrings& source, plat::TStrings& dest, bool deleteEmptyLines,
                             bool deleteEmptyLinesAtEnd);
    bool FormatTemplateLines(const std::vector<std::string>& source, std::vector<std::string>& dest,
                             bool deleteEmptyLines, bool deleteEmptyLinesAtEnd);
    // Replaces the lines by their expansion (a memo's lines at generation). The handles, when
    // given, keep the parsed lines by their place between calls (they are resized to fit).
    bool ExpandTemplateLines(std::vector<std::string>& lines, bool deleteEmptyLines, bool deleteEmptyLinesAtEnd,
                             std::vector<TTemplateHandle>* handles = nullptr);

    // The value stack, for function handlers.
    void Pop(TprVarValue& value); // "Stack owerflow" on an empty stack
    void Push(const TprVarValue& value);
    void Push(TprVarValue&& value);
    TprVarValue& PushSlot();
    void ResetStack() { top_ = -1; }
    int StackCount() const { return top_ + 1; }

private:
    // The lines joined by CR LF and split again at every line break (a last empty line goes).
    static void SplitJoinedLines(const std::vector<std::string>& lines, std::vector<std::string>& dest);
    // After expansion: lines split at the line breaks values brought (when there are any), a
    // last empty line and, when asked, the empty lines at the end dropped.
    static void FinishExpandedLines(std::vector<std::string>& lines, bool breaks, bool deleteEmptyLines,
                                    bool deleteEmptyLinesAtEnd);
    class Compiler;
    void EvaluateInstruction(const TprExprInstruction& ins);
    void RunCall(const TprExprInstruction& ins);
    void PartialEvaluate(const TprExpr& expr, TprExpr& result);
    TprExprInstruction ValueReference(const TprExprInstruction& ins) const;
    struct TTemplatePart;
    void ParseTemplate(const std::string& tmpl, TTemplate& parsed);
    // The parsed form of a template: from the compile cache when it is on, else into scratch.
    const TTemplate& ParsedTemplate(const std::string& tmpl, TTemplate& scratch);
    const TTemplate& ParsedTemplate(const std::string& tmpl, TTemplateHandle& handle, TTemplate& scratch);
    // The parsed form the handle keeps for the template, nullptr when it keeps none (any more).
    const TTemplate* KeptTemplate(const std::string& tmpl, const TTemplateHandle& handle) const;
    // Storage a formatting reuses from bracket to bracket and line to line, so that the texts
    // it works on keep their capacity between records.
    struct TFormatScratch {
        TprVarValue value; // a bracket's value
        std::string text;  // a bracket's text
        std::string line;  // an expanded line
    };
    class TScratchUse;
    bool FormatParsed(const std::string& tmpl, const TTemplate& parsed, const TprTemplateReplaceProc& callback,
                      std::string& result, TFormatScratch& scratch);
    bool FormatBracket(const TTemplatePart& part, const TprTemplateReplaceProc& callback, std::string& result,
                       TFormatScratch& scratch);
    struct TCompiled {
        TprExpr expr;
        bool onePass = false;
    };
    // The compiled form of a text: from the compile cache when it is on, else compiled into
    // scratch.
    const TCompiled& Compiled(const std::string& text, TCompiled& scratch);
    const TCompiled& Compiled(const std::string& text, TFormulaHandle& handle, TCompiled& scratch);
    // The compiled form the handle keeps for the text, nullptr when it keeps none (any more).
    const TCompiled* KeptCompiled(const std::string& text, const TFormulaHandle& handle) const;
    static bool IsCacheKey(const std::string& text);
    void EvaluateCached(const std::string& key, TprVarValue& value);
    // Evaluates a compiled form; one that must wait is kept in the cache and key set to it.
    bool CalcCompiled(const TCompiled& compiled, TprVarValue& value, std::string& key);
    // Raises "Unaible to calculate expression in one pass" for a form that must wait.
    void EvaluateOnePass(const TCompiled& compiled, TprVarValue& value);
    // A bracket's expression, as CalcExpression does with its text.
    bool CalcBracket(const TTemplatePart& part, TprVarValue& value, std::string& key);
    // A bracket compiled before that shows a data set's text field as it is: the field's text
    // appended to the result straight from the field. False (nothing appended) when the
    // bracket is not such or its value is not a text: it is then calculated.
    bool AppendFieldText(const TTemplatePart& part, std::string& result);

    IprParserHost* host_;
    std::vector<TprVarValue> stack_;
    int top_ = -1;
    std::vector<std::string> propertyNames_;
    TprExpr working_;
    std::vector<std::unique_ptr<TprExpr>> cache_;
    TprExpr opStack_; // reused between compilations
    bool compileCacheOn_ = false;
    std::unordered_map<std::string, TCompiled> compiled_;
    // Names the current contents of compiled_: new for each parser and each time compiled_ is
    // emptied, never used twice in the process, so a kept handle cannot match another parser
    // made where a freed one was.
    uint64_t compiledEpoch_;
    std::unordered_map<std::string, TTemplate> templates_;
    TFormatScratch scratch_; // the outermost formatting's
    int scratchDepth_ = 0;
};

} // namespace auxreport
