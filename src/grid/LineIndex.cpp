/*
 * Keeps a table's lines as pointers to store items in a main order and, while one is active, in a
 * secondary order over the same items. A rebuild fills a separate list, and TakeBuild swaps it in,
 * so the old lines stay readable until then. Insertions and removals change the lists, then the
 * count and the levels' lines, and describe the move to the follower as a LineChange. Errors of
 * the release callback are collected and raised once the state is whole. Line numbers are
 * secondary places while that index is active, main positions otherwise.
 */
#include "grid/LineIndex.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

#include "grid/Invariants.h"
#include "grid/TableCore.h"
#include "rtl/ErrorProtocol.h"
#include "util/SortedLists.h"

namespace {

// Serves both indexes, whose items each have a Key. The result is the place of an equal key or,
// with found false, the place where the key would go in.
template <class Item>
int FindKey(const std::vector<Item*>& items, const char* key, int len, bool* found) {
    return FindInSortedKeys(key, static_cast<int>(items.size()), std::max(len, 0), found,
                            [&items](int i) { return items[static_cast<size_t>(i)]->Key; });
}

template <class Item>
bool KeysSorted(const std::vector<Item*>& items, int len) {
    // A length of 0 means no order to keep, so the check passes at once. Equal neighbours pass
    // too, since only a greater key before a smaller one counts as disorder.
    for (size_t i = 1; len > 0 && i < items.size(); ++i)
        if (CompareKeyBytes(items[i - 1]->Key, items[i]->Key, len) > 0) return false;
    return true;
}

} // namespace

// Gives the number a line has after the change from the one it had before, or -1 when it is gone
// or has no new place.
int LineChange::Follow(int line) const {
    switch (What) {
    case Inserted:
        return line >= Line ? line + 1 : line;
    case Removed:
        // The search needs Lines in ascending order, so whoever fills a Removed change must keep
        // them so.
        return std::binary_search(Lines.begin(), Lines.end(), line) ? -1 : Place(line);
    case Moved:
        if (line == Line) return To;
        // A move from 2 to 5 sends 3, 4 and 5 to 2, 3 and 4. One from 5 to 2 sends 2, 3 and 4 to
        // 3, 4 and 5. Lines outside that span keep their numbers.
        if (Line < To && line > Line && line <= To) return line - 1;
        if (Line > To && line >= To && line < Line) return line + 1;
        return line;
    case Renumbered:
        return line >= 0 && line < static_cast<int>(Lines.size()) ? Lines[static_cast<size_t>(line)] : -1;
    case Lifted:
        return line == Line ? -1 : Place(line);
    case PutBack:
        return line >= To ? line + 1 : line;
    default:
        return -1;
    }
}

// Like Follow, but a line that is gone still gets a place, so a position can stay near where it
// was. It and Follow call each other only for different kinds of change, so the calls end.
int LineChange::Place(int line) const {
    switch (What) {
    case Removed:
        // The removed lines before this one are subtracted: with 3 and 4 removed, both 3 and 4
        // give 3, the line that moved into the gap, and 6 gives 4.
        return line - static_cast<int>(std::lower_bound(Lines.begin(), Lines.end(), line) - Lines.begin());
    case Lifted:
        return line > Line ? line - 1 : line;
    case Cleared:
        return 0;
    case Renumbered: {
        const int now = Follow(line);
        return now >= 0 ? now : line;
    }
    default:
        return Follow(line);
    }
}

LineIndex::LineIndex(std::function<void(TZTabIndex*)> Release) : release_(std::move(Release)) {
    levelLines_.fill(-1);
}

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

// Returns the main position, or -1 for an item that is not a line. In a sorted index the key
// narrows the search; without keys the whole list is walked.
int LineIndex::MainPosOf(const TZTabIndex* item) const {
    auto from = main_.begin();
    // The line's own place, not merely one with an equal key: searched from the first equal key.
    if (lines_.Sorted && lines_.Length > 0 && item->Key != nullptr) {
        bool found = false;
        int pos = FindKey(main_, item->Key, lines_.Length, &found);
        // A binary search may land on any of several equal keys, so it steps back to the first of
        // them before the item itself is looked for.
        while (pos > 0 &&
               CompareKeyBytes(main_[static_cast<size_t>(pos - 1)]->Key, item->Key, lines_.Length) == 0)
            --pos;
        from += pos;
    }
    auto at = std::find(from, main_.end(), item);
    // An item standing before the place its key leads to is still found by this second search from
    // the start.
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

// The references go first, so none is left pointing at the item during the callback; the true
// tells a reference lost with its item from one set to null by SetRef. The slot is freed last,
// because the callback still receives the item.
void LineIndex::Release(TZTabIndex* item, TFirstError& errors) {
    for (Held& held : refs_)
        if (held.Item == item) held = {nullptr, true};
    errors.Run([this, item] { release_(item); });
    store_.FreeItem(item);
}

bool LineIndex::IsReferenced(const TZTabIndex* item) const {
    return std::any_of(std::begin(refs_), std::end(refs_),
                       [item](const Held& held) { return held.Item == item; });
}

LineNumbers LineIndex::Counted() const {
    LineNumbers n;
    const int count = static_cast<int>(secondaryActive_ ? secondary_.size() : main_.size());
    for (int i = 0; i < count; ++i) {
        const TZTabIndex* item = LineAt(i);
        if ((item->Flags & tif_Marked) != 0) ++n.Marked;
        if ((item->Flags & tif_Hidden) != 0) {
            ++n.Hidden;
        } else {
            if (n.First == -1) n.First = i;
            ++n.Visible;
            n.Last = i;
        }
    }
    return n;
}

void LineIndex::CountStates() {
    numbers_ = Counted();
}

// The levels' lines are main positions even while the secondary index is active, so newOf must map
// main positions; -1, no line at the level, is left alone.
template <class NewOf>
void LineIndex::FollowLevels(NewOf newOf) {
    for (int& line : levelLines_)
        if (line >= 0) line = newOf(line);
}

// The counts are renewed before the follower is told, so it can already read the new ones.
void LineIndex::Changed(const LineChange& change) {
    CountStates();
    if (follower_ != nullptr) follower_->LinesChanged(change);
}

// Takes effect at the next BeginBuild; the present lines keep the length they were built with.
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
    // A null key would reach the byte comparisons of the sorting and searching, so it is refused
    // before any list changes.
    if (keys.Length > 0 && item->Key == nullptr) Refuse("строка без ключа в таблице с ключами");
}

// For an item that is in no list. A line goes through FreeLine or RemoveRange, which take it out
// of the indexes before its slot is freed.
void LineIndex::Free(TZTabIndex* item) {
    if (item == nullptr || !store_.IsLive(item)) Refuse("строка не из этой таблицы или уже освобождена");
    TFirstError errors;
    Release(item, errors);
    CheckInvariants();
    errors.Raise();
}

// Tells whether an item can still become a line: live, not in the main index or the build, and
// held by no reference unless it is own, the item the caller already holds.
bool LineIndex::IsNewItem(const TZTabIndex* item, const TZTabIndex* own) const {
    return item != nullptr && store_.IsLive(item) && (item == own || !IsReferenced(item)) &&
           MainPosOf(item) < 0 && std::find(built_.begin(), built_.end(), item) == built_.end();
}

// An unfinished build is dropped first. The returned length is the one the keys of the appended
// items must have.
int LineIndex::BeginBuild() {
    DropBuild();
    building_ = true;
    build_ = {mainKeyLengthSet_, false};
    // Comes after building_ is set, so the count starts at 0 for the build instead of showing the
    // old lines.
    Recount();
    return build_.Length;
}

void LineIndex::Append(TZTabIndex* item) {
    CheckPutIn(item, building_ ? build_ : lines_);
    (building_ ? built_ : main_).push_back(item);
    Recount();
    // During a build the follower hears nothing, since the lines it knows are still the old ones.
    if (!building_) {
        LineChange change;
        change.What = LineChange::Inserted;
        change.Line = static_cast<int>(main_.size()) - 1;
        Changed(change);
    }
    CheckInvariants();
}

void LineIndex::SortBuild() {
    SortByKeyBytes(built_, build_.Length, [](const TZTabIndex* item) { return item->Key; });
    // Without a key length the lines keep the order they were read in, and Sorted stays false so
    // that MainPosOf does not rely on keys.
    build_.Sorted = build_.Length > 0;
    CheckInvariants();
}

void LineIndex::TakeBuild() {
    TFirstError errors;
    // The old lines must go before the swap: ClearLines empties main_ and resets lines_, and after
    // the swap it would release the new lines.
    ClearLines(errors);
    main_.swap(built_);
    lines_ = build_;
    build_ = {};
    building_ = false;
    Recount();
    // ClearLines counted an empty index, so the flags of the lines taken in are counted here.
    CountStates();
    CheckInvariants();
    errors.Raise();
}

void LineIndex::DropBuild() {
    TFirstError errors;
    DropBuild(errors);
    CheckInvariants();
    errors.Raise();
}

void LineIndex::DropBuild(TFirstError& errors) {
    std::vector<TZTabIndex*> gone;
    // The list is emptied before any item is released, so a callback that looks at the index never
    // meets a freed item in it. ClearLines does the same with main_.
    gone.swap(built_);
    build_ = {};
    building_ = false;
    Recount();
    for (TZTabIndex* item : gone) Release(item, errors);
}

void LineIndex::ClearLines() {
    TFirstError errors;
    ClearLines(errors);
    CheckInvariants();
    errors.Raise();
}

void LineIndex::ClearLines(TFirstError& errors) {
    // Goes first, because mapping the secondary lines back to their main places needs main_ still
    // filled.
    DropSecondary();
    std::vector<TZTabIndex*> gone;
    gone.swap(main_);
    Recount();
    lines_ = {};
    levelLines_.fill(-1);
    lifted_ = nullptr;
    for (TZTabIndex* item : gone) Release(item, errors);
    // A new record's item was to become one of these lines: its context goes with them.
    for (Held& held : refs_)
        if (held.Item != nullptr) Release(held.Item, errors);
    // No lines, none numbered.
    Changed(LineChange{});
}

void LineIndex::Reset() {
    TFirstError errors;
    DropBuild(errors);
    ClearLines(errors);
    // The store is emptied only after the items went through the release callback, which needs
    // them. ClearLines alone leaves the key bytes in the arena.
    store_.Clear();
    CheckInvariants();
    errors.Raise();
}

// pos is a main position and is brought into range; the secondary place comes from the secondary
// key. The result is the line's number in the active order, which may differ from pos.
int LineIndex::InsertLine(int pos, TZTabIndex* item, TZTabDIndex* secondary) {
    CheckPutIn(item, lines_);
    if (secondaryActive_ && secondary == nullptr) Refuse("строка без вторичного ключа");
    int line = -1;
    if (secondaryActive_) {
        bool found = false;
        line = FindKey(secondary_, secondary->Key, secondaryKeyLen_, &found);
    }
    return PutIn(std::clamp(pos, 0, static_cast<int>(main_.size())), item, line, secondary);
}

int LineIndex::PutIn(int mainPos, TZTabIndex* item, int secondaryPos, TZTabDIndex* secondary) {
    main_.insert(main_.begin() + mainPos, item);
    int line = mainPos;
    if (secondaryActive_) {
        line = std::clamp(secondaryPos, 0, static_cast<int>(secondary_.size()));
        secondary_.insert(secondary_.begin() + line, secondary);
    }
    Recount();
    FollowLevels([mainPos](int at) { return at >= mainPos ? at + 1 : at; });
    LineChange change;
    // An item that TakeOutLine has just lifted is reported as put back, so the follower can tell
    // its return from a new line. Any insertion ends that memory.
    change.What = item == lifted_ ? LineChange::PutBack : LineChange::Inserted;
    change.Line = change.To = line;
    lifted_ = nullptr;
    Changed(change);
    CheckInvariants();
    return line;
}

// The new line is in the lists but not in the count until CountLines or another recount: with 10
// lines before, main_ holds 11 and count_ stays 10. CheckInvariants allows this gap of one only
// while uncounted_ is set.
int LineIndex::InsertUncounted(int pos, TZTabIndex* item, TZTabDIndex* secondary) {
    const int line = InsertLine(pos, item, secondary);
    count_ = static_cast<int>(main_.size()) - 1;
    uncounted_ = true;
    CheckInvariants();
    return line;
}

void LineIndex::CountLines() {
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
    PutIn(std::clamp(pos, 0, static_cast<int>(main_.size())), item, secondaryPos, secondary);
}

// Takes a line out of the lists without releasing its item or telling the follower; both are left
// to the caller. The returned secondary item is null when no secondary index is active.
TZTabDIndex* LineIndex::Lift(int mainPos, int line) {
    TZTabIndex* item = MainAt(mainPos);
    TZTabDIndex* secondary = nullptr;
    if (secondaryActive_) {
        // Both numbers must name the same item. This is checked before either list is touched, so
        // a mismatch raises with the index unchanged.
        if (line < 0 || line >= static_cast<int>(secondary_.size()) ||
            secondary_[static_cast<size_t>(line)]->pIndx != item)
            RaiseListIndex(line);
        secondary = secondary_[static_cast<size_t>(line)];
        secondary_.erase(secondary_.begin() + line);
    }
    main_.erase(main_.begin() + mainPos);
    Recount();
    FollowLevels([mainPos](int at) { return at == mainPos ? -1 : at > mainPos ? at - 1 : at; });
    return secondary;
}

// The item stays live and can be inserted again, for example at another place; lifted_ remembers
// it for PutIn.
TZTabDIndex* LineIndex::TakeOutLine(int mainPos, int line) {
    const TZTabIndex* item = MainAt(mainPos);
    TZTabDIndex* secondary = Lift(mainPos, line);
    LineChange change;
    change.What = LineChange::Lifted;
    change.Line = secondaryActive_ ? line : mainPos;
    lifted_ = item;
    Changed(change);
    CheckInvariants();
    return secondary;
}

void LineIndex::MoveMain(int from, int to) {
    TZTabIndex* item = MainAt(from);
    const int size = static_cast<int>(main_.size());
    // The target is the position after the move, since the item is erased before it is inserted
    // again; the last valid one is therefore size - 1.
    to = std::clamp(to, 0, size - 1);
    main_.erase(main_.begin() + from);
    main_.insert(main_.begin() + to, item);
    LineChange change;
    change.What = LineChange::Moved;
    change.Line = from;
    change.To = to;
    FollowLevels([&change](int at) { return change.Follow(at); });
    // The secondary order is not the main one: its lines keep their numbers.
    if (secondaryActive_)
        CountStates();
    else
        Changed(change);
    CheckInvariants();
}

void LineIndex::FreeLine(int mainPos, int line) {
    TZTabIndex* item = MainAt(mainPos);
    Lift(mainPos, line);
    LineChange change;
    change.What = LineChange::Removed;
    change.Lines = {secondaryActive_ ? line : mainPos};
    // The follower learns of the removal before the item is released, so the callback runs with
    // line numbers already settled.
    Changed(change);
    TFirstError errors;
    Release(item, errors);
    CheckInvariants();
    errors.Raise();
}

// Both ends are main positions and last is included, so an empty range cannot be expressed and
// raises an index error.
void LineIndex::RemoveRange(int first, int last) {
    if (first < 0 || last >= static_cast<int>(main_.size()) || first > last) RaiseListIndex(first);
    const std::vector<TZTabIndex*> gone(main_.begin() + first, main_.begin() + last + 1);
    auto isGone = [&gone](const TZTabIndex* item) {
        return std::find(gone.begin(), gone.end(), item) != gone.end();
    };
    LineChange change;
    change.What = LineChange::Removed;
    if (secondaryActive_) {
        // Lines next to each other in the main order may be scattered in the secondary one. Their
        // places are collected before the erase, in the ascending order that LineChange::Follow
        // needs.
        for (size_t i = 0; i < secondary_.size(); ++i)
            if (isGone(secondary_[i]->pIndx)) change.Lines.push_back(static_cast<int>(i));
    } else {
        for (int i = first; i <= last; ++i) change.Lines.push_back(i);
    }
    secondary_.erase(std::remove_if(secondary_.begin(), secondary_.end(),
                                    [&isGone](const TZTabDIndex* d) { return isGone(d->pIndx); }),
                     secondary_.end());
    main_.erase(main_.begin() + first, main_.begin() + last + 1);
    Recount();
    const int removed = last - first + 1;
    FollowLevels([first, last, removed](int at) { return at < first ? at : at <= last ? -1 : at - removed; });
    Changed(change);
    TFirstError errors;
    for (TZTabIndex* item : gone) Release(item, errors);
    CheckInvariants();
    errors.Raise();
}

void LineIndex::Hide(int n, bool hide) {
    TZTabIndex* item = LineAt(n);
    // Without this exit, hiding a hidden line again would shift the numbers after it a second
    // time.
    if (hide == ((item->Flags & tif_Hidden) != 0)) return;
    if (hide) {
        item->Flags |= tif_Hidden;
        item->VisNo = 0;
        // The line already has its hidden flag, so the shift passes over it and its 0 stays:
        // numbers 1, 2, 3 become 1, 0, 2 when the middle line is hidden.
        ShiftNumbers(n, -1);
    } else {
        item->Flags &= static_cast<uint16_t>(~tif_Hidden);
        // The line takes the number after the nearest shown one above it, or 1 when there is none.
        // The shift then starts below it, as its own number is already right.
        item->VisNo = PrevVisibleNumber(n) + 1;
        ShiftNumbers(n + 1, 1);
    }
    // The page's first and last shown lines are judged by the counts: they follow the lines hidden.
    CountStates();
    CheckInvariants();
}

void LineIndex::Mark(int n, bool mark) {
    TZTabIndex* item = LineAt(n);
    if (mark == ((item->Flags & tif_Marked) != 0)) return;
    item->Flags = static_cast<uint16_t>(mark ? item->Flags | tif_Marked : item->Flags & ~tif_Marked);
    // A mark changes neither the hidden nor the shown lines, so the count moves by one and no full
    // recount is needed. The exit above keeps it from drifting when the mark is already as asked.
    numbers_.Marked += mark ? 1 : -1;
    CheckInvariants();
}

void LineIndex::ClearMarks() {
    for (TZTabIndex* item : main_) item->Flags &= static_cast<uint16_t>(~tif_Marked);
    numbers_.Marked = 0;
    CheckInvariants();
}

void LineIndex::SetLevelLine(int level, int mainPos) {
    if (level < 0 || level >= kTreeLevels) RaiseListIndex(level);
    // -1 is accepted and means that no line is held for the level.
    if (mainPos < -1 || mainPos >= static_cast<int>(main_.size())) RaiseListIndex(mainPos);
    levelLines_[static_cast<size_t>(level)] = mainPos;
    CheckInvariants();
}

void LineIndex::ForgetLevels(int from) {
    for (int k = std::max(from, 0); k < kTreeLevels; ++k) levelLines_[static_cast<size_t>(k)] = -1;
}

// The branch is the run of lines after the parent whose Level is at least level; the first lower
// one ends it. With following levels 1, 2, 1, 0 and level 1, three lines are hidden. Their
// expanded flags go too, so a later Expand opens one level only. VisNo is not renewed here;
// NumberLines does that.
void LineIndex::Collapse(int mainPos, int level) {
    TZTabIndex* parent = MainAt(mainPos);
    parent->Flags &= static_cast<uint16_t>(~tif_Expanded);
    for (size_t i = static_cast<size_t>(mainPos) + 1; i < main_.size() && main_[i]->Level >= level; ++i)
        main_[i]->Flags = static_cast<uint16_t>((main_[i]->Flags | tif_Hidden) & ~tif_Expanded);
    CountStates();
    CheckInvariants();
}

void LineIndex::Expand(int mainPos, int level) {
    TZTabIndex* parent = MainAt(mainPos);
    parent->Flags |= tif_Expanded;
    // Only lines exactly at level are shown: of following levels 1, 2, 1, 0 the two 1s appear and
    // the 2 stays hidden until its own parent is expanded.
    for (size_t i = static_cast<size_t>(mainPos) + 1; i < main_.size() && main_[i]->Level >= level; ++i)
        if (main_[i]->Level == level) main_[i]->Flags &= static_cast<uint16_t>(~tif_Hidden);
    CountStates();
    CheckInvariants();
}

void LineIndex::NumberLines() {
    int visible = 0;
    // Taken from the list and not from count_, which leaves out an uncounted line and, during a
    // build, counts the lines being read.
    const int count = static_cast<int>(main_.size());
    for (int i = 0; i < count; ++i) {
        TZTabIndex* item = LineAt(i);
        item->VisNo = (item->Flags & tif_Hidden) != 0 ? 0 : ++visible;
    }
    CountStates();
    CheckInvariants();
}

// The starting line itself is not considered, so line -1 with step 1 finds the first shown line,
// and a negative step searches upwards. -1 means none was found.
int LineIndex::NextVisible(int line, int step) const {
    for (int n = line + step; n >= 0 && n < count_; n += step)
        if ((LineAt(n)->Flags & tif_Hidden) == 0) return n;
    return -1;
}

// The 0 returned when no shown line stands above lets a caller add 1 and get the first number.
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

// The item stays out of the line numbers until ActivateSecondary sorts the list and switches to
// it.
void LineIndex::AppendSecondary(TZTabDIndex* item) {
    secondary_.push_back(item);
}

// Indexed by secondary place, with the main position as value, or -1 for an item that is no main
// line. The map spares a search through main_ for each line.
std::vector<int> LineIndex::SecondaryMainPlaces() const {
    std::unordered_map<const TZTabIndex*, int> mainPos;
    for (size_t i = 0; i < main_.size(); ++i) mainPos.emplace(main_[i], static_cast<int>(i));
    std::vector<int> places;
    places.reserve(secondary_.size());
    for (const TZTabDIndex* d : secondary_) {
        const auto at = mainPos.find(d->pIndx);
        places.push_back(at != mainPos.end() ? at->second : -1);
    }
    return places;
}

void LineIndex::ActivateSecondary(int keyLen) {
    // A length of 0 keeps the lines in the order they were appended.
    if (keyLen != 0) SortByKeyBytes(secondary_, keyLen, [](const TZTabDIndex* item) { return item->Key; });
    secondaryKeyLen_ = keyLen;
    // The lines stood in main order: each goes to its secondary place.
    LineChange change;
    change.What = LineChange::Renumbered;
    change.Lines.assign(main_.size(), -1);
    const std::vector<int> mainOf = SecondaryMainPlaces();
    for (size_t i = 0; i < mainOf.size(); ++i)
        if (mainOf[i] >= 0) change.Lines[static_cast<size_t>(mainOf[i])] = static_cast<int>(i);
    // Set before Changed, which counts the lines in whichever order is active.
    secondaryActive_ = true;
    Changed(change);
    CheckInvariants();
}

void LineIndex::DropSecondary() {
    LineChange change;
    change.What = LineChange::Renumbered;
    if (secondaryActive_) {
        // The lines go back to their main places.
        change.Lines = SecondaryMainPlaces();
    }
    // A secondary list that was filled but never activated is dropped without telling the
    // follower, as no line number depended on it.
    const bool wasActive = secondaryActive_;
    secondary_.clear();
    store_.ClearSecondary();
    // A new record's secondary item went too: its post makes one in the index it finds.
    editSecondary_ = nullptr;
    secondaryActive_ = false;
    secondaryKeyLen_ = 0;
    if (wasActive) Changed(change);
}

void LineIndex::SetRef(ItemRef ref, TZTabIndex* item) {
    if (item != nullptr && !store_.IsLive(item)) Refuse("строка не из этой таблицы или уже освобождена");
    refs_[static_cast<size_t>(ref)] = {item, false};
    CheckInvariants();
}

// The mark of a lost item is copied along with the pointer, so the copy also knows that its item
// was released.
void LineIndex::CopyRef(ItemRef from, ItemRef to) {
    refs_[static_cast<size_t>(to)] = refs_[static_cast<size_t>(from)];
}

void LineIndex::SetEditSecondary(TZTabDIndex* item) {
    editSecondary_ = item;
}

// Run at the end of the operations that change the index. Findings are gathered in wrong and
// reported together, and an empty text reports nothing.
void LineIndex::CheckInvariants() const {
    // The cheap ones, in every build.
    std::string wrong;
    const int size = static_cast<int>((building_ ? built_ : main_).size());
    if (count_ != size && !(uncounted_ && count_ == size - 1)) wrong += "the count is not the index's; ";
    for (const Held& held : refs_)
        if (held.Item != nullptr && !store_.IsLive(held.Item)) wrong += "a reference to an item not live; ";
    const int lines = static_cast<int>(secondaryActive_ ? secondary_.size() : main_.size());
    if (numbers_.Hidden + numbers_.Visible != lines) wrong += "the hidden and shown lines not the lines; ";
#ifdef ZOL_CHECK_INVARIANTS
    // Sorted by address, not by key: duplicates then stand side by side, and the later checks can
    // look items up by binary search.
    std::vector<const TZTabIndex*> sorted(main_.begin(), main_.end());
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
        wrong += "a line twice in the main index; ";
    // Live and this grid's own: an item of another grid's store or of the caller is none of them.
    const std::vector<const TZTabIndex*> live = store_.LiveItems();
    auto isLive = [&live](const TZTabIndex* item) {
        return std::binary_search(live.begin(), live.end(), item);
    };
    for (const TZTabIndex* item : sorted)
        if (!isLive(item)) wrong += "a line of an item not live; ";
    for (const TZTabIndex* item : built_)
        if (!isLive(item) || std::binary_search(sorted.begin(), sorted.end(), item))
            wrong += "a built line not live or a line already; ";
    if (secondaryActive_) {
        std::vector<const TZTabIndex*> secondaryLines;
        for (const TZTabDIndex* d : secondary_) secondaryLines.push_back(d->pIndx);
        std::sort(secondaryLines.begin(), secondaryLines.end());
        // With both lists in address order, equality means the same items the same number of
        // times, whatever their order as lines.
        if (secondaryLines != sorted) wrong += "the secondary index holds other lines; ";
        if (!KeysSorted(secondary_, secondaryKeyLen_)) wrong += "the secondary index out of order; ";
    }
    if (!KeysSorted(main_, lines_.Sorted ? lines_.Length : 0)) wrong += "the main index out of order; ";
    for (const ItemRef block : {ItemRef::BlockFirst, ItemRef::BlockLast}) {
        const TZTabIndex* item = refs_[static_cast<size_t>(block)].Item;
        if (item != nullptr && !std::binary_search(sorted.begin(), sorted.end(), item))
            wrong += "a block line in no index; ";
    }
    // The counts are the lines' own: a flag changed behind the index's back, or a change that did not
    // count, leaves them wrong.
    if (!secondaryActive_ || secondary_.size() == main_.size()) {
        const LineNumbers own = Counted();
        if (own.Hidden != numbers_.Hidden || own.Visible != numbers_.Visible)
            wrong += "the hidden count not the lines' own; ";
        if (own.First != numbers_.First || own.Last != numbers_.Last)
            wrong += "the first or last line shown not the lines' own; ";
        if (own.Marked != numbers_.Marked) wrong += "the marked count not the lines' own; ";
    }
    for (const int line : levelLines_)
        if (line < -1 || line >= static_cast<int>(main_.size()))
            wrong += "an expanded level's line past the lines; ";
#endif
    ReportBroken(OwnerName(), wrong);
}
