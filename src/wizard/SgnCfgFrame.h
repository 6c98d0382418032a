#pragma once

#include <cstdint>
#include <string>

#include "controls/ZButton.h"
#include "grid/win/ZTable.h"
#include "ui/Button.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Menus.h"
#include "ui/Panel.h"
#include "wizard/engine/SgnCfgModel.h"

// The configuration flags in a grid (four groups of flag rows, one row with a time picker for the
// auto-save period, one with a button that opens the line colours), or, in colour mode, the 15 line
// colours of a local estimate, each switchable and recolourable. The settings form places two,
// linked: one in flags mode, one in colour mode shown in its place while the colours are edited.
class TfrSgnCfg : public TFrame {
public:
    explicit TfrSgnCfg(TComponent* AOwner);
    ~TfrSgnCfg() override;

    void InitFlags(bool Restricted);
    void InitColours();
    void ApplyFlags(uint32_t& Changed);
    void StoreColours(uint32_t& Changed);

    void EdFindChange(TObject* Sender);
    void MarkGroups(int Op);
    void ChooseLineColour(int Index);
    int LastVisibleLine(int Line) const { return Model.LastVisibleLine(Line); }
    // While drawing (Height > 0) places the control of the row at the right end of its line, shown
    // while the row is on; while measuring gives the line's height. Result as the grid's output event.
    int PlaceTimePicker(int Row, int Height, const TRect& Rect, ICanvas* Canvas, std::string& Text);
    int PlaceColourButton(int Row, int Height, const TRect& Rect, ICanvas* Canvas);

    bool tbCfgTabRead(TObject* Sender, TypeRead Type, TZTabIndex* Index, WRec* Rec);
    TRefreshMode tbCfgTabOnKey(TObject* Sender, uint16_t Key);
    int tbCfgTabOnOutRk(TObject* Sender, int Col, int Row, std::string& Text, TypeField& Kind, TypeOut& Out,
                        u_dwPic* Pic, TZCell* Cell, int Height, TRect Rect, ICanvas* Canvas, int& Lines,
                        uint8_t& Hor);
    void tbCfgTabOnDblClick(TObject* Sender, int NumIndex, int Col);
    void tbCfgTabOnClick(TObject* Sender, int NumIndex, int Col);
    void PMPopup(TObject* Sender);
    void mExpandClick(TObject* Sender);
    void mSetSgnClick(TObject* Sender);
    void mAllExpandClick(TObject* Sender);
    void mAllCollapseClick(TObject* Sender);
    void mExitClick(TObject* Sender);
    void kDopColorClick(TObject* Sender);
    void Restore1Click(TObject* Sender);
    void kFindClick(TObject* Sender);
    void EdFindKeyPress(TObject* Sender, char& Key);

    TPanel* PnFind;
    TLabel* Label1;
    TEdit* EdFind;
    TButton* kFind;
    TPanel* pnRest;
    TZButton* Restore1;
    TZTable* tbCfg;
    TDateTimePicker* AutoDtTm;
    TButton* kDopColor;
    TPopupMenu* PM;
    TMenuItem* mExpand;
    TMenuItem* mSetSgn;
    TMenuItem* mAllExpand;
    TMenuItem* mAllCollapse;
    TMenuItem* mExit;
    TColorDialog* ColorDialog;

    // The frame in colour mode, seen from the flags frame, and the other way round.
    TfrSgnCfg* ColourPartner = nullptr;
    TfrSgnCfg* FlagsPartner = nullptr;

    SgnCfgModel Model;

    // The find box and its button follow the label at the font in force.
    void LayOutFind();

private:
    void ShowOverGrid(TControl& Control);
    // Copies the model's hidden lines into the grid's index.
    void HideLines();
    // A control placed into its row while the row is drawn would stay over another row once the page
    // has moved on: it goes with its row.
    bool OnPage(int Row) const;
    void HideControlsOffPage();
    // The popup's items as they would open on the current row; their enabled state alone.
    SgnCfgMenu MenuOfCurrentRow() const;
    void EnableMenuItems(const SgnCfgMenu& Menu);
    // The row under the grid's cursor.
    int CurrentRow() const { return tbCfg->CurLine(); }
};
