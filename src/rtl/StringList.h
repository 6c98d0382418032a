#pragma once

#include <string>
#include <vector>

enum TDuplicates { dupIgnore, dupAccept, dupError };

// A list of cp1251 strings, each with an object pointer it does not own. Sorted lists keep their
// order on Add and find by binary search; Duplicates applies to sorted lists only. Comparison follows
// AnsiCompareStr / AnsiCompareText. An index outside the list raises an Exception.
class TStringList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    const std::string& operator[](int index) const { return Strings(index); }
    const std::string& Strings(int index) const;
    // Not on a sorted list.
    void SetStrings(int index, const std::string& text);
    void* Objects(int index) const;
    void SetObjects(int index, void* object);

    // Returns where the string went; on a sorted list with dupIgnore, where the equal one is.
    int Add(const std::string& text);
    int AddObject(const std::string& text, void* object);
    void AddStrings(const TStringList& other);
    // Not on a sorted list.
    void Insert(int index, const std::string& text);
    void InsertObject(int index, const std::string& text, void* object);
    void Delete(int index);
    void Clear() { items_.clear(); }
    void Exchange(int index1, int index2);
    void Sort();

    int IndexOf(const std::string& text) const;
    int IndexOfObject(const void* object) const;
    // The first string equal to text, or where it would go; true when found.
    bool Find(const std::string& text, int& index) const;

    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);
    TDuplicates Duplicates() const { return duplicates_; }
    void SetDuplicates(TDuplicates duplicates) { duplicates_ = duplicates; }
    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool caseSensitive);

    // Every string followed by CR LF. Setting splits at CR LF, LF or CR; a final line break ends the
    // last string rather than starting an empty one.
    std::string Text() const;
    void SetText(const std::string& text);
    // Strings separated by commas; one holding a space, comma, quote or control character, or an
    // empty one, is quoted with doubled inner quotes. Setting also splits at unquoted spaces.
    std::string CommaText() const;
    void SetCommaText(const std::string& text);

    // cp1251 text; failures raise the OS error naming the file.
    void LoadFromFile(const std::string& fileName);
    void SaveToFile(const std::string& fileName) const;

private:
    struct Item {
        std::string Text;
        void* Object = nullptr;
    };
    int Compare(const std::string& a, const std::string& b) const;
    void Check(int index) const;
    void CheckUnsorted() const;

    std::vector<Item> items_;
    bool sorted_ = false;
    TDuplicates duplicates_ = dupIgnore;
    bool caseSensitive_ = false;
};
