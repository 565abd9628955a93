#pragma once
// The first step of compiling a script: a backtracking interpreter of the language grammar that
// reads the source text with the lexer and writes the program form, an XML document whose
// elements carry the source positions of what they stand for. Units named in uses clauses are
// parsed the same way and their program forms are put in place.
#include "script/fs_parser.h"
#include "script/fs_script.h"
#include "script/fs_xml.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace script {

// A language's grammar as a parsed document, shared by every reader of the same grammar text;
// under its root the elements "parser" (with "keywords" and "errors"), "program" and "types"
// always exist.
std::shared_ptr<const TfsXMLDocument> fsParsedGrammar(const std::string& text);
// Applies one setting of the grammar's "parser" element (lower-case name, its "text") that
// shapes the lexer's tokens: identifier characters, line and block comments, string quotes and
// hex sequence. False for any other setting.
bool fsApplyLexerSetting(TfsParser& lexer, const std::string& name, const std::string& value);

class TfsCustomVariable;
class TfsDesignator;
class TfsDesignatorItem;
class TfsExpression;
class TfsProcVariable;
class TfsSetExpression;
class TfsStatement;

class TfsILParser {
public:
    explicit TfsILParser(TfsScript* script);
    ~TfsILParser();
    TfsILParser(const TfsILParser&) = delete;
    TfsILParser& operator=(const TfsILParser&) = delete;

    // Prepares the lexer and the grammar for a registered language; raises
    // "Language '%s' not found" for an unknown name.
    void LoadLanguage(const std::string& name);
    // Parses a text to the program form. True when the text matched the grammar's program rule
    // and no error was recorded. Sets the script's ErrorMessage and ErrorPosition in every case
    // (both empty on success).
    bool ParseToProgramForm(const std::string& text);

    TfsScript* Script() const { return script_; }
    TfsXMLDocument& ProgramForm() { return programForm_; }
    const TfsXMLDocument& Grammar() const { return *grammar_; }
    TfsParser& Lexer() { return lexer_; }
    const std::string& LanguageName() const { return languageName_; }
    // False when the language lets an assignment declare a variable.
    bool NeedDeclaration() const { return needDeclaration_; }
    const std::string& UnitName() const { return unitName_; }
    void SetUnitName(const std::string& name) { unitName_ = name; }
    // File names of the units already included (compared case-insensitively).
    const std::vector<std::string>& UsedUnits() const { return usedUnits_; }

    // The second step: builds the program form into the script's items and statements. Errors
    // go to the script's ErrorMessage, ErrorPosition and ErrorUnitName; nothing is raised.
    void BuildProgram();
    enum TfsDesignatorMode { dmNormal, dmConstructor, dmDelete };
    // A designator from a dsgn element (also used for late binding at run time).
    std::unique_ptr<TfsDesignator> BuildDesignator(TfsXMLItem* xml, TfsScript* prog, TfsDesignatorMode mode);

private:
    // Building (fs_builder.cpp).
    struct WithEntry {
        std::string name;
        TfsCustomVariable* var;
    };
    void SetPos(TfsXMLItem* xml);
    [[noreturn]] void Error(const std::string& message);
    [[noreturn]] void Error(const std::string& message, const std::string& name);
    void CheckCompatible(TfsCustomVariable* target, TfsCustomVariable* source);
    void DoProgram(TfsXMLItem* xml, TfsScript* prog);
    void DeclareProcs(TfsXMLItem* xml, TfsScript* prog);
    void DeclareProc(TfsXMLItem* xml, TfsScript* prog, bool isFunc);
    void DeclareParams(TfsXMLItem* xml, TfsProcVariable* proc);
    void DoProcBody(TfsXMLItem* xml, TfsScript* prog, bool isFunc);
    void DoStatement(TfsXMLItem* xml, TfsScript* prog, TfsStatement* list);
    void AddStatement(TfsStatement* list, std::unique_ptr<TfsStatement> stmt);
    void DoAssign(TfsXMLItem* xml, TfsScript* prog, TfsStatement* list);
    void DoCall(TfsXMLItem* xml, TfsScript* prog, TfsStatement* list);
    void DoIf(TfsXMLItem* xml, TfsScript* prog, TfsStatement* list);
    void DoCase(TfsXMLItem* xml, TfsScript* prog, TfsStatement* list);
    void DoFor(TfsXMLItem* xml, TfsScript* prog, TfsStatement* list);
    // The counter of a for loop: a variable (not a constant) of an integer, Int64, float or
    // variant type.
    TfsCustomVariable* ForVariable(TfsXMLItem* xml, TfsScript* prog);
    // A start, end or step expression of a for loop; its type must suit the counter.
    void DoForBound(TfsXMLItem* xml, TfsScript* prog, TfsCustomVariable* var, std::unique_ptr<TfsExpression>& bound);
    void DoVbFor(TfsXMLItem* xml, TfsScript* prog, TfsStatement* list);
    void DoCppFor(TfsXMLItem* xml, TfsScript* prog, TfsStatement* list);
    void DoWhile(TfsXMLItem* xml, TfsScript* prog, TfsStatement* list);
    void DoRepeat(TfsXMLItem* xml, TfsScript* prog, TfsStatement* list);
    void DoTry(TfsXMLItem* xml, TfsScript* prog, TfsStatement* list);
    void DoReturn(TfsXMLItem* xml, TfsScript* prog, TfsStatement* list);
    void DoWith(TfsXMLItem* xml, TfsScript* prog, TfsStatement* list);
    void DoDelete(TfsXMLItem* xml, TfsScript* prog, TfsStatement* list);
    void DoUses(TfsXMLItem* xml, TfsScript* prog);
    void DoVar(TfsXMLItem* xml, TfsScript* prog, TfsStatement* list);
    void DoConst(TfsXMLItem* xml, TfsScript* prog);
    std::unique_ptr<TfsCustomVariable> CreateVar(TfsXMLItem* xml, TfsScript* prog, const std::string& name, TfsStatement* list,
                                 bool isParam, bool byRef);
    TfsVarType FindType(std::string& typeName);
    TfsCustomVariable* FindVar(TfsScript* prog, const std::string& name);
    std::unique_ptr<TfsExpression> DoExpression(TfsXMLItem* xml, TfsScript* prog);
    void DoExprItems(TfsXMLItem* xml, TfsExpression* e, TfsScript* prog);
    std::unique_ptr<TfsSetExpression> DoSet(TfsXMLItem* xml, TfsScript* prog);
    bool ResolveWith(const std::string& name, TfsDesignator* d, TfsDesignatorItem* item, TfsXMLItem* xml,
                     TfsScript* prog, bool& lateBound);
    void CheckArguments(TfsDesignator* d);
    std::string ExpressionSource(TfsXMLItem* xml);

    TfsXMLItem* progRoot_ = nullptr;
    std::vector<WithEntry> withList_;

    struct Element;

    // The parser recurses once per grammar element, so that a text may nest deeply: the helpers
    // that build texts are kept out of Match's frame.
    [[gnu::noinline]] const Element& ElementOf(TfsXMLItem* item);
    [[gnu::noinline]] TfsXMLItem* RuleOf(TfsXMLItem* item);
    [[gnu::noinline]] void EmitAdd(const Element& e, const std::string& token);
    TfsXMLItem* GrammarRoot() const { return grammar_->Root(); }
    bool Match(TfsXMLItem* item);
    void CheckEndOfText(TfsXMLItem* program);
    [[gnu::noinline]] bool MatchToken(const Element& e, std::string& token);
    bool MatchLoop(TfsXMLItem* item, const Element& e, int entryPosition, size_t entryLines);
    void Restore(int entryPosition, size_t entryLines);
    bool SameToken(const std::string& token, const std::string& text) const;
    [[gnu::noinline]] void RecordError(const Element& e, int entryPosition);
    std::string PositionAfterBlanks(int position);
    [[gnu::noinline]] void EmitNode(const Element& e, int entryPosition, size_t entryLines, bool success);
    void AppendFrString(const std::string& text);
    void IncludeUnits(size_t entryLines, int entryPosition);
    std::vector<std::string> IncludeUnit(const std::string& fileName, int entryPosition);
    std::string UnitText(const std::string& fileName);
    void ApplySetting(const std::string& name, const std::string& value);

    std::string currentSourcePos_;
    // Shared by every parser of the language and never changed (see LoadLanguage).
    std::shared_ptr<const TfsXMLDocument> grammar_ = std::make_shared<const TfsXMLDocument>();
    TfsXMLDocument programForm_;
    std::string languageName_;
    bool needDeclaration_ = true;
    TfsParser lexer_;
    TfsScript* script_;
    std::unique_ptr<TfsScript> ownScript_;
    std::string unitName_;
    std::vector<std::string> usedUnits_;

    // State of one parse.
    std::vector<std::string> lines_;
    std::string errorText_;
    std::string errorPosition_;
    bool errorTerminal_ = false;

    // What the parser reads of each grammar item reachable from the program rule, worked out
    // once per grammar and shared with it (see LoadLanguage).
    struct Elements;
    static std::shared_ptr<const Elements> ElementsOf(const std::shared_ptr<const TfsXMLDocument>& grammar);
    std::shared_ptr<const Elements> elements_;
};

} // namespace script
