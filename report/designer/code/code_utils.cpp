#include "report/designer/code/code_utils.h"

#include <algorithm>

#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "report/core/resources/frx_res.h"

namespace report {

namespace {

struct TScriptTemplate {
    const char* language;
    const char* text;
};

const TScriptTemplate kLanguageTemplates[] = {
    {"PascalScript", "proc=\"procedure\" begin=\"begin\" end=\"end;\" lastend=\"end.\" "
                     "openquote=\"{\" closequote=\"}\""},
    {"C++Script", "proc=\"void\" begin=\"{\" end=\"}\" lastend=\"}\" openquote=\"/*\" "
                  "closequote=\"*/\""},
    {"BasicScript", "proc=\"sub\" begin=\"\" end=\"end sub\" lastend=\"\" openquote=\"/\\\" "
                    "closequote=\"/\\\""},
    {"JScript", "proc=\"function\" begin=\"{\" end=\"}\" lastend=\"\" openquote=\"/*\" "
                "closequote=\"*/\""},
};

const TScriptTemplate kEventParams[] = {
    {"TfrxNotifyEvent", "PascalScript=(Sender: TfrxComponent);\r\n"
                        "C++Script=(TfrxComponent Sender)\r\n"
                        "BasicScript=(Sender)\r\n"
                        "JScript=(Sender)"},
    {"TfrxCloseQueryEvent", "PascalScript=(Sender: TfrxComponent; var CanClose: Boolean);\r\n"
                            "C++Script=(TfrxComponent Sender, bool &CanClose)\r\n"
                            "BasicScript=(Sender, byref CanClose)\r\n"
                            "JScript=(Sender, &CanClose)"},
    {"TfrxKeyEvent", "PascalScript=(Sender: TfrxComponent; var Key: Word; Shift: Integer);\r\n"
                     "C++Script=(TfrxComponent Sender, word &Key, int Shift)\r\n"
                     "BasicScript=(Sender, byref Key, Shift)\r\n"
                     "JScript=(Sender, &Key, Shift)"},
    {"TfrxKeyPressEvent", "PascalScript=(Sender: TfrxComponent; var Key: Char);\r\n"
                          "C++Script=(TfrxComponent Sender, char &Key)\r\n"
                          "BasicScript=(Sender, byref Key)\r\n"
                          "JScript=(Sender, &Key)"},
    {"TfrxMouseEvent", "PascalScript=(Sender: TfrxComponent; Button: TMouseButton; "
                       "Shift: Integer; X, Y: Integer);\r\n"
                       "C++Script=(TfrxComponent Sender, TMouseButton Button, int Shift, "
                       "int X, int Y)\r\n"
                       "BasicScript=(Sender, Button, Shift, X, Y)\r\n"
                       "JScript=(Sender, Button, Shift, X, Y)"},
    {"TfrxMouseMoveEvent", "PascalScript=(Sender: TfrxComponent; Shift: Integer; "
                           "X, Y: Integer);\r\n"
                           "C++Script=(TfrxComponent Sender, int Shift, int X, int Y)\r\n"
                           "BasicScript=(Sender, Shift, X, Y)\r\n"
                           "JScript=(Sender, Shift, X, Y)"},
    {"TfrxPreviewClickEvent", "PascalScript=(Sender: TfrxView; Button: TMouseButton; "
                              "Shift: Integer; var Modified: Boolean);\r\n"
                              "C++Script=(TfrxView Sender, TMouseButton Button, int Shift, "
                              "bool &Modified)\r\n"
                              "BasicScript=(Sender, Button, Shift, byref Modified)\r\n"
                              "JScript=(Sender, Button, Shift, &Modified)"},
    {"TfrxRunDialogsEvent", "PascalScript=(var Result: Boolean);\r\n"
                            "C++Script=(bool &Result)\r\n"
                            "BasicScript=(byref Result)\r\n"
                            "JScript=(&Result)"},
};

// The registered text of the key, or empty when the table does not know it.
std::string RegisteredText(const std::string& key)
{
    std::string text = frxGetResources().Get(key);
    return text == key ? std::string() : text;
}

bool Contains(const std::string& text, const std::string& part)
{
    return !part.empty() && text.find(part) != std::string::npos;
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The language's comment quotes, followed line by line: a line counts only while no comment
// opened on an earlier line is still open.
class TCommentDepth {
public:
    explicit TCommentDepth(const std::string& language)
        : open_(frxGetTemplateParam(language, "openquote")),
          close_(frxGetTemplateParam(language, "closequote"))
    {
    }
    // Steps over the line reading downwards; true when the line counts.
    bool Down(const std::string& line)
    {
        if (Contains(line, close_))
            --depth_;
        if (Contains(line, open_))
            ++depth_;
        return depth_ == 0;
    }
    // Steps over the line reading upwards.
    bool Up(const std::string& line)
    {
        if (Contains(line, open_))
            --depth_;
        if (Contains(line, close_))
            ++depth_;
        return depth_ == 0;
    }

private:
    std::string open_;
    std::string close_;
    int depth_ = 0;
};

} // namespace

void frxRegisterScriptTemplates()
{
    TfrxResources& resources = frxGetResources();
    for (const TScriptTemplate& entry : kLanguageTemplates)
        resources.Add(entry.language, entry.text);
    for (const TScriptTemplate& entry : kEventParams)
        resources.Add(entry.language, entry.text);
}

std::string frxGetTemplateParam(const std::string& language, const std::string& name)
{
    const std::string text = RegisteredText(language);
    const std::string upper = plat::UpperCase(text);
    const std::string key = plat::UpperCase(name) + "=\"";
    const size_t at = upper.find(key);
    if (at == std::string::npos || (at > 0 && upper[at - 1] != ' '))
        return {};
    const size_t start = at + key.size();
    const size_t end = text.find('"', start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string frxGetHandlerParams(const std::string& eventType, const std::string& language)
{
    const std::string text = RegisteredText(eventType);
    if (text.empty())
        return {};
    plat::TStringList lines;
    lines.SetText(text);
    return lines.Values(language);
}

void frxListMatchingHandlers(const plat::TStrings& lines, const std::string& language,
                             const std::string& eventType, plat::TStrings& list)
{
    list.Clear();
    const std::string proc = plat::UpperCase(frxGetTemplateParam(language, "proc"));
    const std::string params = frxGetHandlerParams(eventType, language);
    TCommentDepth depth(language);
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string line = lines.Get(i);
        if (!depth.Down(line) || !StartsWith(plat::UpperCase(line), proc))
            continue;
        const std::string rest = line.substr(proc.size());
        const size_t bracket = rest.find('(');
        if (bracket == std::string::npos)
            continue;
        const std::string name = plat::Trim(rest.substr(0, bracket));
        const std::string signature = plat::Trim(rest.substr(bracket)).substr(0, 255);
        if (plat::SameText(signature, params))
            list.Add(name);
    }
}

int frxFindHandlerLine(const plat::TStrings& lines, const std::string& language,
                       const std::string& name)
{
    const std::string pattern =
        plat::UpperCase(frxGetTemplateParam(language, "proc") + " " + name + "(");
    TCommentDepth depth(language);
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string line = lines.Get(i);
        if (depth.Down(line) && StartsWith(plat::UpperCase(line), pattern))
            return i;
    }
    return -1;
}

int frxFindInsertLine(const plat::TStrings& lines, const std::string& language)
{
    const std::string lastEnd = plat::UpperCase(frxGetTemplateParam(language, "lastend"));
    // A language whose program has no closing line takes new handlers before its last line;
    // an empty script takes them at its start.
    if (lastEnd.empty())
        return std::max(lines.Count() - 1, 0);
    TCommentDepth depth(language);
    int last = lines.Count() - 1;
    while (last >= 0) {
        const std::string line = lines.Get(last);
        if (depth.Up(line) && Contains(plat::UpperCase(line), lastEnd))
            break;
        --last;
    }
    if (last <= 0)
        return -1;
    const std::string end = plat::UpperCase(frxGetTemplateParam(language, "end"));
    const std::string begin = plat::UpperCase(frxGetTemplateParam(language, "begin"));
    int nesting = 1;
    for (int i = last - 1; i >= 0; --i) {
        const std::string line = plat::UpperCase(lines.Get(i));
        if (Contains(line, end))
            ++nesting;
        if (Contains(line, begin))
            --nesting;
        if (nesting == 0)
            return i;
    }
    return 0;
}

int frxInsertHandlerStub(plat::TStrings& lines, const std::string& language,
                         const std::string& eventType, const std::string& name)
{
    const int at = frxFindInsertLine(lines, language);
    if (at < 0)
        return -1;
    const std::string stub[] = {
        frxGetTemplateParam(language, "proc") + " " + name +
            frxGetHandlerParams(eventType, language),
        frxGetTemplateParam(language, "begin"),
        "",
        frxGetTemplateParam(language, "end"),
        "",
    };
    for (int i = 0; i < 5; ++i)
        lines.Insert(at + i, stub[i]);
    return at + 3;
}

void frxMakeEmptyScript(plat::TStrings& lines, const std::string& language)
{
    lines.Clear();
    const std::string lastEnd = frxGetTemplateParam(language, "lastend");
    if (lastEnd.empty())
        return;
    lines.Add(frxGetTemplateParam(language, "begin"));
    lines.Add("");
    lines.Add(lastEnd);
}

} // namespace report
