// Writing a line's record and placing its line in the indexes. The record is written first and the
// index changed only once the write succeeded, so that a failed write never leaves an index item
// pointing at a record that is not in the file.
#include <algorithm>
#include <cstring>

#include "grid/GridGlobals.h"
#include "grid/TableCore.h"
#include "recfile/SortedLists.h"
#include "recfile/WFile.h"
#include "rtl/ErrorProtocol.h"
#include "structs/ScreenStructMap.h"
#include "structs/StructDict.h"

namespace {

constexpr int kOpDelete = 1;
constexpr int kOpReplaceAtEnd = 2;
constexpr int kOpInsertAfter = 3;
constexpr int kOpRewrite = 4;
constexpr int kOpReplace = 5;
constexpr int kOpBlockFinish = 8;
constexpr int kModeShowLine = 15;

// Where a key goes among sorted items: at an equal key's place, so before it.
template <class Item>
int SortedPlace(const std::vector<Item*>& items, const char* key, int len) {
    bool found = false;
    return FindInSortedKeys(key, static_cast<int>(items.size()), std::max(len, 0), &found,
                            [&items](int i) { return items[static_cast<size_t>(i)]->Key; });
}

template <class Item>
void InsertAt(std::vector<Item*>& items, int pos, Item* item) {
    items.insert(items.begin() + pos, item);
}

template <class Item>
void RemoveAt(std::vector<Item*>& items, int pos) {
    items.erase(items.begin() + pos);
}

} // namespace

int TZTableCore::WriteFileRec(int Op, int Pos, WRec* Rec, int Link) {
    int at;
    if (bUserSource && RecFile == nullptr) {
        if (SharedWorkFile == nullptr) RaiseErrorByNumber("Не задан рабочий файл для записи строк", 0);
        at = SharedWorkFile->EndOffset();
        SharedWorkFile->AppendRecAtEnd(*Rec);
    } else {
        WRec none(0);
        at = RecFile->EditRec(Op, LogFileNo, Rec != nullptr ? *Rec : none, Link, Pos);
    }
    bModified = true;
    bEdited = false;
    bEditRepos = false;
    return at;
}

int TZTableCore::RecPosBefore(int P) const {
    if (P == 0) return -1;
    const int pos = MainIndex[static_cast<size_t>(P - 1)]->RecPos;
    return pos;
}

int TZTableCore::RecPosAt(int P) const {
    if (P >= static_cast<int>(MainIndex.size())) return EndPos;
    const int pos = MainIndex[static_cast<size_t>(P)]->RecPos;
    return pos;
}

void TZTableCore::SetSliderForLines() {
    if (Host.SliderExists()) Host.SetSliderMax(SliderMaxForLines());
}

TZTabDIndex* TZTableCore::NewDopItemFor(TZTabIndex* Item, WRec* Rec, TZTabDIndex* DItem) {
    if (DItem == nullptr) DItem = Lines.NewDopItem();
    DItem->Key = Lines.DopKeys.Alloc(LenDopKey);
    DItem->pIndx = Item;
    LoadDopKey(Rec, Item, DItem);
    return DItem;
}

int TZTableCore::PlaceDopItem(TZTabDIndex* DItem) {
    int pos = SortedPlace(DopIndex, DItem->Key, LenDopKey);
    InsertAt(DopIndex, pos, DItem);
    return pos;
}

int TZTableCore::PostRecord(bool bNew, bool bRepos, TZTabDIndex* DItem, TZTabIndex* Item, bool bRefresh,
                            WRec* Rec, int* Line) {
    int P = *Line;
    int oldPos = -1;
    bool insert = false;
    // Where a line taken out for re-sorting stood, to put it back when its write fails.
    int oldMain = -1, oldDop = -1;
    std::vector<char> oldKey;
    if (!bNew) {
        if (bDopActive) {
            Item = MainLineOf(*Line, &P);
            DItem = DopIndex[static_cast<size_t>(*Line)];
        } else {
            Item = MainIndex[static_cast<size_t>(*Line)];
        }
    }
    if (LenBaseKey != 0) {
        if (bNew) {
            Item->Key = Lines.MainKeys.Alloc(LenBaseKey);
            insert = true;
        } else if (bRepos) {
            if (bDopActive) {
                oldDop = *Line;
                RemoveAt(DopIndex, oldDop);
            }
            oldPos = Item->RecPos;
            oldMain = P;
            oldKey.assign(Item->Key, Item->Key + LenBaseKey);
            RemoveAt(MainIndex, P);
            insert = true;
        }
        if (insert) {
            LoadMainKey(Rec, Item);
            P = SortedPlace(MainIndex, Item->Key, LenBaseKey);
        }
    } else if (bNew) {
        if (NewRecordLine) P = *Line = static_cast<int>(MainIndex.size());
        insert = true;
    }
    const int next = RecPosAt(insert ? P : P + 1);
    if (insert) {
        try {
            Item->RecPos = WriteFileRec(kOpInsertAfter, RecPosBefore(P), Rec, next);
        } catch (...) {
            if (oldMain >= 0) {
                std::memcpy(Item->Key, oldKey.data(), oldKey.size());
                InsertAt(MainIndex, oldMain, Item);
                if (oldDop >= 0) InsertAt(DopIndex, oldDop, DItem);
            }
            throw;
        }
        InsertAt(MainIndex, P, Item);
        // A new line has its secondary item too, keyed grid or not.
        if (bDopActive) {
            DItem = NewDopItemFor(Item, Rec, DItem);
            *Line = PlaceDopItem(DItem);
        } else {
            *Line = P;
        }
        // The old version goes once the new one is linked in: a failed write keeps the old line.
        if (oldPos != -1 && !bUserSource) WriteFileRec(kOpDelete, oldPos, nullptr, 0);
    } else {
        Item->RecPos = WriteFileRec(kOpReplaceAtEnd, Item->RecPos, Rec, next);
    }
    Item->RowHeight = 0;
    Item->LineHeight = 0;
    if (bNew) {
        ++LineCount;
        SetSliderForLines();
    }
    Item->Flags |= tif_Written;
    if (PostIndex) PostIndex(Sender, etpiReplaceIndexRecord);
    if (bRepos) {
        NumberLines(false);
        if (bRefresh) {
            TargetLine = *Line;
            Refresh(kModeShowLine, CurRow, true);
        }
    }
    return Item->RecPos;
}

int TZTableCore::InsertRecord(WRec* Rec, TZTabIndex* Item, int* Line, bool bRefresh) {
    if (Item == nullptr) Item = Lines.NewItem();
    if (*Line < 0) *Line = PageLines[static_cast<size_t>(CurRow)];
    if (LenBaseKey != 0) {
        // Every line counted is placed: a key the item brings is replaced by one from its record,
        // and the caller's key is left alone.
        Item->Key = Lines.MainKeys.Alloc(LenBaseKey);
        LoadMainKey(Rec, Item);
        *Line = SortedPlace(MainIndex, Item->Key, LenBaseKey);
    } else if (NewRecordLine) {
        *Line = static_cast<int>(MainIndex.size());
        if (bRefresh) NewRecordLine = false;
    }
    *Line = std::clamp(*Line, 0, static_cast<int>(MainIndex.size()));
    try {
        Item->RecPos = WriteFileRec(kOpInsertAfter, RecPosBefore(*Line), Rec, RecPosAt(*Line));
    } catch (...) {
        FreeIndexItem(Item);
        throw;
    }
    InsertAt(MainIndex, *Line, Item);
    Item->Flags |= tif_Written;
    if (bDopActive) *Line = PlaceDopItem(NewDopItemFor(Item, Rec, nullptr));
    if (PostIndex) PostIndex(Sender, etpiAddRecord);
    ++LineCount;
    NumberLines(false);
    SetSliderForLines();
    NewRecordLine = false;
    TargetLine = *Line;
    if (bRefresh) Refresh(kModeShowLine, CurRow, true);
    return Item->RecPos;
}

int TZTableCore::AddRecordAt(int Op, int Line, bool bRefresh, WRec* Rec) {
    if (RecFile == nullptr) RaiseErrorByNumber("Не задан файл записей", 0);
    if (NewRecordLine) {
        Line = static_cast<int>(MainIndex.size());
        if (bRefresh) NewRecordLine = false;
    }
    Line = std::clamp(Line, 0, static_cast<int>(MainIndex.size()));
    const int at = RecFile->EditRec(Op, LogFileNo, *Rec, RecPosAt(Line), RecPosBefore(Line));
    TZTabIndex* item = Lines.NewItem();
    item->RecPos = at;
    item->Flags |= tif_Written;
    InsertAt(MainIndex, Line, item);
    if (bDopActive) Line = PlaceDopItem(NewDopItemFor(item, Rec, nullptr));
    if (PostIndex) PostIndex(Sender, etpiAddRecord);
    ++LineCount;
    SetSliderForLines();
    NewRecordLine = false;
    TargetLine = Line;
    if (bRefresh && Op == kOpBlockFinish) Refresh(kModeShowLine, CurRow, true);
    return at;
}

int TZTableCore::WriteRecord(int Mode, int* Line, WRec* Rec, bool bRepos, bool bRefresh) {
    if (LineCount == 0 || *Line + 1 > LineCount || *Line < 0) return -1;
    switch (Mode) {
    case 1: {
        int P = *Line;
        TZTabIndex* item = MainLineOf(*Line, &P);
        const int pos = item->RecPos;
        if (bUserSource)
            bModified = true;
        else
            WriteFileRec(kOpDelete, pos, nullptr, 0);
        if (bDopActive) RemoveAt(DopIndex, *Line);
        FreeIndexItem(item);
        RemoveAt(MainIndex, P);
        --LineCount;
        SetSliderForLines();
        return pos;
    }
    case 2:
        return PostRecord(false, bRepos, nullptr, nullptr, bRefresh, Rec, Line);
    case 4:
    case 5: {
        TZTabIndex* item = GetTabIndex(*Line, false);
        item->RecPos = WriteFileRec(Mode == 4 ? kOpRewrite : kOpReplace, item->RecPos, Rec, 0);
        item->Flags |= tif_Written;
        return item->RecPos;
    }
    default:
        return -1;
    }
}

bool TZTableCore::NextVisibleLine(int* Line, int Limit) {
    for (;;) {
        if (*Line + 1 >= Limit) return false;
        ++*Line;
        if (!IsLineHidden(*Line)) return true;
    }
}

int TZTableCore::ObjectToRec(void* Obj, WRec* Rec, uint8_t Kind) {
    const int n = GetScreenStructNo(NumFileScreen(), static_cast<int8_t>(Kind));
    // A kind without a structure cannot be packed; an empty record written in its place would lose
    // the object.
    if (n < 0 || StructDict == nullptr)
        RaiseErrorByNumber("Для записи вида " + std::to_string(Kind) + " экрана " +
                               std::to_string(NumFileScreen()) + " нет структуры",
                           0);
    return StructDict->PackRec(n, Obj, Kind, Rec);
}
