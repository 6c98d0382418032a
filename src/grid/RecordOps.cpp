// Writing a line's record and placing its line in the indexes. The record is written first and the
// index changed only once the write succeeded, so that a failed write never leaves an index item
// pointing at a record that is not in the file.
#include <algorithm>
#include <cstring>

#include "grid/GridGlobals.h"
#include "grid/TableCore.h"
#include "recfile/RecordFormat.h"
#include "recfile/WFile.h"
#include "rtl/ErrorProtocol.h"
#include "rtl/ScopeGuard.h"
#include "structs/ScreenStructMap.h"
#include "structs/StructDict.h"
#include "util/SortedLists.h"

namespace {

// Where a record's link and length lie in its header.
constexpr int kRecLinkOffset = 1;
constexpr int kRecLenOffset = 5;

} // namespace

int TZTableCore::WriteFileRec(int Op, int Pos, WRec* Rec, int Link) {
    int at;
    if (bUserSource && recFile_ == nullptr) {
        if (SharedWorkFile == nullptr) RaiseErrorByNumber("Не задан рабочий файл для записи строк", 0);
        at = SharedWorkFile->AppendRecAtEnd(*Rec);
    } else {
        // Any other write would go over the records of an unfinished block.
        RefuseOpenBlock();
        CheckEditPos(Pos);
        WRec none(0);
        at = recFile_->EditRec(Op, LogFileNo, Rec != nullptr ? *Rec : none, Link, Pos);
    }
    modified_ = true;
    Edit.Written();
    return at;
}

// Each edit of the record file raises with nothing changed or returns done; two edits that make one
// change of a line are taken back together.
void TZTableCore::RetireRecord(int Old, int Copy) {
    const auto dropCopy = OnScopeFail([this, Copy] { WriteFileRec(kEditDelete, Copy, nullptr, 0); });
    WriteFileRec(kEditDelete, Old, nullptr, 0);
}

void TZTableCore::RefuseOpenBlock() {
    DropBrokenBlock();
    if (BlockLast() != nullptr)
        RaiseErrorByNumber("Блок записей файла " + recFile_->Name() + " не завершён", 0);
}

void TZTableCore::DropBrokenBlock() {
    if (BlockLast() == nullptr || recFile_->EndOffset() == BlockStart) return;
    CloseBlock(true);
    RaiseErrorByNumber("Блок записей файла " + recFile_->Name() + " прерван другой записью в файл", 0);
}

void TZTableCore::CheckEditPos(int Pos) const {
    if (Pos == 0 && recFile_->IsCompound()) RaiseBadAddress(recFile_->Name(), 0);
}

int TZTableCore::RecPosBefore(int P) const {
    if (P == 0) return -1;
    const int pos = MainIndex()[static_cast<size_t>(P - 1)]->RecPos;
    return pos;
}

int TZTableCore::FileSuccessor(int Pos) {
    if (recFile_ == nullptr) return NextFollows;
    if (Pos < 0) {
        int first = 0;
        recFile_->OpenLogFileAt(LogFileNo, first);
        return first;
    }
    CheckEditPos(Pos);
    int32_t link = NextFollows;
    uint16_t len = 0;
    recFile_->PeekAt(Pos, kRecLinkOffset, &link, sizeof link);
    recFile_->PeekAt(Pos, kRecLenOffset, &len, sizeof len);
    return link != NextFollows ? link : Pos + RecHeaderSize + len;
}

void TZTableCore::SetSliderForLines() {
    if (Host.SliderExists()) Host.SetSliderMax(SliderMaxForLines());
}

TZTabDIndex* TZTableCore::NewDopItemFor(TZTabIndex* Item, WRec* Rec, TZTabDIndex* DItem) {
    if (DItem == nullptr) DItem = Index.NewSecondaryItem();
    DItem->Key = Index.NewSecondaryKey(Index.LineSecondaryKeyLength());
    DItem->pIndx = Item;
    LoadDopKey(Rec, Item, DItem);
    return DItem;
}

int TZTableCore::KeyPlace(const char* Key) const {
    bool found = false;
    return Index.FindMain(Key, Index.LineKeyLength(), &found);
}

int TZTableCore::PostRecord(bool bNew, bool bRepos, TZTabDIndex* DItem, TZTabIndex* Item, bool bRefresh,
                            WRec* Rec, int* Line) {
    const int keyLen = Index.LineKeyLength();
    const bool keyed = keyLen != 0;
    // A line past the index (a page not refreshed since deletions) is refused before anything
    // changes, where the line places the record: a new one goes by its key in a keyed grid, and to
    // the end from the new-record line.
    const int lines = static_cast<int>(MainIndex().size());
    if (!bNew ? *Line < 0 || *Line >= lines : !keyed && !NewRecordLine() && (*Line < 0 || *Line > lines))
        RaiseListIndex(*Line);
    // The edit context's own new record becomes a line here (FinishEdit); the context then holds it
    // as that line.
    const bool contextsNew = bNew && Item != nullptr && Item == EditIndex() && bEditNew();
    if (bNew) CheckNewItem(Item, contextsNew ? Item : nullptr);
    int P = *Line;
    if (!bNew) {
        if (bDopActive()) {
            Item = MainLineOf(*Line, &P);
            DItem = DopIndex()[static_cast<size_t>(*Line)];
        } else {
            Item = MainIndex()[static_cast<size_t>(*Line)];
        }
    }
    const bool insert = bNew || (keyed && bRepos);
    if (!keyed && bNew && NewRecordLine()) P = *Line = static_cast<int>(MainIndex().size());
    // A line taken out for re-sorting goes back where it stood, with its keys, when its keys or its
    // write fail.
    int oldPos = -1, oldMain = -1, oldDop = -1;
    std::vector<char> oldKey;
    char* oldDopKey = nullptr;
    if (!bNew && insert) {
        oldPos = Item->RecPos;
        oldMain = P;
        oldKey.assign(Item->Key, Item->Key + keyLen);
        if (bDopActive()) {
            oldDop = *Line;
            oldDopKey = DItem->Key;
        }
        Index.TakeOutLine(P, oldDop);
    }
    {
        const auto putBack = OnScopeFail([&] {
            if (oldMain >= 0) {
                std::memcpy(Item->Key, oldKey.data(), oldKey.size());
                if (oldDop >= 0) {
                    DItem->Key = oldDopKey;
                    DItem->pIndx = Item;
                }
                Index.InsertLineAt(oldMain, Item, oldDop, DItem);
            }
        });
        if (keyed && insert) {
            if (bNew) Item->Key = Index.NewMainKey(keyLen);
            LoadMainKey(Rec, Item);
            P = KeyPlace(Item->Key);
        }
        // Both keys are made before anything is written, so that a raising key event changes
        // nothing. A new line has its secondary item too, keyed grid or not.
        if (insert && bDopActive()) DItem = NewDopItemFor(Item, Rec, DItem);
        if (insert) {
            const int prev = RecPosBefore(P);
            const int at = WriteFileRec(kEditInsertAfter, prev, Rec, FileSuccessor(prev));
            if (oldPos != -1 && !bUserSource) RetireRecord(oldPos, at);
            Item->RecPos = at;
        } else {
            Item->RecPos = WriteFileRec(kEditReplaceAtEnd, Item->RecPos, Rec, FileSuccessor(Item->RecPos));
        }
    }
    if (insert) {
        *Line = Index.InsertLine(P, Item, DItem);
        if (contextsNew) Edit.NewPosted();
    }
    Item->RowHeight = 0;
    Item->LineHeight = 0;
    if (bNew) SetSliderForLines();
    Item->Flags |= tif_Written;
    if (PostIndex) PostIndex(Sender, etpiReplaceIndexRecord);
    if (bRepos) {
        NumberLines(false);
        if (bRefresh) {
            Page.SetTarget(*Line);
            Refresh(rfTarget, CurRow(), true);
        }
    }
    return Item->RecPos;
}

void TZTableCore::CheckNewItem(const TZTabIndex* Item, const TZTabIndex* Own) const {
    if (!Index.IsNewItem(Item, Own))
        RaiseErrorByNumber(recFile_ != nullptr
                               ? "Новая строка файла " + recFile_->Name() + " не из этой таблицы"
                               : "Новая строка не из этой таблицы",
                           0);
}

int TZTableCore::InsertRecord(WRec* Rec, TZTabIndex* Item, int* Line, bool bRefresh) {
    if (Item == nullptr)
        Item = Index.NewItem();
    else
        CheckNewItem(Item);
    const int keyLen = Index.LineKeyLength();
    if (*Line < 0) *Line = keyLen != 0 || NewRecordLine() ? 0 : Page.CurrentLine();
    TZTabDIndex* dop = nullptr;
    // Keys first, then the record: a raising key event or a failed write leaves the lines as they were.
    {
        const auto freeItem = OnScopeFail([this, Item] { FreeIndexItem(Item); });
        if (keyLen != 0) {
            // Every line counted is placed: a key the item brings is replaced by one from its record,
            // and the caller's key is left alone.
            Item->Key = Index.NewMainKey(keyLen);
            LoadMainKey(Rec, Item);
            *Line = KeyPlace(Item->Key);
        } else if (NewRecordLine()) {
            *Line = static_cast<int>(MainIndex().size());
        }
        *Line = std::clamp(*Line, 0, static_cast<int>(MainIndex().size()));
        if (bDopActive()) dop = NewDopItemFor(Item, Rec, nullptr);
        const int prev = RecPosBefore(*Line);
        Item->RecPos = WriteFileRec(kEditInsertAfter, prev, Rec, FileSuccessor(prev));
    }
    Item->Flags |= tif_Written;
    *Line = Index.InsertUncounted(*Line, Item, dop);
    // The event runs before the line is counted; counted it is whatever the event does, so that a
    // raising handler leaves a line that can be written and deleted.
    TFirstError event;
    event.Run([this] {
        if (PostIndex) PostIndex(Sender, etpiAddRecord);
    });
    Index.CountLines();
    event.Raise();
    NumberLines(false);
    SetSliderForLines();
    Page.LeaveNewRecord();
    Page.SetTarget(*Line);
    if (bRefresh) Refresh(rfTarget, CurRow(), true);
    return Item->RecPos;
}

int TZTableCore::BlockRecPos(int Op, int Line) {
    const bool open = BlockLast() != nullptr;
    switch (Op) {
    case kEditInsertAfter:
    case kEditBlockStart:
        RefuseOpenBlock();
        return Op == kEditBlockStart ? recFile_->EndOffset() : -1;
    case kEditBlockNext:
    case kEditBlockFinish: {
        if (!open) RaiseErrorByNumber("Блок записей файла " + recFile_->Name() + " не начат", 0);
        DropBrokenBlock();
        // The block's records follow each other in the file: its lines must do so in the index.
        if (Line != Index.MainPosOf(BlockLast()) + 1)
            RaiseErrorByNumber("Строка " + std::to_string(Line) + " не продолжает блок записей файла " +
                                   recFile_->Name(),
                               0);
        return BlockStart + BlockBytes;
    }
    default:
        RaiseErrorByNumber("Добавление строки операцией " + std::to_string(Op) + " невозможно", 0);
    }
}

void TZTableCore::CloseBlock(bool Drop) {
    // The file's open block is this grid's while it holds the block's lines.
    if (BlockFirst() != nullptr && recFile_ != nullptr) recFile_->AbandonBlock();
    if (Drop && BlockFirst() != nullptr) {
        Index.RemoveRange(Index.MainPosOf(BlockFirst()), Index.MainPosOf(BlockLast()));
        NumberLines(false);
        SetSliderForLines();
    }
    Index.SetRef(ItemRef::BlockFirst, nullptr);
    Index.SetRef(ItemRef::BlockLast, nullptr);
    BlockStart = 0;
    BlockBytes = 0;
}

int TZTableCore::AddRecordAt(int Op, int Line, bool bRefresh, WRec* Rec) {
    if (recFile_ == nullptr) RaiseErrorByNumber("Не задан файл записей", 0);
    // A keyed grid places a line by its key (InsertRecord); one put at a chosen place would leave
    // the main index unsorted, and the blocks added here stand together, not by key.
    if (Index.LineKeyLength() != 0)
        RaiseErrorByNumber("Нельзя добавлять записи с ключами в заданное место", 0);
    if (NewRecordLine()) Line = static_cast<int>(MainIndex().size());
    Line = std::clamp(Line, 0, static_cast<int>(MainIndex().size()));
    int at = BlockRecPos(Op, Line);
    // A finished block is linked in behind the line before its first line.
    int first = Line;
    if (Op == kEditBlockFinish) {
        first = Index.MainPosOf(BlockFirst());
        if (first >= Line)
            RaiseErrorByNumber("Блок записей файла " + recFile_->Name() + " без первой строки", 0);
    }
    const int prev = RecPosBefore(first);
    if (Op == kEditInsertAfter || Op == kEditBlockFinish) CheckEditPos(prev);
    TZTabIndex* item = Index.NewItem();
    TZTabDIndex* dop = nullptr;
    {
        const auto dropLine = OnScopeFail([this, item, Op] {
            RunQuietly([this, item] { FreeIndexItem(item); });
            // A block that cannot go on is never linked in: its lines go with it.
            if (Op != kEditInsertAfter) CloseBlock(true);
        });
        if (bDopActive()) dop = NewDopItemFor(item, Rec, nullptr);
        const bool links = Op == kEditInsertAfter || Op == kEditBlockFinish;
        const int written =
            recFile_->EditRec(Op, LogFileNo, *Rec, links ? FileSuccessor(prev) : NextFollows, prev);
        if (Op == kEditInsertAfter) at = written;
    }
    item->RecPos = at;
    item->Flags |= tif_Written;
    Line = Index.InsertUncounted(Line, item, dop);
    if (Op == kEditBlockStart) {
        Index.SetRef(ItemRef::BlockFirst, item);
        BlockStart = at;
    }
    if (Op == kEditBlockStart || Op == kEditBlockNext) {
        Index.SetRef(ItemRef::BlockLast, item);
        BlockBytes += RecHeaderSize + Rec->len;
    }
    if (Op == kEditBlockFinish) CloseBlock(false);
    // The event runs before the line is counted; counted it is whatever the event does, so that a
    // raising handler leaves a line that can be written and deleted. In an open block, whose caller
    // gives up, the block's lines go as on every other block failure.
    TFirstError event;
    event.Run([this] {
        if (PostIndex) PostIndex(Sender, etpiAddRecord);
    });
    Index.CountLines();
    if (event.Raised() && BlockLast() != nullptr) RunQuietly([this] { CloseBlock(true); });
    event.Raise();
    SetSliderForLines();
    Page.LeaveNewRecord();
    Page.SetTarget(Line);
    if (bRefresh && Op == kEditBlockFinish) Refresh(rfTarget, CurRow(), true);
    return at;
}

int TZTableCore::WriteRecord(int Mode, int* Line, WRec* Rec, bool bRepos, bool bRefresh) {
    if (LineCount() == 0 || *Line + 1 > LineCount() || *Line < 0) return -1;
    switch (Mode) {
    case 1: {
        int P = *Line;
        TZTabIndex* item = MainLineOf(*Line, &P);
        const int pos = item->RecPos;
        if (bUserSource)
            modified_ = true;
        else
            WriteFileRec(kEditDelete, pos, nullptr, 0);
        Index.FreeLine(P, *Line);
        SetSliderForLines();
        return pos;
    }
    case 2:
        return PostRecord(false, bRepos, nullptr, nullptr, bRefresh, Rec, Line);
    case 4:
    case 5: {
        TZTabIndex* item = GetTabIndex(*Line, false);
        item->RecPos = WriteFileRec(Mode == 4 ? kEditRewrite : kEditReplace, item->RecPos, Rec, 0);
        item->Flags |= tif_Written;
        // The record changed: its row is measured anew.
        item->RowHeight = 0;
        item->LineHeight = 0;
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
