/*
 * Checks how the grid builds, orders, numbers, folds, searches and frees its lines. SourceGrid
 * plays the application: its read handler hands out the entries of Lines one by one, and its key
 * handlers derive a main key and a reversed secondary key from the record's single byte. Opening
 * runs that reader until it returns false; the tests then compare the order of source positions,
 * the visible numbers and the events fired. The reader's position outlives a close, so a test that
 * wants the lines read again sets next back to 0 first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "GridTestHost.h"
#include "TableCorePeer.h"
#include "recfile/Raised.h"
#include "rtl/ErrorProtocol.h"

namespace {

// One line of an application source: its key byte, tree level and flags.
struct Line {
    // Unsigned, so that keys compare and subtract as 0 to 255 before they are stored as char.
    uint8_t Key;
    uint8_t Level = 0;
    uint16_t Flags = 0;
};

// A grid whose lines come from TabRead; the key of a line is the first byte of its record.
struct SourceGrid : TestGrid {
    // The handlers capture this, so a copied or moved SourceGrid would go on reading the lines of
    // the object it came from.
    explicit SourceGrid(std::vector<Line> lines) : Lines(std::move(lines)) {
        Grid.TabRead = [this](TObject*, TypeRead type, TZTabIndex* item, WRec* rec) {
            Reads.push_back(type);
            if (type == rCreateIndex) {
                // False ends the index build. Since next stays at the end, a second build without
                // a reset gets no lines at all.
                if (next >= static_cast<int>(Lines.size())) return false;
                // RecPos is the line's position in Lines. Sorting moves items but not this value,
                // so it identifies a line in the expected orders and finds its record on later
                // reads.
                item->RecPos = next;
                item->Level = Lines[static_cast<size_t>(next)].Level;
                item->Flags = Lines[static_cast<size_t>(next)].Flags;
                ++next;
            }
            // Reached for each read type: an index read has just set RecPos, and another read uses
            // the one the item already carries.
            rec->len = 1;
            rec->data[0] = static_cast<char>(Lines[static_cast<size_t>(item->RecPos)].Key);
            return true;
        };
        Grid.TabOnOnLoadKey = [](TObject*, char* key, WRec* rec, TZTabIndex*) {
            key[0] = rec->data[0];
            return true;
        };
        Grid.TabOnOnLoadDKey = [](TObject*, char* key, WRec* rec, TZTabDIndex*) {
            // Subtracting from 0xFF reverses the order: keys 1, 2, 3 become 254, 253, 252, so the
            // secondary index runs opposite to the main one.
            key[0] = static_cast<char>(0xFF - static_cast<uint8_t>(rec->data[0]));
        };
    }
    // A key length of 0 makes no keys and leaves the lines in source order, which the tree tests
    // rely on.
    void Open(int keyLen = 1) {
        Grid.SetLenBaseKey(keyLen);
        Grid.TabOpen(nullptr, 0, true);
    }
    // RecPos of every line in the current order.
    std::vector<int> Order() {
        std::vector<int> order;
        for (int i = 0; i < Grid.LineCount(); ++i) order.push_back(int{Grid.GetTabIndex(i, false)->RecPos});
        return order;
    }
    std::vector<int> VisNos() {
        std::vector<int> v;
        // Walks the main index even when a secondary one is active, so the result shows which
        // visible number each line of the main order has.
        for (int i = 0; i < Grid.LineCount(); ++i) v.push_back(int{Grid.GetTabIndex(i, true)->VisNo});
        return v;
    }

    std::vector<Line> Lines;
    std::vector<TypeRead> Reads;
    int next = 0;
};

TEST(TableLines, EmptySourceHasNoLines) {
    SourceGrid g({});
    std::vector<etpPostIndex> posted;
    g.Grid.PostIndex = [&](TObject*, etpPostIndex e) {
        posted.push_back(e);
        return true;
    };
    g.Open();
    EXPECT_EQ(g.Grid.LineCount(), 0);
    EXPECT_EQ(g.Grid.GetTabIndex(0, false), nullptr);
    EXPECT_EQ(posted, std::vector<etpPostIndex>{etpiCreateIndex});
    EXPECT_EQ(g.Grid.FirstVisible(), -1);
    EXPECT_TRUE(g.Grid.bReady());
    EXPECT_TRUE(g.Host.Visible);
    g.Grid.TabClose();
    EXPECT_EQ(posted.back(), etpiTabClose);
    EXPECT_FALSE(g.Host.Visible);
}

TEST(TableLines, ReopenedOnNoLinesKeepsNoNumbering) {
    SourceGrid g({{1, 0, tif_Hidden}, {2}, {3}});
    g.Open();
    g.Grid.TabClose();
    // next is 3 here, equal to the number of lines, so the first read already answers false. The
    // counts of 2 visible and 1 hidden from the first opening must not survive.
    g.Open(); // the source has no more lines
    EXPECT_EQ(g.Grid.LineCount(), 0);
    EXPECT_EQ(g.Grid.VisibleCount(), 0);
    EXPECT_EQ(g.Grid.HiddenCount(), 0);
    EXPECT_FALSE(g.Grid.bHasHidden());
    EXPECT_EQ(g.Grid.FirstVisible(), -1);
    EXPECT_EQ(g.Grid.LastVisible(), -1);
}

// A reader that stops at a count of its own, as the settings form's flags do, sees the lines read
// so far counted while the index is built, on the first opening and on a rebuild alike.
TEST(TableLines, AReaderStopsAtTheLinesItHasGiven) {
    TestGrid g;
    int calls = 0;
    g.Grid.TabRead = [&](TObject*, TypeRead type, TZTabIndex* item, WRec* rec) {
        if (type != rCreateIndex) return true;
        // The limit of 10 only keeps the test from looping forever should the count not grow
        // during a build. The increment stands first, so the call that ends the build is counted
        // too.
        if (++calls > 10 || g.Grid.LineCount() == 3) return false;
        item->RecPos = g.Grid.LineCount();
        rec->len = 0;
        return true;
    };
    g.Grid.TabOpen(nullptr, 0, true);
    EXPECT_EQ(3, g.Grid.LineCount());
    calls = 0;
    // The old three lines must be gone before the first read; otherwise the reader would see a
    // count of 3 at once and calls would end at 1, not 4.
    g.Grid.CreateIndex();
    EXPECT_EQ(3, g.Grid.LineCount());
    EXPECT_EQ(4, calls) << "three lines and the end";
}

TEST(TableLines, OpenWithoutSourceOrReaderIsRefused) {
    TestGrid g;
    Exception e = Raised([&] { g.Grid.TabOpen(nullptr, 0, true); });
    EXPECT_EQ(e.Message, "Не задано имя п/п Чтение");
    EXPECT_EQ(e.HelpContext, 0);
    EXPECT_FALSE(g.Grid.bOpened());
}

TEST(TableLines, KeysOrderTheMainIndex) {
    struct Case {
        int KeyLen;
        std::vector<uint8_t> Keys;
        std::vector<int> Order;
    };
    // In the first case keys 30, 10, 20 sort to 10, 20, 30, which sit at source positions 1, 2, 0.
    // The last case has the same keys but length 0, so the order stays 0, 1, 2.
    const Case cases[] = {
        {1, {30, 10, 20}, {1, 2, 0}},
        {1, {5}, {0}},
        {1, {2, 1, 4, 3, 0}, {4, 1, 0, 3, 2}},
        {0, {30, 10, 20}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        std::vector<Line> lines;
        for (uint8_t k : c.Keys) lines.push_back({k});
        SourceGrid g(lines);
        g.Open(c.KeyLen);
        EXPECT_EQ(g.Order(), c.Order);
        EXPECT_EQ(g.Grid.GetTabIndex(0, true)->Key == nullptr, c.KeyLen == 0);
    }
}

TEST(TableLines, KeyMadeByTheReaderIsTakenOver) {
    SourceGrid g({{3}, {1}, {2}});
    // Without a key handler the key can come only from the reader below.
    g.Grid.TabOnOnLoadKey = nullptr;
    auto read = g.Grid.TabRead;
    g.Grid.TabRead = [&](TObject* s, TypeRead t, TZTabIndex* item, WRec* rec) {
        bool ok = read(s, t, item, rec);
        if (ok && t == rCreateIndex) {
            // The block must be a malloc one of the key length, 1 byte here, and the test does not
            // free it: it belongs to the grid from then on.
            item->Key = static_cast<char*>(std::malloc(1));
            item->Key[0] = static_cast<char>(10 - rec->data[0]);
        }
        return ok;
    };
    g.Open();
    // The reader's keys are 10 - 3 = 7, 10 - 1 = 9 and 10 - 2 = 8; ascending they give positions
    // 0, 2, 1. The record's own bytes would have given 1, 2, 0.
    EXPECT_EQ(g.Order(), (std::vector<int>{0, 2, 1}));
}

// CreatorIndex builds the main index itself: the grid reads no line, does not sort, and numbers only
// lines there are; its answer is EndPos.
TEST(TableLines, CreatorIndexBuildsTheIndex) {
    struct Case {
        std::vector<int> Made; // RecPos of the lines the handler adds, their keys descending
        int Visible;
        int FirstVisible;
    };
    const Case cases[] = {{{2, 0, 1}, 3, 0}, {{}, 0, -1}};
    for (const Case& c : cases) {
        SourceGrid g({{1}, {2}, {3}});
        std::vector<etpPostIndex> posted;
        g.Grid.PostIndex = [&](TObject*, etpPostIndex e) {
            posted.push_back(e);
            return true;
        };
        g.Grid.CreatorIndex = [&](TObject*) -> uint32_t {
            // Keys go 9, 8, 7 in the order of adding, so a sort would turn 2, 0, 1 into 1, 0, 2
            // and the order check would fail.
            char key = 9;
            for (int pos : c.Made) {
                TZTabIndex* item = g.Grid.NewItem();
                item->RecPos = pos;
                // Peer: a CreatorIndex handler fills the index itself; the grid has no operation for it.
                item->Key = TZTableCorePeer::Index(g.Grid).NewMainKey(1);
                item->Key[0] = key--;
                TZTableCorePeer::Index(g.Grid).Append(item);
            }
            return 77;
        };
        g.Open();
        EXPECT_EQ(g.Grid.EndPos(), 77);
        EXPECT_EQ(g.Order(), c.Made) << "unsorted";
        EXPECT_EQ(std::count(g.Reads.begin(), g.Reads.end(), rCreateIndex), 0);
        EXPECT_EQ(posted, std::vector<etpPostIndex>{etpiCreateIndex});
        EXPECT_EQ(g.Grid.VisibleCount(), c.Visible);
        EXPECT_EQ(g.Grid.FirstVisible(), c.FirstVisible);
        // posted is declared after g and destroyed before it, so the handler is detached to keep
        // an event during the grid's destruction from writing to a dead vector.
        g.Grid.PostIndex = nullptr;
    }
}

TEST(TableLines, HiddenLinesAreNotNumbered) {
    SourceGrid g({{1, 0, tif_Hidden}, {2}, {3}, {4, 0, tif_Hidden}, {5}});
    g.Open();
    // Visible numbers start at 1, and 0 marks a hidden line. FirstVisible and LastVisible below
    // are zero-based line indexes instead, hence 1 and 4.
    EXPECT_EQ(g.VisNos(), (std::vector<int>{0, 1, 2, 0, 3}));
    EXPECT_EQ(g.Grid.VisibleCount(), 3);
    EXPECT_EQ(g.Grid.HiddenCount(), 2);
    EXPECT_TRUE(g.Grid.bHasHidden());
    EXPECT_EQ(g.Grid.FirstVisible(), 1);
    EXPECT_EQ(g.Grid.LastVisible(), 4);
    EXPECT_TRUE(g.Grid.IsLineHidden(3));
}

TEST(TableLines, SecondaryIndexReordersTheLines) {
    SourceGrid g({{1}, {3}, {2}});
    Exception before = Raised([&] { g.Grid.CreateDIndex(); });
    EXPECT_EQ(before.Message, "Необходимо вначале выполнить TabOpen");
    g.Open();
    // Kept so that the same grid can be tried first without the handler and then with it.
    auto loadDKey = g.Grid.TabOnOnLoadDKey;
    g.Grid.TabOnOnLoadDKey = nullptr;
    EXPECT_EQ(Raised([&] { g.Grid.CreateDIndex(); }).Message,
              "отсутствует точка пользователя для загрузки ключа TabOnLoadDKey");
    EXPECT_FALSE(g.Grid.bDopActive());
    g.Grid.TabOnOnLoadDKey = loadDKey;
    g.Grid.CreateDIndex();
    EXPECT_EQ(g.Grid.LenDopKey(), 1);
    EXPECT_TRUE(g.Grid.bDopActive());
    // Main order is by key (1, 2, 3); the secondary key runs the other way.
    EXPECT_EQ(g.Order(), (std::vector<int>{1, 2, 0}));
    EXPECT_NE(g.Grid.GetTabIndex(0, false), g.Grid.GetTabIndex(0, true));
    // The numbering follows the active order: the first line of the main index is displayed last
    // and so has number 3.
    EXPECT_EQ(g.VisNos(), (std::vector<int>{3, 2, 1}));
    // The item returned and the position written to mainPos must name the same main line, whatever
    // place the line has in the secondary order.
    for (int line = 0; line < 3; ++line) {
        int mainPos = -1;
        TZTabIndex* item = g.Grid.MainLineOf(line, &mainPos);
        EXPECT_EQ(g.Grid.GetTabIndex(mainPos, true), item);
    }
    g.Grid.DropDopIndex();
    EXPECT_FALSE(g.Grid.bDopActive());
    EXPECT_EQ(g.Order(), (std::vector<int>{0, 2, 1}));
}

TEST(TableLines, FailedRebuildNumbersTheLinesInMainOrder) {
    SourceGrid g({{1}, {3}, {2}});
    g.Open();
    g.Grid.CreateDIndex();
    EXPECT_EQ(g.VisNos(), (std::vector<int>{3, 2, 1}));
    g.Grid.TabOnOnLoadDKey = [](TObject*, char*, WRec* rec, TZTabDIndex*) {
        if (rec->data[0] == 3) RaiseErrorByNumber("no key", 0);
    };
    EXPECT_EQ(Raised([&] { g.Grid.CreateDIndex(); }).Message, "no key");
    EXPECT_FALSE(g.Grid.bDopActive());
    EXPECT_EQ(g.VisNos(), (std::vector<int>{1, 2, 3}));
}

TEST(TableLines, RebuiltMainIndexDropsTheSecondary) {
    SourceGrid g({{1}, {3}, {2}});
    g.Open();
    g.Grid.CreateDIndex();
    // Lets the rebuild read the same three lines again.
    g.next = 0;
    g.Grid.CreateIndex();
    EXPECT_FALSE(g.Grid.bDopActive());
    EXPECT_TRUE(g.Grid.DopIndex().empty());
    EXPECT_EQ(g.Order(), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(g.VisNos(), (std::vector<int>{1, 2, 3}));
}

TEST(TableLines, EqualKeysKeepTheirOwnMainPlace) {
    // With four equal keys a search by key alone could land on any of them, so this tells apart a
    // position that belongs to the item from one that merely has its key.
    SourceGrid g({{7}, {7}, {7}, {7}});
    g.Open();
    g.Grid.CreateDIndex();
    for (int line = 0; line < 4; ++line) {
        int mainPos = -1;
        TZTabIndex* item = g.Grid.MainLineOf(line, &mainPos);
        EXPECT_EQ(g.Grid.GetTabIndex(mainPos, true), item);
    }
}

TEST(TableLines, FindByKeyGivesTheLineOrItsPlace) {
    SourceGrid g({{10}, {20}, {30}, {40}});
    g.Open();
    struct Case {
        uint8_t Key;
        bool Found;
        int Target;
    };
    // A missing key gives the place where it would be inserted: 25 falls between 20 and 30, so 2,
    // and 50 goes past the last line, so 4, which is no existing line.
    const Case cases[] = {{10, true, 0}, {30, true, 2}, {5, false, 0}, {25, false, 2}, {50, false, 4}};
    for (const Case& c : cases) {
        char key = static_cast<char>(c.Key);
        EXPECT_EQ(g.Grid.FindByKey(&key, 1, false, false), c.Found) << int(c.Key);
        EXPECT_EQ(g.Grid.TargetLine(), c.Target) << int(c.Key);
    }
    // Secondary keys are 0xFF - key: 245, 235, 225, 215 in ascending order 215 (40) .. 245 (10).
    g.Grid.CreateDIndex();
    // 0xFF - 20 is 235, third among 215, 225, 235, 245, so the target is 2.
    char dkey = static_cast<char>(0xFF - 20);
    EXPECT_TRUE(g.Grid.FindByKey(&dkey, 1, false, false));
    EXPECT_EQ(g.Grid.TargetLine(), 2);
    char mkey = 20;
    // The third argument selects the main index while the secondary one is active: key 20 is found
    // at its main place, 1.
    EXPECT_TRUE(g.Grid.FindByKey(&mkey, 1, true, false));
    EXPECT_EQ(g.Grid.TargetLine(), 1);
    int shown = g.Host.Presents;
    // The last argument also brings the found line on screen, seen as a further present by the
    // host. The length passed is greater than the one-byte key, and the line is still matched.
    EXPECT_TRUE(g.Grid.FindByKey(&mkey, 8, true, true));
    EXPECT_GT(g.Host.Presents, shown);
}

// A tree: 0 (children 1, 2), 3 (child 4, whose child is 5), 6 without children.
std::vector<Line> Tree() {
    // Children follow their parent directly, one level deeper. All branches start closed, so only
    // 0, 3 and 6 are visible. Opened with key length 0, line index, key and source position are
    // the same number.
    return {{0, 0, tif_HasChildren},
            {1, 1, tif_Hidden},
            {2, 1, tif_Hidden},
            {3, 0, tif_HasChildren},
            {4, 1, tif_Hidden | tif_HasChildren},
            {5, 2, tif_Hidden},
            {6, 0}};
}

std::vector<bool> Hidden(SourceGrid& g) {
    std::vector<bool> h;
    for (int i = 0; i < g.Grid.LineCount(); ++i) h.push_back(g.Grid.IsLineHidden(i));
    return h;
}

TEST(TableLines, ExpandingOneLineCollapsesItsLevel) {
    SourceGrid g(Tree());
    g.Open(0);
    std::vector<std::pair<bool, int>> fired;
    g.Grid.TabCollapsExpand = [&](TObject*, bool collapse, int n, int, WRec*) {
        fired.push_back({collapse, n});
    };
    EXPECT_TRUE(g.Grid.CollapsExpand(0));
    EXPECT_EQ(Hidden(g), (std::vector<bool>{false, false, false, false, true, true, false}));
    EXPECT_EQ(g.Grid.VisibleCount(), 5);
    EXPECT_EQ(g.Grid.PendingLine(), 0);
    g.Grid.CollapsExpand(3);
    EXPECT_EQ(Hidden(g), (std::vector<bool>{false, true, true, false, false, true, false}));
    EXPECT_EQ(fired, (std::vector<std::pair<bool, int>>{{false, 1}, {true, 0}, {false, 4}}));
    EXPECT_NE(g.Grid.GetTabIndex(3, true)->Flags & tif_Expanded, 0);
    EXPECT_EQ(g.Grid.GetTabIndex(0, true)->Flags & tif_Expanded, 0);
    g.Grid.CollapsExpand(4);
    EXPECT_EQ(Hidden(g), (std::vector<bool>{false, true, true, false, false, false, false}));
    // Collapsing the expanded top line hides all its descendants.
    g.Grid.CollapsExpand(3);
    EXPECT_EQ(Hidden(g), (std::vector<bool>{false, true, true, false, true, true, false}));
}

// The accordion's lines go with the lines: after deletions and after a rebuild with fewer lines a
// fold reads no line that is no more, and tells the owner of lines there are.
TEST(TableLines, FoldingAfterTheLinesWentReadsOnlyLinesThatAre) {
    struct Case {
        const char* Name;
        std::function<void(SourceGrid&)> Shrink;
    };
    const Case cases[] = {
        {"after deletions",
         [](SourceGrid& g) {
             for (int line = 5; line >= 1; --line) g.Grid.WriteRecord(1, &line, nullptr, false, false);
         }},
        {"after a rebuild with fewer lines",
         [](SourceGrid& g) {
             g.Lines = std::vector<Line>(g.Lines.begin(), g.Lines.begin() + 2);
             g.next = 0;
             g.Grid.CreateIndex();
         }},
    };
    for (const Case& c : cases) {
        SourceGrid g(Tree());
        g.Open(0);
        // Makes 3 the open line of level 0; after either shrink that index is past the end of the
        // two lines left.
        g.Grid.CollapsExpand(3);
        c.Shrink(g);
        ASSERT_EQ(g.Grid.LineCount(), 2) << c.Name;
        std::vector<std::pair<bool, int>> fired;
        g.Grid.TabCollapsExpand = [&](TObject*, bool collapse, int n, int, WRec*) {
            fired.push_back({collapse, n});
        };
        EXPECT_TRUE(g.Grid.CollapsExpand(0)) << c.Name;
        EXPECT_EQ(fired, (std::vector<std::pair<bool, int>>{{false, 1}})) << c.Name;
        EXPECT_EQ(g.Grid.HiddenCount(), 0) << c.Name;
    }
}

// A fold event that raises stops no fold: the lines are folded and counted whole, and the error is
// raised after.
TEST(TableLines, ARaisingFoldEventLeavesTheLinesCounted) {
    SourceGrid g({{0, 0, tif_HasChildren}, {1, 1}, {2, 0, tif_HasChildren}, {3, 1}});
    g.Open(0);
    int events = 0;
    g.Grid.TabCollapsExpand = [&](TObject*, bool, int, int, WRec*) {
        // The first call expands 0, giving event 1. The second collapses 0 as event 2 and expands
        // 2 as event 3, so the error comes from the last step of a fold with two parts.
        if (++events == 3) RaiseErrorByNumber("the owner's fold", 0);
    };
    g.Grid.CollapsExpand(0);
    EXPECT_EQ(Raised([&] { g.Grid.CollapsExpand(2); }).Message, "the owner's fold");
    EXPECT_EQ(Hidden(g), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(g.Grid.HiddenCount(), 1);
    EXPECT_EQ(g.Grid.VisibleCount(), 3);
    EXPECT_NE(g.Grid.GetTabIndex(2, true)->Flags & tif_Expanded, 0);
    EXPECT_EQ(g.Grid.LevelLines()[0], 2);
}

TEST(TableLines, LinesThatCannotFoldChangeNothing) {
    for (int line : {6, 1, 2}) {
        std::vector<Line> tree = Tree();
        tree[2].Flags |= tif_HasChildren;
        SourceGrid g(tree);
        g.Open(0);
        g.Grid.CollapsExpand(line);
        EXPECT_EQ(g.Grid.PendingLine(), -1) << line;
        EXPECT_EQ(g.Grid.VisibleCount(), 3) << line;
    }
}

TEST(TableLines, UserDataIsFreedWithItsLine) {
    for (bool handler : {false, true}) {
        SourceGrid g({{1}, {2}, {3}});
        auto read = g.Grid.TabRead;
        g.Grid.TabRead = [read](TObject* s, TypeRead t, TZTabIndex* item, WRec* rec) {
            bool ok = read(s, t, item, rec);
            if (ok && t == rCreateIndex && item->RecPos != 1) item->UsePar = std::malloc(16);
            return ok;
        };
        std::vector<int> handed;
        if (handler)
            g.Grid.TabOnDelUsePar = [&](TObject*, TZTabIndex* item) {
                handed.push_back(int{item->RecPos});
                std::free(item->UsePar);
                // Cleared because the handler has taken over the freeing, so the item must not
                // keep a pointer to a freed block.
                item->UsePar = nullptr;
            };
        g.Open();
        g.Grid.TabClose();
        EXPECT_EQ(handed, (handler ? std::vector<int>{0, 2} : std::vector<int>{}));
    }
}

TEST(TableLines, OutOfRangeLineIsAnError) {
    SourceGrid g(std::vector<Line>{{1}});
    g.Open();
    EXPECT_EQ(Raised([&] { g.Grid.GetTabIndex(1, false); }).Message, "List index out of bounds (1)");
    // A grid of no lines: no item, and no line to be hidden.
    SourceGrid empty(std::vector<Line>{});
    empty.Open();
    empty.Grid.CreateDIndex();
    int mainPos = -1;
    EXPECT_EQ(empty.Grid.MainLineOf(0, &mainPos), nullptr);
    EXPECT_EQ(mainPos, 0);
    EXPECT_EQ(Raised([&] { empty.Grid.IsLineHidden(0); }).Message, "List index out of bounds (0)");
}

} // namespace
