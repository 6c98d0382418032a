// One cell of a data row: the kind of its value from the field's type code, its text from the record,
// the owner's say through TabOnOutRk, then its measure or its text and picture.
#include <algorithm>

#include "grid/TableCore.h"
#include "util/NumberText.h"

namespace {

// The special columns' internal type codes.
constexpr uint8_t kCodeLineNo = 17;
constexpr uint8_t kCodeEmpty = 18;
constexpr uint8_t kCodeBlank = 19;
// A one-character field whose text the grid leaves to the owner.
constexpr uint8_t kCodeCharNoText = 35;

constexpr uint16_t kNoPicture = 0xFFFF;
// Bits of u_dwPic::Flags.
constexpr uint8_t pic_VCentre = 0x01;
constexpr uint8_t pic_Bottom = 0x02;
constexpr uint8_t pic_Right = 0x04;
constexpr uint8_t pic_UnderText = 0x08;
constexpr uint8_t pic_Indent = 0x10;
// The 16 x 16 pictures' width where no list stands behind the canvas.
constexpr int kPictureWidth = 16;
// The widest padding of a line number: a description's width beyond it is damage, not a layout.
constexpr int kMaxNumberPad = 255;

uint8_t TypeCodeOf(const RowFmtEntry& Entry) {
    switch (Entry.FieldNo) {
    case kFieldLineNo:
        return kCodeLineNo;
    case kFieldEmpty:
        return kCodeEmpty;
    case kFieldBlank:
        return kCodeBlank;
    default:
        return StructDict != nullptr ? StructDict->TypeCodeAt(Entry.DescOfs) : uint8_t{0};
    }
}

// The kind of a type code. Codes without a kind of their own leave the cell to the owner: the grid
// then lays out what the owner put into the buffer, as a text.
TypeField KindOf(uint8_t code) {
    switch (code) {
    case dft_Str16:
        return ASTRING;
    case dft_Str8A:
        return ACDWORD;
    case dft_Str8B:
        return ACDOUBLE;
    case dft_Char:
    case kCodeCharNoText:
        return ACBYTE;
    case dft_Byte:
        return ABYTE;
    case dft_Word:
        return AWORD;
    case dft_Integer:
        return ADWORD;
    case dft_Longint:
        return AInt;
    case dft_Double:
        return ADOUBLE;
    case dft_Date:
        return ADATE;
    case dft_Raw4:
        return APoint;
    case dft_Single:
        return AFLOAT;
    case kCodeLineNo:
        return ANpp;
    case kCodeEmpty:
        return Empty;
    default:
        return NEmpty;
    }
}

// 0: cut to what fits; 1: a wider text does not fit; 2: nor does it unless a comma lies in what fits.
uint8_t FitModeOf(TypeField kind) {
    switch (kind) {
    case ACDWORD:
    case ACBYTE:
    case ABYTE:
    case AWORD:
    case ADWORD:
    case AInt:
    case ANpp:
        return 1;
    case ACDOUBLE:
    case ADOUBLE:
    case AFLOAT:
        return 2;
    default:
        return 0;
    }
}

bool IsTwoLangMode(uint32_t mode) {
    return mode == OneLine2Lang || mode == MultiLineLen2Lang || mode == MultiLineWord2Lang;
}

// Whether a located value holds what its type code reads: a code of a fixed size never reads past the
// field that was found.
bool ValueHolds(uint8_t code, const S_FieldRef& Ref) {
    if (Ref.Value == nullptr) return false;
    if (code == dft_Str16 || code == dft_Str8A || code == dft_Str8B) return true;
    return TStructDict::FieldByteSize(code, false, nullptr) <= Ref.Len;
}

} // namespace

void TZTableCore::OutRk(int Col, int h, S_FieldRef& Ref, const RowFmtEntry& Entry, int& MaxLineHeight,
                        int& TotalHeight, int Row, TZTabIndex* Index, int Slot) {
    MaxLineHeight = 0;
    TotalHeight = 0;
    if (Col < 0 || Col >= ColCount()) return;
    const uint8_t code = TypeCodeOf(Entry);
    TypeField kind = KindOf(code);
    TypeOut mode = static_cast<TypeOut>(Entry.TypeOut);

    ICanvas& canvas = Host.TableCanvas();
    TZCell& cell = *ShapCells()[static_cast<size_t>(ShapHeadCount() + Col)];
    Header.SetCurrent(&cell);
    SetCellFont(canvas, cell, canvas.Font().Color);
    TRect rect{cell.Inner.Left, 0, cell.Inner.Right, 0};
    if (h > 0) {
        rect.Top = DataRect().Top + RowTops()[static_cast<size_t>(std::clamp(Slot, 0, kMaxPageRows))];
        rect.Bottom = rect.Top + h;
    } else {
        rect.Top = DataRect().Top + RowTops()[0];
        rect.Bottom = rect.Top + 2;
    }

    CellBuffer.clear();
    if (code == kCodeLineNo) {
        if (Index != nullptr)
            IntToStrPad(Index->VisNo, std::clamp(Entry.Decimals, 0, kMaxNumberPad), ' ', &CellBuffer, 10);
    } else if (code != kCodeEmpty && code != kCodeBlank) {
        Ref.FieldNo = Entry.FieldNo;
        Ref.ElemNo = IsTwoLangMode(Entry.TypeOut) ? 0 : Entry.ElemNo;
        if (StructDict != nullptr && StructDict->GetFieldValue(&Ref) && ValueHolds(code, Ref))
            StructDict->ValueToText(code, Ref.Value, &CellBuffer, Entry.Decimals, Ref.Len);
    }

    u_dwPic pic{kNoPicture, 0, 0};
    uint8_t hor = cell.HAlign;
    int result = -1;
    if (TabOnOutRk)
        result = TabOnOutRk(Sender, Col, Row, CellBuffer, kind, mode, &pic, &cell, h, rect, &canvas,
                            wrapCount_, hor);

    const bool picture = pic.Pic != kNoPicture;
    if (picture && (pic.Flags & pic_Indent) != 0) {
        if ((pic.Flags & pic_Right) != 0)
            rect.Right -= pic.Pic;
        else
            rect.Left += pic.Pic;
    }
    if (result >= 0) {
        MaxLineHeight = TotalHeight = result;
        wrapCount_ = 1;
        return;
    }

    const bool drawsPicture = picture && (pic.Flags & pic_Indent) == 0;
    const ICanvasImages* images = Host.CellImages();
    const ICanvasImages* posImages = Host.PosImages();
    int pictureLeft = rect.Left + 1;
    if (drawsPicture && (pic.Flags & pic_UnderText) == 0) {
        const int w = images != nullptr ? images->Width() : kPictureWidth;
        if ((pic.Flags & pic_Right) != 0) {
            rect.Right -= w + 2;
            pictureLeft = rect.Right + 1;
        } else {
            pictureLeft = rect.Left + 1 + pic.Indent;
            rect.Left += w + 2 + pic.Indent;
        }
    }

    if (kind == Empty) {
        MaxLineHeight = TotalHeight = kEmptyRowHeight;
        wrapCount_ = 1;
    } else if (kind >= ASTRING && kind <= NEmpty && kind != APoint) {
        OutRkText(CellBuffer, mode, MaxLineHeight, TotalHeight, hor, FitModeOf(kind), rect, h);
    }

    if (!drawsPicture) return;
    if ((pic.Flags & pic_UnderText) != 0) {
        if (posImages == nullptr) return;
        if (h == 0)
            TotalHeight += posImages->Height() + 1;
        else
            canvas.DrawImage(*posImages, pictureLeft, rect.Top + TotalHeight + 1, pic.Pic + 1, true);
        return;
    }
    if (images == nullptr) return;
    const int ph = images->Height() + 2;
    if (h == 0) {
        TotalHeight = std::max(TotalHeight, ph);
        return;
    }
    int offset = 1;
    if (TotalHeight > ph) {
        if ((pic.Flags & pic_VCentre) != 0)
            offset = (TotalHeight - ph) / 2;
        else if ((pic.Flags & pic_Bottom) != 0)
            offset = TotalHeight - ph;
    }
    canvas.DrawImage(*images, pictureLeft, rect.Top + offset, pic.Pic, true);
}
