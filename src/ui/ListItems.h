#pragma once

#include <string>
#include <vector>

#include "ui/Types.h"

class TWinControl;

// The items of a list or combo box: texts with an object each, kept by the control and mirrored
// into its window. The objects are not owned.
class TListItems {
public:
    // The window messages of the control: insert at an index, delete one, remove all.
    TListItems(TWinControl& control, unsigned insertMsg, unsigned deleteMsg, unsigned resetMsg);

    int Count() const { return static_cast<int>(items_.size()); }
    const std::string& Strings(int i) const { return items_.at(static_cast<size_t>(i)).text; }
    const std::string& operator[](int i) const { return Strings(i); }
    void SetStrings(int i, const std::string& s);
    TObject* Objects(int i) const { return items_.at(static_cast<size_t>(i)).object; }
    void SetObjects(int i, TObject* o) { items_.at(static_cast<size_t>(i)).object = o; }
    int Add(const std::string& s) { return AddObject(s, nullptr); }
    int AddObject(const std::string& s, TObject* o);
    void Insert(int i, const std::string& s) { InsertObject(i, s, nullptr); }
    void InsertObject(int i, const std::string& s, TObject* o);
    void Delete(int i);
    void Clear();
    int IndexOf(const std::string& s) const;
    int IndexOfObject(const TObject* o) const;
    // Every item into the control's new window.
    void FillWindow();

private:
    struct Item {
        std::string text;
        TObject* object;
    };
    void InsertIntoWindow(int i, const std::string& s);
    TWinControl& control_;
    unsigned insertMsg_, deleteMsg_, resetMsg_;
    std::vector<Item> items_;
};
