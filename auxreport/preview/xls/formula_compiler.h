#pragma once
// The formula compiler of the BIFF8 writer: turns a formula text ("Sum(A1:B2;C3)", no leading
// "=", ";" between arguments) into the token bytes of a FORMULA record, in one left-to-right
// operator-precedence pass. References to other sheets are collected for SUPBOOK/EXTERNSHEET.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vte {

struct rvteExcelFunctionInfo {
    const char* Name;
    uint16_t Number;
};
// The 340 built-in functions, in ascending order of their numbers.
const std::vector<rvteExcelFunctionInfo>& vteExcelFunctions();

struct TvteExtSheet {
    std::string Name;
    int WorkbookIndex = 0;   // position of its workbook among the referenced workbooks
    int IndexInWorkbook = 0; // position among its workbook's referenced sheets
};

struct TvteExtWorkbook {
    std::string Name; // empty: this workbook
    std::vector<int> Sheets; // positions in the flat list of referenced sheets
    int SheetsCount() const { return static_cast<int>(Sheets.size()); }
};

// Referenced workbooks and sheets, in order of first reference.
class TvteExtRefs {
public:
    // The flat position of the sheet reference; appended when new. Names are compared exactly.
    int AddRef(const std::string& workbook, const std::string& sheet);
    int WorkbooksCount() const { return static_cast<int>(workbooks_.size()); }
    const TvteExtWorkbook& GetWorkbook(int index) const;
    int SheetsCount() const { return static_cast<int>(sheets_.size()); }
    const TvteExtSheet& GetSheet(int index) const;
    void Clear();

private:
    std::vector<TvteExtWorkbook> workbooks_;
    std::vector<TvteExtSheet> sheets_;
};

class TvteExcelFormulaCompiler {
public:
    TvteExcelFormulaCompiler();
    ~TvteExcelFormulaCompiler();

    // Appends the tokens of the formula to out; raises an exception on any error (the tokens
    // appended before it stay).
    void Compile(const std::string& formula, std::string& out);
    // Forgets the collected references and the operator stack.
    void Clear();
    const TvteExtRefs& Refs() const { return refs_; }

    // Function number by name (ignoring case); -1 when unknown.
    static int FindFunction(const std::string& name);

private:
    struct Entry {
        int Row = 0;
        int Function = 0;
        int ArgCount = 0;
        bool HasOperand = false;
    };
    class Scanner;

    void AddToken(uint8_t code, const std::string& data = {});
    void EmitEntry(const Entry& e);
    void PopEntry();
    void PushOperator(int row);
    Entry* CurrentFunction();
    void SetOperandFlag();
    void CompileReference(const std::string& text);
    void CompileNumber(const std::string& text);
    void CompileString(const std::string& text);
    void CompileOperatorRun(const std::string& formula, size_t start, const std::string& run);
    void EndArgument();

    std::vector<Entry> stack_;
    std::string* out_ = nullptr;
    TvteExtRefs refs_;
};

} // namespace vte
