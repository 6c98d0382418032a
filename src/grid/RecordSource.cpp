// Binding the grid to its record source and building the main index.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "grid/GridGlobals.h"
#include "grid/TableCore.h"
#include "rtl/ErrorProtocol.h"
#include "rtl/Exception.h"
#include "rtl/ScopeGuard.h"
#include "util/SortedLists.h"

namespace {

constexpr int kRecHeaderLenOffset = 5;

} // namespace

void TZTableCore::TabOpen(WFile* File, int NumLogFile, bool bShowIt) {
    if (File == nullptr && !TabRead) RaiseErrorByNumber("Не задано имя п/п Чтение", 0);
    // A grid opened again lets go of what it showed first.
    if (opened_) TabClose();
    show_ = bShowIt;
    if (File == nullptr) {
        bUserSource = true;
    } else {
        recFile_ = File;
        LogFileNo = NumLogFile;
    }
    Index.SetSourceName(File != nullptr ? File->Name() : std::string());
    Page.LeaveNewRecord();
    if (TabChgShpCell)
        for (int i = 0; i < ShapHeadCount(); ++i)
            TabChgShpCell(Sender, i, ShapCells()[static_cast<size_t>(i)].get());
    {
        // An index that could not be read whole is no index: the grid stays closed.
        const auto stayClosed = OnScopeFail([this] {
            FreeDopIndex();
            RunQuietly([this] { FreeMainIndex(); });
            opened_ = false;
            recFile_ = nullptr;
            bUserSource = false;
        });
        StartSource();
        opened_ = true;
        BuildMainIndex();
    }
    Host.ShowTable(true);
    AutoShapHeight();
    if (ColCount() != 0) {
        StretchColumns();
        Header.WidthFitted(Host.ControlWidth());
    }
    // A hidden control may have had no height while the index was built: its first page is laid out
    // again at the size it has once shown.
    if (show_ && CanVisible && LineCount() != 0 && PageRowCount() == 0) {
        LayoutPage(0, false, false);
        Page.SelectRow(0);
        Page.SetTarget(PageRowCount() == 0 ? 0 : PageLines()[0]);
    }
    show_ = true;
    if (!TabOnHint) Host.SetTableShowHint(false);
    ready_ = true;
}

void TZTableCore::StartSource() {
    if (TabInit)
        TabInit(Sender);
    else if (recFile_ != nullptr)
        recFile_->OpenLogFile(LogFileNo);
}

void TZTableCore::CreateIndex() {
    if (!opened_) RaiseErrorByNumber("Необходимо вначале выполнить TabOpen", 0);
    // The lines of an open block have no records in the file yet: they would be lost.
    if (recFile_ != nullptr) RefuseOpenBlock();
    StartSource();
    BuildMainIndex();
}

void TZTableCore::BuildMainIndex() {
    // The lines are read aside and taken only once whole: a source or a key event that raises
    // leaves the lines as they were.
    int end = 0;
    const int keyLen = Index.BeginBuild();
    {
        const auto dropBuild = OnScopeFail([this] { Index.DropBuild(); });
        if (CreatorIndex) {
            end = static_cast<int>(CreatorIndex(Sender));
        } else {
            for (;;) {
                TZTabIndex* item = Index.NewItem();
                item->RecPos = -1;
                bool ok;
                {
                    const auto freeItem = OnScopeFail([this, item] { FreeIndexItem(item); });
                    ok = TabRead ? TabRead(Sender, rCreateIndex, item, lineRec_.get())
                                 : ReadFileLine(recFile_, 0, item, lineRec_.get());
                }
                if (!ok) {
                    end = item->RecPos;
                    FreeIndexItem(item);
                    break;
                }
                const auto freeItem = OnScopeFail([this, item] { FreeIndexItem(item); });
                // A key the handler made is taken into the grid's store, whose keys all go at once.
                char* own = item->Key;
                item->Key = Index.NewMainKey(keyLen);
                if (own != nullptr) {
                    if (item->Key != nullptr) std::memcpy(item->Key, own, static_cast<size_t>(keyLen));
                    std::free(own);
                } else if (item->Key != nullptr) {
                    LoadMainKey(lineRec_.get(), item);
                }
                Index.Append(item);
            }
            // Equal keys stay in file order.
            if (keyLen != 0) Index.SortBuild();
        }
    }
    CloseBlock(false);
    // The old lines go with their secondary index; a context on any of them, or a new record's
    // that was to join them, is lost. An owner's hook that raises as they go is raised once the new
    // lines stand.
    TFirstError errors;
    errors.Run([this] { Index.TakeBuild(); });
    Edit.Lose();
    endPos_ = end;
    if (PostIndex) PostIndex(Sender, etpiCreateIndex);
    // The rows named lines of the old index; so did a saved view.
    Page.Clear();
    Page.SetLine(0);
    Page.SetTarget(0);
    if (LineCount() != 0) {
        NumberLines(false);
        if (show_ && CanVisible) {
            // Sizing waits for the first page; a page that fails leaves the layout as ready as it was.
            const bool ready = bShapReady();
            const auto keepReady = OnScopeFail([this, ready] { Header.SetReady(ready); });
            Header.SetReady(false);
            LayoutPage(0, false, false);
            Header.SetReady(Header.IsSplit());
            Page.SelectRow(0);
            Page.SetTarget(PageRowCount() == 0 ? 0 : PageLines()[0]);
        }
    }
    errors.Raise();
}

bool TZTableCore::ReadFileLine(WFile* File, int Mode, TZTabIndex* Item, WRec* Rec) {
    if (File == nullptr) return false;
    if (Mode != 0) return File->ReadRecAt(Item->RecPos, *Rec);
    bool ok = File->ReadRec(*Rec);
    Item->RecPos = File->LastRecPos();
    return ok;
}

void TZTableCore::LoadMainKey(WRec* Rec, TZTabIndex* Item) {
    std::memset(Item->Key, 0, static_cast<size_t>(Index.LineKeyLength()));
    if (TabOnOnLoadKey) TabOnOnLoadKey(Sender, Item->Key, Rec, Item);
}

int TZTableCore::ReadItemRec(TZTabIndex* Item, WRec* Rec, TypeRead Type) {
    if ((Item->Flags & tif_Written) != 0 && bUserSource && SharedWorkFile != nullptr)
        SharedWorkFile->ReadRecAt(Item->RecPos, *Rec);
    else if (TabRead)
        TabRead(Sender, Type, Item, Rec);
    else
        ReadFileLine(recFile_, Type, Item, Rec);
    return Item->RecPos;
}

int TZTableCore::ReadLineRec(int Line, WRec* Rec, TypeRead Type) {
    TZTabIndex* item = GetTabIndex(Line, false);
    if (item == nullptr) RaiseListIndex(Line);
    return ReadItemRec(item, Rec, Type);
}

int TZTableCore::LineRecLength(int Line) {
    if (recFile_ == nullptr) return 0;
    TZTabIndex* item = GetTabIndex(Line, false);
    if (item == nullptr) return 0;
    int pos = item->RecPos;
    recFile_->Seek(pos);
    uint16_t len = 0;
    try {
        recFile_->PeekAt(pos, kRecHeaderLenOffset, &len, sizeof len);
    } catch (const Exception&) {
        return 0;
    }
    return len;
}

void TZTableCore::TabClose() {
    if (!opened_) return;
    if (PostIndex) PostIndex(Sender, etpiTabClose);
    opened_ = false;
    // The owner's lines changed here go back to it; a hand-over that fails leaves the grid open with
    // them, so that nothing is lost.
    if (modified_ && bUserSource && TabStartCreatNewFile && TabEndCreatNewFile) {
        const auto stayOpen = OnScopeFail([this] { opened_ = true; });
        TabStartCreatNewFile(Sender);
        CreatNewFile();
        TabEndCreatNewFile(Sender);
    }
    if (TabEnd) TabEnd(Sender);
    ShowSlider(false);
    Host.ShowTable(false);
    CloseBlock(false);
    // The edit context's item, new or a line's, goes with the lines: the context is lost. An owner's
    // hook that raises as they go is raised once the grid is closed.
    TFirstError errors;
    errors.Run([this] { Index.Reset(); });
    Edit.Lose();
    Edit.DropEdit();
    recFile_ = nullptr;
    bUserSource = false;
    curColumn_ = 0;
    select_ = false;
    Page.Clear();
    ready_ = false;
    errors.Raise();
}

void TZTableCore::FreeIndexItem(TZTabIndex* Item) {
    Index.Free(Item);
}

void TZTableCore::ReleaseUsePar(TZTabIndex* Item) {
    if (Item->UsePar != nullptr) {
        if (TabOnDelUsePar) {
            TabOnDelUsePar(Sender, Item);
        } else {
            std::free(Item->UsePar);
            Item->UsePar = nullptr;
        }
    }
}

void TZTableCore::FreeMainIndex() {
    CloseBlock(false);
    Index.ClearLines();
}
