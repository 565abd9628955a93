#include "auxreport/preview/xls/formula_compiler.h"

#include <cassert>
#include <cstring>

#include "auxreport/preview/xls/byte_buffer.h"
#include "auxreport/preview/xls/workbook.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace vte {

using namespace plat;

namespace {

struct OperatorRow {
    const char* Text;
    int Precedence;
    uint8_t Token;
};

enum : int { kOpenRow = 1, kCloseRow = 2, kPercentRow = 15, kUnaryPlusRow = 16, kUnaryMinusRow = 17, kFunctionRow = 18 };

const OperatorRow kOperators[] = {
    {"", 0, 0},       {"(", 0, 0},      {")", 1, 0},      {">=", 2, 0x0C}, {"<=", 2, 0x0A},
    {"<>", 2, 0x0E},  {"=", 2, 0x0B},   {">", 2, 0x0D},   {"<", 2, 0x09},  {"&", 3, 0x08},
    {"+", 4, 0x03},   {"-", 4, 0x04},   {"*", 5, 0x05},   {"/", 5, 0x06},  {"^", 6, 0x07},
    {"%", 7, 0x14},   {"+", 8, 0x12},   {"-", 8, 0x13},   {"(function)", 9, 0},
};
constexpr int kOperatorRows = sizeof kOperators / sizeof kOperators[0];

enum : uint8_t {
    tMissArg = 0x16, tParen = 0x15, tStr = 0x17, tInt = 0x1E, tNum = 0x1F, tArea = 0x25,
    tArea3d = 0x3B, tFuncVarV = 0x42, tRefV = 0x44, tRef3dV = 0x5A,
};

constexpr int kMaxStringChars = 255;
constexpr int kMaxRow = 65535;
constexpr int kMaxCol = 255;

bool IsIdentStart(char c) { return c == '$' || c == '\'' || c == '[' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentChar(char c)
{
    return IsIdentStart(c) || IsDigit(c) || std::strchr("!.:@]_", c) != nullptr;
}
bool IsOperatorChar(char c) { return c != '\0' && std::strchr("%&*+-/<=>^", c) != nullptr; }
bool IsSign(char c) { return c == '+' || c == '-'; }
bool IsBlank(char c) { return static_cast<unsigned char>(c) < 33; }
bool IsNumberChar(char c) { return IsDigit(c) || c == '.' || c == FormatSettings().DecimalSeparator; }

[[noreturn]] void Fail(const char* message, const std::string& arg)
{
    throw Exception(Format(message, {arg}));
}

// A cell address "A1", "$B$2", "AA10": row and column word (0x8000 relative row, 0x4000
// relative column).
bool ParseCellRef(const std::string& text, uint16_t& row, uint16_t& colWord)
{
    const std::string s = UpperCase(text);
    size_t i = s.size();
    while (i > 0 && IsDigit(s[i - 1])) --i;
    if (i == s.size() || i == 0 || s.size() - i > 5)
        return false;
    const int number = std::stoi(s.substr(i));
    if (number < 1 || number - 1 > kMaxRow)
        return false;
    bool relRow = true;
    if (s[i - 1] == '$') {
        if (i - 1 == 0) return false;
        relRow = false;
        --i;
    }
    std::string letters = s.substr(0, i);
    bool relCol = true;
    if (!letters.empty() && letters[0] == '$') {
        relCol = false;
        letters.erase(0, 1);
    }
    if (letters.empty() || letters.size() > 2)
        return false;
    for (char c : letters)
        if (c < 'A' || c > 'Z') return false;
    const int col = letters.size() == 1 ? letters[0] - 'A' : (letters[0] - 'A' + 1) * 26 + (letters[1] - 'A');
    if (col > kMaxCol)
        return false;
    row = static_cast<uint16_t>(number - 1);
    colWord = static_cast<uint16_t>(col | (relRow ? 0x8000 : 0) | (relCol ? 0x4000 : 0));
    return true;
}

struct Area {
    uint16_t row1, row2, col1, col2;
};

bool ParseArea(const std::string& text, Area& a)
{
    const size_t colon = text.find(':');
    return colon != std::string::npos && ParseCellRef(text.substr(0, colon), a.row1, a.col1) &&
           ParseCellRef(text.substr(colon + 1), a.row2, a.col2);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TvteExtRefs

int TvteExtRefs::AddRef(const std::string& workbook, const std::string& sheet)
{
    int book = 0;
    while (book < WorkbooksCount() && workbooks_[book].Name != workbook) ++book;
    if (book == WorkbooksCount())
        workbooks_.push_back(TvteExtWorkbook{workbook, {}});
    TvteExtWorkbook& wb = workbooks_[book];
    for (int flat : wb.Sheets)
        if (sheets_[flat].Name == sheet) return flat;
    sheets_.push_back(TvteExtSheet{sheet, book, wb.SheetsCount()});
    wb.Sheets.push_back(SheetsCount() - 1);
    return SheetsCount() - 1;
}

const TvteExtWorkbook& TvteExtRefs::GetWorkbook(int index) const
{
    vteCheckListIndex(index, WorkbooksCount());
    return workbooks_[index];
}

const TvteExtSheet& TvteExtRefs::GetSheet(int index) const
{
    vteCheckListIndex(index, SheetsCount());
    return sheets_[index];
}

void TvteExtRefs::Clear()
{
    workbooks_.clear();
    sheets_.clear();
}

// ---------------------------------------------------------------------------------------------
// TvteExcelFormulaCompiler

TvteExcelFormulaCompiler::TvteExcelFormulaCompiler() = default;
TvteExcelFormulaCompiler::~TvteExcelFormulaCompiler() = default;

void TvteExcelFormulaCompiler::Clear()
{
    refs_.Clear();
    stack_.clear();
}

int TvteExcelFormulaCompiler::FindFunction(const std::string& name)
{
    for (const auto& f : vteExcelFunctions())
        if (SameText(f.Name, name)) return f.Number;
    return -1;
}

void TvteExcelFormulaCompiler::AddToken(uint8_t code, const std::string& data)
{
    out_->push_back(static_cast<char>(code));
    out_->append(data);
}

void TvteExcelFormulaCompiler::EmitEntry(const Entry& e)
{
    if (e.Row == kFunctionRow) {
        TvteBytes b;
        b.U8(static_cast<uint32_t>(e.ArgCount)).U16(static_cast<uint32_t>(e.Function));
        AddToken(tFuncVarV, b.Data());
    } else {
        assert(e.Row > kCloseRow && e.Row < kOperatorRows);
        AddToken(kOperators[e.Row].Token);
    }
}

void TvteExcelFormulaCompiler::PopEntry()
{
    assert(!stack_.empty());
    stack_.pop_back();
}

TvteExcelFormulaCompiler::Entry* TvteExcelFormulaCompiler::CurrentFunction()
{
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
        if (it->Row == kFunctionRow) return &*it;
    return nullptr;
}

void TvteExcelFormulaCompiler::SetOperandFlag()
{
    if (Entry* f = CurrentFunction()) f->HasOperand = true;
}

void TvteExcelFormulaCompiler::PushOperator(int row)
{
    const int precedence = kOperators[row].Precedence;
    if (precedence != 0) {
        while (!stack_.empty() && kOperators[stack_.back().Row].Precedence >= precedence) {
            EmitEntry(stack_.back());
            PopEntry();
        }
    }
    if (row != kCloseRow) {
        stack_.push_back(Entry{row, 0, 0, false});
        return;
    }
    if (stack_.empty())
        throw Exception("Invalid brackets");
    PopEntry(); // the matching "("
    if (!stack_.empty() && stack_.back().Row == kFunctionRow) {
        Entry& f = stack_.back();
        if (f.HasOperand) {
            ++f.ArgCount;
        } else if (f.ArgCount > 0) {
            AddToken(tMissArg);
            ++f.ArgCount;
        }
    } else {
        AddToken(tParen);
    }
}

void TvteExcelFormulaCompiler::EndArgument()
{
    Entry* f = CurrentFunction();
    if (!f)
        throw Exception("Parameter without function");
    if (!f->HasOperand)
        AddToken(tMissArg);
    while (!stack_.empty() && kOperators[stack_.back().Row].Precedence != 0) {
        EmitEntry(stack_.back());
        PopEntry();
    }
    if ((f = CurrentFunction())) {
        f->HasOperand = false;
        ++f->ArgCount;
    }
}

void TvteExcelFormulaCompiler::CompileOperatorRun(const std::string& formula, size_t start, const std::string& run)
{
    auto find = [&](const std::string& text) {
        for (int row = 1; row < kOperatorRows; ++row)
            if (SameText(kOperators[row].Text, text)) return row;
        Fail("Unknown operator [%s]", text);
    };
    const char last = run.back();
    if (run.size() > 1 && IsSign(last)) {
        PushOperator(find(run.substr(0, run.size() - 1)));
        PushOperator(last == '+' ? kUnaryPlusRow : kUnaryMinusRow);
        return;
    }
    if (run.size() == 1 && IsSign(last)) {
        size_t i = start;
        while (i > 0 && IsBlank(formula[i - 1])) --i;
        if (i == 0 || formula[i - 1] == '(' || formula[i - 1] == ';') {
            PushOperator(last == '+' ? kUnaryPlusRow : kUnaryMinusRow);
            return;
        }
    }
    PushOperator(find(run));
}

void TvteExcelFormulaCompiler::CompileNumber(const std::string& text)
{
    bool digitsOnly = text.size() <= 5;
    for (char c : text) digitsOnly = digitsOnly && IsDigit(c);
    if (digitsOnly && std::stoi(text) <= 65535) {
        AddToken(tInt, TvteBytes().U16(static_cast<uint32_t>(std::stoi(text))).Data());
        return;
    }
    double value;
    TFormatSettings dot = FormatSettings();
    dot.DecimalSeparator = '.';
    if (!TryStrToFloat(text, value) && !TryStrToFloat(text, value, dot))
        Fail("Invalid number [%s]", text);
    AddToken(tNum, TvteBytes().F64(value).Data());
}

void TvteExcelFormulaCompiler::CompileString(const std::string& text)
{
    const std::u16string chars = Utf8ToUtf16(text);
    if (chars.size() > kMaxStringChars)
        throw Exception("Invalid string");
    TvteBytes b;
    b.U8(static_cast<uint32_t>(chars.size())).U8(1).Chars(chars);
    AddToken(tStr, b.Data());
}

void TvteExcelFormulaCompiler::CompileReference(const std::string& text)
{
    const size_t bang = text.find('!');
    if (bang == std::string::npos) {
        Area a;
        uint16_t row, col;
        if (text.find(':') != std::string::npos) {
            if (!ParseArea(text, a)) Fail("Invalid range reference [%s]", text);
            AddToken(tArea, TvteBytes().U16(a.row1).U16(a.row2).U16(a.col1).U16(a.col2).Data());
        } else {
            if (!ParseCellRef(text, row, col)) Fail("Invalid cell reference [%s]", text);
            AddToken(tRefV, TvteBytes().U16(row).U16(col).Data());
        }
        return;
    }
    std::string sheetPart, refPart;
    if (text[0] == '\'') {
        const size_t close = text.find('\'', 1);
        if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != '!')
            Fail("Invalid range reference [%s]", text);
        sheetPart = text.substr(1, close - 1);
        refPart = text.substr(close + 2);
    } else {
        sheetPart = text.substr(0, bang);
        refPart = text.substr(bang + 1);
    }
    sheetPart = Trim(sheetPart);
    refPart = Trim(refPart);
    if (sheetPart.empty())
        Fail("Invalid range reference [%s]", text);
    std::string book, sheet = sheetPart;
    if (sheetPart[0] == '[') {
        const size_t close = sheetPart.find(']');
        if (close == std::string::npos)
            Fail("Invalid range reference [%s]", text);
        book = sheetPart.substr(1, close - 1);
        sheet = sheetPart.substr(close + 1);
    }
    Area a;
    uint16_t row, col;
    if (refPart.find(':') != std::string::npos) {
        if (!ParseArea(refPart, a)) Fail("Invalid range reference [%s]", text);
        const int ref = refs_.AddRef(book, sheet);
        AddToken(tArea3d, TvteBytes().U16(ref).U16(a.row1).U16(a.row2).U16(a.col1).U16(a.col2).Data());
    } else {
        if (!ParseCellRef(refPart, row, col)) Fail("Invalid cell reference [%s]", text);
        const int ref = refs_.AddRef(book, sheet);
        AddToken(tRef3dV, TvteBytes().U16(ref).U16(row).U16(col).Data());
    }
}

void TvteExcelFormulaCompiler::Compile(const std::string& formula, std::string& out)
{
    stack_.clear();
    out_ = &out;
    const size_t n = formula.size();
    size_t i = 0;
    while (i < n) {
        const char c = formula[i];
        if (IsBlank(c)) {
            ++i;
        } else if (IsIdentStart(c)) {
            SetOperandFlag();
            const size_t start = i;
            while (i < n && IsIdentChar(formula[i])) ++i;
            const std::string ident = Trim(formula.substr(start, i - start));
            while (i < n && IsBlank(formula[i])) ++i;
            if (i < n && formula[i] == '(') {
                const int number = FindFunction(ident);
                if (number < 0) Fail("Unknown function [%s]", ident);
                PushOperator(kFunctionRow);
                stack_.back().Function = number;
            } else {
                CompileReference(ident);
            }
        } else if (c == ';') {
            EndArgument();
            ++i;
        } else if (c == '%') {
            PushOperator(kPercentRow);
            ++i;
        } else if (IsOperatorChar(c)) {
            const size_t start = i;
            while (i < n && IsOperatorChar(formula[i]) && formula[i] != '%') ++i;
            CompileOperatorRun(formula, start, formula.substr(start, i - start));
        } else if (c == '(' || c == ')') {
            PushOperator(c == '(' ? kOpenRow : kCloseRow);
            ++i;
        } else if (c == '"') {
            const size_t close = formula.find('"', i + 1);
            if (close == std::string::npos) throw Exception("Invalid string");
            SetOperandFlag();
            CompileString(formula.substr(i + 1, close - i - 1));
            i = close + 1;
        } else if (IsNumberChar(c)) {
            SetOperandFlag();
            const size_t start = i;
            while (i < n && IsNumberChar(formula[i])) ++i;
            CompileNumber(formula.substr(start, i - start));
        } else {
            size_t next = i;
            char32_t ch;
            Utf8Next(formula, next, ch);
            Fail("Invalid symbol [%s]", formula.substr(i, next - i));
        }
    }
    while (!stack_.empty()) {
        if (kOperators[stack_.back().Row].Precedence == 0)
            throw Exception("Invalid brackets");
        EmitEntry(stack_.back());
        PopEntry();
    }
    out_ = nullptr;
}

} // namespace vte
