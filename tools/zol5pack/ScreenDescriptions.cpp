/*
 * Turns screen descriptions into byte records and writes the test screens from them. ScreenRecords
 * sets the order: one record with the two counts, then one for each record kind, then one for each
 * cell. The damaged screens mostly start from the sound records of KindsScreen with one thing
 * spoilt, so that each fails for a single reason.
 */
#include "ScreenDescriptions.h"

#include <cstring>

#include "recfile/WFile.h"

namespace {

// Low byte first, and bytes above the given width are dropped: 0x0102 in two bytes becomes 02 01.
void PutLe(std::string& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutCounted(std::string& out, const std::string& s) {
    // The length takes two bytes, so a text must be shorter than 65536 bytes.
    PutLe(out, s.size(), 2);
    out += s;
}

void PutDouble(std::string& out, double d) {
    uint64_t bits;
    // Copies the bits as they are, where a cast would convert the value; 1.0 ends in the bytes F0
    // 3F.
    std::memcpy(&bits, &d, sizeof bits);
    PutLe(out, bits, 8);
}

// The order of the calls is the record's layout, so adding or moving one shifts everything behind
// it. The four edges start at byte 2, after the empty text's length, and the borders at byte 34.
std::string CellRecord(const ScreenCell& c) {
    std::string r;
    PutCounted(r, "");
    PutDouble(r, c.Left);
    PutDouble(r, c.Top);
    PutDouble(r, c.Right);
    PutDouble(r, c.Bottom);
    for (uint8_t b : c.Border) r.push_back(static_cast<char>(b));
    r.push_back(static_cast<char>(c.HAlign));
    r.push_back(static_cast<char>(c.VAlign));
    PutCounted(r, "Times New Roman");
    PutLe(r, c.FontSize, 4);
    r.push_back(0);
    for (uint8_t s : c.Style) r.push_back(static_cast<char>(s));
    PutCounted(r, c.Caption);
    return r;
}

// Sets only the edges and the caption; borders, alignment and font keep the defaults of
// ScreenCell.
ScreenCell Cell(double l, double t, double r, double b, const std::string& caption) {
    ScreenCell c;
    c.Left = l;
    c.Top = t;
    c.Right = r;
    c.Bottom = b;
    c.Caption = caption;
    return c;
}

} // namespace

std::vector<std::string> ScreenRecords(const ScreenDesc& desc) {
    std::vector<std::string> records;
    std::string counts;
    // Both counts come from the lists themselves, so they agree with the records that follow. The
    // damaged screens break this on purpose.
    PutLe(counts, desc.Kinds.size(), 4);
    PutLe(counts, desc.Cells.size(), 4);
    records.push_back(counts);
    for (const auto& kind : desc.Kinds) {
        std::string r;
        PutLe(r, 0, 4);
        PutLe(r, kind.size(), 4);
        // An entry takes 2 + 2 + 2 + 1 + 4 = 11 bytes, so a kind with four entries makes a record
        // of 8 + 44 = 52 bytes.
        for (const ScreenEntry& e : kind) {
            PutLe(r, e.FieldNo, 2);
            PutLe(r, e.ElemNo, 2);
            PutLe(r, e.DescOfs, 2);
            PutLe(r, e.TypeOut, 1);
            PutLe(r, static_cast<uint32_t>(e.Decimals), 4);
        }
        records.push_back(r);
    }
    for (const ScreenCell& c : desc.Cells) records.push_back(CellRecord(c));
    return records;
}

void WriteScreenRecords(WFile& file, int n, const std::vector<std::string>& records) {
    file.OpenLogFileWrite(n);
    for (const std::string& r : records) file.AppendRec(0, static_cast<uint16_t>(r.size()), r.data());
    file.CloseLogFile(n, true);
}

// "№" over the line numbers; "Найменування" spans "Код" and "Назва" below it; "Сума" stands alone.
ScreenDesc TwoLevelScreen() {
    ScreenDesc d;
    d.Cells.push_back(Cell(0, 0, 1, 1, "№"));
    // Reaches from 1 to 7, exactly the width of the two cells under it, 1 to 3 and 3 to 7.
    d.Cells.push_back(Cell(1, 0, 7, 0.5, "Найменування"));
    d.Cells.push_back(Cell(7, 0, 10, 1, "Сума"));
    d.Cells.push_back(Cell(1, 0.5, 3, 1, "Код"));
    d.Cells.push_back(Cell(3, 0.5, 7, 1, "Назва"));
    // The row below the header has one cell without a caption for each of the four lowest columns.
    d.Cells.push_back(Cell(0, 1, 1, 3, ""));
    d.Cells.push_back(Cell(1, 1, 3, 3, ""));
    d.Cells.push_back(Cell(3, 1, 7, 3, ""));
    d.Cells.push_back(Cell(7, 1, 10, 3, ""));
    for (ScreenCell& c : d.Cells) {
        c.Border[0] = c.Border[1] = c.Border[2] = c.Border[3] = 1;
        // The outer left and right edges get 2 in place of 1. The edges are whole numbers set
        // above, so comparing them exactly works.
        if (c.Left == 0) c.Border[0] = 2;
        if (c.Right == 10) c.Border[2] = 2;
    }
    // One entry for each of the four columns, left to right.
    d.Kinds.push_back({{0xFFFD, 0, 0, 3, 4}, {1, 0, 0, 0, 0}, {2, 0, 0, 2, 0}, {3, 0, 0, 3, 2}});
    return d;
}

// One header row over three equal columns; kind 0 shows fields 1 to 3, kind 1 fields 4 and 5 and
// a blank, kind 2 a line number and two empty columns.
ScreenDesc KindsScreen() {
    ScreenDesc d;
    d.Cells.push_back(Cell(0, 0, 2.5, 0.6, "Перший"));
    d.Cells.push_back(Cell(2.5, 0, 5, 0.6, "Другий"));
    d.Cells.push_back(Cell(5, 0, 7.5, 0.6, "Третій"));
    d.Cells.push_back(Cell(0, 0.6, 2.5, 2, ""));
    d.Cells.push_back(Cell(2.5, 0.6, 5, 2, ""));
    d.Cells.push_back(Cell(5, 0.6, 7.5, 2, ""));
    d.Kinds.push_back({{1, 0, 0, 0, 0}, {2, 0, 0, 0, 0}, {3, 0, 0, 0, 0}});
    d.Kinds.push_back({{4, 0, 0, 2, 0}, {5, 0, 0, 0, 2}, {0xFFFE, 0, 0, 0, 0}});
    // 0xFFFD gives the line number and 0xFFFF an empty column; the blank in kind 1 is 0xFFFE.
    d.Kinds.push_back({{0xFFFD, 0, 0, 3, 3}, {0xFFFF, 0, 0, 0, 0}, {0xFFFF, 0, 0, 0, 0}});
    return d;
}

namespace {

std::vector<std::string> DamagedRecords(ScreenDamage damage) {
    std::vector<std::string> records = ScreenRecords(KindsScreen());
    switch (damage) {
    case ScreenDamage::EmptyFile:
    case ScreenDamage::NoRecord:
        // WriteTestScreens handles these two itself and does not ask for their records.
        return {};
    case ScreenDamage::NoKinds:
        // Bytes 0 to 3 hold the number of kinds and 4 to 7 that of cells. Replacing four bytes by
        // four keeps the record's length.
        records[0].replace(0, 4, std::string(4, '\0'));
        break;
    case ScreenDamage::NoCells:
        records[0].replace(4, 4, std::string(4, '\0'));
        break;
    case ScreenDamage::CutCell:
        // 20 bytes end the last cell inside its third edge: 2 for the empty text, 8 for Left, 8
        // for Top and 2 of Right.
        records.back().resize(20);
        break;
    case ScreenDamage::MissingCell:
        // The count still says six cells while five records follow.
        records.pop_back();
        break;
    case ScreenDamage::NoCorner: {
        // Built anew from a changed description, so the counts stay right and only the first cell
        // moves off the corner.
        ScreenDesc d = KindsScreen();
        d.Cells[0].Top = 0.1;
        d.Cells[0].Left = 0.1;
        records = ScreenRecords(d);
        break;
    }
    case ScreenDamage::Count:
        break;
    }
    return records;
}

} // namespace

void WriteTestScreens(WFile& file) {
    WriteScreenRecords(file, kScreenTwoLevel, ScreenRecords(TwoLevelScreen()));
    WriteScreenRecords(file, kScreenKinds, ScreenRecords(KindsScreen()));
    // The seven kinds of damage take the numbers 1380 to 1386, clear of the sound screens at 1390
    // and 1391.
    for (int i = 0; i < static_cast<int>(ScreenDamage::Count); ++i) {
        auto damage = static_cast<ScreenDamage>(i);
        int n = kScreenDamagedFirst + i;
        if (damage == ScreenDamage::NoRecord) {
            // A record that is deleted: the logical file is not empty, yet holds nothing to read.
            file.OpenLogFileWrite(n);
            file.AppendRec(static_cast<int8_t>(0x80), 4, "gone");
            file.CloseLogFile(n, true);
        } else if (damage != ScreenDamage::EmptyFile) {
            // EmptyFile reaches no write at all, so its logical file stays as the caller's file
            // had it.
            WriteScreenRecords(file, n, DamagedRecords(damage));
        }
    }
}
