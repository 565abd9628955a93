#include "platform/data/sql_text.h"

#include <algorithm>
#include <cctype>

namespace plat {

namespace {

bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80; }
bool IsIdentChar(char c) { return IsIdentStart(c) || std::isdigit(static_cast<unsigned char>(c)); }

// Position after a quoted run starting at i (the opening quote), doubling escapes the quote;
// backslash escapes too when `backslash` is set.
size_t SkipQuoted(const std::string& s, size_t i, char quote, bool backslash)
{
    ++i;
    while (i < s.size()) {
        if (backslash && s[i] == '\\') {
            i += 2;
            continue;
        }
        if (s[i] == quote) {
            if (i + 1 < s.size() && s[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return s.size();
}

// A dollar-quote tag ("$$" or "$tag$") at i, or empty.
std::string DollarTag(const std::string& s, size_t i)
{
    size_t j = i + 1;
    while (j < s.size() && IsIdentChar(s[j]) && !std::isdigit(static_cast<unsigned char>(s[i + 1])))
        ++j;
    if (j < s.size() && s[j] == '$')
        return s.substr(i, j - i + 1);
    return {};
}

bool OnlyBlanksAndComments(const std::string& s)
{
    size_t i = 0;
    while (i < s.size()) {
        if (std::isspace(static_cast<unsigned char>(s[i]))) {
            ++i;
        } else if (s.compare(i, 2, "--") == 0) {
            i = s.find('\n', i);
            if (i == std::string::npos)
                return true;
        } else if (s.compare(i, 2, "/*") == 0) {
            i = s.find("*/", i + 2);
            if (i == std::string::npos)
                return true;
            i += 2;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

std::vector<SqlStatement> SplitSqlStatements(const std::string& sql, bool parseParams)
{
    std::vector<SqlStatement> out;
    SqlStatement cur;
    auto finish = [&] {
        if (!OnlyBlanksAndComments(cur.text))
            out.push_back(std::move(cur));
        cur = SqlStatement{};
    };
    size_t i = 0;
    while (i < sql.size()) {
        char c = sql[i];
        size_t next = i + 1;
        if (c == '\'' ) {
            bool escaped = i > 0 && (sql[i - 1] == 'E' || sql[i - 1] == 'e') &&
                           (i < 2 || !IsIdentChar(sql[i - 2]));
            next = SkipQuoted(sql, i, '\'', escaped);
        } else if (c == '"') {
            next = SkipQuoted(sql, i, '"', false);
        } else if (c == '-' && sql.compare(i, 2, "--") == 0) {
            next = sql.find('\n', i);
            if (next == std::string::npos)
                next = sql.size();
        } else if (c == '/' && sql.compare(i, 2, "/*") == 0) {
            int depth = 1;
            next = i + 2;
            while (next < sql.size() && depth > 0) {
                if (sql.compare(next, 2, "/*") == 0) {
                    ++depth;
                    next += 2;
                } else if (sql.compare(next, 2, "*/") == 0) {
                    --depth;
                    next += 2;
                } else {
                    ++next;
                }
            }
        } else if (c == '$' && (i == 0 || !IsIdentChar(sql[i - 1]))) {
            // ("$" inside an identifier such as "a$b" starts no body.)
            std::string tag = DollarTag(sql, i);
            if (!tag.empty()) {
                size_t end = sql.find(tag, i + tag.size());
                next = end == std::string::npos ? sql.size() : end + tag.size();
            }
        } else if (c == ';') {
            finish();
            i = next;
            continue;
        } else if (c == ':' && parseParams) {
            if (i + 1 < sql.size() && sql[i + 1] == ':') {
                next = i + 2; // a cast
            } else if (i + 1 < sql.size() && IsIdentStart(sql[i + 1]) &&
                       (i == 0 || !IsIdentChar(sql[i - 1]) || std::isspace(static_cast<unsigned char>(sql[i - 1])))) {
                size_t j = i + 1;
                while (j < sql.size() && IsIdentChar(sql[j]))
                    ++j;
                std::string name = sql.substr(i + 1, j - i - 1);
                auto it = std::find(cur.paramNames.begin(), cur.paramNames.end(), name);
                size_t n = static_cast<size_t>(it - cur.paramNames.begin());
                if (it == cur.paramNames.end())
                    cur.paramNames.push_back(name);
                cur.text += "$" + std::to_string(n + 1);
                i = j;
                continue;
            }
        }
        cur.text.append(sql, i, next - i);
        i = next;
    }
    finish();
    return out;
}

std::vector<std::string> SqlParameterNames(const std::string& sql)
{
    std::vector<std::string> names;
    for (const auto& st : SplitSqlStatements(sql, true))
        for (const auto& n : st.paramNames)
            if (std::find(names.begin(), names.end(), n) == names.end())
                names.push_back(n);
    return names;
}

} // namespace plat
