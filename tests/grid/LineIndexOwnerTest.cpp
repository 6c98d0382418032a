// The line index as its own part: its operations as sequences with the lines and count they leave,
// and, in the checked build, each invariant stopping the process when an operation breaks it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "InvariantCases.h"
#include "TransitionCases.h"
#include "grid/LineIndex.h"
#include "recfile/Raised.h"
#include "rtl/ErrorProtocol.h"
#include "rtl/Exception.h"

namespace {

// An index of lines named by one letter each (kept in RecPos), with one-byte keys.
class Lines {
public:
    explicit Lines(const std::string& names, bool keyed = false) {
        if (keyed) Index.SetMainKeyLength(1);
        Index.BeginBuild();
        for (char c : names) Index.Append(Make(c));
        if (keyed) Index.SortBuild();
        Index.TakeBuild();
    }
    TZTabIndex* Make(char c) {
        TZTabIndex* item = Index.NewItem();
        item->RecPos = c;
        item->Key = Index.NewMainKey(1);
        item->Key[0] = c;
        return item;
    }
    TZTabDIndex* MakeDop(TZTabIndex* line, char key) {
        TZTabDIndex* d = Index.NewSecondaryItem();
        d->Key = Index.NewSecondaryKey(1);
        d->Key[0] = key;
        d->pIndx = line;
        return d;
    }
    // The lines in the active order, and the count, as "abc/3".
    std::string Order() const {
        std::string out;
        for (int i = 0; i < static_cast<int>(Index.Main().size()); ++i)
            out += static_cast<char>(Index.LineAt(i)->RecPos);
        return out + "/" + std::to_string(Index.Count());
    }

    // The counts as "hidden shown first last marked".
    std::string Counts() const {
        const LineNumbers& n = Index.Numbers();
        return std::to_string(n.Hidden) + " " + std::to_string(n.Visible) + " " + std::to_string(n.First) +
               " " + std::to_string(n.Last) + " " + std::to_string(n.Marked);
    }
    // The accordion's lines of levels 0 and 1, as "2 3".
    std::string Levels() const {
        return std::to_string(Index.LevelLines()[0]) + " " + std::to_string(Index.LevelLines()[1]);
    }

    // What the owner's hook does with an item's data as the item goes.
    std::function<void(TZTabIndex*)> OnRelease;
    LineIndex Index{[this](TZTabIndex* item) {
        if (OnRelease) OnRelease(item);
    }};
};

TEST(LineIndexOwner, OperationsLeaveTheLinesAndTheCount) {
    struct Case {
        const char* Name;
        const char* Start;
        bool Keyed;
        std::function<void(Lines&)> Run;
        const char* After;
    };
    const Case cases[] = {
        {"built unsorted", "cab", false, [](Lines&) {}, "cab/3"},
        {"built sorted", "cab", true, [](Lines&) {}, "abc/3"},
        {"a line put in", "ac", false, [](Lines& l) { l.Index.InsertLine(1, l.Make('b'), nullptr); },
         "abc/3"},
        {"a line taken out", "abc", false, [](Lines& l) { l.Index.TakeOutLine(1, 1); }, "ac/2"},
        {"a line removed", "abc", false, [](Lines& l) { l.Index.FreeLine(0, 0); }, "bc/2"},
        {"a range removed", "abcd", false, [](Lines& l) { l.Index.RemoveRange(1, 2); }, "ad/2"},
        {"a line moved", "abcd", false, [](Lines& l) { l.Index.MoveMain(0, 3); }, "bcda/4"},
        {"a line put in uncounted", "ac", false,
         [](Lines& l) { l.Index.InsertUncounted(1, l.Make('b'), nullptr); }, "abc/2"},
        {"and counted", "ac", false,
         [](Lines& l) {
             l.Index.InsertUncounted(1, l.Make('b'), nullptr);
             l.Index.CountLines();
         },
         "abc/3"},
        {"a build given up keeps the lines", "ab", false,
         [](Lines& l) {
             l.Index.BeginBuild();
             l.Index.Append(l.Make('z'));
             l.Index.DropBuild();
         },
         "ab/2"},
        {"the secondary order", "abc", false,
         [](Lines& l) {
             const char keys[] = "zyx";
             for (int i = 0; i < 3; ++i) l.Index.AppendSecondary(l.MakeDop(l.Index.MainAt(i), keys[i]));
             l.Index.ActivateSecondary(1);
         },
         "cba/3"},
        {"a line put in by its secondary key", "ac", false,
         [](Lines& l) {
             l.Index.AppendSecondary(l.MakeDop(l.Index.MainAt(0), 'x'));
             l.Index.AppendSecondary(l.MakeDop(l.Index.MainAt(1), 'z'));
             l.Index.ActivateSecondary(1);
             TZTabIndex* b = l.Make('b');
             l.Index.InsertLine(0, b, l.MakeDop(b, 'y'));
         },
         "abc/3"},
        {"every line cleared", "abc", false, [](Lines& l) { l.Index.ClearLines(); }, "/0"},
    };
    for (const Case& c : cases) {
        Lines l(c.Start, c.Keyed);
        c.Run(l);
        EXPECT_EQ(l.Order(), c.After) << c.Name;
    }
}

// A context's reference is lost when its item goes, with a line or on its own, and stays lost across
// a reset until it holds another item.
TEST(LineIndexOwner, AReferenceIsLostWithItsItem) {
    Lines l("ab");
    l.Index.SetRef(ItemRef::Edit, l.Index.MainAt(1));
    l.Index.FreeLine(1, 1);
    EXPECT_TRUE(l.Index.Lost(ItemRef::Edit));
    EXPECT_EQ(l.Index.Ref(ItemRef::Edit), nullptr);
    l.Index.SetRef(ItemRef::Edit, l.Index.NewItem());
    EXPECT_FALSE(l.Index.Lost(ItemRef::Edit));
    l.Index.Reset();
    EXPECT_TRUE(l.Index.Lost(ItemRef::Edit));
}

// What would break the cheap invariants (the count, the items' ownership) is refused in every build
// with the library's error before anything changes: a foreign or freed item, a keyed line without a
// key, a reference to an item let go.
TEST(LineIndexOwner, ForeignAndFreedItemsAreRefusedBeforeAnythingChanges) {
    struct Case {
        const char* Name;
        bool Keyed;
        std::function<void(Lines&)> Run;
    };
    static TZTabIndex foreign{};
    const Case cases[] = {
        {"a foreign item put in", false, [](Lines& l) { l.Index.InsertLine(0, &foreign, nullptr); }},
        {"a foreign item put in at a place", false,
         [](Lines& l) { l.Index.InsertLineAt(0, &foreign, 0, nullptr); }},
        {"a foreign item appended", false, [](Lines& l) { l.Index.Append(&foreign); }},
        {"another index's item put in", false,
         [](Lines& l) {
             Lines other("x");
             l.Index.InsertLine(0, other.Index.MainAt(0), nullptr);
         }},
        {"a freed item put in", false,
         [](Lines& l) {
             TZTabIndex* item = l.Index.NewItem();
             l.Index.Free(item);
             l.Index.InsertLine(0, item, nullptr);
         }},
        {"a freed item freed again", false,
         [](Lines& l) {
             TZTabIndex* item = l.Index.NewItem();
             l.Index.Free(item);
             l.Index.Free(item);
         }},
        {"a freed item referenced", false,
         [](Lines& l) {
             TZTabIndex* item = l.Index.NewItem();
             l.Index.Free(item);
             l.Index.SetRef(ItemRef::Edit, item);
         }},
        {"a keyed line without its key", true,
         [](Lines& l) { l.Index.InsertLine(0, l.Index.NewItem(), nullptr); }},
    };
    for (const Case& c : cases) {
        Lines l("ab", c.Keyed);
        EXPECT_THROW(c.Run(l), Exception) << c.Name;
        EXPECT_EQ(l.Order(), "ab/2") << c.Name;
        EXPECT_EQ(l.Index.Ref(ItemRef::Edit), nullptr) << c.Name;
    }
}

// A hook that raises as lines go stops nothing: every line goes, each with its hook, the index
// whole, and the first error is raised after; no reference holds a line that went, and the store's
// next item is none of the lines.
TEST(LineIndexOwner, AHookThatRaisesLetsEveryLineGoFirst) {
    struct Case {
        const char* Name;
        std::function<void(Lines&)> Run;
        const char* After;
        int Hooks;
    };
    const Case cases[] = {
        {"every line cleared", [](Lines& l) { l.Index.ClearLines(); }, "/0", 4},
        {"a range removed", [](Lines& l) { l.Index.RemoveRange(0, 2); }, "d/1", 3},
        {"a line removed", [](Lines& l) { l.Index.FreeLine(1, 1); }, "acd/3", 1},
        {"a reset", [](Lines& l) { l.Index.Reset(); }, "/0", 4},
        {"a build taken in the lines' place",
         [](Lines& l) {
             l.Index.BeginBuild();
             l.Index.Append(l.Make('z'));
             l.Index.TakeBuild();
         },
         "z/1", 4},
        {"a build given up",
         [](Lines& l) {
             l.Index.BeginBuild();
             for (char c : std::string("xyz")) l.Index.Append(l.Make(c));
             l.Index.DropBuild();
         },
         "abcd/4", 3},
    };
    for (const Case& c : cases) {
        Lines l("abcd");
        l.Index.SetRef(ItemRef::Edit, l.Index.MainAt(0));
        int hooks = 0;
        l.OnRelease = [&hooks](TZTabIndex*) {
            if (++hooks == 1) RaiseErrorByNumber("the owner's hook", 0);
        };
        EXPECT_EQ(Raised([&] { c.Run(l); }).Message, "the owner's hook") << c.Name;
        EXPECT_EQ(l.Order(), c.After) << c.Name;
        EXPECT_EQ(hooks, c.Hooks) << c.Name;
        // The context held line "a": it holds it still where the line stayed, else it has lost it.
        if (std::string(c.After).find('a') != std::string::npos) {
            EXPECT_EQ(l.Index.Ref(ItemRef::Edit), l.Index.MainAt(0)) << c.Name;
        } else {
            EXPECT_EQ(l.Index.Ref(ItemRef::Edit), nullptr) << c.Name;
            EXPECT_TRUE(l.Index.Lost(ItemRef::Edit)) << c.Name;
        }
        const TZTabIndex* fresh = l.Index.NewItem();
        for (const TZTabIndex* line : l.Index.Main()) EXPECT_NE(line, fresh) << c.Name;
    }
}

// The counts follow the lines: hidden and shown, the first and last shown, marked, whatever line goes
// or comes, without a numbering.
TEST(LineIndexOwner, TheCountsFollowTheLines) {
    const std::vector<TransitionCase<Lines>> cases = {
        {"as set", [](Lines&) {}, "1 4 1 4 2"},
        {"a hidden line removed", [](Lines& l) { l.Index.FreeLine(0, 0); }, "0 4 0 3 2"},
        {"a marked line removed", [](Lines& l) { l.Index.FreeLine(1, 1); }, "1 3 1 3 1"},
        {"a range removed", [](Lines& l) { l.Index.RemoveRange(0, 1); }, "0 3 0 2 1"},
        {"a hidden line put in first",
         [](Lines& l) {
             TZTabIndex* item = l.Make('z');
             item->Flags |= tif_Hidden;
             l.Index.InsertLine(0, item, nullptr);
         },
         "2 4 2 5 2"},
        {"the first shown line moved last", [](Lines& l) { l.Index.MoveMain(1, 4); }, "1 4 1 4 2"},
        {"every line cleared", [](Lines& l) { l.Index.ClearLines(); }, "0 0 -1 -1 0"},
        {"the marks cleared", [](Lines& l) { l.Index.ClearMarks(); }, "1 4 1 4 0"},
        {"the hidden line shown", [](Lines& l) { l.Index.Hide(0, false); }, "0 5 0 4 2"},
        {"lines folded", [](Lines& l) { l.Index.Collapse(1, 0); }, "4 1 1 1 2"},
    };
    ExpectEachTransition<Lines>(
        cases,
        [] {
            auto l = std::make_unique<Lines>("abcde");
            l->Index.Hide(0, true);
            l->Index.Mark(1, true);
            l->Index.Mark(4, true);
            return l;
        },
        [](const Lines& l) { return l.Counts(); });
}

// The accordion's expanded lines are line state: they follow the lines in main order and go with
// them, never naming a line that is no more.
TEST(LineIndexOwner, TheExpandedLinesFollowTheLinesAndGoWithThem) {
    const std::vector<TransitionCase<Lines>> cases = {
        {"a line removed above", [](Lines& l) { l.Index.FreeLine(0, 0); }, "1 2"},
        {"the expanded line removed", [](Lines& l) { l.Index.FreeLine(2, 2); }, "-1 2"},
        {"a range removed over both", [](Lines& l) { l.Index.RemoveRange(1, 4); }, "-1 -1"},
        {"a line put in above", [](Lines& l) { l.Index.InsertLine(0, l.Make('z'), nullptr); }, "3 4"},
        {"the expanded line moved", [](Lines& l) { l.Index.MoveMain(2, 5); }, "5 2"},
        {"every line cleared", [](Lines& l) { l.Index.ClearLines(); }, "-1 -1"},
        {"a rebuild with fewer lines",
         [](Lines& l) {
             l.Index.BeginBuild();
             l.Index.Append(l.Make('z'));
             l.Index.TakeBuild();
         },
         "-1 -1"},
    };
    ExpectEachTransition<Lines>(
        cases,
        [] {
            auto l = std::make_unique<Lines>("abcdef");
            l->Index.SetLevelLine(0, 2);
            l->Index.SetLevelLine(1, 3);
            return l;
        },
        [](const Lines& l) { return l.Levels(); });
    Lines l("ab");
    EXPECT_EQ(Raised([&] { l.Index.SetLevelLine(0, 2); }).Message, "List index out of bounds (2)")
        << "a line past the lines is refused";
    EXPECT_EQ(l.Levels(), "-1 -1");
}

// An item a reference holds (the edit context's new record, the saved view's) is no new line, unless
// it is the one being posted for that reference.
TEST(LineIndexOwner, AnItemAReferenceHoldsIsNoNewLine) {
    Lines l("ab");
    TZTabIndex* item = l.Index.NewItem();
    EXPECT_TRUE(l.Index.IsNewItem(item));
    l.Index.SetRef(ItemRef::SavedEdit, item);
    EXPECT_FALSE(l.Index.IsNewItem(item));
    EXPECT_TRUE(l.Index.IsNewItem(item, item));
}

// What can raise is never noexcept: the product reports a broken count with the library's error.
TEST(LineIndexOwner, CountingTheLinesMayRaise) {
    EXPECT_FALSE(noexcept(std::declval<LineIndex&>().CountLines()));
}

// The key lengths set are taken by the next build; the lines keep the length of the keys they have.
TEST(LineIndexOwner, AKeyLengthSetWaitsForTheNextBuild) {
    Lines l("cab", true);
    l.Index.SetMainKeyLength(4);
    EXPECT_EQ(l.Index.MainKeyLength(), 4);
    EXPECT_EQ(l.Index.LineKeyLength(), 1);
    bool found = false;
    EXPECT_EQ(l.Index.FindMain("b", l.Index.LineKeyLength(), &found), 1);
    EXPECT_TRUE(found);
    l.Index.SetMainKeyLength(0);
    EXPECT_EQ(l.Index.BeginBuild(), 0);
    EXPECT_EQ(l.Index.LineKeyLength(), 0) << "a build's own";
    l.Index.DropBuild();
    EXPECT_EQ(l.Index.LineKeyLength(), 1) << "a build given up changes nothing";
    l.Index.SetMainKeyLength(-3);
    EXPECT_EQ(l.Index.MainKeyLength(), 0);
}

// Each invariant the checked build holds, broken by one operation a careless caller could make.
TEST(LineIndexOwnerDeathTest, EachInvariantStopsTheCheckedBuild) {
    const std::vector<InvariantCase<Lines>> cases = {
        {"a line twice in the main index", false,
         [](Lines& l) { l.Index.InsertLine(0, l.Index.MainAt(1), nullptr); }},
        {"a line of an item not live", false, [](Lines& l) { l.Index.Free(l.Index.MainAt(0)); }},
        {"a built line not live or a line already", false,
         [](Lines& l) {
             l.Index.BeginBuild();
             l.Index.Append(l.Index.MainAt(0));
         }},
        {"the secondary index holds other lines", false,
         [](Lines& l) {
             l.Index.AppendSecondary(l.MakeDop(l.Make('z'), 'a'));
             l.Index.ActivateSecondary(1);
         }},
        {"the secondary index out of order", false,
         [](Lines& l) {
             l.Index.AppendSecondary(l.MakeDop(l.Index.MainAt(0), 'a'));
             l.Index.AppendSecondary(l.MakeDop(l.Index.MainAt(1), 'b'));
             l.Index.ActivateSecondary(1);
             TZTabDIndex* gone = l.Index.TakeOutLine(0, 0);
             l.Index.InsertLineAt(0, gone->pIndx, 1, gone);
         }},
        {"the main index out of order", false,
         [](Lines& l) {
             l.Index.SetMainKeyLength(1);
             l.Index.BeginBuild();
             l.Index.Append(l.Make('a'));
             l.Index.Append(l.Make('b'));
             l.Index.SortBuild();
             l.Index.TakeBuild();
             l.Index.InsertLine(0, l.Make('z'), nullptr);
         }},
        {"a block line in no index", false,
         [](Lines& l) { l.Index.SetRef(ItemRef::BlockLast, l.Index.NewItem()); }},
    };
    ExpectEachInvariantReported<Lines>(cases, [] { return std::make_unique<Lines>("ab"); });
}

} // namespace
