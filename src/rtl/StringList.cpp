/*
 * Keeps strings and their object pointers together in one vector and converts them to and from
 * lines, comma text and files. Adding, parsing and loading all end in AddObject, which appends on
 * an unsorted list and lets Find choose the place on a sorted one. Find's binary search relies on
 * items_ being ordered by the current Compare, so placing or overwriting a string by index is
 * refused on a sorted list, and a change of case sensitivity sorts it again.
 */
#include "rtl/StringList.h"

#include "os/File.h"
#include "rtl/AnsiCompare.h"
#include "rtl/ErrorProtocol.h"

#include <algorithm>
#include <limits>

namespace {

// Code 0 is not a blank, so SetCommaText keeps it inside an item.
bool IsBlank(char c) {
    auto u = static_cast<unsigned char>(c);
    return u >= 1 && u <= ' ';
}

// An empty string needs quotes because a bare one is lost at the end: SetCommaText reads "a," as
// one item but a,"" as two. Without the cast a cp1251 letter, negative in a signed char, would
// compare below the space and force quotes.
bool NeedsQuotes(const std::string& s) {
    if (s.empty()) return true;
    return std::any_of(s.begin(), s.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '"' || c == ','; });
}

} // namespace

int TStringList::Compare(const std::string& a, const std::string& b) const {
    return caseSensitive_ ? AnsiCompareStr(a, b) : AnsiCompareText(a, b);
}

void TStringList::Check(int index) const {
    if (index < 0 || index >= Count())
        RaiseErrorByNumber("List index out of bounds (" + std::to_string(index) + ")", kMsgOwnText);
}

void TStringList::CheckUnsorted() const {
    if (sorted_) RaiseErrorByNumber("Operation not allowed on sorted list", kMsgOwnText);
}

// The reference points into items_, so it must not be kept across a change to the list.
const std::string& TStringList::Strings(int index) const {
    Check(index);
    return items_[index].Text;
}

void TStringList::SetStrings(int index, const std::string& text) {
    CheckUnsorted();
    Check(index);
    items_[index].Text = text;
}

void* TStringList::Objects(int index) const {
    Check(index);
    return items_[index].Object;
}

// Allowed on a sorted list, since the order depends on the text alone.
void TStringList::SetObjects(int index, void* object) {
    Check(index);
    items_[index].Object = object;
}

int TStringList::Add(const std::string& text) {
    return AddObject(text, nullptr);
}

int TStringList::AddObject(const std::string& text, void* object) {
    int index = Count();
    // Find sets index even when it returns false, to the place where text belongs. With dupAccept
    // the new string goes in front of its equals. On an unsorted list index stays at Count, which
    // appends.
    if (sorted_ && Find(text, index)) {
        // The string already there keeps its own object; the one passed in is not stored.
        if (duplicates_ == dupIgnore) return index;
        if (duplicates_ == dupError) RaiseErrorByNumber("String list does not allow duplicates", kMsgOwnText);
    }
    items_.insert(items_.begin() + index, Item{text, object});
    return index;
}

void TStringList::AddStrings(const TStringList& other) {
    // Inserting into the vector while walking it would invalidate the loop's iterators, so a list
    // added to itself is read from a copy.
    if (&other == this) {
        TStringList copy = other;
        AddStrings(copy);
        return;
    }
    for (const Item& item : other.items_) AddObject(item.Text, item.Object);
}

void TStringList::Insert(int index, const std::string& text) {
    InsertObject(index, text, nullptr);
}

void TStringList::InsertObject(int index, const std::string& text, void* object) {
    CheckUnsorted();
    if (index != Count()) Check(index);
    items_.insert(items_.begin() + index, Item{text, object});
}

void TStringList::Delete(int index) {
    Check(index);
    items_.erase(items_.begin() + index);
}

void TStringList::Exchange(int index1, int index2) {
    CheckUnsorted();
    Check(index1);
    Check(index2);
    std::swap(items_[index1], items_[index2]);
}

// Stable, so strings that compare equal keep their order: ignoring case, "b", "A", "a" become "A",
// "a", "b". The sorted_ flag is not set here, so later Adds on an unsorted list still append.
void TStringList::Sort() {
    std::stable_sort(items_.begin(), items_.end(),
                     [this](const Item& a, const Item& b) { return Compare(a.Text, b.Text) < 0; });
}

int TStringList::IndexOf(const std::string& text) const {
    if (sorted_) {
        int index = 0;
        return Find(text, index) ? index : -1;
    }
    for (int i = 0; i < Count(); ++i)
        if (Compare(items_[i].Text, text) == 0) return i;
    return -1;
}

int TStringList::IndexOfObject(const void* object) const {
    for (int i = 0; i < Count(); ++i)
        if (items_[i].Object == object) return i;
    return -1;
}

bool TStringList::Find(const std::string& text, int& index) const {
    // IndexOf and Find call each other, but on opposite values of sorted_, so the calls cannot go
    // round in a circle.
    if (!sorted_) {
        index = IndexOf(text);
        if (index >= 0) return true;
        index = Count();
        return false;
    }
    // The first item not less than text: in "a", "c", "c" a search for "c" gives index 1 and true,
    // "b" gives 1 and false, "d" gives 3 and false.
    auto it =
        std::lower_bound(items_.begin(), items_.end(), text, [this](const Item& item, const std::string& t) {
            return Compare(item.Text, t) < 0;
        });
    index = static_cast<int>(it - items_.begin());
    return it != items_.end() && Compare(it->Text, text) == 0;
}

void TStringList::SetSorted(bool sorted) {
    if (sorted && !sorted_) Sort();
    sorted_ = sorted;
}

void TStringList::SetCaseSensitive(bool caseSensitive) {
    if (caseSensitive == caseSensitive_) return;
    caseSensitive_ = caseSensitive;
    // An order made under one comparison need not hold under the other, and Find would then miss
    // strings. Strings that have become equal all stay, whatever duplicates_ says.
    if (sorted_) Sort();
}

std::string TStringList::Text() const {
    std::string out;
    for (const Item& item : items_) {
        out += item.Text;
        out += "\r\n";
    }
    return out;
}

void TStringList::SetText(const std::string& text) {
    Clear();
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        // On a sorted list the lines land in sort order, and dupIgnore drops repeats.
        Add(text.substr(pos, end - pos));
        pos = end;
        // At most one CR and then one LF are skipped, so CR LF counts as one break while an empty
        // line survives: "a\r\n\r\nb" gives "a", "" and "b".
        if (pos < text.size() && text[pos] == '\r') ++pos;
        if (pos < text.size() && text[pos] == '\n') ++pos;
    }
}

std::string TStringList::CommaText() const {
    std::string out;
    for (size_t i = 0; i < items_.size(); ++i) {
        const std::string& item = items_[i].Text;
        if (i > 0) out += ',';
        if (!NeedsQuotes(item)) {
            out += item;
            continue;
        }
        out += '"';
        for (char c : item) {
            if (c == '"') out += '"';
            out += c;
        }
        out += '"';
    }
    return out;
}

void TStringList::SetCommaText(const std::string& text) {
    Clear();
    size_t p = 0;
    size_t n = text.size();
    while (p < n && IsBlank(text[p])) ++p;
    while (p < n) {
        std::string item;
        if (text[p] == '"') {
            for (++p; p < n; ++p) {
                // Of a doubled quote the first is skipped and the second falls through to be
                // added; a lone quote ends the item. With no closing quote the item runs to the
                // end of the text.
                if (text[p] == '"') {
                    if (p + 1 < n && text[p + 1] == '"') {
                        ++p;
                    } else {
                        ++p;
                        break;
                    }
                }
                item += text[p];
            }
        } else {
            size_t start = p;
            while (p < n && !IsBlank(text[p]) && text[p] != ',') ++p;
            item = text.substr(start, p - start);
        }
        Add(item);
        while (p < n && IsBlank(text[p])) ++p;
        // One comma at most is taken after an item, so "a,,b" yields an empty string in the
        // middle. The comma may also be absent: "a b" gives two items.
        if (p < n && text[p] == ',') {
            ++p;
            while (p < n && IsBlank(text[p])) ++p;
        }
    }
}

void TStringList::LoadFromFile(const std::string& fileName) {
    os::File file;
    int64_t size = 0;
    if (!file.Open(fileName, os::Access::Read, os::Share::Read, os::Disposition::OpenExisting) ||
        !file.Size(size))
        RaiseWinError(fileName);
    std::string bytes;
    bytes.resize(static_cast<size_t>(size));
    size_t done = 0;
    while (done < bytes.size()) {
        // A read takes a 32-bit length, so larger files go in several pieces, and a piece may come
        // back shorter than asked.
        uint32_t chunk = static_cast<uint32_t>(
            std::min<size_t>(bytes.size() - done, std::numeric_limits<uint32_t>::max()));
        uint32_t got = 0;
        if (!file.Read(bytes.data() + done, chunk, got)) RaiseWinError(fileName);
        // The file ended before its announced size; the buffer is then cut to what was read.
        if (got == 0) break;
        done += got;
    }
    bytes.resize(done);
    // The old strings are replaced only after the whole file is in memory, so a failed read leaves
    // the list as it was.
    SetText(bytes);
}

void TStringList::SaveToFile(const std::string& fileName) const {
    std::string bytes = Text();
    os::File file;
    if (!file.Open(fileName, os::Access::Write, os::Share::None, os::Disposition::CreateAlways))
        RaiseWinError(fileName);
    size_t done = 0;
    while (done < bytes.size()) {
        uint32_t chunk = static_cast<uint32_t>(
            std::min<size_t>(bytes.size() - done, std::numeric_limits<uint32_t>::max()));
        if (!file.Write(bytes.data() + done, chunk)) RaiseWinError(fileName);
        done += chunk;
    }
    // Closed explicitly so that a failure at this point is raised like a failed write.
    if (!file.Close()) RaiseWinError(fileName);
}
