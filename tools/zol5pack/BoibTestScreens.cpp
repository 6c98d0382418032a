/*
 * Builds two sound test screens and a series of damaged ones, and stores each under its own
 * logical file number. A ScreenDesc is turned into records by ScreenRecords; Damaged then spoils
 * those bytes, or for one case the description beforehand.
 */
#include "BoibTestScreens.h"

namespace {

ScreenCell Cell(double l, double t, double r, double b, const std::string& caption) {
    ScreenCell c{l, t, r, b, caption};
    c.HAlign = 1;
    c.FontSize = 8;
    return c;
}

BoibLogFile Damaged(ScreenDamage damage) {
    // Every case starts from a fresh sound screen, so each result has one defect.
    BoibLogFile records = ScreenRecords(KindsScreen());
    switch (damage) {
    case ScreenDamage::EmptyFile:
        return {};
    case ScreenDamage::NoRecord:
        return {{static_cast<int8_t>(0x80), "gone"}};
    case ScreenDamage::NoKinds:
        // The first record opens with two four-byte fields; this clears bytes 0 to 3, the next
        // case bytes 4 to 7, and the record keeps its length.
        records[0].Data.replace(0, 4, std::string(4, '\0'));
        break;
    case ScreenDamage::NoCells:
        records[0].Data.replace(4, 4, std::string(4, '\0'));
        break;
    case ScreenDamage::CutCell:
        // Cuts the last record short but keeps it, whereas the case below removes it whole.
        records.back().Data.resize(20);
        break;
    case ScreenDamage::MissingCell:
        records.pop_back();
        break;
    case ScreenDamage::NoCorner: {
        ScreenDesc d = KindsScreen();
        // Changed in the description, before the records are made: the first cell is the one that
        // starts at 0, 0, so afterwards no cell does.
        d.Cells[0].Left = d.Cells[0].Top = 0.1;
        records = ScreenRecords(d);
        break;
    }
    case ScreenDamage::Count:
        break;
    }
    return records;
}

} // namespace

// "№" over the line numbers; "Найменування" spans "Код" and "Назва" below it; "Сума" stands alone.
ScreenDesc TwoLevelScreen() {
    ScreenDesc d;
    d.Cells = {Cell(0, 0, 1, 1, "№"),       Cell(1, 0, 7, 0.5, "Найменування"),
               Cell(7, 0, 10, 1, "Сума"),   Cell(1, 0.5, 3, 1, "Код"),
               Cell(3, 0.5, 7, 1, "Назва"), Cell(0, 1, 1, 3, ""),
               Cell(1, 1, 3, 3, ""),        Cell(3, 1, 7, 3, ""),
               Cell(7, 1, 10, 3, "")};
    // Gives the outer left and right edges of the table, at 0 and 10, a border of 2; exact
    // comparison works because the coordinates are whole literals.
    for (ScreenCell& c : d.Cells) {
        if (c.Left == 0) c.Border[0] = 2;
        if (c.Right == 10) c.Border[2] = 2;
    }
    // One entry for each of the four columns that the lower cells form, from left to right.
    d.Kinds = {{{kColLineNo, 0, 0, 3, 4}, {1, 0, 0, 0, 0}, {2, 0, 0, 2, 0}, {3, 0, 0, 3, 2}}};
    return d;
}

// One header row over three equal columns; kind 0 shows fields 1 to 3, kind 1 fields 4 and 5 and a
// column the handler fills, kind 2 a line number and two empty columns.
ScreenDesc KindsScreen() {
    ScreenDesc d;
    d.Cells = {Cell(0, 0, 2.5, 0.6, "Перший"), Cell(2.5, 0, 5, 0.6, "Другий"), Cell(5, 0, 7.5, 0.6, "Третій"),
               Cell(0, 0.6, 2.5, 2, ""),       Cell(2.5, 0.6, 5, 2, ""),       Cell(5, 0.6, 7.5, 2, "")};
    d.Kinds = {{{1, 0, 0, 0, 0}, {2, 0, 0, 0, 0}, {3, 0, 0, 0, 0}},
               {{4, 0, 0, 2, 0}, {5, 0, 0, 0, 2}, {kColHandlerText, 0, 0, 0, 0}},
               {{kColLineNo, 0, 0, 3, 3}, {kColEmpty, 0, 0, 0, 0}, {kColEmpty, 0, 0, 0, 0}}};
    return d;
}

void AddTestScreens(BoibBuilder& boib) {
    boib.LogFile(kScreenTwoLevel) = ScreenRecords(TwoLevelScreen());
    boib.LogFile(kScreenKinds) = ScreenRecords(KindsScreen());
    // Numbers follow the order of the enumeration, so inserting a kind of damage shifts the files
    // after it.
    for (int i = 0; i < static_cast<int>(ScreenDamage::Count); ++i) {
        auto damage = static_cast<ScreenDamage>(i);
        boib.LogFile(kScreenDamagedFirst + i) = Damaged(damage);
    }
}
