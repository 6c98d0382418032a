/*
 * Drives two grids that have no record file of their own and get their lines through callbacks
 * from in-memory lists, comparing each grid with a model after every change. Data goes round in a
 * circle: Held feeds TabRead while a grid opens, Step changes the grid and Lines together, and
 * TabClose writes the result to Handed, which Reopen makes the next Held. Held has to stay as it
 * is while its grid is open, because the lines refer to it by index.
 */
#ifndef _WIN32
#include "RandomOwnerGrids.h"

#include "rtl/Exception.h"

using namespace random_grid;

namespace {

// Level numbers the owner's lines: one byte.
constexpr size_t kMostOwnerLines = 250;

} // namespace

RandomOwnerGrids::RandomOwnerGrids(const Texts& initial) {
    for (int k = 0; k < 2; ++k) {
        Owner& o = owners_[k];
        for (const std::string& t : initial) o.Held.push_back(std::string(1, static_cast<char>('p' + k)) + t);
        // The handlers below capture a reference to this element of owners_, so the object must
        // stay at its address.
        TZTableCore& grid = o.G.Grid;
        // The owner knows its lines by their Level; a line the grid wrote is read from the work file.
        grid.TabRead = [&o](TObject*, TypeRead type, TZTabIndex* item, WRec* rec) {
            // Building the index takes the next unread line and stores its index in Level; other
            // reads find the text by that stored index. Returning false ends the list.
            if (type == rCreateIndex) {
                if (o.Next >= o.Held.size()) return false;
                item->Level = static_cast<uint8_t>(o.Next++);
            }
            const std::string& t = o.Held[item->Level];
            rec->len = static_cast<uint16_t>(t.size());
            std::copy(t.begin(), t.end(), rec->data.begin());
            return true;
        };
        grid.TabWrite = [&o](TObject*, WRec* rec, TZTabIndex*) {
            o.Handed.emplace_back(rec->data.data(), rec->len);
        };
        grid.TabStartCreatNewFile = [&o](TObject*) {
            o.HandOver = true;
            o.Handed.clear();
        };
        grid.TabEndCreatNewFile = [](TObject*) {};
        o.G.GiveDataArea(400);
        Open(o);
    }
}

void RandomOwnerGrids::Open(Owner& o) {
    // TabOpen pulls lines from Next onwards, so a counter left at the end by the last open would
    // give an empty grid.
    o.Next = 0;
    o.G.Grid.TabOpen(nullptr, 0, true);
    o.Lines = o.Held;
}

std::string RandomOwnerGrids::Agreement(Owner& o, int k) {
    const LinesState now = LinesState::Of(o.G.Grid);
    if (now.Count == static_cast<int>(o.Lines.size()) && now.Lines == o.Lines) return "";
    return "owner's grid " + std::to_string(k) + " shows " + Join(now.Lines) + " (LineCount " +
           std::to_string(now.Count) + ") for " + Join(o.Lines) + "; ";
}

// Bit 8 of Choice picks the grid and Choice % 5 the operation: 259 gives grid 1 and operation 4,
// WriteRecord(5).
std::string RandomOwnerGrids::Step(const RandomStep& s, std::string& what, StateCounts& reached) {
    const int k = static_cast<int>(s.Choice >> 8 & 1);
    Owner& o = owners_[k];
    TZTableCore& grid = o.G.Grid;
    const int n = grid.LineCount();
    const int op = static_cast<int>(s.Choice % 5);
    std::string text =
        std::string(1, static_cast<char>('p' + k)) + (Valid(s.Text) ? s.Text.substr(0, 30) : "e");
    const bool adds = op == 1 || op == 2;
    what = "owner's grid " + std::to_string(k) + ": ";
    // Additions stop at the limit so that an index still fits in Level; the other operations need
    // an existing line.
    if (adds ? o.Lines.size() >= kMostOwnerLines : n == 0) {
        what += "nothing to do: skipped";
        return "";
    }
    // An addition may also go below the last line: with n = 3, Line = 7 gives 7 % 4 = 3, the end,
    // while a change gets 7 % 3 = 1.
    int line = static_cast<int>(s.Line % static_cast<uint32_t>(adds ? n + 1 : n));
    Texts after = o.Lines;
    const LinesState before = LinesState::Of(grid);
    const auto u = static_cast<size_t>(line);
    bool raised = false;
    bool met = false;
    std::string error;
    {
        // The faults last only for this block, so the checks after it read the grid without them.
        DiskLimit disk(s.Fault == kFaultDiskFull, work_.File->FileSize() + static_cast<int>(s.FaultAt % 48));
        FailingWrite write(s.Fault == kFaultWrite, 1 + s.FaultAt % 4);
        try {
            switch (op) {
            case 0:
                what += "PostRecord line " + std::to_string(line) + " " + Short(text);
                after[u] = text;
                grid.PostRecord(false, false, nullptr, nullptr, false, Rec(text).get(), &line);
                break;
            case 1:
                what += "PostRecord(new) at " + std::to_string(line) + " " + Short(text);
                after = InsertedAt(after, line, {text});
                grid.PostRecord(true, false, nullptr, grid.NewItem(), false, Rec(text).get(), &line);
                break;
            case 2:
                what += "InsertRecord at " + std::to_string(line) + " " + Short(text);
                after = InsertedAt(after, line, {text});
                grid.InsertRecord(Rec(text).get(), nullptr, &line, false);
                break;
            case 3:
                what += "WriteRecord(1) line " + std::to_string(line);
                after.erase(after.begin() + line);
                grid.WriteRecord(1, &line, nullptr, false, false);
                break;
            default:
                what += "WriteRecord(5) line " + std::to_string(line) + " " + Short(text);
                after[u] = text;
                grid.WriteRecord(5, &line, Rec(text).get(), false, false);
                break;
            }
        } catch (const Exception& e) {
            raised = true;
            error = e.Message;
        }
        met = write.Met();
    }
    if (met) ++reached.Times[kStateWriteFailed];
    if (s.Fault == kFaultDiskFull) what += " [full disk +" + std::to_string(s.FaultAt % 48) + "]";
    if (s.Fault == kFaultWrite) what += " [failing write " + std::to_string(1 + s.FaultAt % 4) + "]";
    if (raised) {
        what += " -> raised \"" + error + "\"";
        // An error is accepted only under a full disk or a failing write that was met, and not
        // from the deletion, operation 3.
        if ((s.Fault != kFaultDiskFull && !met) || op == 3) return "unexpected error \"" + error + "\"; ";
        ++reached.Times[kStateFailedOneLine];
        const LinesState now = LinesState::Of(grid);
        // o.Lines is still the old model here, since the new one is stored only when nothing was
        // raised.
        if (!(now == before)) return "after the failure " + now.Against(before);
        return Agreement(o, k);
    }
    o.Lines = after;
    if (op != 3) ++reached.Times[kStateOwnerWrites];
    return Agreement(o, k);
}

std::string RandomOwnerGrids::Reopen(StateCounts& reached) {
    std::string wrong;
    for (int k = 0; k < 2; ++k) {
        Owner& o = owners_[k];
        // Cleared before TabClose, whose callback sets it if the grid hands lines over.
        o.HandOver = false;
        o.G.Grid.TabClose();
        if (o.HandOver) {
            ++reached.Times[kStateOwnerHandOver];
            if (o.Handed != o.Lines)
                wrong += "owner's grid " + std::to_string(k) + " handed " + Join(o.Handed) + " for " +
                         Join(o.Lines) + "; ";
            o.Held = o.Handed;
        } else if (o.Held != o.Lines) {
            wrong +=
                "owner's grid " + std::to_string(k) + " closed without handing over " + Join(o.Lines) + "; ";
        }
        Open(o);
        wrong += Agreement(o, k);
    }
    return wrong;
}
#endif
