#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GridTestHost.h"
#include "TableCorePeer.h"
#include "grid/GridGlobals.h"
#include "recfile/FileServices.h"
#include "recfile/Records.h"
#include "recfile/WFile.h"
#include "support/TempDir.h"

// The shared work file of the grids whose lines come from their owner, for one scope.
class SharedWorkScope {
public:
    SharedWorkScope() {
        WriteBytes(dir_ / "work.tmp", "");
        File = WFile::CreateMode(dir_ / "work.tmp", 3);
        SharedWorkFile = File.get();
    }
    ~SharedWorkScope() { SharedWorkFile = nullptr; }
    SharedWorkScope(const SharedWorkScope&) = delete;
    SharedWorkScope& operator=(const SharedWorkScope&) = delete;

private:
    TempDir dir_;

public:
    std::unique_ptr<WFile> File;
};

// A grid over logical file 1 of a compound file of our own, whose records are short texts; the first
// byte of a text is the line's main key, the second its secondary key, when the grid is keyed.
class FileGrid : public TestGrid {
public:
    explicit FileGrid(const std::vector<std::string>& texts, bool keyed = false) : keyed_(keyed) {
        name_ = dir_ / "lines.zol";
        CreateCompoundFile(name_, 3, nullptr);
        File = WFile::Create(name_);
        File->OpenLogFileWrite(1);
        for (const std::string& t : texts) File->AppendRec(0, static_cast<uint16_t>(t.size()), t.data());
        File->CloseLogFile(1, true);
        if (keyed) {
            Grid.SetLenBaseKey(1);
            Grid.TabOnOnLoadKey = [](TObject*, char* key, WRec* rec, TZTabIndex*) {
                key[0] = rec->data[0];
                return true;
            };
            Grid.TabOnOnLoadDKey = [](TObject*, char* key, WRec* rec, TZTabDIndex*) {
                key[0] = rec->data[1];
            };
        }
        // Room for a page of lines below no header.
        GiveDataArea(400);
        Grid.TabOpen(File.get(), 1, true);
    }

    // The grid is closed while its file is still there: the base class outlives the file.
    ~FileGrid() { Grid.CloseReporting(); }
    FileGrid(const FileGrid&) = delete;
    FileGrid& operator=(const FileGrid&) = delete;

    // The file closed and opened again, and the grid opened on it anew.
    void Reopen() {
        Grid.TabClose();
        File.reset();
        File = WFile::Create(name_);
        Grid.TabOpen(File.get(), 1, true);
    }

    static std::unique_ptr<WRec> Rec(const std::string& text) {
        return std::make_unique<WRec>(::Rec(0, text));
    }

    // The live records of the logical file in file order, as the record-file reader follows them.
    std::vector<std::string> FileTexts() { return FileRead().texts; }
    // The lines' records in the active order, as the grid reads them.
    std::vector<std::string> LineTexts() {
        std::vector<std::string> out;
        WRec rec;
        for (int i = 0; i < Grid.LineCount(); ++i) {
            Grid.ReadLineRec(i, &rec, rUser);
            out.emplace_back(rec.data.data(), rec.len);
        }
        return out;
    }
    // The keys of a keyed grid, main then secondary, in index order.
    std::string Keys() const {
        std::string keys;
        for (const TZTabIndex* item : Grid.MainIndex()) keys += item->Key[0];
        keys += '|';
        for (const TZTabDIndex* item : Grid.DopIndex()) keys += item->Key[0];
        return keys;
    }
    // Whether the record stored at pos carries the deleted bit.
    bool Deleted(int pos) {
        int8_t type = 0;
        File->PeekAt(pos, 0, &type, 1);
        return type < 0;
    }
    // Empty when the file and the indexes agree: the main index in file order (InFileOrder; else
    // every record once, in any order), item by item at the positions the reader met, the file sound
    // by its integrity check, every line once in the secondary index, the keys of a keyed grid in
    // order in both; else what differs.
    std::string Mismatch(bool InFileOrder = true) {
        Read r = FileRead();
        std::string out;
        if (static_cast<int>(Grid.MainIndex().size()) != Grid.LineCount())
            out += "LineCount " + std::to_string(Grid.LineCount()) + " for " +
                   std::to_string(Grid.MainIndex().size()) + " items; ";
        if (r.positions.size() != Grid.MainIndex().size())
            out += std::to_string(r.positions.size()) + " records for " +
                   std::to_string(Grid.MainIndex().size()) + " lines; ";
        std::vector<int> lines;
        for (size_t i = 0; i < Grid.MainIndex().size(); ++i) lines.push_back(Pos(static_cast<int>(i)));
        if (!InFileOrder) {
            std::sort(lines.begin(), lines.end());
            std::sort(r.positions.begin(), r.positions.end());
        }
        for (size_t i = 0; i < std::min(r.positions.size(), lines.size()); ++i)
            if (lines[i] != r.positions[i])
                out += "line " + std::to_string(i) + " at " + std::to_string(lines[i]) + ", record at " +
                       std::to_string(r.positions[i]) + "; ";
        for (const std::string& finding : File->CheckIntegrity()) out += finding + "; ";
        if (Grid.bDopActive()) {
            if (Grid.DopIndex().size() != Grid.MainIndex().size()) out += "secondary index of another size; ";
            for (const TZTabDIndex* d : Grid.DopIndex()) {
                if (std::find(Grid.MainIndex().begin(), Grid.MainIndex().end(), d->pIndx) ==
                    Grid.MainIndex().end())
                    out += "secondary item of no line; ";
                if (std::count_if(Grid.DopIndex().begin(), Grid.DopIndex().end(),
                                  [d](const TZTabDIndex* e) { return e->pIndx == d->pIndx; }) != 1)
                    out += "a line twice in the secondary index; ";
            }
            // Peer: the key length the secondary lines were built with, which only the index knows.
            for (size_t i = 1;
                 TZTableCorePeer::Index(Grid).LineSecondaryKeyLength() != 0 && i < Grid.DopIndex().size();
                 ++i)
                if (Grid.DopIndex()[i - 1]->Key[0] > Grid.DopIndex()[i]->Key[0])
                    out += "secondary keys out of order; ";
        }
        // Peer: the key length the main lines were built with, which only the index knows: a rebuild
        // with no key length set leaves them none.
        for (size_t i = 1; TZTableCorePeer::Index(Grid).LineKeyLength() != 0 && i < Grid.MainIndex().size();
             ++i)
            if (Grid.MainIndex()[i - 1]->Key[0] > Grid.MainIndex()[i]->Key[0])
                out += "main keys out of order; ";
        return out;
    }
    bool Keyed() const { return keyed_; }
    void Mark(std::initializer_list<int> lines) {
        // Peer: main lines marked where they stand, with no cursor moved over them.
        for (int i : lines)
            TZTableCorePeer::Index(Grid).Mark(
                TZTableCorePeer::Index(Grid).LineOf(Grid.MainIndex()[static_cast<size_t>(i)]), true);
    }
    // The record position of main line i, copied out of its packed item.
    int Pos(int i) const {
        const int pos = Grid.MainIndex()[static_cast<size_t>(i)]->RecPos;
        return pos;
    }
    // The page shows line alone, current, as a refresh leaves a page of one row; the line past the
    // last is the new-record line below an empty page.
    void SetCurrent(int line) {
        if (line < Grid.LineCount()) {
            // Peer: the cursor on a line without a refresh, which would load the context.
            TPageLayout layout;
            layout.Lines[0] = line;
            layout.Count = 1;
            TZTableCorePeer::Page(Grid).LayOut(layout);
            TZTableCorePeer::Page(Grid).LeaveNewRecord();
        } else {
            TZTableCorePeer::Page(Grid).RelayFrom(line);
            TZTableCorePeer::Page(Grid).EnterNewRecord();
        }
        TZTableCorePeer::Page(Grid).SelectRow(0);
        TZTableCorePeer::Page(Grid).SetLine(line);
    }

    std::unique_ptr<WFile> File;

private:
    struct Read {
        std::vector<std::string> texts;
        std::vector<int> positions;
    };
    Read FileRead() {
        Read r;
        File->OpenLogFile(1);
        WRec rec;
        while (File->ReadRec(rec)) {
            r.texts.emplace_back(rec.data.data(), rec.len);
            r.positions.push_back(File->LastRecPos());
        }
        return r;
    }

    bool keyed_;
    TempDir dir_;
    std::string name_;
};

// What the cell editor's apply leaves once it has replaced the field: the context's record changed to
// text, then posted.
inline void PostFromContext(FileGrid& g, const std::string& text) {
    *g.Grid.WorkRec() = *FileGrid::Rec(text);
    // Peer: the whole record replaced, which no single field's parse does.
    TZTableCorePeer::Edit(g.Grid).MarkEdited();
    g.Grid.FinishEdit(false, nullptr);
}

// Inserts a record of text at line, as a caller of the grid does.
inline void Insert(FileGrid& g, const std::string& text, int line) {
    g.Grid.InsertRecord(FileGrid::Rec(text).get(), nullptr, &line, false);
}

// The two ways a caller adds one line "n" between "a" and "b": inserted, and added after line 1.
struct OneLineAdd {
    const char* Name;
    std::function<void(FileGrid&)> Add;
};
inline std::vector<OneLineAdd> OneLineAdds() {
    return {{"inserted", [](FileGrid& g) { Insert(g, "n", 1); }},
            {"added",
             [](FileGrid& g) { g.Grid.AddRecordAt(kEditInsertAfter, 1, false, FileGrid::Rec("n").get()); }}};
}
