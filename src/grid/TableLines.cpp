// The table's lines as its callers ask for them: which item is line n, the secondary index,
// numbering, lookup and folding.
#include <algorithm>
#include <cstring>

#include "grid/GridGlobals.h"
#include "grid/TableCore.h"
#include "recfile/WFile.h"
#include "rtl/ErrorProtocol.h"
#include "rtl/ScopeGuard.h"
#include "util/SortedLists.h"

void RaiseListIndex(int n) {
    RaiseErrorByNumber("List index out of bounds (" + std::to_string(n) + ")", 0);
}

TZTabIndex* TZTableCore::GetTabIndex(int NumIndex, bool bMain) {
    if (MainIndex().empty()) return nullptr;
    return bMain ? Index.MainAt(NumIndex) : Index.LineAt(NumIndex);
}

bool TZTableCore::IsLineHidden(int Line) {
    const TZTabIndex* item = GetTabIndex(Line, false);
    // No line at all is as much out of range as a line past the last.
    if (item == nullptr) RaiseListIndex(Line);
    return (item->Flags & tif_Hidden) != 0;
}

TZTabIndex* TZTableCore::MainLineOf(int Line, int* MainPos) {
    TZTabIndex* item = GetTabIndex(Line, !bDopActive());
    if (!bDopActive() || item == nullptr) {
        *MainPos = Line;
        return item;
    }
    // Never a place past the index as if the line stood there.
    *MainPos = Index.MainPosOf(item);
    if (*MainPos < 0) RaiseListIndex(Line);
    return item;
}

void TZTableCore::CreateDIndex() {
    if (!opened_) RaiseErrorByNumber("Необходимо вначале выполнить TabOpen", 0);
    if (!TabOnOnLoadDKey)
        RaiseErrorByNumber("отсутствует точка пользователя для загрузки ключа TabOnLoadDKey", 0);
    const bool wasActive = bDopActive();
    if (bDopActive()) FreeDopIndex();
    if (LenDopKey() == 0) SetLenDopKey(LenBaseKey());
    const int keyLen = LenDopKey();
    // The owner's key events see the lines in main order; a raising one leaves no index behind.
    {
        const auto dropIndex = OnScopeFail([this, wasActive] {
            FreeDopIndex();
            // The lines are in main order again: so are their numbers.
            if (wasActive) NumberLines(false);
        });
        // A line written by the grid is read where its record lies, as every reader does.
        for (TZTabIndex* main : MainIndex()) {
            ReadItemRec(main, lineRec_.get(), rCreateDIndex);
            TZTabDIndex* item = Index.NewSecondaryItem();
            item->Key = Index.NewSecondaryKey(keyLen);
            item->pIndx = main;
            LoadDopKey(lineRec_.get(), main, item);
            Index.AppendSecondary(item);
        }
    }
    // Equal keys stay in main order.
    Index.ActivateSecondary(keyLen);
    if (PostIndex) PostIndex(Sender, etpiCreateDIndex);
    NumberLines(false);
}

void TZTableCore::LoadDopKey(WRec* Rec, TZTabIndex*, TZTabDIndex* DItem) {
    TabOnOnLoadDKey(Sender, DItem->Key, Rec, DItem);
}

void TZTableCore::FreeDopIndex() {
    Index.DropSecondary();
}

void TZTableCore::DropDopIndex() {
    if (bDopActive()) FreeDopIndex();
}

bool TZTableCore::FindByKey(const char* Key, int KeyLen, bool MainOnly, bool Show) {
    bool found = false;
    // A key longer than the index's keys is compared over the index's key length only.
    const bool main = !bDopActive() || MainOnly;
    const int keyLen = main ? Index.LineKeyLength() : Index.LineSecondaryKeyLength();
    if (keyLen > 0)
        Page.SetTarget(main ? Index.FindMain(Key, std::min(KeyLen, keyLen), &found)
                            : Index.FindSecondary(Key, std::min(KeyLen, keyLen), &found));
    else
        Page.SetTarget(0);
    if (Show && found) Refresh(rfTarget, CurRow(), true);
    return found;
}

void TZTableCore::NumberLines(bool SetSlider) {
    Index.NumberLines();
    if (SetSlider && Host.SliderExists()) Host.SetSliderMax(SliderMaxForLines());
}

bool TZTableCore::CollapsExpand(int Line) {
    if (LineCount() == 0) return true;
    if (Line < 0) {
        // A current row whose line went folds nothing.
        Line = Page.LineOfRow(CurRow());
        if (Line < 0) return true;
    }
    if (Line >= LineCount() - 1 || (MainIndex()[static_cast<size_t>(Line)]->Flags & tif_HasChildren) == 0)
        return true;
    const int lv = MainIndex()[static_cast<size_t>(Line)]->Level;
    const int nx = MainIndex()[static_cast<size_t>(Line) + 1]->Level;
    // Levels beyond those the accordion remembers cannot fold.
    if (lv > nx || nx >= kTreeLevels) return true;
    Page.SetPending(Line);
    int k = lv + 1;
    while (k < kTreeLevels && LevelLines()[static_cast<size_t>(k)] < 0) ++k;
    const bool below = k < kTreeLevels;
    const int j = LevelLines()[static_cast<size_t>(lv)];
    // The owner hears of each fold as it is made; a hook that raises does not stop it: the lines
    // are folded whole and numbered, and its error raised after.
    TFirstError errors;
    if (below && j >= 0) {
        Index.Collapse(j, k);
        if (TabCollapsExpand)
            errors.Run([&] {
                ReadItemRec(MainIndex()[static_cast<size_t>(j)], lineRec_.get(), rUser);
                TabCollapsExpand(Sender, true, j, lv, lineRec_.get());
            });
        Index.ForgetLevels(nx);
    }
    if (below && Line == LevelLines()[static_cast<size_t>(lv)]) {
        if (lv == 0) Index.SetLevelLine(0, -1);
    } else {
        if (TabCollapsExpand)
            errors.Run([&] {
                ReadItemRec(MainIndex()[static_cast<size_t>(Line)], lineRec_.get(), rUser);
                TabCollapsExpand(Sender, false, Line + 1, lv, lineRec_.get());
            });
        Index.Expand(Line, nx);
        Index.SetLevelLine(lv, Line);
        Index.SetLevelLine(nx, Line + 1);
    }
    NumberLines(false);
    if (Host.SliderExists()) Host.SetSliderMax(SliderMaxForLines());
    errors.Raise();
    return true;
}
