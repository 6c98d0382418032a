#pragma once

#include <memory>

#include "grid/GridTypes.h"
#include "grid/LineIndex.h"
#include "recfile/WRec.h"

// The edit context: its record (WorkRec), which record that holds, and whether it changed. The
// context is in one of four states: none (nothing loaded: a post goes to the page's line), a line
// (the item of one line), a new record (an item of its own, not a line yet, and its secondary item)
// or lost (what it held went: a close, a rebuild, the line's deletion or an unchanged finish; a
// post is refused). The items are held through the index, which moves the context to lost when it
// lets them go. The saved view keeps a copy of the context under the same rules. Each transition
// ends by checking the invariants (CheckInvariants): a new record holds its item, which is no line;
// a line's item is a line; only a new record has a secondary item; a saved new record holds its item
// or lost it. The line checks cost a search of the index and run in the checked build only.
//
// Its rule: what it holds changes behind its back (the index lets an item go), so it checks after each
// transition rather than before; it refuses nothing itself. Letting its new record's item go follows
// the index's rule: it completes, then raises the error of the owner's hook on the item's data.
class TEditContext {
public:
    enum class State { None, Line, NewRecord, Lost };

    explicit TEditContext(LineIndex& index) : index_(index) {}
    TEditContext(const TEditContext&) = delete;
    TEditContext& operator=(const TEditContext&) = delete;

    State Current() const;
    // The record being edited, read and written in place by the grid and its owner.
    const std::unique_ptr<WRec>& Record() const { return record_; }
    // The item held (a line's or the new record's), null in none and lost.
    TZTabIndex* const& Item() const { return index_.Ref(ItemRef::Edit); }
    TZTabDIndex* const& DopItem() const { return index_.EditSecondary(); }
    // Read-only views of the state as the grid's callers read it.
    const bool& IsNew() const { return new_; }
    const bool& Edited() const { return edited_; }
    const bool& Repos() const { return repos_; }

    // A line's record loaded: the context holds the line, unchanged.
    void LoadLine(TZTabIndex* item);
    // A new record started: an item of its own (and a secondary one while withDop), unchanged.
    void StartNew(bool withDop);
    // WorkRec changed since it was loaded.
    void MarkEdited();
    // A record was written: whatever the context held is unchanged now.
    void Written();
    // The new record was posted: the context holds its line.
    void NewPosted();
    // A finish with nothing changed: a new record's item goes, and the context holds nothing.
    void FinishUnchanged();
    // A post refused: the change is given up, the state stays.
    void DropEdit();
    // A close or a rebuild let the items go: the context and the saved view are lost.
    void Lose();

    // The saved view's copy: taken, and given back (a new record's item let go since, by an
    // unchanged finish, is replaced by a fresh one; a lost view stays lost).
    void Save();
    void Restore();

private:
    // A new record's item, never a line, let go when the context takes another; the error of the
    // owner's hook on its data kept in errors.
    void DropNewItem(TFirstError& errors);
    // lines: also whether the items are the lines they claim to be.
    void CheckInvariants(bool lines = true) const;

    LineIndex& index_;
    const std::unique_ptr<WRec> record_ = std::make_unique<WRec>();
    bool new_ = false;
    bool edited_ = false;
    bool repos_ = false;
    bool savedNew_ = false;
};
