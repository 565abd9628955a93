#include "auxreport/text/tx_streaming.h"

namespace auxreport {

namespace {

// Identifiers of a list value.
std::vector<std::string> ReadIdentList(TprComponentReader& r)
{
    std::vector<std::string> names;
    r.ReadListBegin();
    while (!r.EndOfList())
        names.push_back(r.ReadIdent());
    r.ReadListEnd();
    return names;
}

void WriteIdentList(TprComponentWriter& w, const std::vector<std::string>& names)
{
    w.WriteListBegin();
    for (const std::string& name : names)
        w.WriteIdent(name);
    w.WriteListEnd();
}

void SetOptions(TprTxFontOptions& options, const std::vector<std::string>& names)
{
    options.Clear();
    for (const std::string& name : names)
        if (const TprTxFontOption* option = prTxReportOptions().FindTxFontOption(name))
            options.Add(option);
}

} // namespace

void prTxDefineFontProperties(TprPropertyDefiner& definer, const std::string& prefix, TprTxFont& font)
{
    const auto readStyle = [&font](TprComponentReader& r) { font.Style = prTxReportOptions().FindTxFontStyle(r.ReadIdent()); };
    definer.DefineProperty(prefix + "FontStyleEx", readStyle,
                           [&font](TprComponentWriter& w) { w.WriteIdent(font.Style->Name); }, font.Style != nullptr);
    definer.DefineProperty(
        prefix + "FontOptionsEx", [&font](TprComponentReader& r) { SetOptions(font.Options, ReadIdentList(r)); },
        [&font](TprComponentWriter& w) {
            std::vector<std::string> names;
            for (int i = 0; i < font.Options.Count(); ++i)
                names.push_back(font.Options.Items(i)->Name);
            WriteIdentList(w, names);
        },
        font.Options.Count() > 0);
    definer.DefineProperty(prefix + "FontStyle", readStyle, nullptr, false);
    definer.DefineProperty(
        prefix + "FontOptions", [&font](TprComponentReader& r) { SetOptions(font.Options, r.ReadSet()); }, nullptr,
        false);
}

void prTxDefineByteProperty(TprPropertyDefiner& definer, const std::string& name, unsigned char& value,
                            unsigned char defaultValue)
{
    definer.DefineProperty(
        name,
        [&value](TprComponentReader& r) {
            if (r.NextValue() == TprValueType::vaString) {
                r.ReadValueType();
                const std::string bytes = r.ReadShortStr();
                value = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
            } else {
                value = static_cast<unsigned char>(r.ReadInteger());
            }
        },
        [&value](TprComponentWriter& w) {
            w.WriteValueType(TprValueType::vaString);
            w.WriteShortStr(std::string(1, static_cast<char>(value)));
        },
        value != defaultValue);
}

void prTxDefineCommandsProperty(TprPropertyDefiner& definer, std::vector<const TprTxCommand*>& commands)
{
    definer.DefineProperty(
        "TxCommands",
        [&commands](TprComponentReader& r) {
            commands.clear();
            for (const std::string& name : ReadIdentList(r))
                if (const TprTxCommand* command = prTxReportOptions().FindTxCommand(name))
                    commands.push_back(command);
        },
        [&commands](TprComponentWriter& w) {
            std::vector<std::string> names;
            for (const TprTxCommand* command : commands)
                names.push_back(command->Name());
            WriteIdentList(w, names);
        },
        !commands.empty());
}

} // namespace auxreport
