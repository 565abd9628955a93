#include "platform/rtl/stringlist.h"

#include "platform/rtl/streams.h"
#include "platform/rtl/strings.h"

namespace plat {

namespace {

const char* const kIndexError = "List index out of bounds (%d)";
const char* const kDuplicateError = "String list does not allow duplicates";
const char* const kSortedError = "Operation not allowed on sorted list";

bool ListIsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string Quoted(const std::string& s, char quote)
{
    std::string out(1, quote);
    for (char c : s) {
        out += c;
        if (c == quote)
            out += quote;
    }
    out += quote;
    return out;
}

std::string JoinDelimited(const TStrings& list, char delimiter, char quote)
{
    if (list.Count() == 1 && list.Get(0).empty())
        return std::string(2, quote);
    std::string result;
    for (int i = 0; i < list.Count(); ++i) {
        const std::string s = list.Get(i);
        bool needsQuotes = false;
        for (char c : s)
            if (ListIsBlank(c) || c == quote || c == delimiter) {
                needsQuotes = true;
                break;
            }
        if (i > 0)
            result += delimiter;
        result += needsQuotes ? Quoted(s, quote) : s;
    }
    return result;
}

// Reads a quoted item starting at the opening quote; a doubled quote stands for one quote.
// Without a closing quote the item runs to the end.
std::string ExtractQuoted(std::string_view text, size_t& pos, char quote)
{
    std::string out;
    ++pos;
    while (pos < text.size()) {
        if (text[pos] == quote) {
            if (pos + 1 < text.size() && text[pos + 1] == quote) {
                out += quote;
                pos += 2;
                continue;
            }
            ++pos;
            break;
        }
        out += text[pos++];
    }
    return out;
}

// Runs f between BeginUpdate and EndUpdate, also when f throws.
template <typename F>
void InUpdate(TStrings& list, F f)
{
    list.BeginUpdate();
    try {
        f();
    } catch (...) {
        list.EndUpdate();
        throw;
    }
    list.EndUpdate();
}

void SplitDelimited(TStrings& list, std::string_view text, char delimiter, char quote)
{
    InUpdate(list, [&] {
        list.Clear();
        size_t pos = 0;
        const auto skipBlanks = [&] {
            while (pos < text.size() && ListIsBlank(text[pos]))
                ++pos;
        };
        skipBlanks();
        while (pos < text.size()) {
            if (text[pos] == quote) {
                list.Add(ExtractQuoted(text, pos, quote));
            } else {
                const size_t start = pos;
                while (pos < text.size() && !ListIsBlank(text[pos]) && text[pos] != delimiter)
                    ++pos;
                list.Add(std::string(text.substr(start, pos - start)));
            }
            skipBlanks();
            if (pos < text.size() && text[pos] == delimiter) {
                if (pos + 1 == text.size())
                    list.Add(""); // a trailing delimiter ends with an empty item
                ++pos;
                skipBlanks();
            }
        }
    });
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TStrings

void TStrings::Error(const std::string& messageFormat, int index)
{
    std::string message = messageFormat;
    const size_t at = message.find("%d");
    if (at != std::string::npos)
        message.replace(at, 2, std::to_string(index));
    throw EStringListError(message);
}

int TStrings::CompareStrings(const std::string& a, const std::string& b) const { return AnsiCompareText(a, b); }

void TStrings::Put(int index, const std::string& s)
{
    void* object = GetObject(index);
    InUpdate(*this, [&] {
        Delete(index);
        InsertObject(index, s, object);
    });
}

int TStrings::AddObject(const std::string& s, void* object)
{
    const int index = Count();
    InsertObject(index, s, object);
    return index;
}

int TStrings::IndexOf(const std::string& s) const
{
    for (int i = 0; i < Count(); ++i)
        if (CompareStrings(Get(i), s) == 0)
            return i;
    return -1;
}

int TStrings::IndexOfName(const std::string& name) const
{
    for (int i = 0; i < Count(); ++i) {
        const std::string line = Get(i);
        const size_t sep = line.find(nameValueSeparator_);
        if (sep != std::string::npos && CompareStrings(line.substr(0, sep), name) == 0)
            return i;
    }
    return -1;
}

int TStrings::IndexOfObject(const void* object) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetObject(i) == object)
            return i;
    return -1;
}

void TStrings::Move(int curIndex, int newIndex)
{
    if (curIndex == newIndex)
        return;
    const std::string s = Get(curIndex);
    void* object = GetObject(curIndex);
    if (newIndex < 0 || newIndex >= Count())
        Error(kIndexError, newIndex);
    InUpdate(*this, [&] {
        Delete(curIndex);
        InsertObject(newIndex, s, object);
    });
}

void TStrings::Exchange(int index1, int index2)
{
    const std::string s1 = Get(index1), s2 = Get(index2);
    void* o1 = GetObject(index1);
    void* o2 = GetObject(index2);
    InUpdate(*this, [&] {
        Put(index1, s2);
        PutObject(index1, o2);
        Put(index2, s1);
        PutObject(index2, o1);
    });
}

bool TStrings::Equals(const TStrings& other) const
{
    if (Count() != other.Count())
        return false;
    for (int i = 0; i < Count(); ++i)
        if (Get(i) != other.Get(i))
            return false;
    return true;
}

void TStrings::Assign(const TStrings& source)
{
    if (&source == this)
        return;
    InUpdate(*this, [&] {
        Clear();
        AddStrings(source);
    });
}

void TStrings::AddStrings(const TStrings& source)
{
    InUpdate(*this, [&] {
        const int n = source.Count(); // fixed first, so adding a list to itself ends
        for (int i = 0; i < n; ++i)
            AddObject(source.Get(i), source.GetObject(i));
    });
}

std::string TStrings::Names(int index) const
{
    const std::string line = Get(index);
    const size_t sep = line.find(nameValueSeparator_);
    return sep == std::string::npos ? std::string() : line.substr(0, sep);
}

std::string TStrings::Values(const std::string& name) const { return ValueFromIndex(IndexOfName(name)); }

void TStrings::SetValues(const std::string& name, const std::string& value)
{
    const int index = IndexOfName(name);
    if (!value.empty()) {
        const std::string line = name + nameValueSeparator_ + value;
        if (index < 0)
            Add(line);
        else
            Put(index, line);
    } else if (index >= 0) {
        Delete(index);
    }
}

std::string TStrings::ValueFromIndex(int index) const
{
    if (index < 0)
        return {};
    const std::string line = Get(index);
    const size_t sep = line.find(nameValueSeparator_);
    return sep == std::string::npos ? std::string() : line.substr(sep + 1);
}

void TStrings::SetValueFromIndex(int index, const std::string& value)
{
    if (!value.empty()) {
        if (index < 0)
            index = Add("");
        Put(index, Names(index) + nameValueSeparator_ + value);
    } else if (index >= 0) {
        Delete(index);
    }
}

std::string TStrings::DelimitedText() const { return JoinDelimited(*this, delimiter_, quoteChar_); }

void TStrings::SetDelimitedText(std::string_view text) { SplitDelimited(*this, text, delimiter_, quoteChar_); }

std::string TStrings::CommaText() const { return JoinDelimited(*this, ',', '"'); }

void TStrings::SetCommaText(std::string_view text) { SplitDelimited(*this, text, ',', '"'); }

std::string TStrings::Text() const
{
    std::string result;
    for (int i = 0; i < Count(); ++i) {
        result += Get(i);
        result += "\r\n";
    }
    return result;
}

void TStrings::SetText(std::string_view text)
{
    InUpdate(*this, [&] {
        Clear();
        size_t pos = 0;
        while (pos < text.size()) {
            const size_t end = text.find_first_of("\r\n", pos);
            const size_t stop = end == std::string_view::npos ? text.size() : end;
            Add(std::string(text.substr(pos, stop - pos)));
            pos = stop;
            if (pos < text.size() && text[pos] == '\r')
                ++pos;
            if (pos < text.size() && text[pos] == '\n')
                ++pos;
        }
    });
}

void TStrings::LoadFromFile(const std::string& fileName)
{
    TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(stream);
}

void TStrings::SaveToFile(const std::string& fileName) const
{
    TFileStream stream(fileName, fmCreate);
    SaveToStream(stream);
}

void TStrings::LoadFromStream(TStream& stream)
{
    std::string bytes = stream.ReadToEnd();
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.erase(0, 3);
    SetText(DecodeLegacyText(bytes));
}

void TStrings::SaveToStream(TStream& stream) const { stream.WriteBytes(Text()); }

void TStrings::BeginUpdate()
{
    if (updateCount_ == 0)
        SetUpdateState(true);
    ++updateCount_;
}

void TStrings::EndUpdate()
{
    if (updateCount_ > 0 && --updateCount_ == 0)
        SetUpdateState(false);
}

// ---------------------------------------------------------------------------------------------
// TStringList

void TStringList::CheckIndex(int index) const
{
    if (index < 0 || index >= Count())
        Error(kIndexError, index);
}

void TStringList::Changing()
{
    if (UpdateCount() == 0 && OnChanging)
        OnChanging(*this);
}

void TStringList::Changed()
{
    if (UpdateCount() == 0 && OnChange)
        OnChange(*this);
}

void TStringList::SetUpdateState(bool updating)
{
    if (updating)
        Changing();
    else
        Changed();
}

int TStringList::CompareStrings(const std::string& a, const std::string& b) const
{
    return caseSensitive_ ? AnsiCompareStr(a, b) : AnsiCompareText(a, b);
}

std::string TStringList::Get(int index) const
{
    CheckIndex(index);
    return items_[index].text;
}

void* TStringList::GetObject(int index) const
{
    CheckIndex(index);
    return items_[index].object;
}

void TStringList::Put(int index, const std::string& s)
{
    if (sorted_)
        Error(kSortedError, 0);
    CheckIndex(index);
    Changing();
    items_[index].text = s;
    Changed();
}

void TStringList::PutObject(int index, void* object)
{
    CheckIndex(index);
    Changing();
    items_[index].object = object;
    Changed();
}

int TStringList::AddObject(const std::string& s, void* object)
{
    int index = Count();
    if (sorted_ && Find(s, index)) {
        if (duplicates_ == dupIgnore)
            return index;
        if (duplicates_ == dupError)
            Error(kDuplicateError, 0);
    }
    InsertItem(index, s, object);
    return index;
}

void TStringList::InsertObject(int index, const std::string& s, void* object)
{
    if (sorted_)
        Error(kSortedError, 0);
    if (index < 0 || index > Count())
        Error(kIndexError, index);
    InsertItem(index, s, object);
}

void TStringList::InsertItem(int index, const std::string& s, void* object)
{
    Changing();
    items_.insert(items_.begin() + index, Item{s, object});
    Changed();
}

void TStringList::Delete(int index)
{
    CheckIndex(index);
    Changing();
    items_.erase(items_.begin() + index);
    Changed();
}

void TStringList::Clear()
{
    if (items_.empty())
        return;
    Changing();
    items_.clear();
    Changed();
}

void TStringList::Exchange(int index1, int index2)
{
    CheckIndex(index1);
    CheckIndex(index2);
    Changing();
    std::swap(items_[index1], items_[index2]);
    Changed();
}

void TStringList::Move(int curIndex, int newIndex)
{
    if (curIndex == newIndex)
        return;
    // Checked before anything moves, so a refused move loses no line.
    if (sorted_)
        Error(kSortedError, 0);
    CheckIndex(curIndex);
    CheckIndex(newIndex);
    Changing();
    Item item = std::move(items_[curIndex]);
    items_.erase(items_.begin() + curIndex);
    items_.insert(items_.begin() + newIndex, std::move(item));
    Changed();
}

int TStringList::IndexOf(const std::string& s) const
{
    if (!sorted_)
        return TStrings::IndexOf(s);
    int index;
    return Find(s, index) ? index : -1;
}

bool TStringList::Find(const std::string& s, int& index) const
{
    bool found = false;
    int low = 0, high = Count() - 1;
    while (low <= high) {
        const int mid = (low + high) / 2;
        const int c = CompareStrings(items_[mid].text, s);
        if (c < 0) {
            low = mid + 1;
        } else {
            high = mid - 1;
            if (c == 0) {
                found = true;
                if (duplicates_ != dupAccept)
                    low = mid;
            }
        }
    }
    index = low;
    return found;
}

void TStringList::QuickSort(int left, int right, const TStringListSortCompare& compare)
{
    int i;
    do {
        i = left;
        int j = right, pivot = (left + right) / 2;
        do {
            while (compare(*this, i, pivot) < 0)
                ++i;
            while (compare(*this, j, pivot) > 0)
                --j;
            if (i <= j) {
                if (i != j)
                    std::swap(items_[i], items_[j]);
                if (pivot == i)
                    pivot = j;
                else if (pivot == j)
                    pivot = i;
                ++i;
                --j;
            }
        } while (i <= j);
        if (left < j)
            QuickSort(left, j, compare);
        left = i;
    } while (i < right);
}

void TStringList::CustomSort(const TStringListSortCompare& compare)
{
    if (sorted_ || Count() < 2)
        return;
    Changing();
    QuickSort(0, Count() - 1, compare);
    Changed();
}

void TStringList::Sort()
{
    CustomSort([](TStringList& list, int a, int b) {
        return list.CompareStrings(list.items_[a].text, list.items_[b].text);
    });
}

void TStringList::SetSorted(bool value)
{
    if (sorted_ == value)
        return;
    if (value)
        Sort();
    sorted_ = value;
}

void TStringList::SetCaseSensitive(bool value)
{
    if (caseSensitive_ == value)
        return;
    caseSensitive_ = value;
    if (sorted_) {
        // The order depends on case sensitivity: sort again so Find stays right.
        sorted_ = false;
        Sort();
        sorted_ = true;
    }
}

} // namespace plat
