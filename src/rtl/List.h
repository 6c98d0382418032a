#pragma once

#include <vector>

// The platform's list of untyped item pointers. It owns none of its items. An index outside the list
// raises an Exception.
class TList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    void* Items(int index) const;
    void* operator[](int index) const { return Items(index); }
    void SetItems(int index, void* item);

    // Returns the new item's index.
    int Add(void* item);
    // index may be Count (the same as Add).
    void Insert(int index, void* item);
    void Delete(int index);
    void Exchange(int index1, int index2);
    void Clear() { items_.clear(); }
    int IndexOf(const void* item) const;

private:
    void Check(int index) const;

    std::vector<void*> items_;
};
