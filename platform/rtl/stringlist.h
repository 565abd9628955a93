#pragma once
// Lists of strings: the abstract TStrings (what every list of lines offers: name=value pairs,
// comma and delimited text, whole text, files and streams) and TStringList, which keeps its
// lines itself and can be sorted.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/exceptions.h"

namespace plat {

class TStream;

class TStrings {
public:
    using TNotifyEvent = std::function<void(TStrings& sender)>;

    TStrings() = default;
    TStrings(const TStrings&) = delete;
    TStrings& operator=(const TStrings&) = delete;
    virtual ~TStrings() = default;

    // What a descendant provides.
    virtual int Count() const = 0;
    virtual std::string Get(int index) const = 0;
    virtual void* GetObject(int index) const { return nullptr; }
    virtual void Put(int index, const std::string& s);
    virtual void PutObject(int index, void* object) {}
    virtual void InsertObject(int index, const std::string& s, void* object) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;

    // Lines and their objects. Index errors raise EStringListError "List index out of bounds (%d)".
    std::string Strings(int index) const { return Get(index); }
    void SetStrings(int index, const std::string& s) { Put(index, s); }
    std::string operator[](int index) const { return Get(index); }
    void* Objects(int index) const { return GetObject(index); }
    void SetObjects(int index, void* object) { PutObject(index, object); }

    virtual int Add(const std::string& s) { return AddObject(s, nullptr); }
    virtual int AddObject(const std::string& s, void* object);
    void Append(const std::string& s) { Add(s); }
    void Insert(int index, const std::string& s) { InsertObject(index, s, nullptr); }
    virtual int IndexOf(const std::string& s) const;
    int IndexOfName(const std::string& name) const;
    int IndexOfObject(const void* object) const;
    virtual void Move(int curIndex, int newIndex);
    virtual void Exchange(int index1, int index2);
    bool Equals(const TStrings& other) const;

    // Replaces the lines with those of source (objects included); AddStrings appends them.
    virtual void Assign(const TStrings& source);
    void AddStrings(const TStrings& source);

    // name=value lines. Names(i) is the part before the first separator ("" when none);
    // SetValues with an empty value deletes the line.
    char NameValueSeparator() const { return nameValueSeparator_; }
    void SetNameValueSeparator(char c) { nameValueSeparator_ = c; }
    std::string Names(int index) const;
    std::string Values(const std::string& name) const;
    void SetValues(const std::string& name, const std::string& value);
    std::string ValueFromIndex(int index) const;
    void SetValueFromIndex(int index, const std::string& value);

    // The lines joined by Delimiter; an item that holds a blank, a control character, the
    // quote or the delimiter is quoted (inner quotes doubled). Setting splits the same way,
    // and also at blanks outside quotes.
    char Delimiter() const { return delimiter_; }
    void SetDelimiter(char c) { delimiter_ = c; }
    char QuoteChar() const { return quoteChar_; }
    void SetQuoteChar(char c) { quoteChar_ = c; }
    std::string DelimitedText() const;
    void SetDelimitedText(std::string_view text);
    // DelimitedText with ',' and '"'.
    std::string CommaText() const;
    void SetCommaText(std::string_view text);

    // Every line followed by CR LF. Setting splits at CR LF, LF or CR.
    virtual std::string Text() const;
    virtual void SetText(std::string_view text);

    // Files and streams hold UTF-8 text with CR LF line ends; on reading, a UTF-8 byte order mark
    // is skipped and text that is not valid UTF-8 is taken as CP1250.
    virtual void LoadFromFile(const std::string& fileName);
    virtual void SaveToFile(const std::string& fileName) const;
    virtual void LoadFromStream(TStream& stream);
    virtual void SaveToStream(TStream& stream) const;

    // Changes between BeginUpdate and the matching EndUpdate are announced once.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return updateCount_; }

protected:
    // Called when the first BeginUpdate starts (true) and the last EndUpdate ends (false).
    virtual void SetUpdateState(bool updating) {}
    // How lines are compared by IndexOf and IndexOfName (case-insensitive by default).
    virtual int CompareStrings(const std::string& a, const std::string& b) const;
    [[noreturn]] static void Error(const std::string& messageFormat, int index);

private:
    int updateCount_ = 0;
    char delimiter_ = ',';
    char quoteChar_ = '"';
    char nameValueSeparator_ = '=';
};

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList : public TStrings {
public:
    // Compares two lines of the list given by their indexes.
    using TStringListSortCompare = std::function<int(TStringList& list, int index1, int index2)>;

    TStringList() = default;

    int Count() const override { return static_cast<int>(items_.size()); }
    std::string Get(int index) const override;
    void* GetObject(int index) const override;
    void Put(int index, const std::string& s) override;
    void PutObject(int index, void* object) override;
    int Add(const std::string& s) override { return AddObject(s, nullptr); }
    int AddObject(const std::string& s, void* object) override;
    void InsertObject(int index, const std::string& s, void* object) override;
    void Delete(int index) override;
    void Clear() override;
    void Exchange(int index1, int index2) override;
    void Move(int curIndex, int newIndex) override;
    int IndexOf(const std::string& s) const override;

    // Binary search of a sorted list: true when found; index is where s is or would go.
    bool Find(const std::string& s, int& index) const;
    virtual void Sort();
    virtual void CustomSort(const TStringListSortCompare& compare);

    // A sorted list keeps its order: Insert and Put on it raise EStringListError
    // "Operation not allowed on sorted list".
    bool Sorted() const { return sorted_; }
    void SetSorted(bool value);
    TDuplicates Duplicates() const { return duplicates_; }
    void SetDuplicates(TDuplicates value) { duplicates_ = value; }
    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool value);

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    void SetUpdateState(bool updating) override;
    int CompareStrings(const std::string& a, const std::string& b) const override;
    virtual void Changed();
    virtual void Changing();

private:
    struct Item {
        std::string text;
        void* object = nullptr;
    };
    void CheckIndex(int index) const;
    void InsertItem(int index, const std::string& s, void* object);
    void QuickSort(int left, int right, const TStringListSortCompare& compare);

    std::vector<Item> items_;
    bool sorted_ = false;
    bool caseSensitive_ = false;
    TDuplicates duplicates_ = dupIgnore;
};

} // namespace plat
