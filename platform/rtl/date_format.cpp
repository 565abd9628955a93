// FormatDateTime and the date/time text routines that follow the format settings.
#include <algorithm>

#include "platform/rtl/datetime_internal.h"

namespace plat {

namespace {

// ASCII only: the process's C locale (set by the application object) must not matter.
char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(char c)
{
    return Upper(c) >= 'A' && Upper(c) <= 'Z';
}

bool StartsWithNoCase(std::string_view s, size_t at, std::string_view what)
{
    if (what.empty() || s.size() - at < what.size())
        return false;
    for (size_t i = 0; i < what.size(); ++i)
        if (Upper(s[at + i]) != Upper(what[i]))
            return false;
    return true;
}

std::string Two(int v)
{
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

// Lays out one picture; "c", "ddddd", "dddddd", "t" and "tt" nest the settings' own pictures.
class DateTimeWriter {
public:
    DateTimeWriter(TDateTime dt, const TFormatSettings& fs) : dt_(dt), fs_(fs)
    {
        DecodeDateTime(dt, year_, month_, day_, hour_, minute_, second_, msec_);
        int64_t day, ms;
        detail::SplitDateTime(dt, day, ms);
        timeIsZero_ = ms == 0;
        dayOfWeek_ = DayOfWeek(dt);
    }

    void Write(std::string_view pic, std::string& out, int depth)
    {
        if (depth > 2)
            return;
        bool lastWasHour = false;
        for (size_t i = 0; i < pic.size();) {
            char c = pic[i];
            if (c == '"' || c == '\'') {
                size_t end = pic.find(c, i + 1);
                if (end == std::string_view::npos)
                    end = pic.size();
                out += pic.substr(i + 1, end - i - 1);
                i = end + 1;
                continue;
            }
            char u = Upper(c);
            size_t run = 1;
            while (i + run < pic.size() && Upper(pic[i + run]) == u)
                ++run;
            bool hour = false;
            size_t used = 1;
            switch (u) {
            case 'C':
                Write(fs_.ShortDateFormat, out, depth + 1);
                if (!timeIsZero_) {
                    out += ' ';
                    Write(fs_.LongTimeFormat, out, depth + 1);
                }
                break;
            case 'D':
                used = std::min<size_t>(run, 6);
                switch (used) {
                case 1: out += std::to_string(day_); break;
                case 2: out += Two(day_); break;
                case 3: out += fs_.ShortDayNames[dayOfWeek_ - 1]; break;
                case 4: out += fs_.LongDayNames[dayOfWeek_ - 1]; break;
                case 5: Write(fs_.ShortDateFormat, out, depth + 1); break;
                default: Write(fs_.LongDateFormat, out, depth + 1); break;
                }
                break;
            case 'M':
                if (lastWasHour) {
                    used = std::min<size_t>(run, 2);
                    out += used == 1 ? std::to_string(minute_) : Two(minute_);
                    break;
                }
                used = std::min<size_t>(run, 4);
                switch (used) {
                case 1: out += std::to_string(month_); break;
                case 2: out += Two(month_); break;
                case 3: out += fs_.ShortMonthNames[month_ - 1]; break;
                default: out += fs_.LongMonthNames[month_ - 1]; break;
                }
                break;
            case 'Y':
                used = run;
                if (run <= 2) {
                    out += Two(year_ % 100);
                } else {
                    std::string y = std::to_string(year_);
                    out += std::string(y.size() < 4 ? 4 - y.size() : 0, '0') + y;
                }
                break;
            case 'H': {
                used = std::min<size_t>(run, 2);
                hour = true;
                int h = hour_;
                if (HasAmPm(pic.substr(i + used))) {
                    h %= 12;
                    if (h == 0)
                        h = 12;
                }
                out += used == 1 ? std::to_string(h) : Two(h);
                break;
            }
            case 'N':
                used = std::min<size_t>(run, 2);
                out += used == 1 ? std::to_string(minute_) : Two(minute_);
                break;
            case 'S':
                used = std::min<size_t>(run, 2);
                out += used == 1 ? std::to_string(second_) : Two(second_);
                break;
            case 'Z':
                used = std::min<size_t>(run, 3);
                if (used < 3) {
                    out += std::to_string(msec_);
                } else {
                    std::string z = std::to_string(msec_);
                    out += std::string(3 - z.size(), '0') + z;
                }
                break;
            case 'T':
                used = std::min<size_t>(run, 2);
                Write(used == 1 ? fs_.ShortTimeFormat : fs_.LongTimeFormat, out, depth + 1);
                break;
            case 'A':
                used = AmPm(pic, i, out);
                if (used == 0) {
                    out += c;
                    used = 1;
                }
                break;
            case '/':
                out += fs_.DateSeparator;
                break;
            case ':':
                out += fs_.TimeSeparator;
                break;
            default:
                out += c;
                if (IsLetter(c))
                    lastWasHour = false;
                i += 1;
                continue;
            }
            if (u != '/' && u != ':')
                lastWasHour = hour;
            i += used;
        }
    }

private:
    static bool HasAmPm(std::string_view rest)
    {
        for (size_t i = 0; i < rest.size(); ++i) {
            if (rest[i] == '"' || rest[i] == '\'') {
                size_t end = rest.find(rest[i], i + 1);
                if (end == std::string_view::npos)
                    return false;
                i = end;
            } else if (StartsWithNoCase(rest, i, "am/pm") || StartsWithNoCase(rest, i, "a/p") ||
                       StartsWithNoCase(rest, i, "ampm")) {
                return true;
            }
        }
        return false;
    }

    // The am/pm specifier at pic[i]; returns the characters it took (0 when there is none).
    size_t AmPm(std::string_view pic, size_t i, std::string& out) const
    {
        bool pm = hour_ >= 12;
        if (StartsWithNoCase(pic, i, "am/pm")) {
            out += pic.substr(pm ? i + 3 : i, 2);
            return 5;
        }
        if (StartsWithNoCase(pic, i, "a/p")) {
            out += pic[pm ? i + 2 : i];
            return 3;
        }
        if (StartsWithNoCase(pic, i, "ampm")) {
            out += pm ? fs_.TimePMString : fs_.TimeAMString;
            return 4;
        }
        return 0;
    }

    TDateTime dt_;
    const TFormatSettings& fs_;
    int year_, month_, day_, hour_, minute_, second_, msec_, dayOfWeek_;
    bool timeIsZero_;
};

// Reads dates and times written in the settings' order and separators.
class DateTimeScanner {
public:
    DateTimeScanner(std::string_view s, const TFormatSettings& fs) : s_(s), fs_(fs) {}

    bool Date(TDateTime& date)
    {
        int n1, n2, n3 = 0, len1, len2, len3 = 0;
        if (!Number(n1, len1) || !Char(fs_.DateSeparator) || !Number(n2, len2))
            return false;
        bool three = false;
        size_t save = pos_;
        if (Char(fs_.DateSeparator)) {
            if (Number(n3, len3))
                three = true;
            else
                pos_ = save;
        }
        int y, m, d, yearDigits = 4;
        char order = DateOrder();
        if (three) {
            switch (order) {
            case 'M': m = n1; d = n2; y = n3; yearDigits = len3; break;
            case 'Y': y = n1; m = n2; d = n3; yearDigits = len1; break;
            default: d = n1; m = n2; y = n3; yearDigits = len3; break;
            }
        } else {
            int cy, cm, cd;
            DecodeDate(Now(), cy, cm, cd);
            y = cy;
            if (order == 'D') {
                d = n1;
                m = n2;
            } else {
                m = n1;
                d = n2;
            }
        }
        if (yearDigits <= 2)
            y = FullYear(y);
        return TryEncodeDate(y, m, d, date);
    }

    bool Time(TDateTime& time)
    {
        int h, m = 0, s = 0, ms = 0, len;
        if (!Number(h, len))
            return false;
        bool hourOnly = true;
        if (Char(fs_.TimeSeparator)) {
            hourOnly = false;
            if (!Number(m, len))
                return false;
            if (Char(fs_.TimeSeparator)) {
                if (!Number(s, len))
                    return false;
                if ((Char('.') || Char(fs_.DecimalSeparator)) && !Number(ms, len))
                    return false;
            }
        }
        Blanks();
        int ampm = AmPmSuffix();
        if (ampm != 0) {
            if (h < 1 || h > 12)
                return false;
            h = (h % 12) + (ampm == 2 ? 12 : 0);
        } else if (hourOnly) {
            return false;
        }
        return TryEncodeTime(h, m, s, ms, time);
    }

    bool AtEnd()
    {
        Blanks();
        return pos_ == s_.size();
    }

    void Restart() { pos_ = 0; }

private:
    void Blanks()
    {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t'))
            ++pos_;
    }

    bool Number(int& value, int& length)
    {
        Blanks();
        size_t start = pos_;
        value = 0;
        while (pos_ < s_.size() && IsDigit(s_[pos_]) && pos_ - start < 9)
            value = value * 10 + (s_[pos_++] - '0');
        length = static_cast<int>(pos_ - start);
        return length > 0;
    }

    bool Char(char c)
    {
        Blanks();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    // 1 for an AM marker, 2 for PM, 0 for none.
    int AmPmSuffix()
    {
        const std::string_view markers[] = {fs_.TimeAMString, "AM", fs_.TimePMString, "PM"};
        for (int k = 0; k < 4; ++k) {
            if (StartsWithNoCase(s_, pos_, markers[k])) {
                pos_ += markers[k].size();
                return k < 2 ? 1 : 2;
            }
        }
        return 0;
    }

    // 'D' (day first), 'M' (month first) or 'Y' (year first), from the short date picture.
    char DateOrder() const
    {
        for (char c : fs_.ShortDateFormat) {
            char u = Upper(c);
            if (u == 'D' || u == 'M' || u == 'Y')
                return u;
        }
        return 'D';
    }

    // A two-digit year, placed in the century window that ends this many years from now.
    int FullYear(int y) const
    {
        int cy, cm, cd;
        DecodeDate(Now(), cy, cm, cd);
        int window = fs_.TwoDigitYearCenturyWindow;
        int base = cy - window;
        y += base / 100 * 100;
        if (window > 0 && y < base)
            y += 100;
        return y;
    }

    std::string_view s_;
    const TFormatSettings& fs_;
    size_t pos_ = 0;
};

[[noreturn]] void Invalid(std::string_view s, const char* what)
{
    throw EConvertError("'" + std::string(s) + "' is not a valid " + what);
}

} // namespace

std::string FormatDateTime(std::string_view picture, TDateTime dt)
{
    return FormatDateTime(picture, dt, FormatSettings());
}

std::string FormatDateTime(std::string_view picture, TDateTime dt, const TFormatSettings& fs)
{
    std::string out;
    DateTimeWriter(dt, fs).Write(picture.empty() ? std::string_view("c") : picture, out, 0);
    return out;
}

std::string DateToStr(TDateTime d)
{
    return FormatDateTime("ddddd", d);
}

std::string TimeToStr(TDateTime t)
{
    return FormatDateTime("tt", t);
}

std::string DateTimeToStr(TDateTime dt)
{
    return FormatDateTime("c", dt);
}

bool TryStrToDate(std::string_view s, TDateTime& value)
{
    DateTimeScanner scan(s, FormatSettings());
    TDateTime d;
    if (!scan.Date(d) || !scan.AtEnd())
        return false;
    value = d;
    return true;
}

bool TryStrToTime(std::string_view s, TDateTime& value)
{
    DateTimeScanner scan(s, FormatSettings());
    TDateTime t;
    if (!scan.Time(t) || !scan.AtEnd())
        return false;
    value = t;
    return true;
}

bool TryStrToDateTime(std::string_view s, TDateTime& value)
{
    DateTimeScanner scan(s, FormatSettings());
    TDateTime d, t = 0;
    if (scan.Date(d)) {
        if (!scan.AtEnd() && (!scan.Time(t) || !scan.AtEnd()))
            return false;
        value = detail::ComposeDateTime(static_cast<int64_t>(d), t);
        return true;
    }
    scan.Restart();
    if (!scan.Time(t) || !scan.AtEnd())
        return false;
    value = t;
    return true;
}

TDateTime StrToDate(std::string_view s)
{
    TDateTime v;
    if (!TryStrToDate(s, v))
        Invalid(s, "date");
    return v;
}

TDateTime StrToTime(std::string_view s)
{
    TDateTime v;
    if (!TryStrToTime(s, v))
        Invalid(s, "time");
    return v;
}

TDateTime StrToDateTime(std::string_view s)
{
    TDateTime v;
    if (!TryStrToDateTime(s, v))
        Invalid(s, "date and time");
    return v;
}

} // namespace plat
