#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "RecordOpsFixture.h"
#include "TableCorePeer.h"
#include "grid/GridGlobals.h"
#include "recfile/Raised.h"
#include "rtl/ErrorProtocol.h"
#include "rtl/Exception.h"
#include "support/RecordingPrompt.h"

namespace {

using Texts = std::vector<std::string>;

TEST(GridRecordOps, PostingKeepsTheFileInTheOrderOfTheLines) {
    FileGrid g({"a", "b", "c"});
    // A changed line keeps its place; its old record becomes a deleted link to the new one.
    int line = 1;
    int old = g.Pos(1);
    int pos = g.Grid.PostRecord(false, false, nullptr, nullptr, false, FileGrid::Rec("bb").get(), &line);
    EXPECT_EQ(pos, g.Pos(1));
    EXPECT_NE(pos, old);
    EXPECT_TRUE(g.Deleted(old));
    EXPECT_EQ(g.FileTexts(), (Texts{"a", "bb", "c"}));
    EXPECT_TRUE(g.Grid.bModified());
    EXPECT_NE(g.Grid.MainIndex()[1]->Flags & tif_Written, 0);
    EXPECT_EQ(g.Mismatch(), "");

    // New lines: before line 0 the first record of the file, on the new-record line after the last.
    line = 0;
    g.Grid.PostRecord(true, false, nullptr, g.Grid.NewItem(), false, FileGrid::Rec("0").get(), &line);
    // Peer: the cursor on the new-record line of a grid that is not CanEmpty.
    TZTableCorePeer::Page(g.Grid).EnterNewRecord();
    line = 0;
    g.Grid.PostRecord(true, false, nullptr, g.Grid.NewItem(), false, FileGrid::Rec("z").get(), &line);
    EXPECT_EQ(line, 4);
    EXPECT_EQ(g.Grid.LineCount(), 5);
    EXPECT_EQ(g.FileTexts(), (Texts{"0", "a", "bb", "c", "z"}));
    EXPECT_EQ(g.LineTexts(), g.FileTexts());
    EXPECT_EQ(g.Mismatch(), "");
}

TEST(GridRecordOps, KeyedPostsGoByKeyAndBeforeAnEqualKey) {
    FileGrid g({"b1", "d2", "f3"}, true);
    g.Grid.CreateDIndex();
    // The secondary keys order the lines 1, 2, 3 like the main ones until a post changes that.
    int line = 0;
    TZTabIndex* item = g.Grid.NewItem();
    g.Grid.PostRecord(true, false, g.Grid.NewDopItem(), item, false, FileGrid::Rec("d0").get(), &line);
    EXPECT_EQ(line, 0) << "secondary key 0 is the first";
    EXPECT_EQ(g.Grid.MainIndex()[1], item) << "before the equal key d";
    EXPECT_EQ(g.FileTexts(), (Texts{"b1", "d0", "d2", "f3"}));
    // Re-sorted by its new key: the line moves, in the file as in both indexes.
    line = 3; // "f3" in the secondary order
    g.Grid.PostRecord(false, true, nullptr, nullptr, false, FileGrid::Rec("a9").get(), &line);
    EXPECT_EQ(line, 3) << "secondary key 9 stays last";
    EXPECT_EQ(g.FileTexts(), (Texts{"a9", "b1", "d0", "d2"}));
    EXPECT_EQ(g.LineTexts(), (Texts{"d0", "b1", "d2", "a9"}));
    EXPECT_EQ(g.Mismatch(), "");
    // Without re-sorting the line keeps its place though its key changed.
    line = 0;
    g.Grid.PostRecord(false, false, nullptr, nullptr, false, FileGrid::Rec("z0").get(), &line);
    EXPECT_EQ(g.FileTexts(), (Texts{"a9", "b1", "z0", "d2"}));
    EXPECT_EQ(g.Mismatch(), "");
}

TEST(GridRecordOps, ANewLineOfAGridWithoutKeysJoinsItsSecondaryIndex) {
    FileGrid g({"a2", "b1"});
    g.Grid.TabOnOnLoadDKey = [](TObject*, char* key, WRec* rec, TZTabDIndex*) { key[0] = rec->data[1]; };
    g.Grid.SetLenDopKey(1);
    g.Grid.CreateDIndex();
    int line = 1;
    g.Grid.PostRecord(true, false, g.Grid.NewDopItem(), g.Grid.NewItem(), false, FileGrid::Rec("c0").get(),
                      &line);
    EXPECT_EQ(line, 0) << "its place in the secondary order";
    EXPECT_EQ(g.LineTexts(), (Texts{"c0", "b1", "a2"}));
    EXPECT_EQ(g.FileTexts(), (Texts{"a2", "c0", "b1"}));
    EXPECT_EQ(g.Mismatch(), "");
}

TEST(GridRecordOps, InsertingAndAddingLines) {
    FileGrid g({"a", "b"});
    int line = 1;
    g.Grid.InsertRecord(FileGrid::Rec("x").get(), nullptr, &line, false);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(g.Grid.TargetLine(), 1);
    g.SetCurrent(0);
    line = -1; // the current line
    g.Grid.InsertRecord(FileGrid::Rec("y").get(), nullptr, &line, false);
    EXPECT_EQ(g.FileTexts(), (Texts{"y", "a", "x", "b"}));
    g.Grid.AddRecordAt(kEditInsertAfter, 4, false, FileGrid::Rec("e").get());
    EXPECT_EQ(g.FileTexts(), (Texts{"y", "a", "x", "b", "e"}));
    EXPECT_EQ(g.Grid.LineCount(), 5);
    EXPECT_EQ(g.Grid.VisibleCount(), 5) << "the counts follow the lines";
    const int visNo = g.Grid.GetTabIndex(4, false)->VisNo; // copied out of the packed item
    EXPECT_EQ(visNo, 0) << "adding does not number the lines";
    EXPECT_EQ(g.Mismatch(), "");

    FileGrid keyed({"b", "d"}, true);
    line = 0;
    keyed.Grid.InsertRecord(FileGrid::Rec("c").get(), nullptr, &line, false);
    EXPECT_EQ(line, 1);
    // An item that brings a key of its own is placed by its record's key all the same.
    char own[1] = {'z'};
    TZTabIndex* item = keyed.Grid.NewItem();
    item->Key = own;
    line = 0;
    keyed.Grid.InsertRecord(FileGrid::Rec("a").get(), item, &line, false);
    EXPECT_EQ(line, 0);
    EXPECT_EQ(own[0], 'z');
    EXPECT_EQ(keyed.FileTexts(), (Texts{"a", "b", "c", "d"}));
    EXPECT_EQ(keyed.Mismatch(), "");
}

// A block of lines added with ops 6, 7 and 8 stands in the file where its lines stand in the grid;
// read back, deleted and the file opened again, every record is in order.
TEST(GridRecordOps, ABlockOfLinesIsLinkedInWhereItStands) {
    struct Case {
        const char* Name;
        int First;
        Texts Block;
        Texts Lines;
    };
    const Case cases[] = {
        {"in the middle", 1, {"x", "y", "z"}, {"a", "x", "y", "z", "b", "c"}},
        {"at the start", 0, {"x", "y"}, {"x", "y", "a", "b", "c"}},
        {"after the last line", 3, {"x", "y", "z"}, {"a", "b", "c", "x", "y", "z"}},
        {"of two records", 2, {"x", "z"}, {"a", "b", "x", "z", "c"}},
    };
    for (const Case& c : cases) {
        FileGrid g({"a", "b", "c"});
        std::vector<int> positions;
        for (size_t i = 0; i < c.Block.size(); ++i) {
            const int op = i == 0                    ? kEditBlockStart
                           : i + 1 == c.Block.size() ? kEditBlockFinish
                                                     : kEditBlockNext;
            positions.push_back(g.Grid.AddRecordAt(op, c.First + static_cast<int>(i), false,
                                                   FileGrid::Rec(c.Block[i]).get()));
        }
        for (size_t i = 0; i < c.Block.size(); ++i) {
            EXPECT_EQ(g.Pos(c.First + static_cast<int>(i)), positions[i]) << c.Name;
            EXPECT_GT(positions[i], 0) << c.Name;
        }
        EXPECT_EQ(g.LineTexts(), c.Lines) << c.Name;
        EXPECT_EQ(g.FileTexts(), c.Lines) << c.Name;
        EXPECT_EQ(g.Mismatch(), "") << c.Name;
        for (size_t i = 0; i < c.Block.size(); ++i) g.Mark({c.First + static_cast<int>(i)});
        EXPECT_TRUE(g.Grid.DeleteLines("", -1)) << c.Name;
        for (int pos : positions) EXPECT_TRUE(g.Deleted(pos)) << c.Name;
        EXPECT_EQ(g.Mismatch(), "") << c.Name;
        g.Reopen();
        EXPECT_EQ(g.LineTexts(), (Texts{"a", "b", "c"})) << c.Name;
        EXPECT_EQ(g.Mismatch(), "") << c.Name;
    }
}

// An add that cannot give its line a position of its own is refused before anything is written.
TEST(GridRecordOps, AnAddWithoutAPositionIsRefused) {
    struct Case {
        const char* Name;
        std::vector<std::pair<int, int>> Before; // op, line
        int Op;
        int Line;
    };
    const Case cases[] = {
        {"continuing no block", {}, kEditBlockNext, 1},
        {"finishing no block", {}, kEditBlockFinish, 1},
        {"a block within a block", {{kEditBlockStart, 1}}, kEditBlockStart, 2},
        {"a single line within a block", {{kEditBlockStart, 1}}, kEditInsertAfter, 2},
        {"a block line away from the block", {{kEditBlockStart, 1}}, kEditBlockNext, 0},
        {"a block line away from the block",
         {{kEditBlockStart, 1}, {kEditBlockNext, 2}},
         kEditBlockFinish,
         4},
        {"an op that adds nothing", {}, kEditReplaceAtEnd, 1},
        {"an op that adds nothing", {}, kEditReplace, 1},
    };
    for (const Case& c : cases) {
        FileGrid g({"a", "b", "c"});
        for (auto [op, line] : c.Before) g.Grid.AddRecordAt(op, line, false, FileGrid::Rec("x").get());
        const int count = g.Grid.LineCount();
        const int end = g.File->EndOffset();
        const int size = g.File->LogFileSize(1);
        const Exception e =
            Raised([&] { g.Grid.AddRecordAt(c.Op, c.Line, false, FileGrid::Rec("n").get()); });
        EXPECT_EQ(e.HelpContext, 0) << c.Name;
        EXPECT_FALSE(e.Message.empty()) << c.Name;
        EXPECT_EQ(g.Grid.LineCount(), count) << c.Name;
        EXPECT_EQ(g.File->EndOffset(), end) << c.Name;
        EXPECT_EQ(g.File->LogFileSize(1), size) << c.Name;
        EXPECT_EQ(g.FileTexts(), (Texts{"a", "b", "c"})) << c.Name;
    }
    // While a block is open nothing else is written over its records.
    FileGrid g({"a", "b"});
    g.Grid.AddRecordAt(kEditBlockStart, 1, false, FileGrid::Rec("x").get());
    int line = 0;
    EXPECT_EQ(Raised([&] {
                  g.Grid.PostRecord(false, false, nullptr, nullptr, false, FileGrid::Rec("A").get(), &line);
              }).HelpContext,
              0);
    g.Grid.AddRecordAt(kEditBlockFinish, 2, false, FileGrid::Rec("y").get());
    EXPECT_EQ(g.FileTexts(), (Texts{"a", "x", "y", "b"}));
    EXPECT_EQ(g.Mismatch(), "");
}

// A line of an open block has no record in the logical file yet: deleting lines waits until the block
// is finished, even when the owner takes the records away itself, so that the block links in whole.
TEST(GridRecordOps, NoLineIsDeletedWhileABlockIsOpen) {
    for (const int line : {1, 2, 3}) {
        FileGrid g({"a", "b"});
        g.Grid.AddRecordAt(kEditBlockStart, 1, false, FileGrid::Rec("x").get());
        g.Grid.AddRecordAt(kEditBlockNext, 2, false, FileGrid::Rec("y").get());
        bool asked = false;
        // Consents to the whole and to every line, whose record it takes away itself.
        g.Grid.TabOnDelete = [&asked](TObject*, bool line, TZTabIndex*, bool& reg, int) {
            asked = true;
            reg = false;
            return line;
        };
        g.SetCurrent(line);
        EXPECT_EQ(Raised([&] { g.Grid.DeleteLines("", -1); }).HelpContext, 0) << line;
        EXPECT_FALSE(asked) << line;
        EXPECT_EQ(g.Grid.LineCount(), 4) << line;
        g.Grid.AddRecordAt(kEditBlockFinish, 3, false, FileGrid::Rec("z").get());
        EXPECT_EQ(g.FileTexts(), (Texts{"a", "x", "y", "z", "b"})) << line;
        EXPECT_EQ(g.LineTexts(), (Texts{"a", "x", "y", "z", "b"})) << line;
        EXPECT_EQ(g.Mismatch(), "") << line;
    }
}

// The lines of an open block are the grid's lines before the block is linked in: the cursor goes onto
// them, they are read, and a fold over them tells the owner of the parent with its record.
TEST(GridRecordOps, TheLinesOfAnOpenBlockAreRead) {
    FileGrid g({"a", "b"});
    g.Grid.AddRecordAt(kEditBlockStart, 1, false, FileGrid::Rec("x").get());
    g.Grid.AddRecordAt(kEditBlockNext, 2, false, FileGrid::Rec("y").get());
    g.Grid.AddRecordAt(kEditBlockNext, 3, false, FileGrid::Rec("z").get());
    g.Grid.GoToLine(3);
    EXPECT_EQ(g.LineTexts(), (Texts{"a", "x", "y", "z", "b"}));
    std::string told;
    g.Grid.TabCollapsExpand = [&told](TObject*, bool, int, int, WRec* rec) {
        told.append(rec->data.data(), rec->len);
    };
    g.Grid.GetTabIndex(2, true)->Flags |= tif_HasChildren;
    g.Grid.GetTabIndex(3, true)->Level = 1;
    EXPECT_TRUE(g.Grid.CollapsExpand(2));
    EXPECT_EQ(told, "y");
    // Behind the block the file is still refused.
    WRec rec;
    EXPECT_EQ(Raised([&] { g.File->ReadRecAt(g.File->EndOffset() + 27, rec); }).HelpContext, 10);
    g.Grid.AddRecordAt(kEditBlockFinish, 4, false, FileGrid::Rec("w").get());
    EXPECT_EQ(g.FileTexts(), (Texts{"a", "x", "y", "z", "w", "b"}));
    EXPECT_EQ(g.Mismatch(), "");
}

// Position 0 of a compound file is its header: a line that claims it is refused (bad address, 10)
// and the header stays whole.
TEST(GridRecordOps, TheHeaderIsNoLinesRecord) {
    FileGrid g({"a", "b"});
    char header[8];
    g.File->PeekAt(0, 0, header, sizeof header);
    g.Grid.MainIndex()[0]->RecPos = 0;
    int line = 0;
    EXPECT_EQ(Raised([&] { g.Grid.WriteRecord(1, &line, nullptr, false, false); }).HelpContext, 10);
    EXPECT_EQ(
        Raised([&] { g.Grid.WriteRecord(4, &line, FileGrid::Rec("A").get(), false, false); }).HelpContext,
        10);
    line = 1;
    EXPECT_EQ(
        Raised([&] { g.Grid.InsertRecord(FileGrid::Rec("n").get(), nullptr, &line, false); }).HelpContext, 10)
        << "linked after it";
    char after[8];
    g.File->PeekAt(0, 0, after, sizeof after);
    EXPECT_EQ(std::string(header, 8), std::string(after, 8));
    g.Reopen();
    EXPECT_EQ(g.LineTexts(), (Texts{"a", "b"}));
}

// A key event that raises leaves the file and both indexes as they were; the error reaches the caller.
TEST(GridRecordOps, ARaisingKeyEventChangesNothing) {
    enum Op { Resort, Insert, PostNew };
    struct Case {
        const char* Name;
        Op Operation;
        bool MainKeyRaises;
    };
    const Case cases[] = {
        {"re-sort, main key", Resort, true},   {"re-sort, secondary key", Resort, false},
        {"insert, main key", Insert, true},    {"insert, secondary key", Insert, false},
        {"new post, main key", PostNew, true}, {"new post, secondary key", PostNew, false},
    };
    for (const Case& c : cases) {
        FileGrid g({"a3", "c1", "e2"}, true);
        g.Grid.CreateDIndex();
        const Texts lines = g.LineTexts();
        const std::string keys = g.Keys();
        if (c.MainKeyRaises)
            g.Grid.TabOnOnLoadKey = [](TObject*, char*, WRec*, TZTabIndex*) -> bool {
                RaiseErrorByNumber("main key", 0);
            };
        else
            g.Grid.TabOnOnLoadDKey = [](TObject*, char*, WRec*, TZTabDIndex*) {
                RaiseErrorByNumber("second key", 0);
            };
        int line = 1;
        const Exception e = Raised([&] {
            switch (c.Operation) {
            case Resort:
                g.Grid.PostRecord(false, true, nullptr, nullptr, false, FileGrid::Rec("z0").get(), &line);
                break;
            case Insert:
                g.Grid.InsertRecord(FileGrid::Rec("b0").get(), nullptr, &line, false);
                break;
            case PostNew:
                g.Grid.PostRecord(true, false, g.Grid.NewDopItem(), g.Grid.NewItem(), false,
                                  FileGrid::Rec("b0").get(), &line);
                break;
            }
        });
        EXPECT_EQ(e.Message, c.MainKeyRaises ? "main key" : "second key") << c.Name;
        EXPECT_EQ(g.Mismatch(), "") << c.Name;
        EXPECT_EQ(g.LineTexts(), lines) << c.Name;
        EXPECT_EQ(g.FileTexts(), (Texts{"a3", "c1", "e2"})) << c.Name;
        EXPECT_EQ(g.Keys(), keys) << c.Name;
    }
}

// PostIndex after each record operation: its kind, once, an added line told of before it is counted
// (as the event promises); after a deletion a false answer keeps the grid where the owner put it.
TEST(GridRecordOps, RecordOperationsTellTheOwner) {
    std::vector<std::string> told;
    FileGrid g({"a", "b", "c", "d", "e"});
    g.Grid.PostIndex = [&](TObject*, etpPostIndex kind) {
        told.push_back(std::to_string(kind) + "@" + std::to_string(g.Grid.LineCount()));
        return true;
    };
    struct Step {
        const char* Name;
        std::function<void()> Run;
        std::vector<std::string> Told;
    };
    int line = 0;
    const Step steps[] = {
        {"post",
         [&] { g.Grid.PostRecord(false, false, nullptr, nullptr, false, FileGrid::Rec("A").get(), &line); },
         {"4@5"}},
        {"new post",
         [&] {
             line = 1;
             g.Grid.PostRecord(true, false, nullptr, g.Grid.NewItem(), false, FileGrid::Rec("n").get(),
                               &line);
         },
         {"4@6"}},
        {"insert", [&] { g.Grid.InsertRecord(FileGrid::Rec("i").get(), nullptr, &line, false); }, {"1@6"}},
        {"add", [&] { g.Grid.AddRecordAt(kEditInsertAfter, 0, false, FileGrid::Rec("0").get()); }, {"1@7"}},
        {"copy",
         [&] {
             g.SetCurrent(0);
             g.Mark({2, 3});
             g.Grid.CopyMarked();
         },
         {"1@8", "1@9", "2@10"}},
        {"move",
         [&] {
             g.SetCurrent(0);
             g.Mark({4});
             g.Grid.MoveMarked();
         },
         {"5@10"}},
        {"delete",
         [&] {
             g.SetCurrent(1);
             g.Grid.DeleteLines("", -1);
         },
         {"3@9"}},
        {"write modes",
         [&] {
             line = 0;
             g.Grid.WriteRecord(4, &line, FileGrid::Rec("Z").get(), false, false);
             g.Grid.WriteRecord(1, &line, nullptr, false, false);
         },
         {}},
    };
    for (const Step& s : steps) {
        told.clear();
        s.Run();
        EXPECT_EQ(told, s.Told) << s.Name;
        EXPECT_EQ(g.Mismatch(), "") << s.Name;
    }

    // After a deletion: true with a new TargetLine shows that line; false leaves the view alone.
    struct Answer {
        bool Reply;
        int SetTarget; // -1: unchanged
        int Target;
        int Anchor;
    };
    for (const Answer& a : {Answer{true, -1, 3, 0}, Answer{true, 1, 1, 0}, Answer{false, 1, 1, 2}}) {
        FileGrid d({"a", "b", "c", "d", "e"});
        d.SetCurrent(3);
        d.Grid.SetTargetLine(3);
        // Peer: the anchor an ended selection left on line 2.
        TZTableCorePeer::SetSelectAnchor(d.Grid, 2);
        d.Grid.PostIndex = [&](TObject*, etpPostIndex) {
            if (a.SetTarget >= 0) d.Grid.SetTargetLine(a.SetTarget);
            return a.Reply;
        };
        EXPECT_TRUE(d.Grid.DeleteLines("", -1));
        EXPECT_EQ(d.Grid.TargetLine(), a.Target) << a.Reply << a.SetTarget;
        EXPECT_EQ(d.Grid.SelectAnchor(), a.Anchor) << a.Reply << a.SetTarget;
        EXPECT_EQ(d.LineTexts(), (Texts{"a", "b", "c", "e"}));
        d.Grid.PostIndex = nullptr;
    }
}

TEST(GridRecordOps, WriteModes) {
    FileGrid g({"aa", "bb", "cc"});
    int line = 3;
    EXPECT_EQ(g.Grid.WriteRecord(2, &line, FileGrid::Rec("x").get(), false, false), -1) << "past the lines";
    line = 0;
    EXPECT_EQ(g.Grid.WriteRecord(3, &line, FileGrid::Rec("x").get(), false, false), -1);
    // A written record is measured anew.
    for (int mode : {4, 5}) {
        line = 0;
        g.Grid.MainIndex()[0]->RowHeight = 40;
        g.Grid.MainIndex()[0]->LineHeight = 20;
        g.Grid.WriteRecord(mode, &line, FileGrid::Rec("aa").get(), false, false);
        EXPECT_EQ(g.Grid.MainIndex()[0]->RowHeight, 0) << mode;
        EXPECT_EQ(g.Grid.MainIndex()[0]->LineHeight, 0) << mode;
    }
    // 4: in place at the same length; another length is refused (16) and changes nothing.
    int at = g.Pos(0);
    EXPECT_EQ(g.Grid.WriteRecord(4, &line, FileGrid::Rec("AA").get(), false, false), at);
    EXPECT_EQ(
        Raised([&] { g.Grid.WriteRecord(4, &line, FileGrid::Rec("A").get(), false, false); }).HelpContext,
        16);
    // 5: in place when the length agrees, else written anew.
    line = 1;
    at = g.Pos(1);
    EXPECT_EQ(g.Grid.WriteRecord(5, &line, FileGrid::Rec("BB").get(), false, false), at);
    EXPECT_NE(g.Grid.WriteRecord(5, &line, FileGrid::Rec("BBB").get(), false, false), at);
    line = 2;
    g.Grid.WriteRecord(2, &line, FileGrid::Rec("C").get(), false, false);
    EXPECT_EQ(g.FileTexts(), (Texts{"AA", "BBB", "C"}));
    EXPECT_EQ(g.Mismatch(), "");
    // 1: the line and its record go, without a question.
    RecordingPrompt prompt;
    line = 1;
    at = g.Pos(1);
    EXPECT_EQ(g.Grid.WriteRecord(1, &line, nullptr, false, false), at);
    EXPECT_TRUE(g.Deleted(at));
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(g.FileTexts(), (Texts{"AA", "C"}));
    EXPECT_EQ(g.Mismatch(), "");
}

TEST(GridRecordOps, DeletingAsksAndFollowsTheOwner) {
    struct Case {
        const char* Name;
        std::string Text;
        int MsgNo;
        std::vector<bool> Answers;
        std::vector<std::string> Asked; // kind:number
        bool Deleted;
    };
    const Case cases[] = {
        {"no question", "", -1, {}, {}, true},
        {"plain question", "", 0, {true}, {"question:2"}, true},
        {"a no keeps the line", "", 0, {false}, {"question:2"}, false},
        {"own question and the red one", "Рядок", 7, {true, true}, {"question:7", "red question:5"}, true},
        {"a no to the red one", "Рядок", 7, {true, false}, {"question:7", "red question:5"}, false},
    };
    for (const Case& c : cases) {
        FileGrid g({"a", "b", "c"});
        g.SetCurrent(1);
        RecordingPrompt prompt;
        prompt.answers = c.Answers;
        EXPECT_EQ(g.Grid.DeleteLines(c.Text, c.MsgNo), c.Deleted) << c.Name;
        std::vector<std::string> asked;
        for (const auto& s : prompt.shown) {
            asked.push_back(s.Kind + ":" + std::to_string(s.MsgNo));
            if (s.Kind == "red question") {
                EXPECT_EQ(s.Params, c.Text);
            }
        }
        EXPECT_EQ(asked, c.Asked) << c.Name;
        EXPECT_EQ(g.FileTexts(), c.Deleted ? Texts({"a", "c"}) : Texts({"a", "b", "c"})) << c.Name;
        EXPECT_EQ(g.Mismatch(), "") << c.Name;
    }

    // Marked lines: the owner refuses one and removes another's record itself.
    FileGrid g({"a", "b", "c", "d", "e"});
    g.SetCurrent(4);
    g.Mark({1, 2, 3});
    std::vector<int> offered;
    int kept = g.Pos(3);
    g.Grid.TabOnDelete = [&](TObject*, bool Reg, TZTabIndex*, bool& reg, int Line) {
        if (!Reg) {
            reg = true; // no questions
            return false;
        }
        offered.push_back(Line);
        if (offered.size() == 1) return false; // line 1 stays
        if (offered.size() == 3) reg = false;  // the owner removed line 3's record
        return true;
    };
    EXPECT_TRUE(g.Grid.DeleteLines("", 0));
    EXPECT_EQ(offered, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(g.LineTexts(), (Texts{"a", "b", "e"}));
    EXPECT_FALSE(g.Deleted(kept));
    EXPECT_EQ(g.FileTexts(), (Texts{"a", "b", "d", "e"})) << "the owner's own record is the owner's";
    EXPECT_EQ(g.Grid.TargetLine(), 2) << "the current line stays current";

    FileGrid last({"a", "b", "c"});
    last.SetCurrent(2);
    EXPECT_TRUE(last.Grid.DeleteLines("", -1));
    EXPECT_EQ(last.Grid.TargetLine(), 1) << "the line before the deleted last line";
    EXPECT_EQ(last.Mismatch(), "");
}

TEST(GridRecordOps, CopyingMarkedLines) {
    FileGrid g({"0", "1", "2", "3", "4", "5", "6"});
    g.SetCurrent(5);
    g.Mark({0, 2, 3});
    EXPECT_TRUE(g.Grid.CopyMarked());
    EXPECT_EQ(g.LineTexts(), (Texts{"0", "1", "2", "3", "4", "0", "2", "3", "5", "6"}));
    EXPECT_EQ(g.FileTexts(), g.LineTexts());
    EXPECT_EQ(g.Grid.MarkedCount(), 0);
    for (TZTabIndex* item : g.Grid.MainIndex()) EXPECT_EQ(item->Flags & tif_Marked, 0);
    EXPECT_EQ(g.Grid.TargetLine(), 7) << "the last copy";
    EXPECT_EQ(g.Mismatch(), "");

    // Not into the marked block; the owner may refuse all or one line.
    RecordingPrompt prompt;
    FileGrid inside({"0", "1", "2"});
    inside.SetCurrent(2);
    inside.Mark({1, 2});
    EXPECT_FALSE(inside.Grid.CopyMarked());
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].Kind, "warning");
    EXPECT_EQ(prompt.shown[0].MsgNo, 3);
    FileGrid owner({"0", "1", "2"});
    owner.SetCurrent(0);
    owner.Mark({1, 2});
    owner.Grid.TabOnCopy = [](TObject*, TypeCM reg, TZTabIndex*, WRec* rec) {
        return reg == rDiag || rec->data[0] != '1';
    };
    EXPECT_TRUE(owner.Grid.CopyMarked());
    EXPECT_EQ(owner.FileTexts(), (Texts{"2", "0", "1", "2"}));
    EXPECT_EQ(owner.Mismatch(), "");

    FileGrid dop({"a1", "b0"}, true);
    dop.Grid.CreateDIndex();
    dop.Mark({0});
    EXPECT_EQ(Raised([&] { dop.Grid.CopyMarked(); }).Message,
              "В случае наличия вторичных ключей копирование невозможно");
}

TEST(GridRecordOps, MovingMarkedLines) {
    FileGrid g({"0", "1", "2", "3", "4", "5", "6"});
    g.SetCurrent(5);
    g.Mark({1, 2});
    int old = g.Pos(1);
    EXPECT_TRUE(g.Grid.MoveMarked());
    EXPECT_EQ(g.LineTexts(), (Texts{"0", "3", "4", "1", "2", "5", "6"}));
    EXPECT_EQ(g.FileTexts(), g.LineTexts());
    EXPECT_TRUE(g.Deleted(old));
    EXPECT_EQ(g.Grid.TargetLine(), 5) << "the target line stays current";
    EXPECT_EQ(g.Mismatch(), "");

    FileGrid up({"0", "1", "2", "3", "4"});
    up.SetCurrent(1);
    up.Mark({3, 4});
    EXPECT_TRUE(up.Grid.MoveMarked());
    EXPECT_EQ(up.FileTexts(), (Texts{"0", "3", "4", "1", "2"}));
    EXPECT_EQ(up.Mismatch(), "");

    RecordingPrompt prompt;
    FileGrid onto({"0", "1"});
    onto.SetCurrent(1);
    onto.Mark({1});
    EXPECT_FALSE(onto.Grid.MoveMarked());
    EXPECT_EQ(prompt.shown.at(0).MsgNo, 3);
    FileGrid keyed({"a", "b"}, true);
    keyed.Mark({0});
    EXPECT_EQ(Raised([&] { keyed.Grid.MoveMarked(); }).Message, "Нельзя перемещать записи с ключами");
}

TEST(GridRecordOps, NextVisibleLineStepsOverHiddenLines) {
    FileGrid g({"a", "b", "c", "d"});
    g.Grid.HideLine(1, true);
    g.Grid.HideLine(2, true);
    int line = 0;
    EXPECT_TRUE(g.Grid.NextVisibleLine(&line, 4));
    EXPECT_EQ(line, 3);
    EXPECT_FALSE(g.Grid.NextVisibleLine(&line, 4));
    line = 0;
    EXPECT_FALSE(g.Grid.NextVisibleLine(&line, 3)) << "no visible line before the limit";
}

TEST(GridRecordOps, AKindWithoutAStructureIsNotPacked) {
    FileGrid g({"a"});
    WRec rec;
    char object[16] = {};
    EXPECT_EQ(Raised([&] { g.Grid.ObjectToRec(object, &rec, 3); }).HelpContext, 0);
}

TEST(GridRecordOps, CreatNewFileHandsEveryLineToTheOwner) {
    FileGrid g({"a", "b"});
    std::vector<std::string> written;
    g.Grid.CreatNewFile(); // nothing changed: nothing asked
    int line = 0;
    g.Grid.PostRecord(false, false, nullptr, nullptr, false, FileGrid::Rec("A").get(), &line);
    EXPECT_EQ(Raised([&] { g.Grid.CreatNewFile(); }).Message, "Не задано имя п/п Запись");
    g.Grid.TabWrite = [&](TObject*, WRec* rec, TZTabIndex*) {
        written.emplace_back(rec->data.data(), rec->len);
    };
    EXPECT_EQ(Raised([&] { g.Grid.CreatNewFile(); }).Message, "Не задано имя п/п StartCreatNewFile");
    g.Grid.TabStartCreatNewFile = [](TObject*) {};
    EXPECT_EQ(Raised([&] { g.Grid.CreatNewFile(); }).Message, "Не задано имя п/п EndCreatNewFile");
    g.Grid.TabEndCreatNewFile = [](TObject*) {};
    g.Grid.CreatNewFile();
    EXPECT_EQ(written, (Texts{"A", "b"}));
    EXPECT_FALSE(g.Grid.bModified());
}

// A grid whose lines come from its owner writes them to the shared work file and hands them back.
TEST(GridRecordOps, OwnersLinesGoToTheSharedWorkFile) {
    SharedWorkScope scope;
    WFile* work = scope.File.get();
    TestGrid g;
    Texts lines{"a", "b", "c"};
    size_t next = 0;
    // Each line remembers which text it is in its Level.
    g.Grid.TabRead = [&](TObject*, TypeRead type, TZTabIndex* item, WRec* rec) {
        if (type == rCreateIndex) {
            if (next == lines.size()) return false;
            item->Level = static_cast<uint8_t>(next++);
        }
        rec->len = 1;
        rec->data[0] = lines[item->Level][0];
        return true;
    };
    g.Grid.TabOpen(nullptr, 0, true);
    int line = 1;
    int pos = g.Grid.PostRecord(false, false, nullptr, nullptr, false, FileGrid::Rec("B").get(), &line);
    EXPECT_NE(g.Grid.MainIndex()[1]->Flags & tif_Written, 0);
    WRec back;
    work->ReadRecAt(pos, back);
    EXPECT_EQ(std::string(back.data.data(), back.len), "B");
    TPageLayout first;
    first.Count = 1;
    // Peer: a page of one row laid without measuring or painting it.
    TZTableCorePeer::Page(g.Grid).LayOut(first);
    TZTableCorePeer::Page(g.Grid).LeaveNewRecord();
    EXPECT_TRUE(g.Grid.DeleteLines("", -1));
    Texts handed;
    g.Grid.TabWrite = [&](TObject*, WRec* rec, TZTabIndex*) {
        handed.emplace_back(rec->data.data(), rec->len);
    };
    g.Grid.TabStartCreatNewFile = [](TObject*) {};
    g.Grid.TabEndCreatNewFile = [](TObject*) {};
    g.Grid.CreatNewFile();
    EXPECT_EQ(handed, (Texts{"B", "c"}));

    // Closing hands the lines over once more after a change, between the start and end events.
    line = 0;
    g.Grid.PostRecord(false, false, nullptr, nullptr, false, FileGrid::Rec("C").get(), &line);
    Texts events;
    g.Grid.TabStartCreatNewFile = [&](TObject*) { events.push_back("start"); };
    g.Grid.TabEndCreatNewFile = [&](TObject*) { events.push_back("end"); };
    handed.clear();
    g.Grid.TabClose();
    EXPECT_EQ(handed, (Texts{"C", "c"})) << "every line";
    EXPECT_EQ(events, (Texts{"start", "end"}));
    EXPECT_FALSE(g.Grid.bOpened());
}

// An owner's grid of one line "a", changed to "A" in the shared work file, with the hand-over's start
// and end events: closing it hands the line over.
void OpenChangedOwnerLine(TestGrid& g) {
    g.Grid.TabRead = [first = true](TObject*, TypeRead type, TZTabIndex*, WRec* rec) mutable {
        if (type == rCreateIndex && !first) return false;
        first = false;
        rec->len = 1;
        rec->data[0] = 'a';
        return true;
    };
    g.Grid.TabOpen(nullptr, 0, true);
    int line = 0;
    g.Grid.PostRecord(false, false, nullptr, nullptr, false, FileGrid::Rec("A").get(), &line);
    g.Grid.TabStartCreatNewFile = [](TObject*) {};
    g.Grid.TabEndCreatNewFile = [](TObject*) {};
}

// A hand-over that fails at close keeps the grid open with its changed lines.
TEST(GridRecordOps, AFailedHandOverAtCloseKeepsTheLines) {
    SharedWorkScope scope;
    TestGrid g;
    OpenChangedOwnerLine(g);
    EXPECT_EQ(Raised([&] { g.Grid.TabClose(); }).Message, "Не задано имя п/п Запись");
    EXPECT_TRUE(g.Grid.bOpened());
    EXPECT_EQ(g.Grid.LineCount(), 1);
    Texts handed;
    g.Grid.TabWrite = [&](TObject*, WRec* rec, TZTabIndex*) {
        handed.emplace_back(rec->data.data(), rec->len);
    };
    g.Grid.TabClose();
    EXPECT_EQ(handed, (Texts{"A"}));
}

// Destroyed while its hand-over of changed lines fails, the grid shows the failure once: the lines
// are not lost unheard. The owner is told of the close and of the end once each.
TEST(GridRecordOps, AFailedHandOverWhenTheGridIsDestroyedIsShown) {
    RecordingPrompt prompt;
    SharedWorkScope scope;
    Texts events;
    {
        TestGrid g;
        OpenChangedOwnerLine(g);
        g.Grid.TabWrite = [](TObject*, WRec*, TZTabIndex*) { RaiseErrorByNumber("owner.dat", 5); };
        g.Grid.PostIndex = [&](TObject*, etpPostIndex what) {
            if (what == etpiTabClose) events.push_back("close");
            return true;
        };
        g.Grid.TabEnd = [&](TObject*) { events.push_back("end"); };
    }
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].Kind, "exception");
    EXPECT_EQ(prompt.shown[0].Params, "owner.dat");
    EXPECT_EQ(prompt.shown[0].MsgNo, 5);
    EXPECT_EQ(events, (Texts{"close", "end"}));
}

// A line's record that the record file's readers would step over (empty, or longer than MaxRecLen)
// would cut the logical file where it is linked in: every write of one is refused, naming the file,
// and the lines stay as they were.
TEST(GridRecordOps, ARecordTheReadersStepOverIsRefused) {
    struct Case {
        const char* what;
        std::function<void(TZTableCore&, WRec*)> write;
    } cases[] = {
        {"InsertRecord",
         [](TZTableCore& grid, WRec* rec) {
             int line = 1;
             grid.InsertRecord(rec, nullptr, &line, false);
         }},
        {"a new line posted",
         [](TZTableCore& grid, WRec* rec) {
             int line = 1;
             grid.PostRecord(true, false, nullptr, grid.NewItem(), false, rec, &line);
         }},
        {"a changed line posted",
         [](TZTableCore& grid, WRec* rec) {
             int line = 1;
             grid.PostRecord(false, false, nullptr, nullptr, false, rec, &line);
         }},
        {"write mode 5",
         [](TZTableCore& grid, WRec* rec) {
             int line = 1;
             grid.WriteRecord(5, &line, rec, false, false);
         }},
        {"AddRecordAt",
         [](TZTableCore& grid, WRec* rec) { grid.AddRecordAt(kEditInsertAfter, 1, false, rec); }},
    };
    for (const Case& c : cases)
        for (const int len : {0, MaxRecLen + 1}) {
            FileGrid g({"a", "b", "c"});
            WRec rec(MaxRecLen + 1);
            rec.len = static_cast<uint16_t>(len);
            const Exception e = Raised([&] { c.write(g.Grid, &rec); });
            EXPECT_NE(e.Message.find(g.File->Name()), std::string::npos) << c.what << ", length " << len;
            EXPECT_EQ(g.Grid.LineCount(), 3) << c.what;
            g.Reopen();
            EXPECT_EQ(g.FileTexts(), (Texts{"a", "b", "c"})) << c.what << ", length " << len;
            EXPECT_EQ(g.LineTexts(), (Texts{"a", "b", "c"})) << c.what;
            EXPECT_EQ(g.Mismatch(), "") << c.what;
        }
}

} // namespace
