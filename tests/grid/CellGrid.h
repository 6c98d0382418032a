#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "BoibFixture.h"
#include "DictBlocks.h"
#include "DictFixture.h"
#include "GridTestHost.h"
#include "ScreenFormat.h"
#include "util/Dates.h"

// A grid whose screen shows the fields of a structure that has a field of every type, over lines the
// test hands over. The screen lies where the screen map sends every record kind to kCellStruct; the
// dictionary is the test's own.
constexpr int kCellScreen = 1438;
constexpr int kCellStruct = 1454;

// The fields of kCellStruct, in order.
enum CellField {
    cfStr,
    cfChar,
    cfByte,
    cfWord,
    cfInteger,
    cfLongint,
    cfSingle,
    cfDouble,
    cfDate,
    cfRaw4,
    cfStr8A,
    cfStr8B,
    cfArray, // three Str16 elements
    cfRaw8,
    cfChar35,
    cfCount
};

inline std::vector<DictField> CellFields() {
    return {{dft_Str16},   {dft_Char},   {dft_Byte},     {dft_Word}, {dft_Integer},
            {dft_Longint}, {dft_Single}, {dft_Double},   {dft_Date}, {dft_Raw4},
            {dft_Str8A},   {dft_Str8B},  {dft_Str16, 3}, {dft_Raw8}, {35}};
}

// The values of one record of kCellStruct.
struct CellValues {
    std::string Str = "Текст";
    char Char = 'Z';
    uint8_t Byte = 200;
    uint16_t Word = 60000;
    int32_t Integer = -5;
    int32_t Longint = 123456;
    float Single = 1.5f;
    double Double = 2.125;
    uint16_t Date = PackDate(7, 3, 2024);
    std::string Str8A = "42";
    std::string Str8B = "3,14";
    std::string Array[3] = {"а", "б", "в"};
};

// The packed record; Cut > 0 keeps only that many bytes of it.
inline WRec PackCell(const CellValues& v, int8_t kind = 0, int Cut = -1) {
    RecordBytes b;
    b.Counted(v.Str).U8(static_cast<uint8_t>(v.Char)).U8(v.Byte).U16(v.Word).I32(v.Integer).I32(v.Longint);
    uint32_t single;
    std::memcpy(&single, &v.Single, sizeof single);
    b.U32(single).Double(v.Double).U16(v.Date).U32(0xDEADBEEF);
    b.U8(static_cast<uint8_t>(v.Str8A.size())).U8(0x81).Bytes(v.Str8A);
    b.U8(static_cast<uint8_t>(v.Str8B.size())).U8(0x82).Bytes(v.Str8B);
    for (const std::string& s : v.Array) b.Counted(s);
    b.Bytes(std::string(8, '\x11'));
    std::string data = b.Data();
    if (Cut >= 0) data.resize(static_cast<size_t>(Cut));
    WRec rec;
    rec.type = kind;
    rec.len = static_cast<uint16_t>(data.size());
    std::copy(data.begin(), data.end(), rec.data.begin());
    return rec;
}

// A row-format entry for field k of kCellStruct.
inline RowFmt FieldColumn(const DictBlocks& blocks, int k, uint8_t typeOut = 0, int decimals = 0,
                          uint16_t elem = 0) {
    return {static_cast<uint16_t>(k), elem, FieldDescrOffset(blocks, kCellStruct, k), typeOut, decimals};
}

// Columns of equal width under one header cell; kinds are the row formats of the record kinds.
inline ScreenDesc CellScreen(int columns, const std::vector<std::vector<RowFmt>>& kinds) {
    ScreenDesc d;
    d.Cells.push_back({0, 0, 2.0 * columns, 0.6, "Значення"});
    for (int i = 0; i < columns; ++i) d.Cells.push_back({2.0 * i, 0.6, 2.0 * (i + 1), 6, ""});
    d.Kinds = kinds;
    return d;
}

class CellGrid : public TestGrid {
public:
    CellGrid(int columns, std::function<std::vector<std::vector<RowFmt>>(const DictBlocks&)> kinds)
        : blocks_(BuildDictBlocks({MakeStruct(kCellStruct, CellFields())})),
          dict_(blocks_.Descr.data(), static_cast<int>(blocks_.Descr.size()), blocks_.Offsets.data(),
                static_cast<int>(blocks_.Offsets.size())),
          boib_([&](BoibBuilder& b) {
              b.LogFile(kCellScreen) = ScreenRecords(CellScreen(columns, kinds(blocks_)));
          }) {
        StructDict = &dict_;
        Grid.TabRead = [this](TObject*, TypeRead type, TZTabIndex* item, WRec* rec) {
            ++Reads;
            if (type == rCreateIndex) {
                if (next_ >= static_cast<int>(Records.size())) return false;
                item->RecPos = next_++;
            }
            const WRec& r = Records[static_cast<size_t>(item->RecPos)];
            rec->type = r.type;
            rec->len = r.len;
            std::copy(r.data.begin(), r.data.begin() + r.len, rec->data.begin());
            return true;
        };
        Grid.SetNumFileScreen(kCellScreen);
    }
    ~CellGrid() { StructDict = nullptr; }

    void Open() { Grid.TabOpen(nullptr, 0, true); }
    TZCell& Column(int i) { return *Grid.ShapCells()[static_cast<size_t>(Grid.ShapHeadCount() + i)]; }
    // Column i made exactly width pixels wide inside.
    void SetColumnWidth(int i, int width) { Column(i).Inner.Right = Column(i).Inner.Left + width; }
    const DictBlocks& Blocks() const { return blocks_; }

    std::vector<WRec> Records;
    int Reads = 0;

private:
    DictBlocks blocks_;
    TStructDict dict_;
    BoibFixture boib_;
    int next_ = 0;
};
