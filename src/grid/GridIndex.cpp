/*
 * Keeps a grid's lines in a main list and, while active, a secondary list whose entries point at
 * the same items in another order. A rebuild gathers items in a separate list, sorts them and
 * swaps them in, so the old lines stay in place until then. Items live in the store and leave
 * through one release step, which marks references to them lost and calls the owner's hook. Line
 * numbers follow the secondary list while it is active and the main list otherwise. Most changes
 * end with a consistency check, compiled into the checked build only.
 */
#include "grid/GridIndex.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "grid/TableCore.h"
#include "util/SortedLists.h"

namespace {

template <class Item>
int FindKey(const std::vector<Item*>& items, const char* key, int len, bool* found) {
    return FindInSortedKeys(key, static_cast<int>(items.size()), std::max(len, 0), found,
                            [&items](int i) { return items[static_cast<size_t>(i)]->Key; });
}

template <class Item>
bool KeysSorted(const std::vector<Item*>& items, int len) {
    // A key length of 0 means no order is kept, so such a list passes as sorted; equal neighbours
    // pass too.
    for (size_t i = 1; len > 0 && i < items.size(); ++i)
        if (CompareKeyBytes(items[i - 1]->Key, items[i]->Key, len) > 0) return false;
    return true;
}

} // namespace

GridIndex::GridIndex(std::function<void(TZTabIndex*)> Release) : release_(std::move(Release)) {}

TZTabIndex* GridIndex::LineAt(int n) const {
    // With the secondary list active, n counts in its order and leads to the main item through
    // pIndx.
    if (dopActive_) {
        if (n < 0 || n >= static_cast<int>(dop_.size())) RaiseListIndex(n);
        return dop_[static_cast<size_t>(n)]->pIndx;
    }
    return MainAt(n);
}

TZTabIndex* GridIndex::MainAt(int pos) const {
    if (pos < 0 || pos >= static_cast<int>(main_.size())) RaiseListIndex(pos);
    return main_[static_cast<size_t>(pos)];
}

int GridIndex::MainPosOf(const TZTabIndex* item) const {
    auto from = main_.begin();
    // The line's own place, not merely one with an equal key: searched from the first equal key.
    if (mainKeyLen_ > 0 && item->Key != nullptr) {
        bool found = false;
        int pos = FindKey(main_, item->Key, mainKeyLen_, &found);
        // Steps back to the first equal key wherever the search landed: in A B B B a hit at 2 goes
        // back to 1, so the scan below misses no twin.
        while (pos > 0 &&
               CompareKeyBytes(main_[static_cast<size_t>(pos - 1)]->Key, item->Key, mainKeyLen_) == 0)
            --pos;
        from += pos;
    }
    auto at = std::find(from, main_.end(), item);
    // A line standing before the place its key points to is still found by this full scan.
    if (at == main_.end()) at = std::find(main_.begin(), main_.end(), item);
    return at == main_.end() ? -1 : static_cast<int>(at - main_.begin());
}

int GridIndex::LineOf(const TZTabIndex* item) const {
    if (!dopActive_) return MainPosOf(item);
    for (size_t i = 0; i < dop_.size(); ++i)
        if (dop_[i]->pIndx == item) return static_cast<int>(i);
    return -1;
}

int GridIndex::FindMain(const char* key, int len, bool* found) const {
    return FindKey(main_, key, len, found);
}

int GridIndex::FindDop(const char* key, int len, bool* found) const {
    return FindKey(dop_, key, len, found);
}

TZTabIndex* GridIndex::NewItem() {
    return store_.NewItem();
}

TZTabDIndex* GridIndex::NewDopItem() {
    return store_.NewDopItem();
}

void GridIndex::Release(TZTabIndex* item) {
    // References go first, so the owner's hook finds none still holding the item; the item itself
    // is freed after the hook, which can still read it.
    for (Held& held : refs_)
        if (held.Item == item) held = {nullptr, true};
    release_(item);
    store_.FreeItem(item);
}

void GridIndex::Free(TZTabIndex* item) {
    Release(item);
    Checked();
}

bool GridIndex::IsNewItem(const TZTabIndex* item) const {
    // Liveness is tested before the search, because MainPosOf reads the item's key.
    return item != nullptr && store_.IsLive(item) && MainPosOf(item) < 0 &&
           std::find(built_.begin(), built_.end(), item) == built_.end();
}

void GridIndex::BeginBuild() {
    // A build left unfinished is released here, so its items do not mix with the new ones.
    DropBuild();
    building_ = true;
}

void GridIndex::Append(TZTabIndex* item) {
    if (building_)
        built_.push_back(item);
    else
        main_.push_back(item);
    Recount();
    Checked();
}

void GridIndex::SortBuild(int keyLen) {
    SortByKeyBytes(built_, keyLen, [](const TZTabIndex* item) { return item->Key; });
    builtKeyLen_ = keyLen;
    Checked();
}

void GridIndex::TakeBuild() {
    // The old lines must go before the swap: ClearLines releases what main_ holds and zeroes
    // mainKeyLen_, so the new key length is set after it. The swap then leaves built_ empty.
    ClearLines();
    main_.swap(built_);
    mainKeyLen_ = builtKeyLen_;
    builtKeyLen_ = 0;
    building_ = false;
    Recount();
    Checked();
}

void GridIndex::DropBuild() {
    for (TZTabIndex* item : built_) Release(item);
    built_.clear();
    builtKeyLen_ = 0;
    building_ = false;
    Checked();
}

void GridIndex::ClearLines() {
    // The secondary entries point at the main items, so they go before those are released.
    DropDop();
    for (TZTabIndex* item : main_) Release(item);
    main_.clear();
    // A new record's item was to become one of these lines: its context goes with them.
    for (Held& held : refs_)
        if (held.Item != nullptr) Release(held.Item);
    Recount();
    mainKeyLen_ = 0;
    Checked();
}

void GridIndex::Reset() {
    DropBuild();
    ClearLines();
    // Cleared last, once the releases above have run the owner's hook on the items.
    store_.Clear();
    Checked();
}

int GridIndex::InsertLine(int pos, TZTabIndex* item, TZTabDIndex* dop) {
    int line = std::clamp(pos, 0, static_cast<int>(main_.size()));
    main_.insert(main_.begin() + line, item);
    if (dopActive_) {
        bool found = false;
        // The caller's pos places the line in the main list only; here the key decides, and the
        // returned line number is the one in the secondary list. dop must not be null in this
        // case.
        line = FindKey(dop_, dop->Key, dopKeyLen_, &found);
        dop_.insert(dop_.begin() + line, dop);
    }
    Recount();
    Checked();
    return line;
}

int GridIndex::InsertUncounted(int pos, TZTabIndex* item, TZTabDIndex* dop) {
    const int line = InsertLine(pos, item, dop);
    // With 5 lines before, the list now holds 6 while the count stays 5 until CountLines or
    // another recount; uncounted_ makes the check accept that gap of one.
    count_ = static_cast<int>(main_.size()) - 1;
    uncounted_ = true;
    Checked();
    return line;
}

void GridIndex::CountLines() noexcept {
    Recount();
    Checked();
}

void GridIndex::Recount() {
    count_ = static_cast<int>(main_.size());
    uncounted_ = false;
}

void GridIndex::InsertLineAt(int pos, TZTabIndex* item, int dopPos, TZTabDIndex* dop) {
    // Both places come from the caller and no key is searched, so they must fit the sort order; a
    // place past the end is clamped to it.
    main_.insert(main_.begin() + std::clamp(pos, 0, static_cast<int>(main_.size())), item);
    if (dopActive_) dop_.insert(dop_.begin() + std::clamp(dopPos, 0, static_cast<int>(dop_.size())), dop);
    Recount();
    Checked();
}

TZTabDIndex* GridIndex::TakeLine(int pos, int n) {
    TZTabIndex* item = MainAt(pos);
    TZTabDIndex* dop = nullptr;
    if (dopActive_) {
        // Both positions must name the same line, and this is tested before either list changes,
        // so a refusal leaves them whole.
        if (n < 0 || n >= static_cast<int>(dop_.size()) || dop_[static_cast<size_t>(n)]->pIndx != item)
            RaiseListIndex(n);
        dop = dop_[static_cast<size_t>(n)];
        dop_.erase(dop_.begin() + n);
    }
    main_.erase(main_.begin() + pos);
    Recount();
    Checked();
    // Nothing is released: the item and its references stay alive, and the entry returned can go
    // back in through InsertLineAt.
    return dop;
}

void GridIndex::MoveMain(int from, int to) {
    TZTabIndex* item = MainAt(from);
    main_.erase(main_.begin() + from);
    // The target counts in the list after the removal: moving 0 to 2 in A B C D gives B C A D. The
    // secondary list holds pointers, not positions, and needs no change.
    main_.insert(main_.begin() + std::clamp(to, 0, static_cast<int>(main_.size())), item);
    Checked();
}

void GridIndex::RemoveLine(int mainPos, int line) {
    // Fetched before the line is taken out, since afterwards mainPos names its neighbour.
    TZTabIndex* item = MainAt(mainPos);
    TakeLine(mainPos, line);
    Release(item);
    Checked();
}

void GridIndex::RemoveRange(int first, int last) {
    // Both ends are included, so 2 to 4 takes three lines, and both must lie inside the main list.
    // The copy keeps the items reachable for release after the erase.
    const std::vector<TZTabIndex*> gone(main_.begin() + first, main_.begin() + last + 1);
    auto isGone = [&gone](const TZTabIndex* item) {
        return std::find(gone.begin(), gone.end(), item) != gone.end();
    };
    dop_.erase(std::remove_if(dop_.begin(), dop_.end(),
                              [&isGone](const TZTabDIndex* d) { return isGone(d->pIndx); }),
               dop_.end());
    main_.erase(main_.begin() + first, main_.begin() + last + 1);
    Recount();
    for (TZTabIndex* item : gone) Release(item);
    Checked();
}

void GridIndex::Hide(int n, bool hide) {
    TZTabIndex* item = LineAt(n);
    // Only the flag changes: a hidden line keeps its place in the lists and is still counted.
    if (hide)
        item->Flags |= tif_Hidden;
    else
        item->Flags &= static_cast<uint16_t>(~tif_Hidden);
}

void GridIndex::AppendDop(TZTabDIndex* item) {
    dop_.push_back(item);
}

void GridIndex::ActivateDop(int keyLen) {
    // A key length of 0 keeps the order in which the entries were appended.
    if (keyLen != 0) SortByKeyBytes(dop_, keyLen, [](const TZTabDIndex* item) { return item->Key; });
    dopKeyLen_ = keyLen;
    dopActive_ = true;
    Checked();
}

void GridIndex::DropDop() {
    dop_.clear();
    store_.ClearDop();
    // A new record's secondary item went too: its post makes one in the index it finds.
    editDop_ = nullptr;
    dopActive_ = false;
    dopKeyLen_ = 0;
}

void GridIndex::SetRef(ItemRef ref, TZTabIndex* item) {
    // Setting a reference clears its lost mark, even with a null item: that reads as nothing held,
    // not as lost.
    refs_[static_cast<size_t>(ref)] = {item, false};
    Checked();
}

void GridIndex::CopyRef(ItemRef from, ItemRef to) {
    // The lost mark is copied along with the item, so a lost reference stays lost in its copy.
    refs_[static_cast<size_t>(to)] = refs_[static_cast<size_t>(from)];
}

void GridIndex::SetEditDop(TZTabDIndex* item) {
    editDop_ = item;
}

void GridIndex::Checked() const {
#ifdef ZOL_CHECK_INVARIANTS
    std::string wrong;
    const int size = static_cast<int>(main_.size());
    if (count_ != size && !(uncounted_ && count_ == size - 1)) wrong += "the count is not the index's; ";
    std::vector<const TZTabIndex*> lines(main_.begin(), main_.end());
    // Sorted by address, not by key, to bring duplicates together and allow the binary searches
    // below.
    std::sort(lines.begin(), lines.end());
    if (std::adjacent_find(lines.begin(), lines.end()) != lines.end())
        wrong += "a line twice in the main index; ";
    // Live and this grid's own: an item of another grid's store or of the caller is none of them.
    const std::vector<const TZTabIndex*> live = store_.LiveItems();
    auto isLive = [&live](const TZTabIndex* item) {
        return std::binary_search(live.begin(), live.end(), item);
    };
    for (const TZTabIndex* item : lines)
        if (!isLive(item)) wrong += "a line of an item not live; ";
    for (const TZTabIndex* item : built_)
        if (!isLive(item) || std::binary_search(lines.begin(), lines.end(), item))
            wrong += "a built line not live or a line already; ";
    if (dopActive_) {
        std::vector<const TZTabIndex*> dopLines;
        for (const TZTabDIndex* d : dop_) dopLines.push_back(d->pIndx);
        std::sort(dopLines.begin(), dopLines.end());
        // Comparing the two sorted lists catches a missing, a foreign and a doubled entry alike.
        if (dopLines != lines) wrong += "the secondary index holds other lines; ";
        if (!KeysSorted(dop_, dopKeyLen_)) wrong += "the secondary index out of order; ";
    }
    if (!KeysSorted(main_, mainKeyLen_)) wrong += "the main index out of order; ";
    for (const Held& held : refs_)
        if (held.Item != nullptr && !isLive(held.Item)) wrong += "a reference to an item not live; ";
    // The block's ends must be lines, while the other references may hold a live item not yet in
    // the index, such as a new record's.
    for (const ItemRef block : {ItemRef::BlockFirst, ItemRef::BlockLast}) {
        const TZTabIndex* item = refs_[static_cast<size_t>(block)].Item;
        if (item != nullptr && !std::binary_search(lines.begin(), lines.end(), item))
            wrong += "a block line in no index; ";
    }
    if (!wrong.empty()) {
        std::fprintf(stderr, "grid index: %s\n", wrong.c_str());
        std::abort();
    }
#endif
}
