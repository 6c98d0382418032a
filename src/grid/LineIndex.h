#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "grid/FirstError.h"
#include "grid/GridTypes.h"
#include "grid/ItemStore.h"

// Tree levels whose expanded line the accordion remembers.
constexpr int kTreeLevels = 10;

// The lines' counts by their state: hidden and not, marked, and the first and last line not hidden
// (-1 = none), in the active order. They follow every change of the lines; VisNo, the number of each
// line not hidden, is given by NumberLines.
struct LineNumbers {
    int Visible = 0;
    int Hidden = 0;
    int First = -1;
    int Last = -1;
    int Marked = 0;
};

// How the lines' numbers changed in the active order, for who names lines by their numbers: lines
// put in (Inserted at Line), taken out (Removed, the old lines ascending), one moved (Line to To),
// every line renumbered (NewOf[old], -1 = gone) or every line gone (Cleared). A line lifted (Lifted,
// taken out to be put back by its new keys) stands at To once PutBack.
struct LineChange {
    enum Kind { Inserted, Removed, Moved, Renumbered, Cleared, Lifted, PutBack };
    Kind What = Cleared;
    int Line = -1;
    int To = -1;
    std::vector<int> Lines;
    // The line an old line is now, -1 when it went (or was lifted).
    int Follow(int line) const;
    // Where an old line now stands: its line, or for one gone the line that took its place.
    int Place(int line) const;
};

// Who follows the lines by their numbers: told after each change, the index then whole.
class LineFollower {
public:
    virtual void LinesChanged(const LineChange& change) = 0;

protected:
    ~LineFollower() = default;
};

// The references to index items that the grid holds besides its indexes.
enum class ItemRef { Edit, SavedEdit, BlockFirst, BlockLast, Count };

// The grid's lines and the one owner of their items: the main and the secondary index, the store
// their items and keys live in, the line count, and every other reference to an item (the edit
// context's, the saved view's, an open block's first and last line). Every change goes through it.
// An item let go is cleared from every reference (which then counts as lost), and in the checked
// build each operation ends by checking the invariants (CheckInvariants): each line once in each
// index, the count equal to the index, the main index sorted once the grid sorted it, every line and
// referenced item live and of this index's own store. The cheap ones (the count, an item put in or
// referenced being this store's own and live) hold in every build: what would break them is refused
// with the library's error before anything changes.
//
// It keeps the key lengths too: the ones set for the next build (the grid's LenBaseKey and LenDopKey)
// and the ones the lines' keys were made with, which every operation on the lines uses, so that a
// length changed while lines stand (a description loaded clears them) never reads a key past its
// bytes.
class LineIndex {
public:
    // Release: what becomes of an item's owner data (UsePar) before the item goes; it may raise.
    explicit LineIndex(std::function<void(TZTabIndex*)> Release);
    LineIndex(const LineIndex&) = delete;
    LineIndex& operator=(const LineIndex&) = delete;

    // The lines: the main index, the secondary one (active or not), the count of lines.
    const std::vector<TZTabIndex*>& Main() const { return main_; }
    const std::vector<TZTabDIndex*>& Secondary() const { return secondary_; }
    const bool& SecondaryActive() const { return secondaryActive_; }
    const int& Count() const { return count_; }
    // Line n in the active order; the list's index error outside the index.
    TZTabIndex* LineAt(int n) const;
    TZTabIndex* MainAt(int pos) const;
    // Where an item stands in the main index, -1 in none; equal keys are searched through.
    int MainPosOf(const TZTabIndex* item) const;
    // Where an item stands in the active order, -1 in none.
    int LineOf(const TZTabIndex* item) const;
    // The key lengths set for the next build of either index.
    const int& MainKeyLength() const { return mainKeyLengthSet_; }
    const int& SecondaryKeyLength() const { return secondaryKeyLengthSet_; }
    void SetMainKeyLength(int len);
    void SetSecondaryKeyLength(int len);
    // The length of the lines' main keys (of a build's while one runs), 0 when they have none, and
    // of the secondary keys while the secondary index is active.
    int LineKeyLength() const { return building_ ? build_.Length : lines_.Length; }
    int LineSecondaryKeyLength() const { return secondaryKeyLen_; }
    // The source's name, for the messages of refused changes.
    void SetSourceName(std::string name) { sourceName_ = std::move(name); }

    // The sorted-list search over the first len bytes of the keys of either index.
    int FindMain(const char* key, int len, bool* found) const;
    int FindSecondary(const char* key, int len, bool* found) const;

    // Items and keys, live until let go (keys until the lines are reset).
    TZTabIndex* NewItem();
    TZTabDIndex* NewSecondaryItem();
    char* NewMainKey(int len) { return store_.MainKeys.Alloc(len); }
    char* NewSecondaryKey(int len) { return store_.SecondaryKeys.Alloc(len); }
    // An item in no index let go: its owner data released, every reference to it cleared.
    void Free(TZTabIndex* item);

    // Whether item may become a new line: one of this index's items, live, held by no reference (the
    // edit context's new record, the saved view's) unless it is own, and a line of neither the index
    // nor a build.
    bool IsNewItem(const TZTabIndex* item, const TZTabIndex* own = nullptr) const;

    // The one who follows the lines by their numbers (null: none).
    void Follow(LineFollower* follower) { follower_ = follower; }

    // Building aside: the lines a build appends form a new main index, its keys of the main key
    // length set (BeginBuild returns it; a keyed build's lines need their keys), sorted stably by
    // them (SortBuild), which takes the place of the lines only once whole (TakeBuild); a build
    // given up (DropBuild) lets its own lines go and leaves the lines as they were.
    int BeginBuild();
    void Append(TZTabIndex* item);
    void SortBuild();
    void TakeBuild();
    void DropBuild();
    // Every line let go (the secondary index with them), and every item a reference holds besides
    // (a new record's): the references to them are lost.
    void ClearLines();
    // Every line, item and key gone; the references lost as ClearLines leaves them.
    void Reset();

    // A line put in at main place pos and, while the secondary index is active, its secondary item
    // by its key (before an equal key) or at secondaryPos; returns its line in the active order.
    int InsertLine(int pos, TZTabIndex* item, TZTabDIndex* secondary);
    // As InsertLine, the line not yet counted until CountLines: what an event that runs before the
    // count sees. Any other change counts it too.
    int InsertUncounted(int pos, TZTabIndex* item, TZTabDIndex* secondary);
    void CountLines();
    void InsertLineAt(int pos, TZTabIndex* item, int secondaryPos, TZTabDIndex* secondary);
    // The line at main place mainPos (line `line` of the active order) taken out of both indexes
    // and kept live, for the caller to put in again; returns its secondary item.
    TZTabDIndex* TakeOutLine(int mainPos, int line);
    void MoveMain(int from, int to);
    // As TakeOutLine, and the item let go: the line is gone.
    void FreeLine(int mainPos, int line);
    // The lines from main place first to last (inclusive) let go from both indexes.
    void RemoveRange(int first, int last);
    // Hides or shows line n of the active order, its numbers and the counts following.
    void Hide(int n, bool hide);
    // Marks line n of the active order or clears its mark; every mark cleared.
    void Mark(int n, bool mark);
    void ClearMarks();

    // The accordion: the expanded line recorded for a tree level (main order, -1 = none), which
    // follows the lines and goes with them.
    const std::array<int, kTreeLevels>& LevelLines() const { return levelLines_; }
    void SetLevelLine(int level, int mainPos);
    // Every level from `from` on forgotten.
    void ForgetLevels(int from);
    // Folding in main order: the line at mainPos collapsed (loses tif_Expanded) and the lines after it
    // while their level is at least `level` hidden and collapsed; expanded (gains tif_Expanded) and
    // the lines after it of exactly `level` shown, while their level is at least `level`.
    void Collapse(int mainPos, int level);
    void Expand(int mainPos, int level);

    // Numbering: every line's VisNo in the active order (the counts follow the lines always; a grid
    // with no lines numbers none).
    void NumberLines();
    const LineNumbers& Numbers() const { return numbers_; }
    // The nearest line not hidden from line on in step's direction (1 or -1), line excluded; -1 = none.
    int NextVisible(int line, int step) const;
    // The number of the nearest line not hidden before line, 0 = none.
    int PrevVisibleNumber(int line) const;
    // Adds delta to the numbers of the lines not hidden from line on.
    void ShiftNumbers(int from, int delta);

    // The secondary index: items appended in main order, their keys of keyLen bytes, sorted stably
    // by them and made active; dropped.
    void AppendSecondary(TZTabDIndex* item);
    void ActivateSecondary(int keyLen);
    void DropSecondary();

    // The references: set (no longer lost), read, and whether the item held was let go since.
    void SetRef(ItemRef ref, TZTabIndex* item);
    TZTabIndex* const& Ref(ItemRef ref) const { return refs_[static_cast<size_t>(ref)].Item; }
    bool Lost(ItemRef ref) const { return refs_[static_cast<size_t>(ref)].Lost; }
    // One reference takes another's item and loss.
    void CopyRef(ItemRef from, ItemRef to);
    // A new record's secondary item, held while the secondary index stands.
    void SetEditSecondary(TZTabDIndex* item);
    TZTabDIndex* const& EditSecondary() const { return editSecondary_; }

private:
    struct Held {
        TZTabIndex* Item = nullptr;
        bool Lost = false;
    };
    // The main keys of a set of lines: their length, and whether the lines are sorted by them.
    struct Keys {
        int Length = 0;
        bool Sorted = false;
    };
    // Refuses, before anything changes, an item that is not this store's own and live, or a keyed
    // line without its key.
    void CheckPutIn(const TZTabIndex* item, const Keys& keys) const;
    [[noreturn]] void Refuse(const std::string& what) const;
    // How the index is named in its messages: with its source's file, where it has one.
    std::string OwnerName() const;
    // Whether a reference holds item.
    bool IsReferenced(const TZTabIndex* item) const;
    // Lets the item go without a check, the index no longer holding it: its references cleared, its
    // place given back whatever the hook raises (kept in errors).
    void Release(TZTabIndex* item, TFirstError& errors);
    // The count set from the main index: every line counted.
    void Recount();
    // The lines' counts as their flags give them, and taken so.
    LineNumbers Counted() const;
    void CountStates();
    // A line put in at main place mainPos (and secondaryPos), its follower told; returns its line.
    int PutIn(int mainPos, TZTabIndex* item, int secondaryPos, TZTabDIndex* secondary);
    // The line at main place mainPos (line `line` of the active order) taken out of both indexes;
    // returns its secondary item. Nobody is told yet.
    TZTabDIndex* Lift(int mainPos, int line);
    // The bodies of DropBuild and ClearLines: the hooks' errors kept in errors.
    void DropBuild(TFirstError& errors);
    void ClearLines(TFirstError& errors);
    // The accordion's lines after a change of the main order: newOf gives an old main place's new one.
    template <class NewOf>
    void FollowLevels(NewOf newOf);
    // The main place of each line of the secondary index, -1 for an item in no main line.
    std::vector<int> SecondaryMainPlaces() const;
    // The lines' follower told, and the lines' counts taken.
    void Changed(const LineChange& change);
    void CheckInvariants() const;

    std::function<void(TZTabIndex*)> release_;
    ItemStore store_;
    std::vector<TZTabIndex*> main_;
    std::vector<TZTabDIndex*> secondary_;
    bool secondaryActive_ = false;
    int count_ = 0;
    // A line put in and not counted yet (InsertUncounted).
    bool uncounted_ = false;
    // The main index a build is making, and whether one runs.
    std::vector<TZTabIndex*> built_;
    bool building_ = false;
    LineNumbers numbers_;
    Keys lines_;
    Keys build_;
    int secondaryKeyLen_ = 0;
    int mainKeyLengthSet_ = 0;
    int secondaryKeyLengthSet_ = 0;
    std::string sourceName_;
    Held refs_[static_cast<size_t>(ItemRef::Count)];
    TZTabDIndex* editSecondary_ = nullptr;
    std::array<int, kTreeLevels> levelLines_;
    LineFollower* follower_ = nullptr;
    // The line taken out to be put back (TakeOutLine), until it is.
    const TZTabIndex* lifted_ = nullptr;
};
