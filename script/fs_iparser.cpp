#include "script/fs_iparser.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/script_bounds.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/text_lines.h"
#include "script/fs_languages.h"
#include "script/fs_messages.h"
#include "script/fs_script.h"
#include "script/fs_stack.h"
#include "script/fs_text.h"

#include <algorithm>
#include <cassert>
#include <filesystem>
#include <mutex>

namespace script {

// One document per grammar text: every parser of the language reads the same rules, and reading
// the grammar costs more than compiling most scripts. Once cached a document is never changed
// (the items parsers find by name are made here, before it is shared), so parsers on several
// threads may read it at once.
std::shared_ptr<const TfsXMLDocument> fsParsedGrammar(const std::string& text)
{
    static std::mutex mutex;
    static std::vector<std::pair<std::string, std::shared_ptr<const TfsXMLDocument>>> grammars;
    const std::lock_guard lock(mutex);
    for (const auto& [known, document] : grammars)
        if (known == text)
            return document;
    auto document = std::make_shared<TfsXMLDocument>();
    document->LoadFromString(text);
    TfsXMLItem* root = document->Root();
    TfsXMLItem* parser = root->FindItem("parser");
    parser->FindItem("keywords");
    parser->FindItem("errors");
    root->FindItem("program");
    root->FindItem("types");
    grammars.emplace_back(text, document);
    return document;
}

bool fsApplyLexerSetting(TfsParser& lexer, const std::string& name, const std::string& value)
{
    if (name == "identchars")
        lexer.SetIdentChars(value);
    else if (name == "commentline1")
        lexer.SetCommentLine1(value);
    else if (name == "commentline2")
        lexer.SetCommentLine2(value);
    else if (name == "commentblock1")
        lexer.SetCommentBlock1(value);
    else if (name == "commentblock2")
        lexer.SetCommentBlock2(value);
    else if (name == "stringquotes")
        lexer.SetStringQuotes(value);
    else if (name == "hexsequence")
        lexer.SetHexSequence(value);
    else
        return false;
    return true;
}

namespace {

// A part of a shared grammar (made above, before it was shared): found, never added.
TfsXMLItem* GrammarPart(const TfsXMLItem* parent, const char* name)
{
    const int index = parent->IndexOf(name);
    assert(index >= 0);
    return parent->GetItem(index);
}

enum class Kind {
    Char, Keyword, Ident, Number, String, FrString, Eol,
    Sequence, Switch, OptionalSwitch, Loop, OptionalLoop, Optional, Reference
};

Kind KindOf(const std::string& name)
{
    static const std::vector<std::pair<const char*, Kind>> kinds = {
        {"char", Kind::Char},         {"keyword", Kind::Keyword},
        {"ident", Kind::Ident},       {"number", Kind::Number},
        {"string", Kind::String},     {"frstring", Kind::FrString},
        {"eol", Kind::Eol},           {"sequence", Kind::Sequence},
        {"switch", Kind::Switch},     {"optionalswitch", Kind::OptionalSwitch},
        {"loop", Kind::Loop},         {"optionalloop", Kind::OptionalLoop},
        {"optional", Kind::Optional},
    };
    for (const auto& [text, kind] : kinds)
        if (name == text)
            return kind;
    return Kind::Reference;
}

bool IsTokenKind(Kind kind)
{
    return kind == Kind::Char || kind == Kind::Keyword || kind == Kind::Ident ||
           kind == Kind::Number || kind == Kind::String || kind == Kind::FrString;
}

// Program-form text: besides the usual escaping, "&" becomes a reference too, so that text
// holding something like "&#65;" reads back unchanged.
std::string FormEscape(const std::string& text) { return fsXMLEscape(fsReplaceAll(text, "&", "&#38;")); }

std::string Attr(const std::string& name, const std::string& value)
{
    return " " + name + "=\"" + value + "\"";
}

// The value of the text attribute of a one-line element such as <file text="'a.pas'" .../>.
std::string TextAttributeOf(const std::string& line)
{
    std::string inner = line;
    if (!inner.empty() && inner.front() == '<')
        inner.erase(0, 1);
    if (inner.size() >= 2 && inner.compare(inner.size() - 2, 2, "/>") == 0)
        inner.resize(inner.size() - 2);
    const size_t blank = inner.find(' ');
    TfsXMLItem item;
    item.SetText(blank == std::string::npos ? std::string() : inner.substr(blank + 1));
    return item.GetProp("text");
}

std::string Join(const std::vector<std::string>& lines, const char* separator)
{
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i)
            out += separator;
        out += lines[i];
    }
    return out;
}

// A used unit's text. The unit is named by the template, so it is read as a running script reads
// a file: no more than a piece of text may be, never waiting on a device.
std::string ReadFileText(const std::string& fileName)
{
    const plat::TScriptBounds bounds;
    plat::TFileStream file(fileName, plat::fmOpenRead | plat::fmShareDenyWrite);
    return plat::DecodeLegacyText(file.ReadToEnd());
}

} // namespace

struct TfsILParser::Element {
    Kind kind = Kind::Reference;
    bool isRule = false;
    std::string name, text, node, add, addText, err, skip, term;
    TfsXMLItem* rule = nullptr; // the rule a reference names; none when the grammar lacks it
};

TfsILParser::TfsILParser(TfsScript* script) : script_(script)
{
    if (!script_) { // a parser of its own, for tools that only want the program form
        ownScript_ = std::make_unique<TfsScript>();
        script_ = ownScript_.get();
    }
}

TfsILParser::~TfsILParser() = default;

// ---------------------------------------------------------------------------------------------
// Languages

void TfsILParser::LoadLanguage(const std::string& name)
{
    lexer_.ResetSettings();
    needDeclaration_ = true;
    languageName_ = name;
    grammar_ = fsParsedGrammar(fsGetLanguageGrammar(name));
    elements_ = ElementsOf(grammar_);

    TfsXMLItem* parser = GrammarPart(GrammarRoot(), "parser");
    TfsXMLItem* keywords = GrammarPart(parser, "keywords");
    for (int i = 0; i < keywords->GetCount(); ++i)
        lexer_.AddKeyword(keywords->GetItem(i)->Name());
    for (int i = 0; i < parser->GetCount(); ++i) {
        TfsXMLItem* setting = parser->GetItem(i);
        ApplySetting(plat::LowerCase(setting->Name()), setting->GetProp("text"));
    }
    if (script_ && script_->ExtendedIdentifiers) {
        std::bitset<256> chars = lexer_.IdentChars();
        for (size_t code = 128; code < 256; ++code)
            chars.set(code);
        lexer_.SetIdentCharSet(chars);
    }
}

void TfsILParser::ApplySetting(const std::string& name, const std::string& value)
{
    if (fsApplyLexerSetting(lexer_, name, value))
        return;
    if (name == "specstrchar" && value == "1")
        lexer_.SetSpecStrChar(true);
    else if (name == "declarevars" && value == "0")
        needDeclaration_ = false;
    else if (name == "skipeol" && value == "0")
        lexer_.SetSkipEOL(false);
    else if (name == "skipchar")
        lexer_.SetSkipChar(value);
    else if (name == "casesensitive" && value == "1")
        lexer_.SetCaseSensitive(true);
}

// ---------------------------------------------------------------------------------------------
// Parsing

bool TfsILParser::ParseToProgramForm(const std::string& text)
{
    lines_.clear();
    errorText_.clear();
    errorPosition_.clear();
    errorTerminal_ = false;
    bool result = false;

    lexer_.SetText(text);
    int start = 1;
    if (lexer_.GetChar() == "#" && plat::SameText(lexer_.GetIdent(), "language")) {
        int lineEnd = lexer_.Position();
        while (lineEnd <= lexer_.Size() && lexer_.CharAt(lineEnd) != '\r')
            ++lineEnd;
        const std::string name = plat::Trim(lexer_.Substring(lexer_.Position(), lineEnd));
        start = lineEnd <= lexer_.Size() ? lineEnd + 2 : lexer_.Size() + 1;
        try {
            LoadLanguage(name);
        } catch (const plat::Exception& e) {
            // An unknown language named by the text is an error of the text.
            errorText_ = e.Message();
            errorPosition_ = lexer_.PositionText(1);
            start = 0;
        }
    }
    if (start > 0) {
        lexer_.SetPosition(start);
        try {
            TfsXMLItem* program = GrammarPart(GrammarRoot(), "program");
            const bool matched = Match(program);
            if (matched && errorText_.empty())
                CheckEndOfText(program);
            if (matched && errorText_.empty()) {
                const std::string form = "<?xml version=\"1.0\"?>\r\n<program>\r\n" +
                                         Join(lines_, "\r\n") + "\r\n</program>\r\n";
                programForm_.LoadFromString(form);
                programForm_.Root()->Add()->CopyFrom(*GrammarPart(GrammarRoot(), "types"));
                result = true;
                errorPosition_.clear();
            }
        } catch (const plat::EConvertError& e) {
            // A character code too large for an integer.
            errorText_ = e.Message();
            errorPosition_ = lexer_.PositionText(lexer_.TokenStart());
        } catch (const EStackOverflow& e) {
            // A text nested deeper than the stack allows.
            errorText_ = e.Message();
            errorPosition_ = e.Position;
        }
    }
    script_->ErrorMessage = errorText_;
    script_->ErrorPosition = errorPosition_;
    return result;
}

// A program whose rule does not end with a closing character (as Pascal's final "." does) must
// take the whole text: a line that starts no statement would otherwise end the program
// silently, leaving the rest of the text unread.
void TfsILParser::CheckEndOfText(TfsXMLItem* program)
{
    const int count = program->GetCount();
    if (count > 0 && ElementOf(program->GetItem(count - 1)).kind == Kind::Char)
        return;
    for (;;) {
        lexer_.SkipBlanksAndComments();
        if (!lexer_.ReadLineEnd())
            break;
    }
    if (lexer_.Position() <= lexer_.Size()) {
        errorText_ = "Statement expected";
        errorPosition_ = lexer_.GetPositionText();
    }
}

struct TfsILParser::Elements {
    std::shared_ptr<const TfsXMLDocument> grammar; // kept alive while its items are keys here
    std::unordered_map<const TfsXMLItem*, Element> items;
};

const TfsILParser::Element& TfsILParser::ElementOf(TfsXMLItem* item)
{
    assert(elements_);
    const auto known = elements_->items.find(item);
    if (known == elements_->items.end()) [[unlikely]]
        throw plat::Exception(SInvalidLanguage); // not an item the program rule leads to
    return known->second;
}

// Each compilation matches the same grammar items again: what they say (kind, texts, the rule a
// reference names) is read from their attributes once per process, not once per compilation.
// The document never changes once shared, so neither do its elements. A reference to a missing
// rule keeps no rule and fails when it is matched, as a grammar's error is reported.
std::shared_ptr<const TfsILParser::Elements> TfsILParser::ElementsOf(
    const std::shared_ptr<const TfsXMLDocument>& grammar)
{
    static std::mutex mutex;
    static std::vector<std::shared_ptr<const Elements>> known;
    const std::lock_guard lock(mutex);
    for (const auto& elements : known)
        if (elements->grammar == grammar)
            return elements;
    auto made = std::make_shared<Elements>();
    made->grammar = grammar;
    TfsXMLItem* root = grammar->Root();
    std::vector<TfsXMLItem*> pending = {GrammarPart(root, "program")};
    while (!pending.empty()) {
        TfsXMLItem* item = pending.back();
        pending.pop_back();
        const auto [slot, added] = made->items.try_emplace(item);
        if (!added)
            continue;
        Element& e = slot->second;
        e.name = plat::LowerCase(item->Name());
        e.isRule = item->Parent() == root;
        e.kind = KindOf(e.name);
        e.text = plat::LowerCase(item->GetProp("text"));
        e.node = plat::LowerCase(item->GetProp("node"));
        e.add = item->GetProp("add");
        e.addText = item->GetProp("addtext");
        e.err = item->GetProp("err");
        e.skip = item->GetProp("skip");
        e.term = item->GetProp("term");
        if (!e.isRule && e.kind == Kind::Reference) {
            const int index = root->IndexOf(e.name);
            e.rule = index >= 0 ? root->GetItem(index) : nullptr;
            if (e.rule)
                pending.push_back(e.rule);
        }
        for (int i = 0; i < item->GetCount(); ++i)
            pending.push_back(item->GetItem(i));
    }
    known.push_back(made);
    return made;
}

bool TfsILParser::SameToken(const std::string& token, const std::string& text) const
{
    return lexer_.CaseSensitive() ? token == text : plat::SameText(token, text);
}

std::string TfsILParser::PositionAfterBlanks(int position)
{
    const int saved = lexer_.Position();
    lexer_.SetPosition(position);
    lexer_.SkipBlanksAndComments();
    std::string text = lexer_.GetPositionText();
    lexer_.SetPosition(saved);
    return text;
}

bool TfsILParser::MatchToken(const Element& e, std::string& token)
{
    switch (e.kind) {
    case Kind::Char:
        if (e.skip != "0")
            lexer_.SkipBlanksAndComments();
        token = lexer_.GetChar();
        break;
    case Kind::Keyword: token = lexer_.GetAnyWord(); break;
    case Kind::Ident: token = lexer_.GetIdent(); break;
    case Kind::Number: token = lexer_.GetNumber(); break;
    case Kind::String: token = lexer_.GetString(); break;
    case Kind::FrString:
        token = lexer_.GetBracketedText();
        AppendFrString(token);
        break;
    default: break;
    }
    return !token.empty() && (e.text.empty() || SameToken(token, e.text));
}

// A text in angle brackets becomes a call of Get with the text as its argument.
void TfsILParser::AppendFrString(const std::string& text)
{
    const std::string pos = Attr("pos", lexer_.GetPositionText());
    lines_.push_back("<dsgn" + pos + ">");
    lines_.push_back("<node text=\"Get\"" + pos + "/>");
    lines_.push_back("<expr" + pos + ">");
    lines_.push_back("<string text=\"'" + FormEscape(text) + "'\"" + pos + "/>");
    lines_.push_back("</expr>");
    lines_.push_back("</dsgn>");
}

bool TfsILParser::Match(TfsXMLItem* item)
{
    if (fsStackLow()) [[unlikely]]
        fsRaiseStackOverflow(lexer_.GetPositionText());
    const Element& e = ElementOf(item);
    const int entryPosition = lexer_.Position();
    const size_t entryLines = lines_.size();
    bool ok = true;
    std::string token;

    if (e.isRule || e.kind == Kind::Sequence) {
        ok = true; // the children, below
    } else if (IsTokenKind(e.kind)) {
        ok = MatchToken(e, token);
    } else if (e.kind == Kind::Eol) {
        ok = lexer_.ReadLineEnd();
    } else if (e.kind == Kind::Switch || e.kind == Kind::OptionalSwitch) {
        for (int i = 0; i < item->GetCount(); ++i)
            if (Match(item->GetItem(i)))
                return true;
        if (e.kind == Kind::OptionalSwitch)
            return true;
        RecordError(e, entryPosition);
        Restore(entryPosition, entryLines);
        return false;
    } else if (e.kind == Kind::Loop || e.kind == Kind::OptionalLoop) {
        ok = MatchLoop(item, e, entryPosition, entryLines);
        if (!ok)
            Restore(entryPosition, entryLines);
        return ok;
    } else if (e.kind == Kind::Optional) {
        for (int i = 0; i < item->GetCount(); ++i)
            if (!Match(item->GetItem(i))) {
                Restore(entryPosition, entryLines);
                break;
            }
        return true;
    } else {
        ok = Match(RuleOf(item));
    }

    if (ok) {
        if (!e.isRule)
            EmitNode(e, entryPosition, entryLines, true);
        if (!e.add.empty())
            EmitAdd(e, token);
        for (int i = 0; i < item->GetCount() && ok; ++i)
            ok = Match(item->GetItem(i));
    }
    if (!ok) {
        RecordError(e, entryPosition);
        Restore(entryPosition, entryLines);
    }
    if (e.isRule)
        EmitNode(e, entryPosition, entryLines, ok);
    return ok;
}

// The rule a reference names.
TfsXMLItem* TfsILParser::RuleOf(TfsXMLItem* item)
{
    TfsXMLItem* rule = ElementOf(item).rule;
    if (!rule)
        throw plat::Exception(SInvalidLanguage);
    return rule;
}

void TfsILParser::EmitAdd(const Element& e, const std::string& token)
{
    lines_.push_back("<" + e.add + Attr("text", FormEscape(e.addText.empty() ? token : e.addText)) +
                     Attr("pos", lexer_.GetPositionText()) + "/>");
}

// A failed element leaves neither a position change nor output behind, so that a later
// alternative starts from a clean state.
void TfsILParser::Restore(int entryPosition, size_t entryLines)
{
    lexer_.SetPosition(entryPosition);
    lines_.resize(entryLines);
}

bool TfsILParser::MatchLoop(TfsXMLItem* item, const Element& e, int entryPosition, size_t entryLines)
{
    int passes = 0;
    bool passOk = true;
    for (;;) {
        const int passStart = lexer_.Position();
        passOk = true;
        for (int i = 0; i < item->GetCount() && passOk; ++i)
            passOk = Match(item->GetItem(i));
        ++passes;
        if (passOk && !e.text.empty()) {
            const int afterItems = lexer_.Position();
            lexer_.SkipBlanksAndComments();
            if (!SameToken(lexer_.GetChar(), e.text)) {
                lexer_.SetPosition(afterItems);
                break;
            }
        }
        if (!passOk || lexer_.Position() == passStart)
            break;
    }
    if (passes > 1) {
        if (e.skip == "1" || errorTerminal_)
            errorText_.clear();
        return true;
    }
    if (passOk)
        return true;
    if (e.kind == Kind::OptionalLoop) {
        Restore(entryPosition, entryLines);
        return true;
    }
    return false;
}

void TfsILParser::RecordError(const Element& e, int entryPosition)
{
    if (e.err.empty() || !errorText_.empty())
        return;
    // Read only: the grammar is shared (an error the grammar does not name has no text).
    const TfsXMLItem* errors = GrammarPart(GrammarPart(GrammarRoot(), "parser"), "errors");
    const int index = errors->IndexOf(e.err);
    errorText_ = index >= 0 ? errors->GetItem(index)->GetProp("text") : std::string();
    errorPosition_ = PositionAfterBlanks(entryPosition);
    errorTerminal_ = e.term == "1";
}

void TfsILParser::EmitNode(const Element& e, int entryPosition, size_t entryLines, bool success)
{
    if (e.node.empty())
        return;
    if (e.node == "uses") {
        IncludeUnits(entryLines, entryPosition);
        return;
    }
    if (!success) {
        lines_.resize(entryLines);
        return;
    }
    std::string open = "<" + e.node + Attr("pos", PositionAfterBlanks(entryPosition));
    if (e.node == "expr")
        open += Attr("pos1", lexer_.GetPositionText());
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(entryLines), open + ">");
    lines_.push_back("</" + e.node + ">");
}

// ---------------------------------------------------------------------------------------------
// Units

void TfsILParser::IncludeUnits(size_t entryLines, int entryPosition)
{
    std::vector<std::string> files; // last first
    for (size_t i = lines_.size(); i-- > entryLines;)
        files.push_back(TextAttributeOf(lines_[i]));
    lines_.resize(entryLines);

    size_t at = entryLines;
    for (std::string file : files) {
        if (file.size() >= 2 && file.front() == '\'' && file.back() == '\'')
            file = file.substr(1, file.size() - 2);
        const std::vector<std::string> block = IncludeUnit(file, entryPosition);
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), block.begin(), block.end());
        at += block.size();
    }
}

std::string TfsILParser::UnitText(const std::string& fileName)
{
    if (script_->OnGetUnit) {
        std::string text;
        script_->OnGetUnit(script_, fileName, text);
        return text;
    }
    std::string path;
    for (const std::string& folder : script_->IncludePaths) {
        path = folder;
        if (!path.empty() && path.back() != '/')
            path += '/';
        std::error_code error;
        if (std::filesystem::exists(path + fileName, error))
            break;
    }
    return ReadFileText(path + fileName);
}

std::vector<std::string> TfsILParser::IncludeUnit(const std::string& fileName, int entryPosition)
{
    for (const std::string& used : usedUnits_)
        if (plat::SameText(used, fileName))
            return {};
    usedUnits_.push_back(fileName);

    std::vector<std::string> unitLines;
    try {
        const std::string unitText = UnitText(fileName);
        const std::vector<std::string_view> lines = plat::SplitLines(unitText);
        unitLines.assign(lines.begin(), lines.end());
    } catch (const plat::Exception& e) {
        // A unit that cannot be read is an error of the uses clause that names it.
        if (errorText_.empty()) {
            errorText_ = e.Message();
            errorPosition_ = PositionAfterBlanks(entryPosition);
            errorTerminal_ = false;
        }
    }

    std::string programText;
    if (!unitLines.empty()) {
        TfsILParser unit(script_);
        unit.SetUnitName(fileName);
        unit.LoadLanguage(languageName_);
        unit.usedUnits_ = usedUnits_;
        // Every line ends in a line break, as in the main text, so that a line-oriented
        // language sees the end of the unit's last statement.
        if (unit.ParseToProgramForm(Join(unitLines, "\r\n") + "\r\n")) {
            usedUnits_ = unit.usedUnits_;
            const std::string form = unit.ProgramForm().SaveToString();
            const size_t header = form.find("?>");
            programText = header == std::string::npos ? form : form.substr(header + 2);
        } else {
            errorText_ = script_->ErrorMessage;
            errorPosition_ = script_->ErrorPosition;
            errorTerminal_ = false;
            if (script_->ErrorUnitName.empty())
                script_->ErrorUnitName = fileName;
        }
    }
    return {"<uses" + Attr("unit", fileName) + ">", programText, "</uses>"};
}

} // namespace script
