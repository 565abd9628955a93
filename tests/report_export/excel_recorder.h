#pragma once
// A recording stand-in for Excel's automation objects, handed to the spreadsheet export through
// the script library's automation object factory.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/variant.h"

namespace excelfixture {

// Every call made on it and on the objects it hands out, as "path.Member(args) = value" lines.
struct TLog {
    std::vector<std::string> lines;
    plat::Variant values;   // the last array assigned
};

inline std::string Text(const plat::Variant& v)
{
    if (v.IsEmpty())
        return "_";
    if (v.IsArray())
        return "[array]";
    if (v.VarType() == plat::varBoolean)
        return v.AsBoolean() ? "True" : "False";
    return v.AsString();
}

class TRecorder : public plat::IDispatchLike {
public:
    TRecorder(std::string path, std::shared_ptr<TLog> log) : path_(std::move(path)), log_(std::move(log)) {}
    plat::Variant Invoke(const std::string& name, plat::DispatchKind kind, const std::vector<plat::Variant>& args) override
    {
        std::vector<plat::Variant> call = args;
        plat::Variant value;
        if (kind == plat::DispatchKind::PropertyPut) {
            value = call.back();
            call.pop_back();
        }
        std::string line = path_ + "." + name;
        if (!call.empty()) {
            line += "(";
            for (size_t i = 0; i < call.size(); ++i)
                line += (i ? "," : "") + Text(call[i]);
            line += ")";
        }
        if (kind == plat::DispatchKind::PropertyPut) {
            line += " = " + Text(value);
            if (value.IsArray())
                log_->values = value;
        }
        if (kind == plat::DispatchKind::Method)
            line += "!";
        log_->lines.push_back(line);
        if (name == "Left" || name == "Top")
            return 0.0;
        return plat::Variant(std::shared_ptr<plat::IDispatchLike>(std::make_shared<TRecorder>(line, log_)));
    }

private:
    std::string path_;
    std::shared_ptr<TLog> log_;
};

} // namespace excelfixture
