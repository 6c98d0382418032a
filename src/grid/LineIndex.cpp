#include "grid/LineIndex.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "grid/Invariants.h"
#include "grid/TableCore.h"
#include "rtl/ErrorProtocol.h"
#include "util/SortedLists.h"

namespace {

template <class Item>
int FindKey(const std::vector<Item*>& items, const char* key, int len, bool* found) {
    return FindInSortedKeys(key, static_cast<int>(items.size()), std::max(len, 0), found,
                            [&items](int i) { return items[static_cast<size_t>(i)]->Key; });
}

template <class Item>
bool KeysSorted(const std::vector<Item*>& items, int len) {
    for (size_t i = 1; len > 0 && i < items.size(); ++i)
        if (CompareKeyBytes(items[i - 1]->Key, items[i]->Key, len) > 0) return false;
    return true;
}

} // namespace

LineIndex::LineIndex(std::function<void(TZTabIndex*)> Release) : release_(std::move(Release)) {}

TZTabIndex* LineIndex::LineAt(int n) const {
    if (secondaryActive_) {
        if (n < 0 || n >= static_cast<int>(secondary_.size())) RaiseListIndex(n);
        return secondary_[static_cast<size_t>(n)]->pIndx;
    }
    return MainAt(n);
}

TZTabIndex* LineIndex::MainAt(int pos) const {
    if (pos < 0 || pos >= static_cast<int>(main_.size())) RaiseListIndex(pos);
    return main_[static_cast<size_t>(pos)];
}

int LineIndex::MainPosOf(const TZTabIndex* item) const {
    auto from = main_.begin();
    // The line's own place, not merely one with an equal key: searched from the first equal key.
    if (lines_.Sorted && lines_.Length > 0 && item->Key != nullptr) {
        bool found = false;
        int pos = FindKey(main_, item->Key, lines_.Length, &found);
        while (pos > 0 &&
               CompareKeyBytes(main_[static_cast<size_t>(pos - 1)]->Key, item->Key, lines_.Length) == 0)
            --pos;
        from += pos;
    }
    auto at = std::find(from, main_.end(), item);
    if (at == main_.end()) at = std::find(main_.begin(), main_.end(), item);
    return at == main_.end() ? -1 : static_cast<int>(at - main_.begin());
}

int LineIndex::LineOf(const TZTabIndex* item) const {
    if (!secondaryActive_) return MainPosOf(item);
    for (size_t i = 0; i < secondary_.size(); ++i)
        if (secondary_[i]->pIndx == item) return static_cast<int>(i);
    return -1;
}

int LineIndex::FindMain(const char* key, int len, bool* found) const {
    return FindKey(main_, key, len, found);
}

int LineIndex::FindSecondary(const char* key, int len, bool* found) const {
    return FindKey(secondary_, key, len, found);
}

TZTabIndex* LineIndex::NewItem() {
    return store_.NewItem();
}

TZTabDIndex* LineIndex::NewSecondaryItem() {
    return store_.NewSecondaryItem();
}

void LineIndex::Release(TZTabIndex* item) {
    for (Held& held : refs_)
        if (held.Item == item) held = {nullptr, true};
    release_(item);
    store_.FreeItem(item);
}

void LineIndex::SetMainKeyLength(int len) {
    mainKeyLengthSet_ = std::max(len, 0);
}

void LineIndex::SetSecondaryKeyLength(int len) {
    secondaryKeyLengthSet_ = std::max(len, 0);
}

std::string LineIndex::OwnerName() const {
    return "Индекс таблицы" + (sourceName_.empty() ? "" : " файла " + sourceName_);
}

void LineIndex::Refuse(const std::string& what) const {
    RaiseErrorByNumber(OwnerName() + ": " + what, 0);
}

void LineIndex::CheckPutIn(const TZTabIndex* item, const Keys& keys) const {
    if (item == nullptr || !store_.IsLive(item)) Refuse("строка не из этой таблицы или уже освобождена");
    if (keys.Length > 0 && item->Key == nullptr) Refuse("строка без ключа в таблице с ключами");
}

void LineIndex::Free(TZTabIndex* item) {
    if (item == nullptr || !store_.IsLive(item)) Refuse("строка не из этой таблицы или уже освобождена");
    Release(item);
    CheckInvariants();
}

bool LineIndex::IsNewItem(const TZTabIndex* item) const {
    return item != nullptr && store_.IsLive(item) && MainPosOf(item) < 0 &&
           std::find(built_.begin(), built_.end(), item) == built_.end();
}

int LineIndex::BeginBuild() {
    DropBuild();
    building_ = true;
    build_ = {mainKeyLengthSet_, false};
    Recount();
    return build_.Length;
}

void LineIndex::Append(TZTabIndex* item) {
    CheckPutIn(item, building_ ? build_ : lines_);
    if (building_)
        built_.push_back(item);
    else
        main_.push_back(item);
    Recount();
    CheckInvariants();
}

void LineIndex::SortBuild() {
    SortByKeyBytes(built_, build_.Length, [](const TZTabIndex* item) { return item->Key; });
    build_.Sorted = build_.Length > 0;
    CheckInvariants();
}

void LineIndex::TakeBuild() {
    ClearLines();
    main_.swap(built_);
    lines_ = build_;
    build_ = {};
    building_ = false;
    Recount();
    CheckInvariants();
}

void LineIndex::DropBuild() {
    for (TZTabIndex* item : built_) Release(item);
    built_.clear();
    build_ = {};
    building_ = false;
    Recount();
    CheckInvariants();
}

void LineIndex::ClearLines() {
    DropSecondary();
    for (TZTabIndex* item : main_) Release(item);
    main_.clear();
    // A new record's item was to become one of these lines: its context goes with them.
    for (Held& held : refs_)
        if (held.Item != nullptr) Release(held.Item);
    Recount();
    lines_ = {};
    // No lines, none numbered.
    numbers_ = {};
    CheckInvariants();
}

void LineIndex::Reset() {
    DropBuild();
    ClearLines();
    store_.Clear();
    CheckInvariants();
}

int LineIndex::InsertLine(int pos, TZTabIndex* item, TZTabDIndex* secondary) {
    CheckPutIn(item, lines_);
    if (secondaryActive_ && secondary == nullptr) Refuse("строка без вторичного ключа");
    int line = std::clamp(pos, 0, static_cast<int>(main_.size()));
    main_.insert(main_.begin() + line, item);
    if (secondaryActive_) {
        bool found = false;
        line = FindKey(secondary_, secondary->Key, secondaryKeyLen_, &found);
        secondary_.insert(secondary_.begin() + line, secondary);
    }
    Recount();
    CheckInvariants();
    return line;
}

int LineIndex::InsertUncounted(int pos, TZTabIndex* item, TZTabDIndex* secondary) {
    const int line = InsertLine(pos, item, secondary);
    count_ = static_cast<int>(main_.size()) - 1;
    uncounted_ = true;
    CheckInvariants();
    return line;
}

void LineIndex::CountLines() noexcept {
    Recount();
    CheckInvariants();
}

void LineIndex::Recount() {
    // While a build runs the count is its lines read so far, as a reader that stops at a count of
    // its own asks for; the lines themselves stay the old ones until the build is taken.
    count_ = static_cast<int>((building_ ? built_ : main_).size());
    uncounted_ = false;
}

void LineIndex::InsertLineAt(int pos, TZTabIndex* item, int secondaryPos, TZTabDIndex* secondary) {
    CheckPutIn(item, lines_);
    if (secondaryActive_ && secondary == nullptr) Refuse("строка без вторичного ключа");
    main_.insert(main_.begin() + std::clamp(pos, 0, static_cast<int>(main_.size())), item);
    if (secondaryActive_)
        secondary_.insert(
            secondary_.begin() + std::clamp(secondaryPos, 0, static_cast<int>(secondary_.size())), secondary);
    Recount();
    CheckInvariants();
}

TZTabDIndex* LineIndex::TakeOutLine(int mainPos, int line) {
    TZTabIndex* item = MainAt(mainPos);
    TZTabDIndex* secondary = nullptr;
    if (secondaryActive_) {
        if (line < 0 || line >= static_cast<int>(secondary_.size()) ||
            secondary_[static_cast<size_t>(line)]->pIndx != item)
            RaiseListIndex(line);
        secondary = secondary_[static_cast<size_t>(line)];
        secondary_.erase(secondary_.begin() + line);
    }
    main_.erase(main_.begin() + mainPos);
    Recount();
    CheckInvariants();
    return secondary;
}

void LineIndex::MoveMain(int from, int to) {
    TZTabIndex* item = MainAt(from);
    main_.erase(main_.begin() + from);
    main_.insert(main_.begin() + std::clamp(to, 0, static_cast<int>(main_.size())), item);
    CheckInvariants();
}

void LineIndex::FreeLine(int mainPos, int line) {
    TZTabIndex* item = MainAt(mainPos);
    TakeOutLine(mainPos, line);
    Release(item);
    CheckInvariants();
}

void LineIndex::RemoveRange(int first, int last) {
    const std::vector<TZTabIndex*> gone(main_.begin() + first, main_.begin() + last + 1);
    auto isGone = [&gone](const TZTabIndex* item) {
        return std::find(gone.begin(), gone.end(), item) != gone.end();
    };
    secondary_.erase(std::remove_if(secondary_.begin(), secondary_.end(),
                                    [&isGone](const TZTabDIndex* d) { return isGone(d->pIndx); }),
                     secondary_.end());
    main_.erase(main_.begin() + first, main_.begin() + last + 1);
    Recount();
    for (TZTabIndex* item : gone) Release(item);
    CheckInvariants();
}

void LineIndex::Hide(int n, bool hide) {
    TZTabIndex* item = LineAt(n);
    if (hide == ((item->Flags & tif_Hidden) != 0)) return;
    if (hide) {
        item->Flags |= tif_Hidden;
        ++numbers_.Hidden;
        --numbers_.Visible;
        item->VisNo = 0;
        ShiftNumbers(n, -1);
        // The page's first and last shown lines are judged by these: they follow the lines hidden.
        numbers_.HasHidden = true;
        if (n == numbers_.First) numbers_.First = NextVisible(n, 1);
        if (n == numbers_.Last) numbers_.Last = NextVisible(n, -1);
    } else {
        item->Flags &= static_cast<uint16_t>(~tif_Hidden);
        const int number = PrevVisibleNumber(n) + 1;
        --numbers_.Hidden;
        ++numbers_.Visible;
        item->VisNo = number;
        ShiftNumbers(n + 1, 1);
        numbers_.HasHidden = numbers_.Hidden != 0;
        if (numbers_.First < 0 || n < numbers_.First) numbers_.First = n;
        if (n > numbers_.Last) numbers_.Last = n;
    }
}

void LineIndex::NumberLines() {
    numbers_ = {};
    const int count = static_cast<int>(main_.size());
    for (int i = 0; i < count; ++i) {
        TZTabIndex* item = LineAt(i);
        if ((item->Flags & tif_Hidden) != 0) {
            item->VisNo = 0;
            ++numbers_.Hidden;
            numbers_.HasHidden = true;
        } else {
            if (numbers_.First == -1) numbers_.First = i;
            item->VisNo = ++numbers_.Visible;
            numbers_.Last = i;
        }
    }
}

int LineIndex::NextVisible(int line, int step) const {
    for (int n = line + step; n >= 0 && n < count_; n += step)
        if ((LineAt(n)->Flags & tif_Hidden) == 0) return n;
    return -1;
}

int LineIndex::PrevVisibleNumber(int line) const {
    for (int n = std::min(line, count_) - 1; n >= 0; --n) {
        const TZTabIndex* item = LineAt(n);
        if ((item->Flags & tif_Hidden) == 0) return item->VisNo;
    }
    return 0;
}

void LineIndex::ShiftNumbers(int from, int delta) {
    const int count = static_cast<int>(main_.size());
    for (int n = std::max(from, 0); n < count; ++n) {
        TZTabIndex* item = LineAt(n);
        if ((item->Flags & tif_Hidden) == 0) item->VisNo += delta;
    }
}

void LineIndex::AppendSecondary(TZTabDIndex* item) {
    secondary_.push_back(item);
}

void LineIndex::ActivateSecondary(int keyLen) {
    if (keyLen != 0) SortByKeyBytes(secondary_, keyLen, [](const TZTabDIndex* item) { return item->Key; });
    secondaryKeyLen_ = keyLen;
    secondaryActive_ = true;
    CheckInvariants();
}

void LineIndex::DropSecondary() {
    secondary_.clear();
    store_.ClearSecondary();
    // A new record's secondary item went too: its post makes one in the index it finds.
    editSecondary_ = nullptr;
    secondaryActive_ = false;
    secondaryKeyLen_ = 0;
}

void LineIndex::SetRef(ItemRef ref, TZTabIndex* item) {
    if (item != nullptr && !store_.IsLive(item)) Refuse("строка не из этой таблицы или уже освобождена");
    refs_[static_cast<size_t>(ref)] = {item, false};
    CheckInvariants();
}

void LineIndex::CopyRef(ItemRef from, ItemRef to) {
    refs_[static_cast<size_t>(to)] = refs_[static_cast<size_t>(from)];
}

void LineIndex::SetEditSecondary(TZTabDIndex* item) {
    editSecondary_ = item;
}

void LineIndex::CheckInvariants() const {
    // The cheap ones, in every build.
    std::string wrong;
    const int size = static_cast<int>((building_ ? built_ : main_).size());
    if (count_ != size && !(uncounted_ && count_ == size - 1)) wrong += "the count is not the index's; ";
    for (const Held& held : refs_)
        if (held.Item != nullptr && !store_.IsLive(held.Item)) wrong += "a reference to an item not live; ";
#ifdef ZOL_CHECK_INVARIANTS
    std::vector<const TZTabIndex*> lines(main_.begin(), main_.end());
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
    if (secondaryActive_) {
        std::vector<const TZTabIndex*> secondaryLines;
        for (const TZTabDIndex* d : secondary_) secondaryLines.push_back(d->pIndx);
        std::sort(secondaryLines.begin(), secondaryLines.end());
        if (secondaryLines != lines) wrong += "the secondary index holds other lines; ";
        if (!KeysSorted(secondary_, secondaryKeyLen_)) wrong += "the secondary index out of order; ";
    }
    if (!KeysSorted(main_, lines_.Sorted ? lines_.Length : 0)) wrong += "the main index out of order; ";
    for (const ItemRef block : {ItemRef::BlockFirst, ItemRef::BlockLast}) {
        const TZTabIndex* item = refs_[static_cast<size_t>(block)].Item;
        if (item != nullptr && !std::binary_search(lines.begin(), lines.end(), item))
            wrong += "a block line in no index; ";
    }
#endif
    ReportBroken(OwnerName(), wrong);
}
