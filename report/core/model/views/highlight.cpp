#include "report/core/model/views/highlight.h"

#include "platform/rtl/sysutils.h"
#include "report/core/model/views/frame.h"

namespace report {

TfrxHighlight::TfrxHighlight() : color_(clTransparent) {}

TfrxHighlight::~TfrxHighlight() = default;

plat::TFont* TfrxHighlight::Font() const
{
    if (!font_) {
        font_ = std::make_unique<plat::TFont>();
        font_->SetName("Arial");
        font_->SetSize(10);
        font_->SetColor(plat::clRed);
        font_->SetCharset(plat::DEFAULT_CHARSET);
    }
    return font_.get();
}

void TfrxHighlight::Assign(const TfrxHighlight& source)
{
    // Two fonts not yet made are both the default one.
    if (font_ || source.font_)
        Font()->Assign(*source.Font());
    color_ = source.color_;
    condition_ = source.condition_;
}

void TfrxFormat::Assign(const TfrxFormat& source)
{
    DecimalSeparator = source.DecimalSeparator;
    ThousandSeparator = source.ThousandSeparator;
    FormatStr = source.FormatStr;
    kind_ = source.kind_;
}

std::string TfrxFormat::FormatNumeric(const plat::Variant& value) const
{
    std::string text;
    if (FormatStr.find('#') != std::string::npos || (!FormatStr.empty() && FormatStr[0] == '0'))
        text = plat::FormatFloat(FormatStr, value.AsDouble());
    else if (FormatStr.find_first_of("du") != std::string::npos)
        text = plat::Format(FormatStr, {static_cast<long long>(value.AsInt64())});
    else
        text = plat::Format(FormatStr, {value.AsDouble()});

    const auto& fs = plat::FormatSettings();
    std::string::size_type decimalPos = std::string::npos;
    if (DecimalSeparator.size() == 1 && DecimalSeparator[0] != fs.DecimalSeparator)
        decimalPos = text.rfind(fs.DecimalSeparator);
    if (ThousandSeparator.size() == 1 && ThousandSeparator[0] != fs.ThousandSeparator)
        for (char& c : text)
            if (c == fs.ThousandSeparator) c = ThousandSeparator[0];
    if (decimalPos != std::string::npos) text[decimalPos] = DecimalSeparator[0];
    return text;
}

std::string TfrxFormat::FormatValue(const plat::Variant& value) const
{
    if (value.IsNull()) return {};
    switch (kind_) {
    case fkNumeric:
        return FormatNumeric(value);
    case fkDateTime:
        return plat::FormatDateTime(FormatStr, value.AsDate());
    case fkBoolean: {
        // "false text,true text"; the texts stay whole, however long.
        auto comma = FormatStr.find(',');
        bool isTrue = value.VarType() == plat::varBoolean ? value.AsBoolean() : false;
        if (!isTrue && value.VarType() != plat::varBoolean && value.VarType() != plat::varString) {
            // A number equal to True (-1) counts as True.
            try { isTrue = value.AsInt64() == -1; } catch (const plat::Exception&) {}
        }
        if (isTrue) return comma == std::string::npos ? std::string() : FormatStr.substr(comma + 1);
        return FormatStr.substr(0, comma);
    }
    case fkText:
    default:
        return value.AsString();
    }
}

} // namespace report
