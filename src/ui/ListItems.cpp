/*
 * Keeps a list of texts with an object each and repeats each change to the texts in the control's
 * window, using the three messages given at construction. The vector is the master copy: it is
 * changed first and works with no window, and a new window is filled from it by FillWindow. Both
 * sides must keep the same order, since they share indexes.
 */
#include "ui/ListItems.h"

#include "os/win32/Wide.h"
#include "ui/WinControl.h"

TListItems::TListItems(TWinControl& control, unsigned insertMsg, unsigned deleteMsg, unsigned resetMsg)
    : control_(control), insertMsg_(insertMsg), deleteMsg_(deleteMsg), resetMsg_(resetMsg) {}

void TListItems::InsertIntoWindow(int i, const std::string& s) {
    if (!control_.HandleAllocated()) return;
    const std::wstring w = os::Wide(s);
    SendMessageW(control_.Handle(), insertMsg_, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(w.c_str()));
}

// Reads the object first, as Delete drops it with the old text. Objects checks the index, so a bad
// one throws before anything changes.
void TListItems::SetStrings(int i, const std::string& s) {
    TObject* o = Objects(i);
    Delete(i);
    InsertObject(i, s, o);
}

int TListItems::AddObject(const std::string& s, TObject* o) {
    InsertObject(Count(), s, o);
    return Count() - 1;
}

void TListItems::InsertObject(int i, const std::string& s, TObject* o) {
    items_.insert(items_.begin() + i, Item{s, o});
    InsertIntoWindow(i, s);
}

void TListItems::Delete(int i) {
    items_.erase(items_.begin() + i);
    if (control_.HandleAllocated()) SendMessageW(control_.Handle(), deleteMsg_, static_cast<WPARAM>(i), 0);
}

void TListItems::Clear() {
    items_.clear();
    if (control_.HandleAllocated()) SendMessageW(control_.Handle(), resetMsg_, 0, 0);
}

int TListItems::IndexOf(const std::string& s) const {
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<size_t>(i)].text == s) return i;
    return -1;
}

int TListItems::IndexOfObject(const TObject* o) const {
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<size_t>(i)].object == o) return i;
    return -1;
}

void TListItems::FillWindow() {
    for (int i = 0; i < Count(); ++i) InsertIntoWindow(i, items_[static_cast<size_t>(i)].text);
}
