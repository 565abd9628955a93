#pragma once
// The printer types of the dot-matrix export: per type a list of commands, each with the bytes
// that switch it on and off; the initialisation string built from the commands a user enables;
// printer-initialisation templates (".fpi": the type's index, then "True" or "False" for each
// command, CR LF lines).
#include <string>
#include <vector>

namespace report {

struct TfrxPrinterCommand {
    std::string Name;
    std::string On;
    std::string Off;
    bool Enabled = false;
};

struct TfrxPrinterType {
    std::string Name;
    std::vector<TfrxPrinterCommand> Commands;
};

class TfrxPrinterTypes {
public:
    // The built-in table: NONE, EPSON ESC/P2, HP PCL, CANON/IBM.
    TfrxPrinterTypes();

    int AddPrinterType(const std::string& name);
    void AddPrinterCommand(int type, const std::string& name, const std::string& on, const std::string& off);

    int Count() const { return static_cast<int>(types_.size()); }
    TfrxPrinterType& Type(int index) { return types_.at(static_cast<size_t>(index)); }
    const TfrxPrinterType& Type(int index) const { return types_.at(static_cast<size_t>(index)); }
    int Selected() const { return selected_; }
    // Ignored for an index outside the table.
    void Select(int index);

    // Over the selected type's commands in order: the "on" bytes of an enabled one, the "off"
    // bytes of the others.
    std::string BuildInitString() const;
    // Reads a template: its type becomes the selected one and its flags the commands' (a line
    // missing at the end leaves its command as it was). A first line that is no number of a
    // type of the table raises EConvertError and changes nothing; a missing file raises.
    void LoadPrinterInit(const std::string& fileName);
    // Written beside the file and renamed over it when complete.
    void SavePrinterInit(const std::string& fileName) const;

private:
    std::vector<TfrxPrinterType> types_;
    int selected_ = 0;
};

} // namespace report
