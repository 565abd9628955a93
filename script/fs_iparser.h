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
    TfsXMLDocument& Grammar() { return grammar_; }
    TfsParser& Lexer() { return lexer_; }
    const std::string& LanguageName() const { return languageName_; }
    // False when the language lets an assignment declare a variable.
    bool NeedDeclaration() const { return needDeclaration_; }
    const std::string& UnitName() const { return unitName_; }
    void SetUnitName(const std::string& name) { unitName_ = name; }
    // File names of the units already included (compared case-insensitively).
    const std::vector<std::string>& UsedUnits() const { return usedUnits_; }

private:
    struct Element;

    const Element& ElementOf(TfsXMLItem* item);
    TfsXMLItem* GrammarRoot() const { return grammar_.Root(); }
    bool Match(TfsXMLItem* item);
    bool MatchToken(const Element& e, std::string& token);
    bool MatchLoop(TfsXMLItem* item, const Element& e, int entryPosition, size_t entryLines);
    void Restore(int entryPosition, size_t entryLines);
    bool SameToken(const std::string& token, const std::string& text) const;
    void RecordError(const Element& e, int entryPosition);
    std::string PositionAfterBlanks(int position);
    void EmitNode(const Element& e, int entryPosition, size_t entryLines, bool success);
    void AppendFrString(const std::string& text);
    void IncludeUnits(size_t entryLines, int entryPosition);
    std::vector<std::string> IncludeUnit(const std::string& fileName, int entryPosition);
    std::string UnitText(const std::string& fileName);
    void ApplySetting(const std::string& name, const std::string& value);

    std::string currentSourcePos_;
    TfsXMLDocument grammar_;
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

    std::unordered_map<const TfsXMLItem*, std::unique_ptr<Element>> elements_;
};

} // namespace script
