#pragma once

#include <cstdint>
#include <string>

#include "controls/ZLangBox.h"
#include "controls/core/ImageNumbers.h"
#include "ui/Button.h"
#include "ui/Themes.h"

// The stock kinds of a button: a caption pair and a default glyph each.
enum EZBtnPDT : int32_t {
    EZBtnPDT_None,
    EZBtnPDT_OK,
    EZBtnPDT_Save,
    EZBtnPDT_Cancel,
    EZBtnPDT_NotSave,
    EZBtnPDT_Close,
    EZBtnPDT_Yes,
    EZBtnPDT_No,
    EZBtnPDT_Apply,
    EZBtnPDT_Next,
    EZBtnPDT_Skip,
    EZBtnPDT_Retry,
    EZBtnPDT_Ignore,
    EZBtnPDT_Preview,
    EZBtnPDT_ZoomIn,
    EZBtnPDT_ZoomOut,
    EZBtnPDT_Reset,
    EZBtnPDT_Up,
    EZBtnPDT_Down,
    EZBtnPDT_Left,
    EZBtnPDT_Right,
    EZBtnPDT_File,
    EZBtnPDT_Fresh,
    EZBtnPDT_Undo,
    EZBtnPDT_Tune,
    EZBtnPDT_Back,
    EZBtnPDT_End
};

// Captions and default glyphs of the stock kinds, indexed by EZBtnPDT (cp1251).
extern const char* const ZBtnTextUkr[EZBtnPDT_End];
extern const char* const ZBtnTextRus[EZBtnPDT_End];
extern const int32_t ZBtnDefImage[EZBtnPDT_End];

// Where the glyph sits relative to the caption.
enum TButtonLayout : uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// The push button of the library: owner-drawn, with a bilingual caption and hint, a stock kind, a
// 16 x 16 glyph from DM_Misc and a glyph/caption layout.
class TZButton : public TButton {
public:
    explicit TZButton(TComponent* AOwner);

    TLangEvent OnLangChange;
    TZLangBox CaptionL{this, "Caption", &OnLangChange};
    TZLangBox HintL{this, "Hint", &OnLangChange};

    TAlignment AlignH() const { return alignH_; }
    void SetAlignH(TAlignment v);
    bool Multiline() const { return multiline_; }
    void SetMultiline(bool v);
    // A stock kind puts its caption pair into CaptionL and its glyph into ImageNo; None keeps both.
    EZBtnPDT DefText() const { return defText_; }
    void SetDefText(int v);
    // eil16x16_End: no glyph. Fixed while DefText is a stock kind.
    int ImageNo() const { return imageNo_; }
    void SetImageNo(int v);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(int v);
    // Distance of a left or right aligned caption from the edge; -1 centres it.
    int Margin() const { return margin_; }
    void SetMargin(int v);
    int Spacing() const { return spacing_; }
    void SetSpacing(int v);

    void SetButtonStyle(bool ADefault) override;
    bool IsDefault() const { return default_; }
    bool IsDown() const { return down_; }
    bool IsHot() const { return hot_; }

    // Where the caption and the glyph go inside the content rectangle R (client coordinates),
    // with the caption measured in dc, by the theme's text extent when a theme draws the button.
    struct TPlacement {
        RECT Caption;
        POINT Glyph;
    };
    TPlacement PlaceContent(HDC dc, const RECT& R, POINT TextOffset, HTHEME Theme = nullptr,
                            int State = 0) const;
    // The themed push-button state (PBS_*) of a draw request's state (ODS_*), by the flags.
    int ThemedState(unsigned ItemState) const;
    unsigned TextFlags() const;

protected:
    void Dispatch(TMessage& Message) override;
    void DrawItem(const DRAWITEMSTRUCT& Item) override;

private:
    void DrawFrame(HDC dc, RECT& R, bool disabled) const;
    void DrawCaption(HDC dc, const RECT& r, bool disabled) const;
    void DrawGlyph(TCanvas& canvas, POINT p, bool disabled);

    TCanvas canvas_;
    TAlignment alignH_ = taLeftJustify;
    bool multiline_ = false;
    EZBtnPDT defText_ = EZBtnPDT_None;
    int imageNo_ = eil16x16_End;
    bool default_ = false;
    bool down_ = false;
    bool hot_ = false;
    TButtonLayout layout_ = blGlyphLeft;
    int margin_ = -1;
    int spacing_ = 4;
};
