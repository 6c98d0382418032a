// The random record operations and their model. The model is the list of the logical file's records:
// in file order for a grid without keys (its main index is the file's order), as a multiset for a
// keyed grid (whose file order the grid chooses). Every record text is unique: its key byte, its
// secondary key byte and a serial number, so that a line is known by the record it shows.
#ifndef _WIN32
#include "RandomRecordOps.h"

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <sstream>

#include <sys/resource.h>

#include "GridTestHost.h"
#include "recfile/FileServices.h"
#include "recfile/Records.h"
#include "recfile/WFile.h"
#include "rtl/ErrorProtocol.h"
#include "rtl/Exception.h"
#include "support/Sorted.h"
#include "support/TempDir.h"

namespace {

using Texts = std::vector<std::string>;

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
    kKinds
};
const char* const kKindNames[kKinds] = {
    "InsertRecord", "PostRecord(new)", "PostRecord",     "WriteRecord",
    "DeleteLines",  "CopyMarked",      "MoveMarked",     "AddRecordAt(kEditInsertAfter)",
    "block 6-7-8",  "HideLine",        "secondary index"};
// How often each kind is drawn, out of the sum.
const int kKindWeights[kKinds] = {15, 10, 15, 15, 8, 7, 7, 5, 6, 6, 6};
const char* const kFaultNames[] = {"", "full disk", "raising main key", "raising secondary key",
                                   "raising PostIndex"};

// A record longer than the readers take.
constexpr int kLongRecord = MaxRecLen + 1;
constexpr int kLogFile = 1;
// Copies made by the copy handler are numbered from here, apart from the generated records.
constexpr int kFirstCopyId = 1000000;

// A small generator of our own: the same sequence from a seed on every platform.
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    uint32_t Below(uint32_t n) { return n == 0 ? 0 : Next() % n; }
    bool Chance(uint32_t percent) { return Below(100) < percent; }

private:
    uint32_t state_;
};

char MainKey(const std::string& t) {
    return t.empty() ? '\0' : t[0];
}
char DopKey(const std::string& t) {
    return t.size() < 2 ? '\0' : t[1];
}
bool Valid(const std::string& t) {
    return !t.empty() && static_cast<int>(t.size()) <= MaxRecLen;
}

bool KeepsPage(uint32_t marks) {
    return (marks >> 24) % 4 == 0;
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

std::string Short(const std::string& t) {
    if (t.empty()) return "\"\" (empty)";
    if (t.size() > 40) return "\"" + t.substr(0, 8) + "...\" (" + std::to_string(t.size()) + " bytes)";
    return "\"" + t + "\"";
}

std::string Join(const Texts& texts) {
    std::string out;
    for (const std::string& t : texts) out += (out.empty() ? "" : " ") + (t.size() > 40 ? Short(t) : t);
    return "[" + out + "]";
}

bool Contains(const Texts& texts, const std::string& t) {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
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
// After; any other leaves every record it does not remove and adds none it does not make.
struct Expect {
    Texts After;
    bool MustRaise = false;
    bool MayRaise = false;
    bool Atomic = true;
    Texts Removable;
    Texts Addable;
};

// A file size limit stands in for a full disk: appending fails, writes within the used data succeed.
class DiskLimit {
public:
    DiskLimit(bool on, int size) : on_(on) {
        if (!on_) return;
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = static_cast<rlim_t>(size);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~DiskLimit() {
        if (on_) setrlimit(RLIMIT_FSIZE, &saved_);
    }
    DiskLimit(const DiskLimit&) = delete;
    DiskLimit& operator=(const DiskLimit&) = delete;

private:
    bool on_;
    rlimit saved_{};
};

class Harness {
public:
    explicit Harness(const RandomSequence& s) : seq_(s) {
        std::signal(SIGXFSZ, SIG_IGN);
        name_ = dir_ / "lines.zol";
        CreateCompoundFile(name_, 3, nullptr);
        file_ = WFile::Create(name_);
        file_->OpenLogFileWrite(kLogFile);
        for (const std::string& t : s.Initial) file_->AppendRec(0, static_cast<uint16_t>(t.size()), t.data());
        file_->CloseLogFile(kLogFile, true);
        model_ = s.Initial;
        TZTableCore& grid = g_.Grid;
        if (s.Keyed) {
            grid.LenBaseKey = 1;
            grid.TabOnOnLoadKey = [this](TObject*, char* key, WRec* rec, TZTabIndex*) {
                Fire(kFaultMainKey);
                key[0] = rec->data[0];
                return true;
            };
        }
        grid.LenDopKey = 1;
        grid.TabOnOnLoadDKey = [this](TObject*, char* key, WRec* rec, TZTabDIndex*) {
            Fire(kFaultDopKey);
            key[0] = rec->data[1];
        };
        grid.PostIndex = [this](TObject*, etpPostIndex) {
            Fire(kFaultPostIndex);
            return true;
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
        grid.DataRect.Bottom = grid.DataRect.Top + 400;
        grid.DataHeight = 400;
        grid.TabOpen(file_.get(), kLogFile, true);
    }

    std::string Run(std::string* log) {
        for (size_t r = 0; r < seq_.Rounds.size(); ++r) {
            for (size_t i = 0; i < seq_.Rounds[r].size(); ++i) {
                const RandomStep& s = seq_.Rounds[r][i];
                std::string what;
                std::string wrong;
                try {
                    wrong = Step(s, what);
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
            } catch (const std::exception& e) {
                wrong = std::string("reopening raised: ") + e.what();
            }
            if (log) *log += "round " + std::to_string(r) + ": reopened, " + Join(model_) + "\n";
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

    static std::unique_ptr<WRec> Rec(const std::string& text) {
        return std::make_unique<WRec>(::Rec(0, text));
    }

    int Count() { return Grid().LineCount; }
    std::string LineText(int line) {
        WRec rec;
        Grid().ReadLineRec(line, &rec, rUser);
        return std::string(rec.data.data(), rec.len);
    }
    int Current() { return Grid().PageLines[static_cast<size_t>(Grid().CurRow)]; }

    // The current line, or the new-record line below the last when choice falls on the line count.
    // Now and then the page is left as the last step left it, as a caller that moves no cursor would.
    void SetCurrent(uint32_t choice) {
        if (KeepsPage(choice)) return;
        const int n = Count();
        const int line = static_cast<int>(choice % static_cast<uint32_t>(n + 1));
        Grid().GoToLine(std::min(line, std::max(n - 1, 0)));
        if (line == n) Grid().NewRecordLine = true;
    }
    // Marks the lines whose bits are set (line modulo 20) and returns their records.
    Texts SetMarks(uint32_t mask) {
        Grid().MarkRange(false);
        Texts marked;
        for (int j = 0; j < Count(); ++j) {
            if ((mask >> (j % 20) & 1) == 0) continue;
            Grid().GetTabIndex(j, false)->Flags |= tif_Marked;
            ++Grid().MarkedCount;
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
    std::string ReadMain(int i) {
        WRec rec;
        file_->ReadRecAt(Grid().GetTabIndex(i, true)->RecPos, rec);
        return std::string(rec.data.data(), rec.len);
    }

    void Arm(const RandomStep& s) {
        armed_ = s.Fault == kFaultDiskFull ? kFaultNone : s.Fault;
        armedAt_ = static_cast<int>(s.FaultAt % 3);
        calls_ = 0;
        fired_ = false;
        diskArmed_ = s.Fault == kFaultDiskFull;
    }
    // Runs the grid's operation with the step's fault; returns the error it raised, empty for none.
    std::string Call(const RandomStep& s, const std::function<void()>& op) {
        Arm(s);
        raised_ = false;
        std::string error;
        {
            DiskLimit disk(s.Fault == kFaultDiskFull, file_->EndOffset() + static_cast<int>(s.FaultAt % 48));
            try {
                op();
            } catch (const Exception& e) {
                raised_ = true;
                error = e.Message.empty() ? "(error " + std::to_string(e.HelpContext) + ")" : e.Message;
            }
        }
        armed_ = kFaultNone;
        return error;
    }

    static Texts Replaced(Texts t, const std::string& old, const std::string& now) {
        auto at = std::find(t.begin(), t.end(), old);
        if (at != t.end()) *at = now;
        return t;
    }
    static Texts InsertedAt(Texts t, int p, const Texts& add) {
        p = std::clamp(p, 0, static_cast<int>(t.size()));
        t.insert(t.begin() + p, add.begin(), add.end());
        return t;
    }
    static Texts Without(Texts t, const Texts& gone) {
        t.erase(
            std::remove_if(t.begin(), t.end(), [&gone](const std::string& x) { return Contains(gone, x); }),
            t.end());
        return t;
    }

    void NoteKeyChange(const std::string& old, const std::string& now, bool resorted) {
        if (seq_.Keyed && !resorted && MainKey(old) != MainKey(now)) sortedMain_ = false;
        if (Grid().bDopActive && !(seq_.Keyed && resorted) && DopKey(old) != DopKey(now)) sortedDop_ = false;
    }

    std::string Step(const RandomStep& s, std::string& what) {
        TZTableCore& grid = Grid();
        const int n = Count();
        const Texts before = model_;
        Expect e;
        e.After = before;
        std::string error;
        const bool refresh = (s.Choice & 1) != 0;
        what = kKindNames[s.Kind];
        switch (s.Kind) {
        case kInsert: {
            SetCurrent(s.Marks);
            int line = (s.Choice & 2) != 0 ? -1 : static_cast<int>(s.Line % static_cast<uint32_t>(n + 1));
            const int place = grid.NewRecordLine && !seq_.Keyed ? n : line < 0 ? Current() : line;
            what += " " + Short(s.Text) + " at " + std::to_string(line) +
                    (grid.NewRecordLine ? " (new-record line)" : "") + " current " +
                    std::to_string(Current());
            e.After = InsertedAt(before, place, {s.Text});
            e.MustRaise = !Valid(s.Text);
            // The current line taken from a page that names a line past the index may be refused.
            e.MayRaise = line < 0 && !grid.NewRecordLine && Current() >= n;
            error = Call(s, [&] { grid.InsertRecord(Rec(s.Text).get(), nullptr, &line, refresh); });
            break;
        }
        case kPostNew: {
            SetCurrent(s.Marks);
            const bool repos = (s.Choice & 2) != 0;
            int line = static_cast<int>(s.Line % static_cast<uint32_t>(n + 1));
            const int place = grid.NewRecordLine && !seq_.Keyed ? n : line;
            what += " " + Short(s.Text) + " at " + std::to_string(line) + (repos ? " re-sorted" : "") +
                    (grid.NewRecordLine ? " (new-record line)" : "");
            e.After = InsertedAt(before, place, {s.Text});
            e.MustRaise = !Valid(s.Text);
            error = Call(s, [&] {
                grid.PostRecord(true, repos, nullptr, grid.Index.NewItem(), refresh, Rec(s.Text).get(),
                                &line);
            });
            break;
        }
        case kPost:
        case kWrite: {
            const int mode = s.Kind == kPost ? 2 : 1 + static_cast<int>(s.Choice >> 4) % 5;
            const bool repos = (s.Choice & 2) != 0;
            if (n == 0) {
                what += " on no lines: skipped";
                return "";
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
            break;
        }
        case kDelete: {
            SetCurrent(s.Marks);
            // Marks a refused operation left are cleared too.
            const Texts marked = SetMarks((s.Choice & 2) != 0 ? s.Line : 0);
            const bool newLine = grid.NewRecordLine;
            what += " marked " + Join(marked) +
                    (newLine ? " on the new-record line" : " current " + std::to_string(Current()));
            // A page whose current line is past the index may be refused, marks or not.
            e.MayRaise = !newLine && Current() >= n;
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
            SetCurrent(s.Marks);
            const Texts marked = SetMarks(s.Line);
            const Texts inOrder = MarkedInMainOrder();
            const bool newLine = grid.NewRecordLine;
            const int target = newLine ? n : Current();
            what += " marked " + Join(marked) +
                    (newLine ? " onto the new-record line" : " onto line " + std::to_string(target));
            // A page line past the index is refused before anything is written.
            const bool pastIndex = !newLine && target >= n;
            const bool targetMarked = !newLine && !pastIndex && Contains(marked, LineText(target));
            // A copy onto a line inside the marked block is refused with a warning.
            const bool inside =
                s.Kind == kCopy && targetMarked && target > 0 && Contains(marked, ReadMain(target - 1));
            if (marked.empty()) {
                // Nothing to do.
            } else if (grid.bDopActive || (s.Kind == kMove && seq_.Keyed) || pastIndex) {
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
                    return "the copy handler saw " + Join(seen) + " for the marked lines " + Join(inOrder);
                e.After = InsertedAt(before, target, made);
                e.Atomic = false;
                e.Addable = made;
            }
            break;
        }
        case kAddAt:
        case kBlock: {
            SetCurrent(s.Marks);
            int line = static_cast<int>(s.Line % static_cast<uint32_t>(n + 1));
            const Texts texts = s.Kind == kAddAt ? Texts{s.Text} : BlockTexts(s);
            const int place = grid.NewRecordLine ? n : line;
            what += " " + Join(texts) + " at " + std::to_string(line) +
                    (grid.NewRecordLine ? " (new-record line)" : "");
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
        case kHide: {
            if (n == 0) {
                what += " on no lines: skipped";
                return "";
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
            if (!drop && !raised_) sortedDop_ = true;
            break;
        }
        default:
            break;
        }
        if (s.Fault != kFaultNone)
            what += " [" + std::string(kFaultNames[s.Fault]) +
                    (s.Fault == kFaultDiskFull ? " +" + std::to_string(s.FaultAt % 48)
                                               : " at call " + std::to_string(s.FaultAt % 3)) +
                    "]";
        if (raised_) what += " -> raised \"" + error + "\"";
        return Check(before, e, error);
    }

    // The grid against the file, the file against the model.
    std::string Check(const Texts& before, const Expect& e, const std::string& error) {
        std::string wrong = Agreement();
        if (!wrong.empty()) return wrong;
        const FileView f = ReadFile();
        const bool faultMayRaise = fired_ || diskArmed_;
        auto same = [this](const Texts& a, const Texts& b) {
            return seq_.Keyed ? Sorted(a) == Sorted(b) : a == b;
        };
        if (e.MustRaise) {
            if (!raised_) wrong += "no error; ";
            if (!same(f.texts, before)) wrong += "records " + Join(f.texts) + " for " + Join(before) + "; ";
        } else if (raised_ && !e.MayRaise && !faultMayRaise) {
            wrong += "unexpected error \"" + error + "\"; ";
        } else if (raised_) {
            if (e.Atomic || e.MayRaise) {
                if (!same(f.texts, before) && !(faultMayRaise && same(f.texts, e.After)))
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
        } else if (!same(f.texts, e.After)) {
            wrong += "records " + Join(f.texts) + ", expected " + Join(e.After) + "; ";
        }
        model_ = wrong.empty() ? (raised_ ? f.texts : e.After) : model_;
        return wrong;
    }

    struct FileView {
        Texts texts;
        std::vector<int> positions;
        std::string error;
    };
    FileView ReadFile() {
        FileView f;
        try {
            file_->OpenLogFile(kLogFile);
            WRec rec;
            while (file_->ReadRec(rec)) {
                f.texts.emplace_back(rec.data.data(), rec.len);
                f.positions.push_back(file_->LastRecPos());
            }
        } catch (const Exception& e) {
            f.error = "the logical file no longer reads (error " + std::to_string(e.HelpContext) + " " +
                      e.Message + ") after " + Join(f.texts) + "; ";
        }
        return f;
    }

    // Empty when the line count, both indexes and the file agree.
    std::string Agreement() {
        TZTableCore& grid = Grid();
        std::string wrong;
        const int n = grid.LineCount;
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
        const FileView f = ReadFile();
        if (!f.error.empty()) return wrong + f.error;
        std::vector<int> positions;
        for (const TZTabIndex* item : main) {
            const int pos = item->RecPos; // copied out of the packed item
            positions.push_back(pos);
        }
        std::vector<int> filePositions = f.positions;
        if (seq_.Keyed) {
            std::sort(positions.begin(), positions.end());
            std::sort(filePositions.begin(), filePositions.end());
        }
        if (positions != filePositions)
            wrong += std::to_string(n) + " lines for " + std::to_string(f.texts.size()) + " records " +
                     Join(f.texts) + (seq_.Keyed ? "" : " (or not in file order)") + "; ";
        for (const std::string& finding : file_->CheckIntegrity()) wrong += finding + "; ";
        if (!wrong.empty()) return wrong;
        Texts mainTexts;
        for (int i = 0; i < n; ++i) mainTexts.push_back(ReadMain(i));
        if (seq_.Keyed && sortedMain_)
            for (int i = 1; i < n; ++i)
                if (MainKey(mainTexts[static_cast<size_t>(i - 1)]) >
                    MainKey(mainTexts[static_cast<size_t>(i)]))
                    return "main index out of key order " + Join(mainTexts) + "; ";
        if (grid.bDopActive) {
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
            if (sortedDop_)
                for (int j = 1; j < n; ++j)
                    if (DopKey(active[static_cast<size_t>(j - 1)]) > DopKey(active[static_cast<size_t>(j)]))
                        return "secondary index out of key order " + Join(active) + "; ";
        }
        for (int j = 0; j < n; ++j) grid.IsLineHidden(j);
        return "";
    }

    std::string Reopen() {
        Grid().TabClose();
        file_.reset();
        file_ = WFile::Create(name_);
        Grid().TabOpen(file_.get(), kLogFile, true);
        sortedMain_ = true;
        sortedDop_ = true;
        const FileView f = ReadFile();
        if (!f.error.empty()) return f.error;
        std::string wrong;
        if (seq_.Keyed ? Sorted(f.texts) != Sorted(model_) : f.texts != model_)
            wrong += "records " + Join(f.texts) + ", expected " + Join(model_) + "; ";
        wrong += Agreement();
        if (!wrong.empty()) return wrong;
        if (seq_.Keyed) {
            // The index is built by a stable sort: equal keys keep their file order.
            Texts stable = f.texts;
            std::stable_sort(stable.begin(), stable.end(), [](const std::string& a, const std::string& b) {
                return MainKey(a) < MainKey(b);
            });
            Texts mainTexts;
            for (int i = 0; i < Count(); ++i) mainTexts.push_back(ReadMain(i));
            if (mainTexts != stable)
                wrong += "opened in the order " + Join(mainTexts) + " for " + Join(stable) + "; ";
        }
        model_ = f.texts;
        return wrong;
    }

    const RandomSequence& seq_;
    TempDir dir_;
    std::string name_;
    std::unique_ptr<WFile> file_;
    TestGrid g_;
    Texts model_;
    bool sortedMain_ = true;
    bool sortedDop_ = true;
    int armed_ = kFaultNone;
    int armedAt_ = 0;
    int calls_ = 0;
    bool fired_ = false;
    bool diskArmed_ = false;
    bool raised_ = false;
    std::vector<std::pair<std::string, std::string>> copies_;
    uint32_t copySerial_ = 0;
    uint32_t copyRefusal_ = 0;
};

} // namespace

RandomSequence GenerateSequence(uint32_t seed) {
    Rng rng(seed);
    RandomSequence s;
    s.Seed = seed;
    s.Keyed = rng.Chance(50);
    int serial = 1;
    const int initial = static_cast<int>(rng.Below(13));
    for (int i = 0; i < initial; ++i) s.Initial.push_back(NewText(rng, serial));
    const int rounds = 1 + static_cast<int>(rng.Below(3));
    int weights = 0;
    for (int w : kKindWeights) weights += w;
    for (int r = 0; r < rounds; ++r) {
        std::vector<RandomStep> steps(4 + rng.Below(17));
        for (RandomStep& step : steps) {
            int pick = static_cast<int>(rng.Below(static_cast<uint32_t>(weights)));
            while (pick >= kKindWeights[step.Kind]) pick -= kKindWeights[step.Kind++];
            step.Line = rng.Next();
            step.Choice = rng.Next();
            step.Marks = rng.Next();
            step.Text = StepText(rng, serial);
            if (rng.Chance(20)) step.Fault = 1 + static_cast<int>(rng.Below(4));
            step.FaultAt = rng.Next();
        }
        s.Rounds.push_back(std::move(steps));
    }
    return s;
}

std::string RunSequence(const RandomSequence& sequence, std::string* log) {
    try {
        Harness h(sequence);
        return h.Run(log);
    } catch (const std::exception& e) {
        return std::string("setting up raised: ") + e.what();
    }
}

std::string DescribeSequence(const RandomSequence& s) {
    std::ostringstream out;
    out << "seed " << s.Seed << (s.Keyed ? ", keyed grid" : ", grid without keys") << ", records "
        << Join(s.Initial) << "\n";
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
