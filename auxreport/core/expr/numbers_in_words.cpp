#include "auxreport/core/expr/numbers_in_words.h"

#include <cmath>
#include <limits>
#include <vector>

#include "auxreport/core/expr/number_routines.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

namespace {

const char* const kTeens[] = {"десять", "одиннадцать", "двенадцать", "тринадцать", "четырнадцать",
                              "пятнадцать", "шестнадцать", "семнадцать", "восемнадцать", "девятнадцать"};
const char* const kHundreds[] = {"", "сто", "двести", "триста", "четыреста", "пятьсот",
                                 "шестьсот", "семьсот", "восемьсот", "девятьсот"};
const char* const kTens[] = {"", "", "двадцать", "тридцать", "сорок", "пятьдесят",
                             "шестьдесят", "семьдесят", "восемьдесят", "девяносто"};
const char* const kUnitsMasculine[] = {"", "один", "два", "три", "четыре", "пять", "шесть", "семь", "восемь", "девять"};
const char* const kUnitsFeminine[] = {"", "одна", "две", "три", "четыре", "пять", "шесть", "семь", "восемь", "девять"};

struct WordForms {
    const char* one;
    const char* few;
    const char* many;
};
// Group scale words: units (none), thousands, millions, billions.
const WordForms kScales[] = {
    {"", "", ""},
    {"тысяча", "тысячи", "тысяч"},
    {"миллион", "миллиона", "миллионов"},
    {"миллиард", "миллиарда", "миллиардов"},
};
// Fraction words by the number of fraction digits (one, other).
const WordForms kFractions[] = {
    {"десятая", "десятых", "десятых"},
    {"сотая", "сотых", "сотых"},
    {"тысячная", "тысячных", "тысячных"},
    {"десятитысячная", "десятитысячных", "десятитысячных"},
};
const char* const kZero = "ноль";
const char* const kWholeOne = "целая";
const char* const kWholeOther = "целых";

enum class Form { One, Few, Many };

// The plural form a count takes: 11 to 19 and endings 0, 5 to 9 the "many" form.
Form FormOf(int64_t n)
{
    const int64_t lastTwo = n % 100;
    const int64_t last = n % 10;
    if ((lastTwo >= 10 && lastTwo <= 19) || last == 0 || last >= 5)
        return Form::Many;
    return last == 1 ? Form::One : Form::Few;
}

const std::string& Choose(Form form, const std::string& one, const std::string& few, const std::string& many)
{
    return form == Form::One ? one : (form == Form::Few ? few : many);
}

const char* Choose(Form form, const WordForms& w)
{
    return form == Form::One ? w.one : (form == Form::Few ? w.few : w.many);
}

void AddWord(std::vector<std::string>& words, const std::string& w)
{
    if (!w.empty())
        words.push_back(w);
}

std::string Join(const std::vector<std::string>& words)
{
    std::string out;
    for (const std::string& w : words) {
        if (!out.empty())
            out += ' ';
        out += w;
    }
    return out;
}

std::string CapitalizeFirst(const std::string& text)
{
    const std::string t = plat::Trim(text);
    if (t.empty())
        return t;
    size_t pos = 0;
    char32_t ch;
    plat::Utf8Next(t, pos, ch);
    return plat::AnsiUpperCase(t.substr(0, pos)) + t.substr(pos);
}

int64_t WholeChecked(double x)
{
    if (!(x < static_cast<double>(std::numeric_limits<int32_t>::max()) + 1.0))
        throw plat::EConvertError("GSN: the number " + plat::FloatToStr(x) + " is too large to be written in words");
    return static_cast<int64_t>(std::trunc(x));
}

std::string TwoDigits(int64_t n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

std::string MoneyInWords(double value, const TprNumberWordsOptions& o)
{
    const double x = prRoundDecimals(2, std::fabs(value));
    const int64_t roubles = WholeChecked(x);
    const int64_t kopecks = static_cast<int64_t>(std::trunc((x - static_cast<double>(roubles)) * 100 + 0.5));
    std::string text = roubles > 0
        ? prWholeNumberInWords(roubles, 1) + " " + Choose(FormOf(roubles), o.roubleOne, o.roubleFew, o.roubleMany)
        : std::string(kZero) + " " + o.roubleMany;
    if (o.kopeckMode == 1)
        text += " " + TwoDigits(kopecks) + " " + Choose(FormOf(kopecks), o.kopeckOne, o.kopeckFew, o.kopeckMany);
    else if (o.kopeckMode == 2)
        text += " " + TwoDigits(kopecks) + " " + o.kopeckShort;
    return text;
}

std::string NumberInWords(double value, const TprNumberWordsOptions& o)
{
    // At most four fraction digits have a fraction word: the number is taken to four decimals.
    const double x = prRoundDecimals(4, std::fabs(value));
    WholeChecked(x);
    const std::string text = plat::FloatToStr(x);
    const size_t sep = text.find(plat::FormatSettings().DecimalSeparator);
    const std::string wholeText = text.substr(0, sep);
    std::string fraction = sep == std::string::npos ? std::string() : text.substr(sep + 1);
    const int64_t whole = std::stoll(wholeText);
    if (fraction.find_first_not_of('0') != std::string::npos) {
        const int64_t f = std::stoll(fraction);
        std::string out = whole == 0 ? std::string(kZero) + " " + kWholeOther
                                     : prWholeNumberInWords(whole, 0) + " " +
                                           (FormOf(whole) == Form::One ? kWholeOne : kWholeOther);
        const WordForms& fw = kFractions[fraction.size() - 1];
        out += " " + prWholeNumberInWords(f, 0) + " " + (fraction.back() == '1' ? fw.one : fw.many);
        return out + " " + o.unitFew;
    }
    if (whole == 0)
        return std::string(kZero) + " " + o.unitMany;
    return prWholeNumberInWords(whole, o.gender) + " " + Choose(FormOf(whole), o.unitOne, o.unitFew, o.unitMany);
}

} // namespace

std::string prWholeNumberInWords(int64_t value, int gender)
{
    std::string digits = std::to_string(value < 0 ? -value : value);
    while (digits.size() % 3 != 0)
        digits.insert(digits.begin(), '0');
    const size_t groups = digits.size() / 3;
    std::vector<std::string> words;
    for (size_t g = 0; g < groups; ++g) {
        const int h = digits[g * 3] - '0', t = digits[g * 3 + 1] - '0', u = digits[g * 3 + 2] - '0';
        if (g != 0 && h == 0 && t == 0 && u == 0)
            continue;
        const size_t index = groups - 1 - g;
        const WordForms& scale = index < std::size(kScales) ? kScales[index] : kScales[0];
        AddWord(words, kHundreds[h]);
        if (t == 0 && u == 0) {
            AddWord(words, scale.many);
        } else if (t == 1) {
            AddWord(words, kTeens[u]);
            AddWord(words, scale.many);
        } else {
            AddWord(words, kTens[t]);
            if (u == 0) {
                AddWord(words, scale.many);
            } else {
                const int g2 = index == 1 ? 0 : (index >= 2 ? 1 : gender);
                if (g2 == 0)
                    AddWord(words, kUnitsFeminine[u]);
                else if (g2 == 1)
                    AddWord(words, kUnitsMasculine[u]);
                AddWord(words, Choose(FormOf(u), scale));
            }
        }
    }
    return Join(words);
}

std::string prNumberInWords(double value, const TprNumberWordsOptions& options)
{
    if (options.mode == 0)
        return CapitalizeFirst(MoneyInWords(value, options));
    if (options.mode == 1)
        return CapitalizeFirst(NumberInWords(value, options));
    return std::string();
}

} // namespace auxreport
