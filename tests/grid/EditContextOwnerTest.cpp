// The edit context as its own part over a line index: its transitions as sequences with the state
// they leave, and each invariant stopping the checked build (the cheap ones raising in the product).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "InvariantCases.h"
#include "TransitionCases.h"
#include "grid/EditContext.h"

namespace {

// Lines "a", "b", "c" (named in RecPos) and an edit context over them.
struct Context {
    Context() {
        Index.BeginBuild();
        for (char c : std::string("abc")) {
            TZTabIndex* item = Index.NewItem();
            item->RecPos = c;
            Index.Append(item);
        }
        Index.TakeBuild();
    }
    // The state, and the line held by its name, as "line b", "new", "none", "lost".
    std::string Held() const {
        switch (Edit.Current()) {
        case TEditContext::State::Line:
            return std::string("line ") + static_cast<char>(Edit.Item()->RecPos);
        case TEditContext::State::NewRecord:
            return "new";
        case TEditContext::State::None:
            return "none";
        case TEditContext::State::Lost:
            return "lost";
        }
        return "?";
    }

    LineIndex Index{[](TZTabIndex*) {}};
    TEditContext Edit{Index};
};

TEST(EditContextOwner, TransitionsLeaveTheirState) {
    const std::vector<TransitionCase<Context>> cases = {
        {"nothing loaded", [](Context&) {}, "none"},
        {"a line loaded", [](Context& c) { c.Edit.LoadLine(c.Index.MainAt(1)); }, "line b"},
        {"a new record", [](Context& c) { c.Edit.StartNew(false); }, "new"},
        {"an unchanged finish of a new record",
         [](Context& c) {
             c.Edit.StartNew(false);
             c.Edit.FinishUnchanged();
         },
         "lost"},
        {"the line deleted",
         [](Context& c) {
             c.Edit.LoadLine(c.Index.MainAt(1));
             c.Index.FreeLine(1, 1);
         },
         "lost"},
        {"the lines cleared",
         [](Context& c) {
             c.Edit.StartNew(false);
             c.Index.ClearLines();
             c.Edit.Lose();
         },
         "lost"},
        {"a new record posted",
         [](Context& c) {
             c.Edit.StartNew(false);
             TZTabIndex* item = c.Edit.Item();
             item->RecPos = 'n';
             c.Index.InsertLine(3, item, nullptr);
             c.Edit.NewPosted();
         },
         "line n"},
        {"a saved new record let go comes back fresh",
         [](Context& c) {
             c.Edit.StartNew(false);
             c.Edit.Save();
             c.Edit.FinishUnchanged();
             c.Edit.Restore();
         },
         "new"},
        {"a saved new record posted since comes back as its line",
         [](Context& c) {
             c.Edit.StartNew(false);
             c.Edit.Save();
             TZTabIndex* item = c.Edit.Item();
             item->RecPos = 'n';
             c.Index.InsertLine(0, item, nullptr);
             c.Edit.NewPosted();
             c.Edit.Restore();
         },
         "line n"},
        {"a saved line over a new record",
         [](Context& c) {
             c.Edit.LoadLine(c.Index.MainAt(2));
             c.Edit.Save();
             c.Edit.StartNew(true);
             c.Edit.Restore();
         },
         "line c"},
        {"a saved line deleted since",
         [](Context& c) {
             c.Edit.LoadLine(c.Index.MainAt(2));
             c.Edit.Save();
             c.Index.FreeLine(2, 2);
             c.Edit.Restore();
         },
         "lost"},
    };
    // A secondary item only with a new record.
    ExpectEachTransition<Context>(
        cases, [] { return std::make_unique<Context>(); },
        [](const Context& c) {
            const std::string held = c.Held();
            return c.Edit.DopItem() != nullptr && held != "new" ? held + " with a secondary item" : held;
        });
}

// A new record's items go when a saved line comes back: the store has them no more.
TEST(EditContextOwner, ARestoredViewLetsTheNewRecordGo) {
    Context c;
    c.Edit.LoadLine(c.Index.MainAt(0));
    c.Edit.Save();
    c.Edit.StartNew(true);
    const TZTabIndex* started = c.Edit.Item();
    c.Edit.Restore();
    EXPECT_FALSE(c.Index.IsNewItem(started));
    EXPECT_EQ(c.Edit.DopItem(), nullptr);
}

// Each invariant, broken behind the context's back through its index: the checked build stops on
// it; the product raises the library's error for the cheap ones.
TEST(EditContextOwnerDeathTest, EachInvariantStopsTheCheckedBuild) {
    const std::vector<InvariantCase<Context>> cases = {
        {"a new record without its item", true,
         [](Context& c) {
             c.Edit.StartNew(false);
             c.Index.Free(c.Edit.Item());
             c.Edit.MarkEdited();
         }},
        {"a secondary item of no new record", true,
         [](Context& c) {
             c.Edit.LoadLine(c.Index.MainAt(0));
             c.Index.SetEditSecondary(c.Index.NewSecondaryItem());
             c.Edit.MarkEdited();
         }},
        {"a saved new record without its item", true,
         [](Context& c) {
             c.Edit.StartNew(false);
             c.Edit.Save();
             c.Index.SetRef(ItemRef::SavedEdit, nullptr);
             c.Edit.MarkEdited();
         }},
        {"a new record's item is a line", false,
         [](Context& c) {
             c.Edit.StartNew(false);
             c.Index.InsertLine(0, c.Edit.Item(), nullptr);
             c.Edit.MarkEdited();
         }},
        {"a line's item in no index", false, [](Context& c) { c.Edit.LoadLine(c.Index.NewItem()); }},
    };
    ExpectEachInvariantReported<Context>(cases, [] { return std::make_unique<Context>(); });
}

} // namespace
