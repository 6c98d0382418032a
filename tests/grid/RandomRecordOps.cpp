// The random record operations and their model. The model is the list of the logical file's records:
// in file order for a grid without keys (its main index is the file's order), as a multiset for a
// keyed grid (whose file order the grid chooses). Every record text is unique: its key byte, its
// secondary key byte and a serial number, so that a line is known by the record it shows. Besides the
// records the model knows what the grid's edit context and saved view hold, the blocks of records
// open on the file, and the lines of the grids that share the file or the work file.
#ifndef _WIN32
#include "RandomRecordOps.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>

#include "GridTestHost.h"
#include "RandomGridSupport.h"
#include "RandomOwnerGrids.h"
#include "TableCorePeer.h"
#include "grid/CommandCodes.h"
#include "os/WriteFaults.h"
#include "recfile/FileServices.h"
#include "recfile/Records.h"
#include "recfile/WFile.h"
#include "rtl/ErrorProtocol.h"
#include "rtl/Exception.h"
#include "support/Sorted.h"
#include "support/TempDir.h"

using namespace random_grid;

const char* const kStateNames[kStates] = {"a post after a reopen of its loaded context",
                                          "a post after a rebuild of its loaded context",
                                          "a view restored across a reopen",
                                          "a post from a view restored across a reopen",
                                          "a post after a new record's unchanged finish",
                                          "LoadEditRec on an emptied grid showing a row",
                                          "LoadEditRec on a stale page",
                                          "a keyed new record posted from a stale page",
                                          "a rebuild stopped by a raising key event",
                                          "a block begun while another grid's block was open",
                                          "a write of one grid while another's block was open",
                                          "an owner's grid writing to the shared work file",
                                          "an owner's grid handing changed lines back",
                                          "a failed one-line operation checked against the state before",
                                          "an owner's handler deleting lines above the current one",
                                          "an owner's handler inserting a line",
                                          "an owner's handler deleting the current line, the key refused",
                                          "a raising TabOnDelUsePar while lines went",
                                          "a fold after deletions",
                                          "a fold after a rebuild",
                                          "a raising TabCollapsExpand",
                                          "InsertRecord given the context's new record",
                                          "the page's rows followed lines changed unseen",
                                          "a failing write of the record file",
                                          "the owner's key refused on a line hidden since"};

void StateCounts::Add(const StateCounts& run) {
    Sequences += run.Sequences;
    for (int i = 0; i < kStates; ++i) {
        Times[i] += run.Times[i];
        Reached[i] += run.Reached[i];
    }
}

std::string StateCounts::Text() const {
    std::string out = std::to_string(Sequences) + " sequences reached:\n";
    for (int i = 0; i < kStates; ++i)
        out += "  " + std::string(kStateNames[i]) + ": " + std::to_string(Reached[i]) + " sequences, " +
               std::to_string(Times[i]) + " times\n";
    return out;
}

std::string StateCounts::Serialised() const {
    std::string out = std::to_string(Sequences);
    for (int i = 0; i < kStates; ++i)
        out += " " + std::to_string(Times[i]) + " " + std::to_string(Reached[i]);
    return out;
}

StateCounts StateCounts::Parse(const std::string& line) {
    StateCounts c;
    std::istringstream in(line);
    in >> c.Sequences;
    for (int i = 0; i < kStates; ++i) in >> c.Times[i] >> c.Reached[i];
    return c;
}

namespace {

enum StepKind {
    kInsert,
    kPostNew,
    kPost,
    kWrite,
    kDelete,
    kCopy,
    kMove,
    kAddAt,
    kBlock,
    kHide,
    kDopIndex,
    kLoadEdit,
    kStartNew,
    kFinish,
    kPostEdit,
    kSaveView,
    kRestoreView,
    kReopen,
    kEmpty,
    kBlockStep,
    kSecond,
    kOwner,
    kOwnerKey,
    kFold,
    kKinds
};
const char* const kKindNames[kKinds] = {
    "InsertRecord",    "PostRecord(new)", "PostRecord",   "WriteRecord",   "DeleteLines",
    "CopyMarked",      "MoveMarked",      "AddRecordAt",  "block 6-7-8",   "HideLine",
    "secondary index", "LoadEditRec",     "StartNewEdit", "FinishEdit",    "post of the edit context",
    "SaveView",        "RestoreView",     "reopen",       "lines deleted", "block step",
    "second grid",     "owner's grid",    "owner's key",  "CollapsExpand"};
// How often each kind is drawn, out of the sum; the companions' kinds only with that companion.
const int kKindWeights[kKinds] = {12, 8, 12, 12, 6, 5, 5, 4, 4,  5,  5, 10,
                                  8,  6, 10, 5,  5, 4, 6, 6, 14, 14, 8, 6};
const char* const kFaultNames[kFaults] = {"",
                                          "full disk",
                                          "raising main key",
                                          "raising secondary key",
                                          "raising PostIndex",
                                          "raising owner's hook",
                                          "failing write"};
// A failing write is the k-th of a step's writes, k below this.
constexpr uint32_t kFailingWrites = 8;
const char* const kCompanionNames[kCompanions] = {"", ", a second grid on logical file 2",
                                                  ", two owners' grids over the shared work file"};

// A record longer than the readers take.
constexpr int kLongRecord = MaxRecLen + 1;
constexpr int kLogFile = 1;
// A key of the owner's own: the grid has no command for it.
constexpr uint16_t kOwnersKey = 1000;
constexpr int kSecondLogFile = 2;
// Copies made by the copy handler are numbered from here, apart from the generated records.
constexpr int kFirstCopyId = 1000000;
// An open block is finished once it has this many records.
constexpr size_t kLongestBlock = 4;

using random_grid::Rng;

char MainKey(const std::string& t) {
    return t.empty() ? '\0' : t[0];
}
char DopKey(const std::string& t) {
    return t.size() < 2 ? '\0' : t[1];
}

bool KeepsPage(uint32_t marks) {
    return (marks >> 24) % 4 < 2;
}

std::string NewText(Rng& rng, int& serial) {
    std::string t;
    t += static_cast<char>('a' + rng.Below(4));
    t += static_cast<char>('w' + rng.Below(4));
    t += std::to_string(serial++);
    t.append(rng.Chance(30) ? rng.Below(40) : 0, '.');
    return t;
}

std::string StepText(Rng& rng, int& serial) {
    const uint32_t r = rng.Below(100);
    if (r < 3) return "";
    if (r < 5) return std::string("ax") + std::string(kLongRecord, 'x');
    return NewText(rng, serial);
}

// The records of a block: the step's text, then copies of it told apart by a suffix.
Texts BlockTexts(const RandomStep& s) {
    Texts out;
    const int count = 2 + static_cast<int>(s.Marks % 3);
    for (int i = 0; i < count; ++i) out.push_back(i == 0 || !Valid(s.Text) ? s.Text : s.Text + char('a' + i));
    return out;
}

// What a step must leave. On success the records are After. A step that must be refused raises and
// changes nothing. When an injected fault stops it, an atomic step leaves the records before it or
// After; any other leaves every record it does not remove and adds none it does not make. A record
// that may become a line of its own wherever the grid puts it is Anywhere. A step that writes while a
// block is open on the file may be refused (Refusable) before it writes, or run as without the block.
struct Expect {
    Texts After;
    bool MustRaise = false;
    bool MayRaise = false;
    bool Refusable = false;
    bool Atomic = true;
    Texts Removable;
    Texts Addable;
    std::string Anywhere;
};

// A block of records being added to a logical file (ops 6, 7, 8): its records so far and the line of
// its first; another grid's write on the file may have gone over it.
struct OpenBlock {
    bool Open = false;
    Texts Records;
    int Place = 0;
    bool MayBeBroken = false;
};

// A grid over a logical file and the model of that logical file.
struct FileSide {
    TZTableCore* Grid = nullptr;
    int LogFile = kLogFile;
    bool Keyed = false;
    Texts Model;
    OpenBlock Block;
    bool SortedMain = true;
    bool SortedDop = true;
};

// What the edit context (or the saved view) holds as far as the model knows: nothing posted yet, a
// line (known by its record), a new record (known by the StartNewEdit that made it, 0 for one whose
// item may have gone), or a lost line. MayRefuse: a post may also be refused, as for a lost context.
struct Context {
    enum Kind { None, Line, New, Lost } K = None;
    std::string Text;
    int Id = 0;
    bool MayRefuse = false;
    // What happened since it was loaded: the file closed and opened again, the index rebuilt, the
    // view restored across a reopen, a new record's edit finished unchanged.
    bool Reopened = false;
    bool Rebuilt = false;
    bool ViewAcrossReopen = false;
    bool FinishedUnchanged = false;

    std::string Describe() const {
        switch (K) {
        case Line:
            return "line " + Short(Text) + (MayRefuse ? " (or lost)" : "");
        case New:
            return Id != 0 && !MayRefuse ? "new record" : "new record whose item may be gone";
        case Lost:
            return "lost line";
        default:
            return "nothing";
        }
    }
    // The file closed or the index rebuilt: a line's context is lost, a new record's may be.
    void LoseOnRebuild(bool reopen) {
        if (K == Line) {
            K = Lost;
        } else if (K == New) {
            Id = 0;
            MayRefuse = true;
        }
        (reopen ? Reopened : Rebuilt) = true;
    }
};

class Harness {
public:
    Harness(const RandomSequence& s, StateCounts& reached) : seq_(s), reached_(reached) {
        name_ = dir_ / "lines.zol";
        CreateCompoundFile(name_, 3, nullptr);
        file_ = WFile::Create(name_);
        Texts second;
        for (const std::string& t : s.Initial) second.push_back("y" + t);
        for (const auto& [n, texts] :
             {std::pair<int, const Texts*>{kLogFile, &s.Initial}, {kSecondLogFile, &second}}) {
            file_->OpenLogFileWrite(n);
            for (const std::string& t : *texts)
                file_->AppendRec(0, static_cast<uint16_t>(t.size()), t.data());
            file_->CloseLogFile(n, true);
        }
        main_.Grid = &g_.Grid;
        main_.Keyed = s.Keyed;
        main_.Model = s.Initial;
        TZTableCore& grid = g_.Grid;
        if (s.Keyed) {
            grid.SetLenBaseKey(1);
            grid.TabOnOnLoadKey = [this](TObject*, char* key, WRec* rec, TZTabIndex*) {
                Fire(kFaultMainKey);
                key[0] = rec->data[0];
                return true;
            };
        }
        grid.SetLenDopKey(1);
        grid.TabOnOnLoadDKey = [this](TObject*, char* key, WRec* rec, TZTabDIndex*) {
            Fire(kFaultDopKey);
            key[0] = rec->data[1];
        };
        grid.PostIndex = [this](TObject*, etpPostIndex) {
            Fire(kFaultPostIndex);
            return true;
        };
        // The owner's data of every line goes through its hook, which frees it first and may raise.
        grid.TabOnDelUsePar = [this](TObject*, TZTabIndex* item) {
            std::free(item->UsePar);
            item->UsePar = nullptr;
            if (armed_ == kFaultOwnerHook && calls_ == armedAt_) ++reached_.Times[kStateDelUseParRaised];
            Fire(kFaultOwnerHook);
        };
        grid.TabCollapsExpand = [this](TObject*, bool, int, int, WRec*) { Fire(kFaultOwnerHook); };
        // The owner's key changes the lines and answers no refresh; Delete deletes the current line.
        grid.TabOnKey = [this](TObject*, uint16_t key) -> TRefreshMode {
            if (key == kKeyDelete) Grid().DeleteLines("", -1);
            if (key == kOwnersKey && ownersChange_) ownersChange_();
            return rfNone;
        };
        grid.TabOnCopy = [this](TObject*, TypeCM type, TZTabIndex*, WRec* rec) {
            if (type == rDiag) return true;
            const std::string orig(rec->data.data(), rec->len);
            if ((copySerial_ + copyRefusal_) % 5 == 0) {
                ++copySerial_;
                copies_.push_back({orig, ""});
                return false;
            }
            std::string copy = orig.substr(0, 2) + std::to_string(kFirstCopyId + copySerial_++);
            rec->len = static_cast<uint16_t>(copy.size());
            std::copy(copy.begin(), copy.end(), rec->data.begin());
            copies_.push_back({orig, copy});
            return true;
        };
        // Whole lines are edited: loading the context needs no cell of a screen description.
        grid.SetTabType(true);
        g_.GiveDataArea(400);
        grid.TabOpen(file_.get(), kLogFile, true);
        if (s.Companion == kCompanionSecondFile) {
            second_ = std::make_unique<TestGrid>();
            second_->GiveDataArea(400);
            second_->Grid.TabOpen(file_.get(), kSecondLogFile, true);
            other_.Grid = &second_->Grid;
            other_.LogFile = kSecondLogFile;
            other_.Model = second;
        } else if (s.Companion == kCompanionOwners) {
            owners_ = std::make_unique<RandomOwnerGrids>(s.Initial);
        }
    }

    // The hooks go before the grid: its lines' data is then freed by the grid itself.
    ~Harness() {
        g_.Grid.TabOnDelUsePar = nullptr;
        g_.Grid.TabCollapsExpand = nullptr;
        g_.Grid.TabOnKey = nullptr;
    }
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    std::string Run(std::string* log) {
        for (size_t r = 0; r < seq_.Rounds.size(); ++r) {
            for (size_t i = 0; i < seq_.Rounds[r].size(); ++i) {
                const RandomStep& s = seq_.Rounds[r][i];
                std::string what;
                std::string wrong;
                try {
                    GiveLinesData();
                    const int presents = g_.Host.Presents;
                    const int countBefore = Count();
                    wrong = s.Kind == kSecond  ? SecondStep(s, what)
                            : s.Kind == kOwner ? OwnerStep(s, what)
                                               : Step(s, what);
                    if (wrong.empty()) wrong = Untouched(s.Kind == kSecond ? main_ : other_);
                    if (wrong.empty()) wrong = PageFollows(s, presents != g_.Host.Presents, countBefore);
                } catch (const std::exception& e) {
                    wrong = std::string("the test's own call raised: ") + e.what();
                }
                if (log)
                    *log += "round " + std::to_string(r) + " step " + std::to_string(i) + ": " + what + "\n";
                if (!wrong.empty())
                    return "round " + std::to_string(r) + " step " + std::to_string(i) + ": " + what +
                           "\n  => " + wrong;
            }
            std::string wrong;
            try {
                wrong = Reopen();
                // The grid is shown anew from its first line; a view saved before is gone.
                shown_ = RowItems();
                shownRow_ = Grid().CurRow();
                savedUnknown_ = true;
            } catch (const std::exception& e) {
                wrong = std::string("reopening raised: ") + e.what();
            }
            if (log) *log += "round " + std::to_string(r) + ": reopened, " + Join(main_.Model) + "\n";
            if (!wrong.empty()) return "round " + std::to_string(r) + " end: reopened\n  => " + wrong;
        }
        return "";
    }

private:
    TZTableCore& Grid() { return g_.Grid; }

    // An armed fault of this kind goes off at its call.
    void Fire(int kind) {
        if (armed_ != kind) return;
        if (calls_++ != armedAt_) return;
        fired_ = true;
        RaiseErrorByNumber("injected " + std::string(kFaultNames[kind]), 0);
    }

    int Count() { return Grid().LineCount(); }
    std::string LineText(int line) { return random_grid::LineText(Grid(), line); }
    int Current() { return Grid().PageLines()[static_cast<size_t>(Grid().CurRow())]; }
    // Peer: the line a page row names, -1 for one whose line went since the page was laid, which the
    // grid keeps to itself until it shows the table anew.
    static int RowLine(TZTableCore& grid, int row) { return TZTableCorePeer::Page(grid).LineOfRow(row); }
    static bool NamesLinesGone(TZTableCore& grid) { return TZTableCorePeer::Page(grid).NamesLinesGone(); }

    // Every line has data of its owner's, which its hook frees as the line goes.
    void GiveLinesData() {
        for (TZTabIndex* item : Grid().MainIndex())
            if (item->UsePar == nullptr) item->UsePar = std::malloc(1);
    }

    // The items the page's rows show, null for a row that names no line.
    std::vector<const TZTabIndex*> RowItems() {
        std::vector<const TZTabIndex*> items;
        for (int row = 0; row < Grid().PageRowCount(); ++row) {
            const int line = RowLine(Grid(), row);
            items.push_back(line >= 0 ? Grid().GetTabIndex(line, false) : nullptr);
        }
        return items;
    }

    // The page's rows against the records the user last saw. A step that showed the table anew, or
    // raised part way, or laid the page out unseen, shows what it shows now; after any other each
    // row names the record it showed or none (its record went), and the cursor stays on its row. A
    // view restored gives back the rows saved, which follow the lines as the page's do.
    std::string PageFollows(const RandomStep& s, bool presented, int countBefore) {
        TZTableCore& grid = Grid();
        const std::vector<const TZTabIndex*>* expected = &shown_;
        int expectedRow = shownRow_;
        bool check = !presented && !raised_ && !relaidUnseen_ && s.Kind != kReopen;
        if (s.Kind == kRestoreView) {
            check = check && !savedUnknown_;
            expected = &savedRows_;
            expectedRow = savedRow_;
        }
        std::string wrong;
        if (check) {
            const std::vector<const TZTabIndex*> now = RowItems();
            for (size_t row = 0; row < std::min(now.size(), expected->size()); ++row)
                if (now[row] != nullptr && now[row] != (*expected)[row])
                    wrong += "page row " + std::to_string(row) + " shows " +
                             Short(LineText(RowLine(grid, static_cast<int>(row)))) +
                             ", not the record shown there; ";
            if (!now.empty() && now.size() == expected->size() && grid.CurRow() != expectedRow)
                wrong += "the cursor moved from row " + std::to_string(expectedRow) + " to " +
                         std::to_string(grid.CurRow()) + " unseen; ";
            if (wrong.empty() && countBefore != grid.LineCount() && !now.empty())
                ++reached_.Times[kStatePageFollowed];
        }
        shown_ = RowItems();
        shownRow_ = grid.CurRow();
        if (s.Kind == kSaveView) {
            savedRows_ = shown_;
            savedRow_ = shownRow_;
            savedUnknown_ = false;
        }
        if (s.Kind == kReopen) savedUnknown_ = true;
        relaidUnseen_ = false;
        // The accordion recorded a line: lines that go or a rebuild since make the next fold one after
        // them.
        if (levelsSet_ && grid.LineCount() < countBefore) foldAfterDeletion_ = true;
        if (levelsSet_ && s.Kind == kReopen) foldAfterRebuild_ = true;
        levelsSet_ =
            std::any_of(grid.LevelLines().begin(), grid.LevelLines().end(), [](int l) { return l >= 0; });
        return wrong;
    }

    // Moves the cursor; a page over an open block's lines, whose records lie past the used data, may
    // not be laid out: the caller goes on with the page as it stands.
    void GoTo(int line, std::string& what) {
        try {
            Grid().GoToLine(line);
        } catch (const Exception& e) {
            what += " (moving the cursor raised \"" + e.Message + "\")";
            relaidUnseen_ = true;
        }
    }
    // The current line, or the new-record line below the last when choice falls on the line count.
    // Now and then the page is left as the last step left it, as a caller that moves no cursor would.
    void SetCurrent(uint32_t choice, std::string& what) {
        if (KeepsPage(choice)) return;
        const int n = Count();
        const int line = static_cast<int>(choice % static_cast<uint32_t>(n + 1));
        GoTo(std::min(line, std::max(n - 1, 0)), what);
        // Peer: the new-record line of a grid that need not be CanEmpty, without a repaint.
        if (line == n) TZTableCorePeer::Page(Grid()).EnterNewRecord();
    }
    // Marks the lines whose bits are set (line modulo 20) and returns their records.
    Texts SetMarks(uint32_t mask) {
        Grid().MarkRange(false);
        Texts marked;
        for (int j = 0; j < Count(); ++j) {
            if ((mask >> (j % 20) & 1) == 0) continue;
            // Peer: lines marked where they stand, with no cursor moved over them.
            TZTableCorePeer::Index(Grid()).Mark(j, true);
            marked.push_back(LineText(j));
        }
        return marked;
    }
    // The marked lines' records in main order.
    Texts MarkedInMainOrder() {
        Texts out;
        for (int i = 0; i < Count(); ++i)
            if ((Grid().GetTabIndex(i, true)->Flags & tif_Marked) != 0) out.push_back(ReadMain(i));
        return out;
    }
    std::string ReadAt(int pos) {
        try {
            WRec rec;
            file_->ReadRecAt(pos, rec);
            return std::string(rec.data.data(), rec.len);
        } catch (const Exception&) {
            return "?";
        }
    }
    std::string ReadMain(int i) {
        const int pos = Grid().GetTabIndex(i, true)->RecPos;
        return ReadAt(pos);
    }

    void Arm(const RandomStep& s) {
        armed_ = s.Fault == kFaultDiskFull || s.Fault == kFaultWrite ? kFaultNone : s.Fault;
        armedAt_ = static_cast<int>(s.FaultAt % 3);
        calls_ = 0;
        fired_ = false;
        diskArmed_ = s.Fault == kFaultDiskFull;
    }
    // Runs the grid's operation with the step's fault; returns the error it raised, empty for none.
    // The lines of the grid it runs on are kept as they stood before it.
    std::string Call(const RandomStep& s, const std::function<void()>& op, TZTableCore* on = nullptr) {
        before_ = LinesState::Of(on != nullptr ? *on : Grid());
        Arm(s);
        raised_ = false;
        errorHelp_ = 0;
        std::string error;
        {
            DiskLimit disk(s.Fault == kFaultDiskFull, file_->EndOffset() + static_cast<int>(s.FaultAt % 48));
            FailingWrite write(s.Fault == kFaultWrite, 1 + s.FaultAt % kFailingWrites);
            try {
                op();
            } catch (const Exception& e) {
                raised_ = true;
                errorHelp_ = e.HelpContext;
                error = e.Message.empty() ? "(error " + std::to_string(e.HelpContext) + ")" : e.Message;
            }
            writeMet_ = write.Met();
        }
        if (writeMet_) {
            fired_ = true;
            ++reached_.Times[kStateWriteFailed];
        }
        armed_ = kFaultNone;
        return error;
    }

    void NoteKeyChange(const std::string& old, const std::string& now, bool resorted) {
        if (seq_.Keyed && !resorted && MainKey(old) != MainKey(now)) main_.SortedMain = false;
        if (Grid().bDopActive() && !(seq_.Keyed && resorted) && DopKey(old) != DopKey(now))
            main_.SortedDop = false;
    }

    // A line's record rewritten: a context or saved view of the line follows it.
    void Rewritten(const std::string& old, const std::string& now) {
        for (Context* c : {&ctx_, &saved_})
            if (c->K == Context::Line && c->Text == old) c->Text = now;
    }
    // The contexts of lines whose records left the file are lost.
    void LoseGoneLines() {
        for (Context* c : {&ctx_, &saved_})
            if (c->K == Context::Line && !Contains(main_.Model, c->Text)) c->K = Context::Lost;
    }
    // Lines added: a record inserted or posted as a new line, added at a place, a block of them.
    std::string AddStep(const RandomStep& s, std::string& what, Expect& e) {
        TZTableCore& grid = Grid();
        const int n = Count();
        const Texts& before = main_.Model;
        const bool refresh = (s.Choice & 1) != 0;
        std::string error;
        switch (s.Kind) {
        case kInsert: {
            SetCurrent(s.Marks, what);
            int line = (s.Choice & 2) != 0 ? -1 : static_cast<int>(s.Line % static_cast<uint32_t>(n + 1));
            const int place = grid.NewRecordLine() && !seq_.Keyed ? n : line < 0 ? Current() : line;
            what += " " + Short(s.Text) + " at " + std::to_string(line) +
                    (grid.NewRecordLine() ? " (new-record line)" : "") + " current " +
                    std::to_string(Current());
            e.After = InsertedAt(before, place, {s.Text});
            e.MustRaise = !Valid(s.Text);
            // The current line taken from a page whose current row's line went may be refused.
            e.MayRaise = line < 0 && !grid.NewRecordLine() && (Current() < 0 || Current() >= n);
            // Now and then the owner hands in the edit context's own new record: refused.
            TZTabIndex* item = (s.Choice & 0x100) != 0 && grid.bEditNew() ? grid.EditIndex() : nullptr;
            if (item != nullptr) {
                what += ", the context's new record handed in";
                e.MustRaise = true;
                ++reached_.Times[kStateInsertContextItem];
            }
            error = Call(s, [&] { grid.InsertRecord(Rec(s.Text).get(), item, &line, refresh); });
            break;
        }
        case kPostNew: {
            SetCurrent(s.Marks, what);
            const bool repos = (s.Choice & 2) != 0;
            int line = static_cast<int>(s.Line % static_cast<uint32_t>(n + 1));
            const int place = grid.NewRecordLine() && !seq_.Keyed ? n : line;
            what += " " + Short(s.Text) + " at " + std::to_string(line) + (repos ? " re-sorted" : "") +
                    (grid.NewRecordLine() ? " (new-record line)" : "");
            e.After = InsertedAt(before, place, {s.Text});
            e.MustRaise = !Valid(s.Text);
            error = Call(s, [&] {
                grid.PostRecord(true, repos, nullptr, grid.NewItem(), refresh, Rec(s.Text).get(), &line);
            });
            break;
        }
        case kAddAt:
        case kBlock: {
            SetCurrent(s.Marks, what);
            int line = static_cast<int>(s.Line % static_cast<uint32_t>(n + 1));
            const Texts texts = s.Kind == kAddAt ? Texts{s.Text} : BlockTexts(s);
            const int place = grid.NewRecordLine() ? n : line;
            what += " " + Join(texts) + " at " + std::to_string(line) +
                    (grid.NewRecordLine() ? " (new-record line)" : "");
            e.After = InsertedAt(before, place, texts);
            e.MustRaise =
                std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return !Valid(t); });
            // A keyed grid may refuse lines added without their keys.
            e.MayRaise = seq_.Keyed;
            error = Call(s, [&] {
                if (s.Kind == kAddAt) {
                    grid.AddRecordAt(kEditInsertAfter, line, refresh, Rec(s.Text).get());
                    return;
                }
                for (size_t i = 0; i < texts.size(); ++i) {
                    const int op = i == 0                  ? kEditBlockStart
                                   : i + 1 == texts.size() ? kEditBlockFinish
                                                           : kEditBlockNext;
                    grid.AddRecordAt(op, i == 0 ? line : place + static_cast<int>(i), refresh,
                                     Rec(texts[i]).get());
                }
            });
            break;
        }
        default:
            break;
        }
        return error;
    }

    // A line's record written: posted, or by one of the write modes (mode 1 deletes the line).
    bool WriteStep(const RandomStep& s, std::string& what, Expect& e, std::string& error) {
        TZTableCore& grid = Grid();
        const int n = Count();
        const Texts& before = main_.Model;
        const bool refresh = (s.Choice & 1) != 0;
        switch (s.Kind) {
        case kPost:
        case kWrite: {
            const int mode = s.Kind == kPost ? 2 : 1 + static_cast<int>(s.Choice >> 4) % 5;
            const bool repos = (s.Choice & 2) != 0;
            if (n == 0) {
                what += " on no lines: skipped";
                return false;
            }
            int line = static_cast<int>(s.Line % static_cast<uint32_t>(n + (s.Kind == kPost ? 0 : 1)));
            const std::string old = line < n ? LineText(line) : "";
            std::string text = s.Text;
            // Rewriting in place needs the stored length; now and then a wrong one is tried.
            if (mode == 4 && (s.Choice & 8) != 0 && Valid(text) && text.size() <= old.size())
                text.append(old.size() - text.size(), '-');
            what += " mode " + std::to_string(mode) + " line " + std::to_string(line) + " " + Short(old) +
                    (mode == 1 ? "" : " -> " + Short(text)) + (repos ? " re-sorted" : "");
            if (line >= n || mode == 3) {
                // No line to write, or the mode that writes nothing.
            } else if (mode == 1) {
                e.After = Without(before, {old});
            } else {
                e.After = Replaced(before, old, text);
                e.MustRaise = !Valid(text) || (mode == 4 && text.size() != old.size());
                if (!e.MustRaise) NoteKeyChange(old, text, mode == 2 && repos);
            }
            error = Call(s, [&] {
                if (s.Kind == kPost)
                    grid.PostRecord(false, repos, nullptr, nullptr, refresh, Rec(text).get(), &line);
                else
                    grid.WriteRecord(mode, &line, Rec(text).get(), repos, refresh);
            });
            if (mode != 1) rewrite_ = {old, text};
            break;
        }
        default:
            break;
        }
        return true;
    }

    // The marked lines (or the current one) deleted, copied or moved.
    std::string MarkedStep(const RandomStep& s, std::string& what, Expect& e) {
        TZTableCore& grid = Grid();
        const int n = Count();
        const Texts& before = main_.Model;
        std::string error;
        switch (s.Kind) {
        case kDelete: {
            SetCurrent(s.Marks, what);
            // Marks a refused operation left are cleared too.
            const Texts marked = SetMarks((s.Choice & 2) != 0 ? s.Line : 0);
            const bool newLine = grid.NewRecordLine();
            what += " marked " + Join(marked) +
                    (newLine ? " on the new-record line" : " current " + std::to_string(Current()));
            // A page whose current row's line went may be refused, marks or not.
            e.MayRaise = !newLine && (Current() < 0 || Current() >= n);
            if (!marked.empty())
                e.After = Without(before, marked);
            else if (e.MayRaise)
                e.After = before; // no line to delete
            else if (!newLine && n > 0)
                e.After = Without(before, {LineText(Current())});
            e.Atomic = marked.size() < 2;
            e.Removable = marked.empty() ? Texts{} : marked;
            error = Call(s, [&] { grid.DeleteLines("", -1); });
            break;
        }
        case kCopy:
        case kMove: {
            SetCurrent(s.Marks, what);
            const Texts marked = SetMarks(s.Line);
            const Texts inOrder = MarkedInMainOrder();
            const bool newLine = grid.NewRecordLine();
            const int target = newLine ? n : Current();
            what += " marked " + Join(marked) +
                    (newLine ? " onto the new-record line" : " onto line " + std::to_string(target));
            // A page row whose line went is refused before anything is written.
            const bool pastIndex = !newLine && (target < 0 || target >= n);
            const bool targetMarked = !newLine && !pastIndex && Contains(marked, LineText(target));
            // A copy onto a line inside the marked block is refused with a warning.
            const bool inside =
                s.Kind == kCopy && targetMarked && target > 0 && Contains(marked, ReadMain(target - 1));
            if (marked.empty()) {
                // Nothing to do.
            } else if (grid.bDopActive() || (s.Kind == kMove && seq_.Keyed) || pastIndex) {
                e.MustRaise = true;
            } else if (s.Kind == kMove) {
                if (!targetMarked) {
                    const std::string at = target < n ? LineText(target) : "";
                    Texts rest = Without(before, inOrder);
                    auto pos = at.empty() ? rest.end() : std::find(rest.begin(), rest.end(), at);
                    rest.insert(pos, inOrder.begin(), inOrder.end());
                    e.After = rest;
                    e.Atomic = false;
                }
            }
            copies_.clear();
            copyRefusal_ = s.Choice;
            error = Call(s, [&] {
                if (s.Kind == kCopy)
                    grid.CopyMarked();
                else
                    grid.MoveMarked();
            });
            if (s.Kind == kCopy && !e.MustRaise && !marked.empty() && !inside) {
                // The copy handler saw each marked line once, in main order; what it let go is added.
                Texts seen, made;
                for (const auto& c : copies_) {
                    seen.push_back(c.first);
                    if (!c.second.empty()) made.push_back(c.second);
                }
                if (!raised_ && seen != inOrder)
                    stepWrong_ += "the copy handler saw " + Join(seen) + " for the marked lines " +
                                  Join(inOrder) + "; ";
                e.After = InsertedAt(before, target, made);
                e.Atomic = false;
                e.Addable = made;
            }
            break;
        }
        default:
            break;
        }
        return error;
    }

    // The lines as a whole: one hidden or shown, the secondary index built or dropped, the last lines
    // deleted without a refresh.
    bool LinesStep(const RandomStep& s, std::string& what, Expect& e, std::string& error) {
        TZTableCore& grid = Grid();
        const int n = Count();
        const Texts& before = main_.Model;
        switch (s.Kind) {
        case kHide: {
            if (n == 0) {
                what += " on no lines: skipped";
                return false;
            }
            const int line = static_cast<int>(s.Line % static_cast<uint32_t>(n));
            what += " line " + std::to_string(line) + ((s.Choice & 2) != 0 ? " shown" : " hidden");
            error = Call(s, [&] { grid.HideLine(line, (s.Choice & 2) == 0); });
            break;
        }
        case kDopIndex: {
            const bool drop = s.Choice % 4 == 0;
            what += drop ? " dropped" : " built";
            error = Call(s, [&] {
                if (drop)
                    grid.DropDopIndex();
                else
                    grid.CreateDIndex();
            });
            if (!drop && !raised_) main_.SortedDop = true;
            break;
        }
        case kEmpty: {
            // Every line, or the last few, as a caller clearing the grid from its end would.
            const int last = (s.Choice & 6) == 0 ? n : std::min(n, 2 + static_cast<int>(s.Line % 2));
            // Mostly from the end of the grid in view.
            if ((s.Choice & 0x18) != 0 && n > 0) GoTo(n - 1, what);
            what += " (" + std::to_string(last) + " from the end) by WriteRecord(1), the page left as it is";
            Texts gone;
            for (int line = n - last; line < n; ++line) gone.push_back(LineText(line));
            e.After = Without(before, gone);
            e.Atomic = false;
            e.Removable = gone;
            error = Call(s, [&] {
                for (int line = n - 1; line >= n - last; --line)
                    grid.WriteRecord(1, &line, nullptr, false, false);
            });
            break;
        }
        default:
            break;
        }
        return true;
    }

    // The edit context and the saved view: loaded, started, finished, posted, saved and restored.
    bool ContextStep(const RandomStep& s, std::string& what, Expect& e, std::string& error) {
        TZTableCore& grid = Grid();
        switch (s.Kind) {
        case kLoadEdit:
            error = LoadEdit(s, what, e);
            break;
        case kStartNew: {
            bool started = false;
            error = Call(s, [&] { started = grid.StartNewEdit(0); });
            what += started ? " started" : " refused";
            if (started) {
                ctx_ = Context{Context::New, "", ++newSerial_};
                pending_ = false;
            }
            break;
        }
        case kFinish: {
            if (pending_) {
                what += " with a failed post's edit pending: skipped";
                return false;
            }
            what += " unchanged, the context holding " + ctx_.Describe();
            int line = -1;
            error = Call(s, [&] { grid.FinishEdit((s.Choice & 4) != 0, &line); });
            if (ctx_.K == Context::New) {
                if (saved_.K == Context::New && saved_.Id == ctx_.Id) {
                    saved_.Id = 0;
                    saved_.MayRefuse = true;
                }
                ctx_.Id = 0;
                ctx_.MayRefuse = true;
                ctx_.FinishedUnchanged = true;
            }
            break;
        }
        case kPostEdit:
            if (ctx_.K == Context::None) {
                what += " with nothing loaded: skipped";
                return false;
            }
            error = PostEdit(s, what, e);
            break;
        case kSaveView:
            grid.SaveView();
            saved_ = ctx_;
            saved_.ViewAcrossReopen = false;
            savedOnce_ = true;
            what += " of a context holding " + ctx_.Describe();
            break;
        case kRestoreView:
            grid.RestoreView();
            ctx_ = saved_;
            if (ctx_.ViewAcrossReopen) ++reached_.Times[kStateViewAcrossReopen];
            what += ", the context holding " + ctx_.Describe();
            break;
        default:
            break;
        }
        return true;
    }

    // The owner's key: its handler deletes or inserts lines without a refresh, then Delete or
    // LoadEditRec acts on the record the user saw current, or is refused when that line went. The
    // handler's change runs without the step's fault and is checked as it stands; before is then the
    // model it leaves.
    bool OwnersKeyStep(const RandomStep& s, std::string& what, Expect& e, std::string& error, Texts& before) {
        TZTableCore& grid = Grid();
        const int n = Count();
        // An owner's write while a block is open on the file may be refused: not what this step is for.
        if (n == 0 || main_.Block.Open || other_.Block.Open || orphanBlock_) {
            what += ": skipped";
            return false;
        }
        grid.MarkRange(false);
        SetCurrent(s.Marks, what);
        const int shownLine = grid.NewRecordLine() ? -1 : RowLine(grid, grid.CurRow());
        if (shownLine < 0) {
            what += " with no current line: skipped";
            return false;
        }
        std::string seen = LineText(shownLine);
        // A page that names lines gone, its current line hidden since: the key is refused before the
        // owner's handler runs, and the table is shown anew for the user to see where the cursor is.
        const bool refused = NamesLinesGone(grid) && grid.IsLineHidden(shownLine);
        bool handled = false;
        const int variant = static_cast<int>(s.Choice % 3);
        const int at = static_cast<int>(s.Line % static_cast<uint32_t>(n));
        Texts model = main_.Model;
        if (variant < 2) {
            const int count = std::min(variant + 1, n - at);
            Texts gone;
            for (int line = at; line < at + count; ++line) gone.push_back(LineText(line));
            what += " deleting " + Join(gone) + " without a refresh, " + Short(seen) + " shown current";
            model = Without(model, gone);
            ownersChange_ = [this, at, count, &handled] {
                handled = true;
                for (int k = 0; k < count; ++k) {
                    int line = at;
                    Grid().WriteRecord(1, &line, nullptr, false, false);
                }
            };
        } else {
            if (!Valid(s.Text)) {
                what += " inserting an invalid record: skipped";
                return false;
            }
            what += " inserting " + Short(s.Text) + " at " + std::to_string(at) + " without a refresh, " +
                    Short(seen) + " shown current";
            model = InsertedAt(model, at, {s.Text});
            ownersChange_ = [this, at, &s, &handled] {
                handled = true;
                int line = at;
                Grid().InsertRecord(Rec(s.Text).get(), nullptr, &line, false);
            };
        }
        const int presents = g_.Host.Presents;
        try {
            grid.TabCommand(kOwnersKey);
        } catch (const Exception& ex) {
            ownersChange_ = nullptr;
            stepWrong_ += "the owner's change raised \"" + ex.Message + "\"; ";
            return true;
        }
        ownersChange_ = nullptr;
        if (handled == refused) {
            stepWrong_ += refused ? "the owner's handler ran on a key the hidden line refuses; "
                                  : "the owner's key was refused; ";
            return true;
        }
        if (refused) {
            what += ", refused: " + Short(seen) + " was hidden since";
            if (presents == g_.Host.Presents) stepWrong_ += "the refused key showed the table nowhere; ";
            ++reached_.Times[kStateOwnersKeyRefused];
            return true;
        }
        if (variant == 2) ++reached_.Times[kStateOwnerInsertedAbove];
        const FileView f = ReadFile(kLogFile);
        if (!Same(main_, f.texts, model)) {
            stepWrong_ += "the owner's change left " + Join(f.texts) + " for " + Join(model) + "; ";
            return true;
        }
        main_.Model = model;
        before = model;
        LoseGoneLines();
        e.After = model;
        // A page that named lines gone before the key was shown anew with the handler's change: the
        // user sees the current line it shows now.
        if (presents != g_.Host.Presents) {
            const int line = grid.NewRecordLine() ? -1 : RowLine(grid, grid.CurRow());
            if (line < 0) {
                what += ", the table shown anew without a current line";
                return true;
            }
            seen = LineText(line);
            what += ", the table shown anew with " + Short(seen) + " current";
        }
        const bool kept = Contains(model, seen);
        if (variant < 2) ++reached_.Times[kept ? kStateOwnerDeletedAbove : kStateOwnerDeletedCurrent];
        if ((s.Choice >> 2) % 2 == 0) {
            // A page naming lines gone is laid again first: a current line hidden since cannot stay
            // current, and the key is refused as when the line went.
            const int line = RowLine(grid, grid.CurRow());
            const bool movesOff = NamesLinesGone(grid) && line >= 0 && grid.IsLineHidden(line);
            what += movesOff ? ", then Delete on a hidden line" : ", then Delete";
            if (kept && !movesOff) e.After = Without(model, {seen});
            error = Call(s, [&] { grid.TabCommand(kKeyDelete); });
            return true;
        }
        what += ", then LoadEditRec";
        e.MustRaise = !kept;
        bool loaded = false;
        error = Call(s, [&] { loaded = grid.LoadEditRec(); });
        if (raised_) {
            ctx_.MayRefuse = true;
        } else if (!loaded || std::string(grid.WorkRec()->data.data(), grid.WorkRec()->len) != seen) {
            stepWrong_ += "LoadEditRec loaded " +
                          Short(std::string(grid.WorkRec()->data.data(), grid.WorkRec()->len)) + " for " +
                          Short(seen) + "; ";
        } else {
            ctx_ = Context{Context::Line, seen};
            pending_ = false;
        }
        return true;
    }

    // A fold: the owner makes a line a parent of the next few lines (its data, as TabRead would) and
    // folds it; the accordion may hold lines that went or were rebuilt since.
    bool FoldStep(const RandomStep& s, std::string& what, Expect& e, std::string& error) {
        TZTableCore& grid = Grid();
        const int n = Count();
        if (n < 2) {
            what += " on fewer than two lines: skipped";
            return false;
        }
        const int line = static_cast<int>(s.Line % static_cast<uint32_t>(n - 1));
        TZTabIndex* parent = grid.GetTabIndex(line, true);
        parent->Flags |= tif_HasChildren;
        const int level = parent->Level + 1;
        for (int j = 1; level < kTreeLevels && j <= 1 + static_cast<int>(s.Marks % 3) && line + j < n; ++j)
            grid.GetTabIndex(line + j, true)->Level = static_cast<uint8_t>(level);
        what += " main line " + std::to_string(line);
        if (foldAfterDeletion_) ++reached_.Times[kStateFoldAfterDeletion];
        if (foldAfterRebuild_) ++reached_.Times[kStateFoldAfterRebuild];
        foldAfterDeletion_ = foldAfterRebuild_ = false;
        error = Call(s, [&] { grid.CollapsExpand(line); });
        // A fold completes whatever its owner's hook raises, and raises after: of the lines, only
        // which are hidden may differ from before.
        if (fired_ && s.Fault == kFaultOwnerHook) {
            ++reached_.Times[kStateFoldEventRaised];
            before_.Hidden = LinesState::Of(grid).Hidden;
        }
        e.After = main_.Model;
        return true;
    }

    // One step of the main grid: its family's operation with what it must leave, then the checks.
    std::string Step(const RandomStep& s, std::string& what) {
        Texts before = main_.Model;
        Expect e;
        e.After = before;
        std::string error;
        what = kKindNames[s.Kind];
        raised_ = false;
        fired_ = false;
        diskArmed_ = false;
        writeMet_ = false;
        before_ = LinesState::Of(Grid());
        blockedAtStart_ = main_.Block.Open || other_.Block.Open;
        bool ran = true;
        switch (s.Kind) {
        case kInsert:
        case kPostNew:
        case kAddAt:
        case kBlock:
            error = AddStep(s, what, e);
            break;
        case kPost:
        case kWrite:
            ran = WriteStep(s, what, e, error);
            break;
        case kDelete:
        case kCopy:
        case kMove:
            error = MarkedStep(s, what, e);
            break;
        case kHide:
        case kDopIndex:
        case kEmpty:
            ran = LinesStep(s, what, e, error);
            break;
        case kLoadEdit:
        case kStartNew:
        case kFinish:
        case kPostEdit:
        case kSaveView:
        case kRestoreView:
            ran = ContextStep(s, what, e, error);
            break;
        case kOwnerKey:
            ran = OwnersKeyStep(s, what, e, error, before);
            break;
        case kFold:
            ran = FoldStep(s, what, e, error);
            break;
        case kReopen:
            return MidReopen(s, what);
        case kBlockStep:
            error = BlockStep(main_, s, what, e);
            break;
        default:
            break;
        }
        if (!ran) return "";
        if (s.Fault != kFaultNone) what += " [" + std::string(kFaultNames[s.Fault]) + FaultPlace(s) + "]";
        if (raised_) what += " -> raised \"" + error + "\"";
        return Finish(s, before, e, error);
    }

    static bool Touches(int kind) {
        switch (kind) {
        case kHide:
        case kLoadEdit:
        case kStartNew:
        case kFinish:
        case kSaveView:
        case kRestoreView:
            return false;
        default:
            return true;
        }
    }
    static bool OneLine(int kind, const Expect& e) {
        switch (kind) {
        case kCopy:
        case kMove:
        case kBlock:
        case kDopIndex:
        case kEmpty:
            return false;
        default:
            return e.Atomic;
        }
    }
    static bool Same(const FileSide& side, const Texts& a, const Texts& b) {
        return side.Keyed ? Sorted(a) == Sorted(b) : a == b;
    }

    // Loads the current line into the edit context, mostly from the page as the last step left it:
    // after deletions without a refresh it names lines past the index, or rows of a grid without lines.
    std::string LoadEdit(const RandomStep& s, std::string& what, Expect& e) {
        TZTableCore& grid = Grid();
        if ((s.Choice & 6) == 0) SetCurrent(s.Marks, what);
        const int n = Count();
        const int at = Current();
        const bool none = grid.NewRecordLine() || grid.PageRowCount() == 0;
        const bool stale = !none && (at < 0 || at >= n);
        const std::string text = none || stale ? "" : LineText(at);
        what += none ? " on the new-record line" : " line " + std::to_string(at);
        if (!none && n == 0) {
            what += " of a grid without lines";
            ++reached_.Times[kStateLoadOnEmptied];
        } else if (stale) {
            what += " past the index";
            ++reached_.Times[kStateLoadOnStalePage];
        }
        // The index's error, as reading the line gives it; an open block's line may not read.
        e.MustRaise = stale;
        e.MayRaise = text == "?";
        bool loaded = false;
        const std::string error = Call(s, [&] { loaded = grid.LoadEditRec(); });
        if (raised_) {
            ctx_.MayRefuse = true;
        } else if (loaded != !none) {
            stepWrong_ += std::string("LoadEditRec answered ") + (loaded ? "true" : "false") + "; ";
        } else if (loaded) {
            ctx_ = Contains(main_.Model, text) ? Context{Context::Line, text} : Context{};
            pending_ = false;
        }
        return error;
    }

    // The caller's edit of the context's record, posted: a line's record is written back to its own
    // line, a new record becomes a line; a lost context's post is refused, naming the file.
    std::string PostEdit(const RandomStep& s, std::string& what, Expect& e) {
        TZTableCore& grid = Grid();
        if ((s.Choice & 0x40) == 0) SetCurrent(s.Marks, what);
        const int n = Count();
        const Texts& before = main_.Model;
        const std::string& text = s.Text;
        const Context was = ctx_;
        what += " " + Short(text) + ", the context holding " + was.Describe();
        e.MustRaise = !Valid(text);
        e.MayRaise = was.MayRefuse;
        switch (was.K) {
        case Context::Line:
            e.After = Replaced(before, was.Text, text);
            if (Valid(text)) NoteKeyChange(was.Text, text, false);
            rewrite_ = {was.Text, text};
            break;
        case Context::New: {
            const int at = Current();
            const bool stale = !grid.NewRecordLine() && (at < 0 || at > n);
            what += grid.NewRecordLine() ? " on the new-record line" : " at line " + std::to_string(at);
            e.After = InsertedAt(before, grid.NewRecordLine() ? n : at, {text});
            // A grid without keys places a new line by the page, which may name a line past the
            // index; a keyed grid places it by its key alone.
            if (stale && seq_.Keyed) ++reached_.Times[kStateNewOnStalePage];
            if (stale && !seq_.Keyed) e.MayRaise = true;
            if (was.MayRefuse) e.Anywhere = text;
            break;
        }
        default:
            e.MustRaise = true;
            break;
        }
        if (was.Reopened) ++reached_.Times[kStatePostAfterReopen];
        if (was.Rebuilt) ++reached_.Times[kStatePostAfterRebuild];
        if (was.ViewAcrossReopen) ++reached_.Times[kStatePostOfRestoredView];
        if (was.FinishedUnchanged) ++reached_.Times[kStatePostAfterUnchanged];
        int line = -1;
        const std::string error = Call(s, [&] {
            *grid.WorkRec() = *Rec(text);
            // Peer: the whole record replaced, which no single field's parse does.
            TZTableCorePeer::Edit(grid).MarkEdited();
            grid.FinishEdit((s.Choice & 4) != 0, &line);
        });
        if (was.K == Context::Lost && raised_ &&
            (errorHelp_ != 0 || error.find(file_->Name()) == std::string::npos))
            stepWrong_ += "the lost context's post refused with \"" + error + "\", naming no file; ";
        posted_ = {text, was};
        return error;
    }

    // The file closed and opened again, or the index rebuilt, in the middle of a round.
    std::string MidReopen(const RandomStep& s, std::string& what) {
        const int variant = static_cast<int>(s.Choice % 4);
        if (variant == 0) {
            what += ": the record file and every grid";
            return Reopen();
        }
        if (variant == 1) {
            what += ": the grid closed and opened on its file";
            Grid().TabClose();
            // A block the grid left open is no longer anybody's: the file may still count it open.
            if (main_.Block.Open) orphanBlock_ = true;
            main_.Block = {};
            Grid().TabOpen(file_.get(), kLogFile, true);
            Lose(true);
            return Reopened(main_);
        }
        what += ": CreateIndex";
        const bool blocked = main_.Block.Open;
        const std::string error = Call(s, [&] { Grid().CreateIndex(); });
        if (s.Fault != kFaultNone && s.Fault != kFaultDiskFull)
            what += " [" + std::string(kFaultNames[s.Fault]) + FaultPlace(s) + "]";
        if (!raised_) {
            Lose(false);
            main_.SortedMain = true;
            main_.SortedDop = true;
            return Untouched(main_);
        }
        what += " -> raised \"" + error + "\"";
        if (!blocked && !fired_) return "unexpected error \"" + error + "\"; ";
        if (fired_ && s.Fault == kFaultMainKey) ++reached_.Times[kStateRebuildFailed];
        if (!Grid().bOpened()) {
            // A rebuild that failed may leave the grid closed, as a failed TabOpen does.
            what += ", the grid closed";
            main_.Block = {};
            Grid().TabOpen(file_.get(), kLogFile, true);
            Lose(true);
            return Reopened(main_);
        }
        const std::string wrong = Untouched(main_);
        if (!wrong.empty()) return wrong;
        const LinesState now = LinesState::Of(Grid());
        if (now == before_) {
            // The lines as they were: the context may still hold its line, or count as lost.
            ctx_.MayRefuse = true;
            saved_.MayRefuse = true;
            return "";
        }
        // Else the rebuild went through before the event raised: the lines stand sorted anew.
        Lose(false);
        main_.SortedMain = true;
        main_.SortedDop = true;
        return Settle(main_, false);
    }

    // Where the step's fault strikes, for the log.
    static std::string FaultPlace(const RandomStep& s) {
        if (s.Fault == kFaultDiskFull) return " +" + std::to_string(s.FaultAt % 48);
        if (s.Fault == kFaultWrite) return " at write " + std::to_string(1 + s.FaultAt % kFailingWrites);
        return " at call " + std::to_string(s.FaultAt % 3);
    }

    // An operation of one line that a failing write stopped raises with the records as they were:
    // each edit of the record file is done or not, and the grid takes back what it did with it.
    std::string KeptOnFailingWrite(const FileSide& side, const Texts& before, bool oneLine) const {
        if (!writeMet_ || !raised_ || !oneLine || Same(side, side.Model, before)) return "";
        return "records " + Join(side.Model) + " after a failing write, before " + Join(before) + "; ";
    }

    // The context and saved view after a close or a rebuild.
    void Lose(bool reopen) {
        ctx_.LoseOnRebuild(reopen);
        saved_.LoseOnRebuild(reopen);
        if (reopen && savedOnce_) saved_.ViewAcrossReopen = true;
        if (reopen) pending_ = false;
        main_.SortedMain = true;
        main_.SortedDop = true;
    }

    // One step of a block on side's grid: op 6 begins it, op 7 goes on, op 8 links it in.
    std::string BlockStep(FileSide& side, const RandomStep& s, std::string& what, Expect& e) {
        TZTableCore& grid = *side.Grid;
        FileSide& other = &side == &main_ ? other_ : main_;
        OpenBlock& b = side.Block;
        const int n = grid.LineCount();
        const std::string text = &side == &main_ || !Valid(s.Text) ? s.Text : "y" + s.Text;
        const bool refresh = (s.Choice & 1) != 0;
        if (!b.Open) {
            if (&side == &main_) SetCurrent(s.Marks, what);
            const int line = static_cast<int>(s.Line % static_cast<uint32_t>(n + 1));
            const int place = grid.NewRecordLine() ? n : line;
            what += " AddRecordAt(6) " + Short(text) + " at " + std::to_string(line) +
                    (grid.NewRecordLine() ? " (new-record line)" : "");
            e.MustRaise = !Valid(text) || side.Keyed;
            // A second block on the file is refused before anything is written, or the first one
            // is found broken when it goes on.
            e.MayRaise = orphanBlock_;
            if (other.Block.Open) {
                e.MayRaise = true;
                ++reached_.Times[kStateBlocksInterleaved];
            }
            const std::string error = Call(
                s, [&] { grid.AddRecordAt(kEditBlockStart, line, refresh, Rec(text).get()); }, &grid);
            if (!raised_) b = OpenBlock{true, {text}, place, false};
            return error;
        }
        // While the other grid's block is open, a block mostly goes on rather than finish first.
        const bool holds = other.Block.Open && (s.Choice >> 21 & 1) != 0;
        const bool finish = ((s.Choice & 0x18) == 0x18 && !holds) || b.Records.size() + 1 >= kLongestBlock;
        const int op = finish ? 8 : 7;
        const int next = b.Place + static_cast<int>(b.Records.size());
        // Now and then a line that does not continue the block.
        const int line =
            (s.Choice & 0x30) == 0x30 ? static_cast<int>(s.Line % static_cast<uint32_t>(n + 1)) : next;
        const int effective = grid.NewRecordLine() ? n : std::clamp(line, 0, n);
        what += " AddRecordAt(" + std::to_string(op) + ") " + Short(text) + " at " + std::to_string(line) +
                (grid.NewRecordLine() ? " (new-record line)" : "") + " after " + Join(b.Records) +
                (b.MayBeBroken ? ", the block maybe broken" : "");
        e.MustRaise = !Valid(text) || effective != next;
        e.MayRaise = b.MayBeBroken || other.Block.Open || orphanBlock_;
        if (finish) {
            Texts all = b.Records;
            all.push_back(text);
            e.After = InsertedAt(side.Model, b.Place, all);
        }
        const std::string error = Call(
            s, [&] { grid.AddRecordAt(op, line, refresh, Rec(text).get()); }, &grid);
        if (!raised_) {
            if (finish)
                b = OpenBlock{};
            else
                b.Records.push_back(text);
        }
        return error;
    }

    // A step of the second grid, over logical file 2 of the same record file.
    std::string SecondStep(const RandomStep& s, std::string& what) {
        what = "second grid:";
        raised_ = false;
        fired_ = false;
        diskArmed_ = false;
        writeMet_ = false;
        if (second_ == nullptr) {
            what += " none: skipped";
            return "";
        }
        TZTableCore& grid = *other_.Grid;
        const int n = grid.LineCount();
        const Texts before = other_.Model;
        Expect e;
        e.After = before;
        const std::string text = Valid(s.Text) ? "y" + s.Text : s.Text;
        // While the grid's block is open, the second grid mostly begins a block of its own, and goes on
        // with it while both are open.
        const int op = main_.Block.Open && (other_.Block.Open || (s.Choice >> 20 & 1) != 0)
                           ? 3
                           : static_cast<int>(s.Choice % 5);
        std::string error;
        if (op >= 3) {
            error = BlockStep(other_, s, what, e);
        } else {
            if (op != 0 && n == 0) {
                what += " no lines: skipped";
                return "";
            }
            int line = static_cast<int>(s.Line % static_cast<uint32_t>(op == 0 ? n + 1 : n));
            const std::string old = op == 0 ? "" : random_grid::LineText(grid, line);
            e.MustRaise = op != 2 && !Valid(text);
            e.Refusable = main_.Block.Open || other_.Block.Open || orphanBlock_;
            if (op == 0) {
                what += " InsertRecord " + Short(text) + " at " + std::to_string(line);
                e.After = InsertedAt(before, line, {text});
                error = Call(
                    s, [&] { grid.InsertRecord(Rec(text).get(), nullptr, &line, false); }, &grid);
            } else if (op == 1) {
                what += " PostRecord line " + std::to_string(line) + " " + Short(old) + " -> " + Short(text);
                e.After = Replaced(before, old, text);
                error = Call(
                    s,
                    [&] { grid.PostRecord(false, false, nullptr, nullptr, false, Rec(text).get(), &line); },
                    &grid);
            } else {
                what += " WriteRecord(1) line " + std::to_string(line) + " " + Short(old);
                e.After = Without(before, {old});
                error = Call(
                    s, [&] { grid.WriteRecord(1, &line, nullptr, false, false); }, &grid);
            }
        }
        if (s.Fault == kFaultDiskFull || s.Fault == kFaultWrite)
            what += " [" + std::string(kFaultNames[s.Fault]) + FaultPlace(s) + "]";
        if (raised_) what += " -> raised \"" + error + "\"";
        std::string wrong = Settle(other_, raised_ && op >= 3);
        if (wrong.empty()) wrong = Check(other_, before, e, error);
        if (wrong.empty()) wrong = KeptOnFailingWrite(other_, before, e.Atomic);
        if (!wrong.empty()) return wrong;
        if (raised_ && !dropped_ && other_.Model == before) {
            ++reached_.Times[kStateFailedOneLine];
            const LinesState now = LinesState::Of(grid);
            if (!(now == before_)) return "after the failure " + now.Against(before_);
        }
        if (main_.Block.Open) {
            ++reached_.Times[kStateWriteInOpenBlock];
            main_.Block.MayBeBroken = true;
        }
        return "";
    }

    std::string OwnerStep(const RandomStep& s, std::string& what) {
        if (owners_ == nullptr) {
            what = "owner's grid: none: skipped";
            return "";
        }
        return owners_->Step(s, what, reached_);
    }

    // After a step of the grid: its lines against the file and the model, the state before a failed
    // one-line operation, the contexts and the other grid's block.
    std::string Finish(const RandomStep& s, const Texts& before, Expect e, const std::string& error) {
        if ((blockedAtStart_ || orphanBlock_) && Touches(s.Kind)) e.Refusable = true;
        std::string wrong = stepWrong_;
        stepWrong_.clear();
        wrong += Settle(main_, raised_ && s.Kind == kBlockStep);
        if (wrong.empty()) wrong = Check(main_, before, e, error);
        if (wrong.empty()) wrong = KeptOnFailingWrite(main_, before, OneLine(s.Kind, e));
        const auto posted = posted_;
        const auto rewrite = rewrite_;
        posted_ = {};
        rewrite_ = {};
        if (!wrong.empty()) return wrong;
        if (raised_ && OneLine(s.Kind, e) && !dropped_ && main_.Model == before) {
            ++reached_.Times[kStateFailedOneLine];
            const LinesState now = LinesState::Of(Grid());
            if (!(now == before_)) return "after the failure " + now.Against(before_);
        }
        // Another write on the file, even one that failed half-way, may have gone over the block.
        if (other_.Block.Open && Touches(s.Kind)) {
            ++reached_.Times[kStateWriteInOpenBlock];
            other_.Block.MayBeBroken = true;
        }
        if (!rewrite.first.empty() && !Contains(main_.Model, rewrite.first) &&
            Contains(main_.Model, rewrite.second))
            Rewritten(rewrite.first, rewrite.second);
        if (s.Kind == kPostEdit) {
            const std::string& text = posted.first;
            if (Contains(main_.Model, text) && !Contains(before, text)) {
                // The new record is a line now: the context and a view saved of it hold that line.
                if (saved_.K == Context::New && saved_.Id != 0 && saved_.Id == posted.second.Id)
                    saved_ = Context{Context::Line, text};
                ctx_ = Context{Context::Line, text};
                pending_ = false;
            } else if (raised_) {
                pending_ = true;
            }
        }
        LoseGoneLines();
        return "";
    }

    // The file against the model after a step of side's grid; the model follows what the file holds.
    std::string Check(FileSide& side, const Texts& before, const Expect& e, const std::string& error) {
        std::string wrong;
        const FileView f = ReadFile(side.LogFile);
        if (!f.error.empty()) return f.error;
        const bool faultMayRaise = fired_ || diskArmed_;
        auto same = [&side](const Texts& a, const Texts& b) { return Same(side, a, b); };
        // A new record that may become a line of its own wherever the grid puts it.
        const bool placedAnywhere = !e.Anywhere.empty() && Contains(f.texts, e.Anywhere) &&
                                    same(Without(f.texts, {e.Anywhere}), before);
        if (e.MustRaise) {
            if (!raised_) wrong += "no error; ";
            if (!same(f.texts, before)) wrong += "records " + Join(f.texts) + " for " + Join(before) + "; ";
        } else if (raised_ && !e.MayRaise && !e.Refusable && !faultMayRaise) {
            wrong += "unexpected error \"" + error + "\"; ";
        } else if (raised_) {
            // A refusal changes nothing; a failing write part way through several lines may leave
            // those done.
            if (e.Atomic || (e.MayRaise && !faultMayRaise)) {
                if (!same(f.texts, before) && !(faultMayRaise && (same(f.texts, e.After) || placedAnywhere)))
                    wrong += "records " + Join(f.texts) + " after the failure, before " + Join(before) + "; ";
            } else {
                for (const std::string& t : before)
                    if (!Contains(e.Removable, t) && !Contains(f.texts, t))
                        wrong += "lost " + Short(t) + "; ";
                for (const std::string& t : f.texts)
                    if (!Contains(before, t) && !Contains(e.Addable, t))
                        wrong += "unknown " + Short(t) + "; ";
                const Texts sorted = Sorted(f.texts);
                if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
                    wrong += "a record twice; ";
            }
        } else if (!same(f.texts, e.After) && !placedAnywhere) {
            wrong += "records " + Join(f.texts) + ", expected " + Join(e.After) + "; ";
        }
        if (wrong.empty()) side.Model = raised_ || placedAnywhere ? f.texts : e.After;
        return wrong;
    }

    struct FileView {
        Texts texts;
        std::vector<int> positions;
        std::string error;
    };
    FileView ReadFile(int logFile) {
        FileView f;
        try {
            file_->OpenLogFile(logFile);
            WRec rec;
            while (file_->ReadRec(rec)) {
                f.texts.emplace_back(rec.data.data(), rec.len);
                f.positions.push_back(file_->LastRecPos());
            }
        } catch (const Exception& e) {
            f.error = "logical file " + std::to_string(logFile) + " no longer reads (error " +
                      std::to_string(e.HelpContext) + " " + e.Message + ") after " + Join(f.texts) + "; ";
        }
        return f;
    }

    // Empty when the line count, both indexes and the file agree. The lines of an open block have no
    // records in the file yet: their count goes to blockLines.
    std::string Agreement(FileSide& side, int* blockLines = nullptr) {
        TZTableCore& grid = *side.Grid;
        std::string wrong;
        const int n = grid.LineCount();
        std::vector<TZTabIndex*> main;
        for (int i = 0; i < n; ++i) {
            TZTabIndex* item = nullptr;
            try {
                item = grid.GetTabIndex(i, true);
            } catch (const Exception&) {
            }
            if (item == nullptr)
                return "LineCount " + std::to_string(n) + " but no main line " + std::to_string(i) + "; ";
            main.push_back(item);
        }
        bool more = true;
        try {
            more = grid.GetTabIndex(n, true) != nullptr;
        } catch (const Exception&) {
            more = false;
        }
        if (more) wrong += "a main line past LineCount " + std::to_string(n) + "; ";
        // The page, as the product build leaves it unchecked: its current row within its rows, and each
        // row read through the page a line the index holds or none.
        if (grid.PageRowCount() < 0 || grid.PageRowCount() > kMaxPageRows || grid.CurRow() < 0 ||
            grid.CurRow() >= std::max(grid.PageRowCount(), 1))
            wrong += "page row " + std::to_string(grid.CurRow()) + " of " +
                     std::to_string(grid.PageRowCount()) + "; ";
        for (int row = 0; row < grid.PageRowCount(); ++row)
            // A row's line read through the index, as the page reads it.
            if (RowLine(grid, row) >= n) wrong += "page row " + std::to_string(row) + " past the lines; ";
        // The counts and the accordion are the lines' own.
        int hidden = 0;
        int marked = 0;
        for (int j = 0; j < n; ++j) {
            const uint16_t flags = grid.GetTabIndex(j, false)->Flags;
            hidden += (flags & tif_Hidden) != 0 ? 1 : 0;
            marked += (flags & tif_Marked) != 0 ? 1 : 0;
        }
        if (grid.HiddenCount() != hidden || grid.VisibleCount() != n - hidden)
            wrong += "HiddenCount " + std::to_string(grid.HiddenCount()) + " and VisibleCount " +
                     std::to_string(grid.VisibleCount()) + " for " + std::to_string(hidden) +
                     " hidden lines; ";
        if (grid.MarkedCount() != marked)
            wrong += "MarkedCount " + std::to_string(grid.MarkedCount()) + " for " + std::to_string(marked) +
                     " marked lines; ";
        for (const int level : grid.LevelLines())
            if (level >= n)
                wrong += "an expanded level's line " + std::to_string(level) + " past the lines; ";
        const FileView f = ReadFile(side.LogFile);
        if (!f.error.empty()) return wrong + f.error;
        std::vector<int> positions;
        int inBlock = 0;
        for (const TZTabIndex* item : main) {
            const int pos = item->RecPos; // copied out of the packed item
            if (side.Block.Open &&
                std::find(f.positions.begin(), f.positions.end(), pos) == f.positions.end())
                ++inBlock;
            else
                positions.push_back(pos);
        }
        if (blockLines != nullptr) *blockLines = inBlock;
        std::vector<int> filePositions = f.positions;
        if (side.Keyed) {
            std::sort(positions.begin(), positions.end());
            std::sort(filePositions.begin(), filePositions.end());
        }
        if (positions != filePositions)
            wrong += std::to_string(n) + " lines for " + std::to_string(f.texts.size()) + " records " +
                     Join(f.texts) + (side.Keyed ? "" : " (or not in file order)") +
                     (side.Block.Open ? " and an open block of " + Join(side.Block.Records) : "") + "; ";
        for (const std::string& finding : file_->CheckIntegrity()) wrong += finding + "; ";
        if (!wrong.empty()) return wrong;
        // The records of the lines in main order; an open block's from the model, not yet readable,
        // and unknown ("?") once another write may have gone over them.
        Texts mainTexts;
        for (int i = 0; i < n; ++i) {
            const int inOpen = i - side.Block.Place;
            const bool open = inBlock != 0 && inOpen >= 0 && inOpen < inBlock;
            mainTexts.push_back(!open                    ? ReadAt(main[static_cast<size_t>(i)]->RecPos)
                                : side.Block.MayBeBroken ? "?"
                                                         : side.Block.Records[static_cast<size_t>(inOpen)]);
        }
        if (side.Keyed && side.SortedMain)
            for (int i = 1; i < n; ++i)
                if (MainKey(mainTexts[static_cast<size_t>(i - 1)]) >
                    MainKey(mainTexts[static_cast<size_t>(i)]))
                    return "main index out of key order " + Join(mainTexts) + "; ";
        if (grid.bDopActive()) {
            Texts active;
            std::vector<int> seen(static_cast<size_t>(n), 0);
            for (int j = 0; j < n; ++j) {
                TZTabIndex* item = grid.GetTabIndex(j, false);
                auto at = std::find(main.begin(), main.end(), item);
                if (at == main.end()) return "secondary line " + std::to_string(j) + " is no main line; ";
                ++seen[static_cast<size_t>(at - main.begin())];
                int P = -1;
                TZTabIndex* found = grid.MainLineOf(j, &P);
                if (found != item || P < 0 || P >= n || main[static_cast<size_t>(P)] != item)
                    return "MainLineOf(" + std::to_string(j) + ") answers " + std::to_string(P) + "; ";
                active.push_back(mainTexts[static_cast<size_t>(at - main.begin())]);
            }
            if (std::count(seen.begin(), seen.end(), 1) != n) return "secondary index is no permutation; ";
            if (side.SortedDop) {
                Texts known = Without(active, {"?"});
                for (size_t j = 1; j < known.size(); ++j)
                    if (DopKey(known[j - 1]) > DopKey(known[j]))
                        return "secondary index out of key order " + Join(active) + "; ";
            }
        }
        for (int j = 0; j < n; ++j) grid.IsLineHidden(j);
        return "";
    }

    // The grid against its file; an open block whose lines went is closed, which only a block that
    // may be broken or a failed step of the block may do.
    std::string Settle(FileSide& side, bool blockStepFailed) {
        dropped_ = false;
        if (side.Grid == nullptr) return "";
        int inBlock = 0;
        std::string wrong = Agreement(side, &inBlock);
        if (!wrong.empty() || !side.Block.Open) return wrong;
        if (inBlock == static_cast<int>(side.Block.Records.size())) return "";
        if (inBlock == 0 && (side.Block.MayBeBroken || blockStepFailed)) {
            side.Block = OpenBlock{};
            dropped_ = true;
            return "";
        }
        return std::to_string(inBlock) + " lines of the open block " + Join(side.Block.Records) + "; ";
    }

    // A grid no step ran on: it and its logical file as they were.
    std::string Untouched(FileSide& side) {
        if (side.Grid == nullptr) return "";
        std::string wrong = Settle(side, false);
        if (!wrong.empty()) return wrong;
        const FileView f = ReadFile(side.LogFile);
        if (!Same(side, f.texts, side.Model))
            return "logical file " + std::to_string(side.LogFile) + " holds " + Join(f.texts) + " for " +
                   Join(side.Model) + "; ";
        return "";
    }

    // A grid opened anew on its logical file: its lines are the file's records, a keyed grid's in
    // the stable order of their keys.
    std::string Reopened(FileSide& side) {
        const FileView f = ReadFile(side.LogFile);
        if (!f.error.empty()) return f.error;
        std::string wrong;
        if (!Same(side, f.texts, side.Model))
            wrong += "records " + Join(f.texts) + ", expected " + Join(side.Model) + "; ";
        wrong += Agreement(side);
        if (!wrong.empty()) return wrong;
        if (side.Keyed) {
            // The index is built by a stable sort: equal keys keep their file order.
            Texts stable = f.texts;
            std::stable_sort(stable.begin(), stable.end(), [](const std::string& a, const std::string& b) {
                return MainKey(a) < MainKey(b);
            });
            Texts mainTexts;
            for (int i = 0; i < side.Grid->LineCount(); ++i)
                mainTexts.push_back(ReadAt(side.Grid->GetTabIndex(i, true)->RecPos));
            if (mainTexts != stable)
                wrong += "opened in the order " + Join(mainTexts) + " for " + Join(stable) + "; ";
        }
        side.Model = f.texts;
        return wrong;
    }

    // Every grid closed, the record file closed and opened again, every grid opened anew.
    std::string Reopen() {
        Grid().TabClose();
        if (second_ != nullptr) second_->Grid.TabClose();
        file_.reset();
        file_ = WFile::Create(name_);
        orphanBlock_ = false;
        Grid().TabOpen(file_.get(), kLogFile, true);
        main_.Block = OpenBlock{};
        Lose(true);
        std::string wrong = Reopened(main_);
        if (second_ != nullptr) {
            second_->Grid.TabOpen(file_.get(), kSecondLogFile, true);
            other_.Block = OpenBlock{};
            wrong += Reopened(other_);
        }
        if (owners_ != nullptr) wrong += owners_->Reopen(reached_);
        return wrong;
    }

    const RandomSequence& seq_;
    StateCounts& reached_;
    TempDir dir_;
    std::string name_;
    std::unique_ptr<WFile> file_;
    TestGrid g_;
    std::unique_ptr<TestGrid> second_;
    std::unique_ptr<RandomOwnerGrids> owners_;
    FileSide main_;
    FileSide other_;
    // The edit context and the saved view as the model knows them; pending: a failed post's edit may
    // still be marked, so that an unchanged finish would post it.
    Context ctx_;
    Context saved_;
    bool savedOnce_ = false;
    bool pending_ = false;
    int newSerial_ = 0;
    // A block whose grid closed while it was open: the file may still count it.
    bool orphanBlock_ = false;
    // What the step under way left for the checks after it.
    LinesState before_;
    bool blockedAtStart_ = false;
    bool dropped_ = false;
    std::string stepWrong_;
    std::pair<std::string, std::string> rewrite_;
    std::pair<std::string, Context> posted_;
    int armed_ = kFaultNone;
    int armedAt_ = 0;
    int calls_ = 0;
    bool fired_ = false;
    bool diskArmed_ = false;
    bool writeMet_ = false;
    bool raised_ = false;
    int errorHelp_ = 0;
    std::vector<std::pair<std::string, std::string>> copies_;
    uint32_t copySerial_ = 0;
    uint32_t copyRefusal_ = 0;
    // What the owner's key handler does to the lines.
    std::function<void()> ownersChange_;
    // The rows the user last saw and the cursor's row; those of the saved view, unknown once the
    // grid was rebuilt or reopened since; whether the page was laid out without being shown.
    std::vector<const TZTabIndex*> shown_;
    int shownRow_ = 0;
    std::vector<const TZTabIndex*> savedRows_;
    int savedRow_ = 0;
    bool savedUnknown_ = false;
    bool relaidUnseen_ = false;
    // The accordion holds a line, and lines went or the grid was rebuilt since it did.
    bool levelsSet_ = false;
    bool foldAfterDeletion_ = false;
    bool foldAfterRebuild_ = false;
};

} // namespace

RandomSequence GenerateSequence(uint32_t seed) {
    Rng rng(seed);
    RandomSequence s;
    s.Seed = seed;
    s.Keyed = rng.Chance(50);
    s.Companion = static_cast<int>(rng.Below(kCompanions));
    int serial = 1;
    const int initial = static_cast<int>(rng.Below(13));
    for (int i = 0; i < initial; ++i) s.Initial.push_back(NewText(rng, serial));
    const int rounds = 1 + static_cast<int>(rng.Below(3));
    // A companion's steps only with that companion.
    int kindWeights[kKinds];
    std::copy(std::begin(kKindWeights), std::end(kKindWeights), kindWeights);
    if (s.Companion != kCompanionSecondFile) kindWeights[kSecond] = 0;
    if (s.Companion != kCompanionOwners) kindWeights[kOwner] = 0;
    int weights = 0;
    for (int w : kindWeights) weights += w;
    for (int r = 0; r < rounds; ++r) {
        std::vector<RandomStep> steps(4 + rng.Below(17));
        for (RandomStep& step : steps) {
            int pick = static_cast<int>(rng.Below(static_cast<uint32_t>(weights)));
            while (pick >= kindWeights[step.Kind]) pick -= kindWeights[step.Kind++];
            step.Line = rng.Next();
            step.Choice = rng.Next();
            step.Marks = rng.Next();
            step.Text = StepText(rng, serial);
            // A failing write is drawn twice as often as each other fault: most steps write little.
            if (rng.Chance(20))
                step.Fault =
                    std::min(1 + static_cast<int>(rng.Below(kFaults)), static_cast<int>(kFaultWrite));
            step.FaultAt = rng.Next();
        }
        s.Rounds.push_back(std::move(steps));
    }
    return s;
}

std::string RunSequence(const RandomSequence& sequence, std::string* log, StateCounts* reached) {
    StateCounts run;
    std::string failure;
    try {
        Harness h(sequence, run);
        failure = h.Run(log);
    } catch (const std::exception& e) {
        failure = std::string("setting up raised: ") + e.what();
    }
    run.Sequences = 1;
    for (int i = 0; i < kStates; ++i) run.Reached[i] = run.Times[i] > 0 ? 1 : 0;
    if (reached != nullptr) reached->Add(run);
    return failure;
}

std::string DescribeSequence(const RandomSequence& s) {
    std::ostringstream out;
    out << "seed " << s.Seed << (s.Keyed ? ", keyed grid" : ", grid without keys")
        << kCompanionNames[s.Companion] << ", records " << Join(s.Initial) << "\n";
    for (size_t r = 0; r < s.Rounds.size(); ++r)
        for (const RandomStep& step : s.Rounds[r])
            out << "  round " << r << ": " << kKindNames[step.Kind] << " line " << step.Line << " choice "
                << step.Choice << " marks " << step.Marks << " text " << Short(step.Text)
                << (step.Fault != kFaultNone ? std::string(" [") + kFaultNames[step.Fault] + "]" : "")
                << "\n";
    return out.str();
}

std::string FailureSignature(const std::string& failure) {
    // The operation's first word, then what went wrong without its numbers, records and errors.
    const size_t from = failure.find(": ");
    const size_t wrong = failure.find("=> ");
    if (from == std::string::npos || wrong == std::string::npos) return failure;
    std::string out = failure.substr(from + 2, failure.find(' ', from + 2) - from - 2) + " =>";
    int depth = 0;
    bool quoted = false;
    for (size_t i = wrong + 2; i < failure.size(); ++i) {
        const char c = failure[i];
        if (c == '"') quoted = !quoted;
        depth += c == '[' ? 1 : c == ']' ? -1 : 0;
        if (!quoted && depth == 0 && c != '"' && c != ']' && (c < '0' || c > '9')) out += c;
    }
    return out;
}
#endif
