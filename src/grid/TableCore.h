#pragma once

// Words the grid's public names borrow from its makers' language, kept because callers use them:
//   Shap   the header (its cells: ShapCells; ShapHeight, AutoShapHeight)
//   Itog   the totals band below the rows (ItogHeight, OutItog, CntLineItog)
//   Polzun the scroll slider (CanPolzun, AlwaysPolzun)
//   Dop    secondary: the second index and its key (DopIndex, LenDopKey, bDopActive); the grid's
//          own internal names say "secondary"
//   Rk     a cell's field, "rekvizit" (OutRk, RkAccess, CanOutRk, the editor TEditRk)
//   Kor    the owner's hooks around the current record (TabOnKorCurrent, TabOnKorCreat)
//   Tab    the table grid (TabOpen, TabRead ... and every event TabOn...)
//   UsePar the owner's data of a line; VisNo a line's visible number
// Elsewhere in the system: TFNstr is the settings form, LsFl the install page's error list.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/core/Canvas.h"
#include "controls/core/TextLayout.h"
#include "draw/ShiftState.h"
#include "grid/EditContext.h"
#include "grid/GridTypes.h"
#include "grid/HeaderLayout.h"
#include "grid/LineIndex.h"
#include "grid/Page.h"
#include "grid/TableEvents.h"
#include "grid/TableHost.h"
#include "grid/TableOptions.h"
#include "grid/ZCell.h"
#include "recfile/WFile.h"
#include "recfile/WRec.h"
#include "structs/StructDict.h"

// The grid's palette, copied into every grid at construction.
constexpr int kGridColors = 23;
extern const TColor GridPalette[kGridColors];

// The most fields a structure shown in a grid may have: the row output's table of field offsets.
constexpr int kMaxRowFields = 1024;
// The height of an empty cell, of a row without text and of the new-record band.
constexpr int kEmptyRowHeight = 16;

// The cell editor's rectangle in screen coordinates as two corners, which the editing hook may move.
struct TEditPoints {
    TPoint TopLeft;
    TPoint BottomRight;
};

// The table grid apart from its window: screen description, header geometry, record source and
// index. It measures and draws only through its host's canvas and asks its window only through the
// host. Members are the grid's working state, read by every part of the grid.
class TZTableCore : public TZTableEvents, public TZTableOptions {
    // Tests reach the parts through it for states no operation of the grid sets up.
    friend struct TZTableCorePeer;

    // The grid's parts, made before the rest of its state and let go after it: the screen
    // description and its layout; the lines and the one owner of their items; the edit context over
    // them; the page of rows showing them.
    THeaderLayout Header;
    LineIndex Index{[this](TZTabIndex* Item) { ReleaseUsePar(Item); }};
    TEditContext Edit{Index};
    TPage Page{Index};

public:
    explicit TZTableCore(ITableHost& host);
    virtual ~TZTableCore();
    TZTableCore(const TZTableCore&) = delete;
    TZTableCore& operator=(const TZTableCore&) = delete;

    // Published properties: the plain ones are the options (TZTableOptions), these have setters.
    int NumFileScreen() const { return numFileScreen_; }
    void SetNumFileScreen(int Value);
    void SetTabType(bool Value) { TabType = Value; }
    // A running selection (read only).
    bool Select() const { return select_; }
    // The key lengths LenBaseKey and LenDopKey are the index's: see below.
    void SetLenBaseKey(int Value) { Index.SetMainKeyLength(Value); }
    void SetLenDopKey(int Value) { Index.SetSecondaryKeyLength(Value); }

    // Screen description.
    void LoadScreen(int n);
    TZCell* SetShapCellText(int NumCell, const std::string& Text);
    void SetFontFix(bool Value);
    void FreeShapCells();
    void FreeRowFormats();

    // Header geometry.
    void LayoutShap(TRect Bounds);
    void EqualizeColumns(TRect Bounds);
    void ShiftCellsFrom(int Index, int Delta);
    void SaveShapGeometry();
    void ShiftColumnCellsUp();
    void FitHeight();
    void AutoShapHeight();
    void StretchColumns();
    void GetDataScreenPoints(TPoint* TopLeft, TPoint* BottomRight, TPoint* RowLeft);
    // Whether the window's size is followed: only once a source is bound to a laid-out description.
    bool SizeTracked() const;
    // After a change of the control's size: re-fits the height, re-stretches the width.
    void WMSize();

    // Record source and index.
    void TabOpen(WFile* File, int NumLogFile, bool bShowIt);
    void TabClose();
    // TabClose where nothing may raise (a destructor): a failure, a hand-over of changed lines that
    // failed among them, is shown to the user, and the grid closed without the hand-over.
    void CloseReporting() noexcept;
    // Builds the main index again from the start of the source (TabInit, else the logical file
    // opened anew), so that an open grid reads every line.
    void CreateIndex();
    void CreateDIndex();
    TZTabIndex* GetTabIndex(int NumIndex, bool bMain);
    TZTabIndex* MainLineOf(int Line, int* MainPos);
    int ReadLineRec(int Line, WRec* Rec, TypeRead Type);
    // Unpacks the line's record (read as rUser unless Rec is given) into a record object of its structure.
    void LineToObject(int Line, void* Obj, WRec* Rec);
    int LineRecLength(int Line);
    bool IsLineHidden(int Line);
    bool CollapsExpand(int Line);
    bool FindByKey(const char* Key, int KeyLen, bool MainOnly, bool Show);
    void NumberLines(bool SetSlider);
    bool ReadFileLine(WFile* File, int Mode, TZTabIndex* Item, WRec* Rec);
    void LoadMainKey(WRec* Rec, TZTabIndex* Item);
    void LoadDopKey(WRec* Rec, TZTabIndex* Item, TZTabDIndex* DItem);
    void FreeIndexItem(TZTabIndex* Item);
    void FreeMainIndex();
    void FreeDopIndex();
    void DropDopIndex();
    // Slider maximum for the visible lines: 0 below two of them.
    int SliderMaxForLines() const { return VisibleCount() < 2 ? 0 : VisibleCount() - 1; }

    // Painting: the header, the page rows with the band below them, the column cells' borders.
    void Paint();
    void PaintHeader();
    void PaintRows();
    void PaintColumnLines();
    // The grid gains or loses the focus: the current-line colours follow, and the grid is shown anew.
    void DoEnter();
    void DoExit();

    // Cell output: the text of one cell laid out by Mode for Rect's width and drawn when h is not 0.
    void OutRkText(const std::string& Text, TypeOut Mode, int& MaxLineHeight, int& TotalHeight,
                   uint8_t HAlign, uint8_t FitMode, TRect Rect, int h);
    // One cell of a data row: its value by field type, offered to TabOnOutRk, measured (h 0) or drawn.
    void OutRk(int Col, int h, S_FieldRef& Ref, const RowFmtEntry& Entry, int& MaxLineHeight,
               int& TotalHeight, int Row, TZTabIndex* Index, int Slot);
    // The line of Index in page row Slot; false, drawing nothing, when it does not fit.
    bool OutLine(int Slot, TZTabIndex* Index);
    // The totals band below the data rows and its cells.
    void OutItog();
    void OutRkItog(int Col);

    // The page of lines on screen and the refresh after a change. A layout from StartLine gives the
    // page the rows it found and returns how many.
    int LayoutPage(int StartLine, bool Backward, bool FillUp);
    void Refresh(TRefreshMode Mode, int OldRow, bool Repaint);
    void GoToLine(int Line);
    bool NearestVisibleLine();
    void ResetRowHeights();
    void HideLine(int Line, bool Hide);
    void ShiftLineNumbers(int FromLine, int Delta);
    int PrevVisibleNumber(int Line);
    // The nearest line not hidden from Line on in Step's direction (1 or -1), Line excluded; -1 = none.
    int NextVisibleLine(int Line, int Step);
    void SaveView();
    void RestoreView();
    // The slider as the page needs it: made (with the columns narrowed) or removed.
    void ShowSlider(bool Show);
    int LineToSliderPos(int Line);
    // Loads the current line's record into WorkRec; false on the new-record line.
    bool LoadEditRec();
    // Runs one command code (a key with its shift bits, or an internal code) and the refresh mode it
    // chose; always true. Codes the grid has no command for go to TabOnKey, whose answer is the mode.
    bool TabCommand(int Cmd);
    TRefreshMode CallTabOnKey(uint16_t Cmd);
    // Marking: every markable line, or the lines from SelectAnchor to the current line with the
    // blocks and children they cut into; false clears every mark.
    void SelectAll();
    void MarkRange(bool Set);

    // Input from the window, each ignored while Busy is set or no table is open.
    // A key down: dropped when it is one of ShortCutList's, else run as a command code.
    void KeyDown(uint16_t& Key, TShiftState Shift);
    // The mouse moved: its position kept, the hint of the line or cell under it.
    void MouseMove(int X, int Y);
    void RowHint(int Y);
    void CellHint(int Y);
    // A right-button press: the row under the mouse becomes current before a menu opens.
    void RightButtonDown(int X, int Y);
    // A click or double click at the last mouse position.
    void Click();
    void DblClick();
    void ShapCellDblClick();
    // A wheel notch: Inherited runs first (the platform's wheel events), then one line down or up.
    void MouseWheel(int Delta, const std::function<void()>& Inherited);
    // The slider: dropping the thumb makes the line of a position current.
    void SliderPosToLine(int Pos);
    void SetSliderMax(int Value);
    void SliderScroll(int ScrollCode, int& ScrollPos);

    // Record operations: every record a line gets is written first, then the indexes change.
    int PostRecord(bool bNew, bool bRepos, TZTabDIndex* DItem, TZTabIndex* Item, bool bRefresh, WRec* Rec,
                   int* Line);
    // Item, when given, is one the grid made (its index's NewItem), in no line yet and held by no
    // reference (the edit context's new record, the saved view's); it is the line's from here on
    // (freed when the write fails). Any other is refused before anything is written. A keyed grid
    // gives it a key from Rec.
    int InsertRecord(WRec* Rec, TZTabIndex* Item, int* Line, bool bRefresh);
    int AddRecordAt(int Op, int Line, bool bRefresh, WRec* Rec);
    int WriteRecord(int Mode, int* Line, WRec* Rec, bool bRepos, bool bRefresh);
    bool DeleteLines(const std::string& Text, int MsgNo);
    bool DeleteLines();
    bool CopyMarked();
    bool MoveMarked();
    void CreatNewFile();
    int ObjectToRec(void* Obj, WRec* Rec, uint8_t Kind);
    bool NextVisibleLine(int* Line, int Limit);
    int WriteFileRec(int Op, int Pos, WRec* Rec, int Link);

    // In-place editing: the edit context over WorkRec, its text, its editor's rectangle.
    bool PrepareCellEdit();
    bool CellEditRect(int Col);
    bool FirstRowEditRect(int Col);
    void CellEditRectFit(int Col);
    // Raises, the record unchanged, when Text does not parse for the field's type.
    void ApplyEditText(const std::string& Text);
    bool FinishEdit(bool NoRefresh, int* Line);
    void NewRecordOfKind(uint8_t Kind);
    bool StartNewEdit(uint8_t Kind);
    // Whether the edited field can be read and replaced: its kind has a structure of the dictionary.
    bool EditFieldUsable() const;

    // Busy: the grid's own input handlers do nothing while it is set.
    bool Busy() const { return busy_; }
    void SetBusy(bool Value) { busy_ = Value; }

    // The screen description and its layout, read as the grid's state. A cell's own fields may be
    // changed through ShapCells.
    const std::vector<std::unique_ptr<TZCell>>& ShapCells() const { return Header.Cells(); }
    int ShapCellCount() const { return Header.CellCount(); }
    int ShapHeadCount() const { return Header.HeadCount(); }
    int ColCount() const { return Header.ColumnCount(); }
    TZCell* CurShapCell() const { return Header.Current(); }
    const std::vector<std::vector<RowFmtEntry>>& RowFormats() const { return Header.Formats(); }

    // Geometry.
    const TRect& DataRect() const { return Header.DataRect(); }
    int DataHeight() const { return Header.DataHeight(); }
    int ShapHeight() const { return Header.ShapHeight(); }
    int ItogHeight() const { return Header.ItogHeight(); }
    int DesignWidth() const { return Header.DesignWidth(); }
    int LastHeight() const { return Header.LastHeight(); }
    int LastWidth() const { return Header.LastWidth(); }
    int HeadLevelCount() const { return Header.LevelCount(); }
    const int (&HeadLevels() const)[kMaxHeadLevels] { return Header.Levels(); }
    const std::vector<int>& HeadEndCells() const { return Header.EndCells(); }
    const std::vector<int>& HeadStartCells() const { return Header.StartCells(); }
    // Per level, the first index and the count of its cells in HeadEndCells and HeadStartCells.
    const int (&HeadEndFirst() const)[kMaxHeadLevels] { return Header.EndFirst(); }
    const int (&HeadEndCount() const)[kMaxHeadLevels] { return Header.EndCount(); }
    const int (&HeadStartFirst() const)[kMaxHeadLevels] { return Header.StartFirst(); }
    const int (&HeadStartCount() const)[kMaxHeadLevels] { return Header.StartCount(); }
    bool bShapReady() const { return Header.Ready(); }
    bool bLaidOut() const { return Header.LaidOut(); }
    int EdAreaTop() const { return Header.EdAreaTop(); }
    int EdAreaBottom() const { return Header.EdAreaBottom(); }

    // The line count of the last caption or cell laid out.
    int WrapCount() const { return wrapCount_; }

    // Fonts and colours.
    const std::string& FontName() const { return fontName_; }
    const std::string& FontNameFix() const { return fontNameFix_; }
    // The pen width of each border width code.
    const int (&LineWidths() const)[4] { return lineWidths_; }
    TColor GridColor() const { return gridColor_; }
    // The palette, and the backgrounds of the current line and cell taken from it as the grid
    // gains and loses the focus.
    const TColor (&ColorTab() const)[kGridColors] { return colorTab_; }
    TColor CurLineBack() const { return curLineBack_; }
    TColor CurCellBack() const { return curCellBack_; }

    // Record source and index.
    WFile* RecFile() const { return recFile_; }
    // The buffer lines are read into for output.
    WRec* LineRec() const { return lineRec_.get(); }
    // The lines, read as the grid's state.
    const std::vector<TZTabIndex*>& MainIndex() const { return Index.Main(); }
    const std::vector<TZTabDIndex*>& DopIndex() const { return Index.Secondary(); }
    bool bDopActive() const { return Index.SecondaryActive(); }
    int LineCount() const { return Index.Count(); }
    // The key lengths of the main and the secondary index, kept by the index; a length set takes
    // effect at the next build (TabOpen, CreateIndex, CreateDIndex): the lines keep the keys they have.
    int LenBaseKey() const { return Index.MainKeyLength(); }
    int LenDopKey() const { return Index.SecondaryKeyLength(); }
    // A new item for PostRecord or InsertRecord to make a line of, and a secondary one to go with it.
    TZTabIndex* NewItem() { return Index.NewItem(); }
    TZTabDIndex* NewDopItem() { return Index.NewSecondaryItem(); }
    // The edit context, read as the grid's state: its record, what that holds (none, a line, a new
    // record, lost) and whether it changed.
    WRec* WorkRec() const { return Edit.Record().get(); }
    TZTabIndex* EditIndex() const { return Edit.Item(); }
    TZTabDIndex* EditDIndex() const { return Edit.DopItem(); }
    bool bEditNew() const { return Edit.IsNew(); }
    bool bEdited() const { return Edit.Edited(); }
    bool bEditRepos() const { return Edit.Repos(); }
    int EndPos() const { return endPos_; }
    // The accordion's expanded line per tree level, kept by the index with the lines.
    const std::array<int, kTreeLevels>& LevelLines() const { return Index.LevelLines(); }
    // A source is bound (set before the index is built); TabOpen has finished.
    bool bOpened() const { return opened_; }
    bool bReady() const { return ready_; }
    bool bShow() const { return show_; }
    bool bModified() const { return modified_; }
    // The counts of the lines by their state, kept by the index with the lines.
    int HiddenCount() const { return Index.Numbers().Hidden; }
    int VisibleCount() const { return Index.Numbers().Visible; }
    bool bHasHidden() const { return Index.Numbers().Hidden != 0; }
    int FirstVisible() const { return Index.Numbers().First; }
    int LastVisible() const { return Index.Numbers().Last; }

    // The page, read as the grid's state: its rows, the current and target line.
    int CurRow() const { return Page.Row(); }
    int CurLine() const { return Page.Line(); }
    const std::array<int, kPageLineSlots>& PageLines() const { return Page.Lines(); }
    const std::array<int, kMaxPageRows + 1>& RowTops() const { return Page.Tops(); }
    int PageRowCount() const { return Page.RowCount(); }
    int TargetLine() const { return Page.Target(); }
    int PendingLine() const { return Page.Pending(); }
    bool LastRowWhole() const { return Page.LastRowWhole(); }
    bool LastLineShown() const { return Page.LastLineShown(); }
    bool FirstLineShown() const { return Page.FirstLineShown(); }
    bool NewRecordLine() const { return Page.OnNewRecord(); }
    // The line the next refresh of modes 14, 15 or 16 makes current.
    void SetTargetLine(int Line) { Page.SetTarget(Line); }
    // The current column among the screen's column cells. An owner may set it; one past the row
    // format of a record is put back to 0 when the record is loaded for editing.
    int CurColumn() const { return curColumn_; }
    void SetCurColumn(int Col);
    // The current line is highlighted as the rows are drawn.
    bool bHighlight() const { return highlight_; }

    // Input state.
    bool HasFocus() const { return hasFocus_; }
    // The line the running (or the last) selection started on.
    int SelectAnchor() const { return selectAnchor_; }
    int MarkedCount() const { return Index.Numbers().Marked; }
    int MarkedShapCell() const { return markedShapCell_; }
    int MouseY() const { return mouseY_; }

    // Cell output and editing.
    // The edited cell's text as the editor starts with it.
    const std::string& EdText() const { return edText_; }
    // The editor's corners in screen pixels.
    const TEditPoints& EditRect() const { return editRect_; }
    int EditColCount() const { return editColCount_; }
    const RowFmtEntry* EditFmtEntry() const { return editFmtEntry_; }
    // The edited field's type code.
    uint8_t EditFieldType() const { return editFieldType_; }
    // The editor's rectangle in client pixels: X, Y, width, height.
    const std::array<int, 4>& EditCellRect() const { return editCellRect_; }

protected:
    ITableHost& Host;
    // The editor's corners, which the window's editor and its owner's hook move.
    TEditPoints& EditCorners() { return editRect_; }

private:
    // The grid's own working state, which no owner reads.
    // Text layout of the last caption or cell.
    WrapLineTable WrapLines{};
    bool bFontFix = false;
    int LogFileNo = 0;
    bool bUserSource = false;
    int MouseX = 0;
    // The grid was made inside the form designer: it draws and scrolls no rows.
    bool design_ = false;
    // Cell output: the text handed to TabOnOutRk and TabOnOutRkItog.
    std::string CellBuffer;
    // The edited record's structure, its kind's row format, the edited field's descriptor (its
    // offset in the dictionary's descriptor block), the record's field offsets and the field's
    // reference.
    int EditStructNo = -1;
    const std::vector<RowFmtEntry>* EditRowFormat = nullptr;
    int EditFieldDesc = -1;
    std::vector<int32_t> EditFieldOffs = std::vector<int32_t>(kMaxRowFields);
    S_FieldRef RkAccess{};
    // What the accessors of the same names read.
    int wrapCount_ = 0;
    bool select_ = false;
    std::string fontName_ = "Arial";
    TColor colorTab_[kGridColors];
    TColor curLineBack_;
    TColor curCellBack_;
    int curColumn_ = 0;
    int selectAnchor_ = 0;
    TEditPoints editRect_{};
    std::string fontNameFix_ = "Courier New";
    int lineWidths_[4] = {0, 1, 2, 3};
    TColor gridColor_;
    WFile* recFile_ = nullptr;
    std::unique_ptr<WRec> lineRec_;
    int endPos_ = 0;
    bool show_ = true;
    bool modified_ = false;
    bool hasFocus_ = false;
    int markedShapCell_ = -1;
    int mouseY_ = 0;
    int editColCount_ = 0;
    const RowFmtEntry* editFmtEntry_ = nullptr;
    bool busy_ = false;
    bool opened_ = false;
    bool ready_ = false;
    bool highlight_ = true;
    std::string edText_;
    uint8_t editFieldType_ = 0;
    std::array<int, 4> editCellRect_{};

    int numFileScreen_ = 0;
    // The description being loaded, named by the layout's refusals.
    int loading_ = 0;
    // The layout's passes over the cells.
    void CollectHeadLevels();
    void NeighbourBorders(const TRect& Bounds);
    // The cells' inner rectangles; returns the index of the first column cell.
    int InnerRects(const TRect& Bounds);
    int ReadItemRec(TZTabIndex* Item, WRec* Rec, TypeRead Type);
    // The owner's data of an item that goes: to TabOnDelUsePar, else freed.
    void ReleaseUsePar(TZTabIndex* Item);
    // The source made ready to be read from its first line: TabInit, else the logical file opened.
    void StartSource();
    // Reads the lines from the source as it stands and builds the main index of them.
    void BuildMainIndex();
    // The border sides of a cell on its Rect, each in the pen width of its code.
    void DrawBorders(ICanvas& canvas, const TZCell& c, TColor pen);
    // The cell's font on the canvas, in the given colour.
    static void SetCellFont(ICanvas& canvas, const TZCell& c, TColor color);
    // Reads the line's record into LineRec and points Ref at its fields (Offsets: kMaxRowFields
    // entries); returns the row format of its kind, empty for a kind the screen has none for.
    const std::vector<RowFmtEntry>& PrepareRow(TZTabIndex* Item, S_FieldRef& Ref, int32_t* Offsets);
    // Measures the row of a prepared line into its index item.
    void MeasureRow(int Line, TZTabIndex* Item, S_FieldRef& Ref, const std::vector<RowFmtEntry>& Format);
    // Reads and measures a line whose row height is not known yet.
    void MeasureLineIfNeeded(int Line, TZTabIndex* Item);
    // The layout passes: forward appends to the layout's lines; both add to used.
    bool LayoutForward(int From, TPageLayout& Layout, int& used);
    int LayoutBackward(int From, int* collected, TPageLayout& Layout, int& used);
    // The page row showing Line, -1 when none does.
    int RowOfLine(int Line) const;
    // The refresh modes (TRefreshMode) that need more than a line of work.
    TRefreshMode RefreshNewRecordLine();
    void BringInPendingLine();
    void RefreshTarget(bool Repaint);
    void RefreshTargetFull();
    // A page naming lines that went laid again over the lines left, the cursor on the nearest line to
    // its line, without a repaint.
    void RelayOverLinesLeft();
    void RefreshEnd(TRefreshMode Mode);
    // Redraws one page row when it is on the page.
    void OutPageRow(int Slot);
    // The commands that move the cursor or the page; each returns its refresh mode, 0 for none.
    int CurrentLine() const;
    TRefreshMode EmptyState();
    TRefreshMode CmdRelayPage(bool FromCurrent);
    TRefreshMode CmdDown();
    TRefreshMode CmdUp();
    TRefreshMode CmdPageUp();
    TRefreshMode CmdPageDown();
    TRefreshMode CmdFirstPage();
    TRefreshMode CmdLastPage();
    TRefreshMode CmdColumn(int Cmd);
    void LeaveNewRecordLine(bool FromTop);
    int LastRowOfPage() const;
    // The last row of the page current, the one above a cut last row.
    void SelectLastWholeRow();
    // The selection commands.
    TRefreshMode CmdInsert();
    TRefreshMode CmdDelete();
    TRefreshMode CmdEscSelect();
    TRefreshMode CmdSelectAll();
    // The column under the mouse, and the page row at y below the data area's top; ForClick puts a y
    // on a row's top in the row above.
    int ColumnAtMouse() const;
    int RowAt(int y, bool ForClick) const;
    // The bottom of page row Slot as shown: a row cut by the bottom of the data area ends there, and
    // the totals band below it is none of the row's.
    int ShownRowBottom(int Slot) const;
    // Redraws the whole grid outside the window's paint cycle.
    void PaintNow();
    // The row format, field and field reference of WorkRec's kind for the current column.
    void BindEditFields(int Kind);
    // The rest of loading the edit context once WorkRec holds the current record.
    bool LoadEditFields();
    // Refuses an item that cannot become a new line: not this grid's own, let go, a line already, or
    // held by a reference (but Own, the edit context's new record being posted).
    void CheckNewItem(const TZTabIndex* Item, const TZTabIndex* Own = nullptr) const;
    // The line of EditIndex in the active order, -1 when it is on none.
    int LineOfEditItem() const;
    void SetEditRect(int Col, int Y, int Height);
    int RoomBelowRow() const;
    int CurrentRowHeight() const;
    // The record position of the line before main position P, -1 at the start.
    int RecPosBefore(int P) const;
    // The record the logical file reaches after the record at Pos (-1: its first record): what a
    // record linked in behind Pos must lead to, so that the file keeps every record whatever order
    // the lines stand in.
    int FileSuccessor(int Pos);
    // Deletes the record at Old once its copy at Copy is linked in; when it cannot, deletes the copy
    // again and raises, so that the file holds the record once, at Old.
    void RetireRecord(int Old, int Copy);
    void SetSliderForLines();
    // Where a main key goes in the main index: at an equal key's place, so before it.
    int KeyPlace(const char* Key) const;
    // A secondary item (DItem, or a new one) for Item with a new key from Rec; placed by its key.
    TZTabDIndex* NewDopItemFor(TZTabIndex* Item, WRec* Rec, TZTabDIndex* DItem);
    // Refuses a record edit at position 0 of a compound file: its header, never a line's record.
    void CheckEditPos(int Pos) const;
    // The block AddRecordAt is adding: the position its next record gets, and checks that Op may
    // run at Line; refuses before anything is written.
    int BlockRecPos(int Op, int Line);
    // Refuses a change of the file or the lines while a block is open: its records lie behind the
    // used data, linked nowhere yet.
    void RefuseOpenBlock();
    // A block whose records another write went over (the end of the used data moved: another grid
    // or the file's owner wrote) can never be linked in: its lines leave the indexes, the block
    // closes, and the operation that found it is refused.
    void DropBrokenBlock();
    // Forgets the open block; with Drop its lines leave the indexes, their records never linked.
    void CloseBlock(bool Drop);
    // The block of lines being added (ops 6, 7, 8): its first and last line (held by the index),
    // where the end of used data stood when it began and the bytes of its records so far.
    TZTabIndex* BlockFirst() const { return Index.Ref(ItemRef::BlockFirst); }
    TZTabIndex* BlockLast() const { return Index.Ref(ItemRef::BlockLast); }
    int BlockStart = 0;
    int BlockBytes = 0;
};

// The list's index error for a line number outside the index.
[[noreturn]] void RaiseListIndex(int n);

// Sets Busy for one scope and restores what it was, on every path.
class TBusyGuard {
public:
    explicit TBusyGuard(TZTableCore& grid) : grid_(grid), was_(grid.Busy()) { grid.SetBusy(true); }
    ~TBusyGuard() { grid_.SetBusy(was_); }
    TBusyGuard(const TBusyGuard&) = delete;
    TBusyGuard& operator=(const TBusyGuard&) = delete;

private:
    TZTableCore& grid_;
    bool was_;
};
