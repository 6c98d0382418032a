// Loading a screen description: row formats and cells from a logical file of the shared file.
#include <cmath>
#include <cstring>

#include "controls/core/InterfaceScale.h"
#include "controls/core/MulDiv.h"
#include "grid/TableCore.h"
#include "recfile/BoibFile.h"
#include "recfile/Settings.h"
#include "rtl/ErrorProtocol.h"
#include "rtl/ScopeGuard.h"
#include "rtl/UserPrompt.h"

namespace {

constexpr int kEmptyLogFileSize = 8;
constexpr int kRowEntrySize = 11;
// No cell lies this far from the control's corner; a coordinate beyond it is damage.
constexpr double kMaxCoordPx = 1e6;
constexpr uint32_t kMaxFontPoints = 255;

[[noreturn]] void Fail(const char* text, int n) {
    RaiseErrorByNumber(text + std::to_string(n), 0);
}

// Reads the fields of one record of description n, never past its length: a record too short for
// what it must hold fails the load.
class FieldReader {
public:
    FieldReader(const WRec& rec, int n) : at_(rec.data.data()), end_(rec.data.data() + rec.len), n_(n) {}

    uint8_t U8() { return static_cast<uint8_t>(*Take(1)); }
    uint16_t U16() { return static_cast<uint16_t>(Le(Take(2), 2)); }
    uint32_t U32() { return static_cast<uint32_t>(Le(Take(4), 4)); }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    double Double() {
        uint64_t bits = Le(Take(8), 8);
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    std::string Counted() {
        uint16_t len = U16();
        const char* p = Take(len);
        return std::string(p, len);
    }
    // Whether count more items of size bytes each can be there.
    bool Holds(uint64_t count, int size) const { return count * static_cast<uint64_t>(size) <= Left(); }

private:
    uint64_t Left() const { return static_cast<uint64_t>(end_ - at_); }
    const char* Take(int count) {
        if (static_cast<uint64_t>(count) > Left()) Fail("Нет информации в описании экрана ", n_);
        const char* p = at_;
        at_ += count;
        return p;
    }
    static uint64_t Le(const char* p, int count) {
        uint64_t v = 0;
        for (int i = count - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(p[i]);
        return v;
    }

    const char* at_;
    const char* end_;
    int n_;
};

void ReadNext(WFile& file, WRec& rec, int n) {
    if (!file.ReadRec(rec)) Fail("Нет информации в описании экрана ", n);
}

} // namespace

int PixelsPerCm(int PixelsPerInch, int Num, int Den) {
    return MulDivRound(static_cast<int>(PixelsPerInch / 2.54), Num, Den);
}

void TZTableCore::LoadScreen(int n) {
    loading_ = n;
    // A description that cannot be loaded whole leaves none.
    const auto leaveNone = OnScopeFail([this] {
        FreeShapCells();
        FreeRowFormats();
    });
    if ((CfgData.Flags2() & 1) != 0) HorLine = true;
    WFile* boib = BoibFile;
    if (boib == nullptr) Fail("Нет информации для файла ", n);
    if (boib->OpenLogFile(n) <= kEmptyLogFileSize) Fail("Нет информации для файла ", n);
    // The screen's own density, whether or not the interface scale has measured it yet.
    int ppcm = PixelsPerCm(Host.ScreenPixelsPerInch(), ScaleNum, ScaleDen);
    ICanvas& canvas = Host.TableCanvas();
    TCanvasFont font = canvas.Font();
    font.Name = bFontFix ? fontNameFix_ : fontName_;
    canvas.SetFont(font);
    // Whatever was loaded before is no part of this description.
    FreeShapCells();
    FreeRowFormats();
    SetLenBaseKey(0);
    SetLenDopKey(0);

    WRec rec;
    ReadNext(*boib, rec, n);
    FieldReader counts(rec, n);
    uint32_t kindCount = counts.U32();
    uint32_t cellCount = counts.U32();
    if (kindCount == 0) Fail("Не задано описание реквизитов для визуализации - экран ", n);
    if (cellCount == 0) Fail("Нет данных для рисования экрана ", n);
    // More cells than the header's level lists and the data row can take is no description.
    if (cellCount > kMaxHeadLevelCells + kMaxColumns) Fail("Нет данных для рисования экрана ", n);
    THeaderLayout::FormatList formats;
    for (uint32_t k = 0; k < kindCount; ++k) {
        ReadNext(*boib, rec, n);
        FieldReader r(rec, n);
        r.U32();
        uint32_t entries = r.U32();
        if (!r.Holds(entries, kRowEntrySize)) Fail("Нет информации в описании экрана ", n);
        std::vector<RowFmtEntry> kind(entries);
        for (RowFmtEntry& e : kind) {
            e.FieldNo = r.U16();
            e.ElemNo = r.U16();
            e.DescOfs = r.U16();
            e.TypeOut = r.U8();
            e.Decimals = r.I32();
        }
        formats.push_back(std::move(kind));
    }
    TRect bounds{99999, 99999, 0, 0};
    THeaderLayout::CellList cells;
    for (uint32_t c = 0; c < cellCount; ++c) {
        ReadNext(*boib, rec, n);
        FieldReader r(rec, n);
        auto cell = std::make_unique<TZCell>();
        r.Counted();
        double edge[4];
        int px[4];
        for (int i = 0; i < 4; ++i) {
            edge[i] = r.Double();
            double v = edge[i] * ppcm;
            if (!std::isfinite(v) || std::fabs(v) > kMaxCoordPx) Fail("Нет данных для рисования экрана ", n);
            px[i] = static_cast<int>(v);
        }
        cell->Rect = {px[0], px[1], px[2], px[3]};
        cell->WidthCm = edge[2] - edge[0];
        bounds.Left = std::min(bounds.Left, px[0]);
        bounds.Top = std::min(bounds.Top, px[1]);
        bounds.Right = std::max(bounds.Right, px[2]);
        bounds.Bottom = std::max(bounds.Bottom, px[3]);
        for (uint8_t& b : cell->Border) {
            b = r.U8();
            if (b > 3) Fail("Нет данных для рисования экрана ", n);
        }
        cell->HAlign = r.U8();
        cell->VAlign = r.U8();
        cell->FontName = r.Counted();
        cell->FontName = bFontFix ? fontNameFix_ : fontName_;
        uint32_t points = r.U32();
        cell->FontSize = ScaleFontSize(static_cast<int>(std::min(points, kMaxFontPoints)));
        r.U8();
        for (int i = 0; i < 4; ++i)
            if (r.U8() == 1) cell->FontStyle << fsItalic;
        cell->Caption = r.Counted();
        font.SetSize(cell->FontSize);
        font.Style = cell->FontStyle;
        canvas.SetFont(font);
        cells.push_back(std::move(cell));
    }
    Header.Load(std::move(cells), std::move(formats));
    LayoutShap(bounds);
    // A record in the edit context has its field bound in the new row formats.
    if (EditIndex() != nullptr) BindEditFields(WorkRec()->type);
}

void TZTableCore::FreeShapCells() {
    Header.FreeCells();
}

void TZTableCore::FreeRowFormats() {
    Header.FreeFormats();
    // The edited field's format went with them.
    EditRowFormat = nullptr;
    editColCount_ = 0;
    editFmtEntry_ = nullptr;
    EditFieldDesc = -1;
}

void TZTableCore::SetNumFileScreen(int Value) {
    if (Value == numFileScreen_) return;
    numFileScreen_ = Value;
    if (Value == 0) return;
    try {
        FreeShapCells();
        FreeRowFormats();
        LoadScreen(Value);
    } catch (const std::exception&) {
        ShowWinError("Невизначена помилка під час завантаження опису екрану " + std::to_string(Value));
    }
    Host.InvalidateTable();
}

void TZTableCore::SetFontFix(bool Value) {
    if (Value == bFontFix) return;
    bFontFix = Value;
    // Description 0 is none: the cells keep what they have.
    if (numFileScreen_ == 0) return;
    FreeShapCells();
    FreeRowFormats();
    LoadScreen(numFileScreen_);
}

TZCell* TZTableCore::SetShapCellText(int NumCell, const std::string& Text) {
    if (NumCell < 0 || NumCell >= ShapHeadCount()) {
        CurrentUserPrompt().ShowMessage("Номер ячейки не соотвествует количеству ячеек шапки");
        return nullptr;
    }
    TZCell* cell = ShapCells()[static_cast<size_t>(NumCell)].get();
    cell->Caption = Text;
    AutoShapHeight();
    Host.RedrawTable();
    return cell;
}
