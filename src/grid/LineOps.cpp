// Deleting, copying and moving the marked lines with the owner's consent, and handing every line
// back to the owner. Each line's record is changed in the file before its line changes in the index.
#include <algorithm>

#include "grid/FirstError.h"
#include "grid/GridGlobals.h"
#include "grid/TableCore.h"
#include "recfile/WFile.h"
#include "rtl/ErrorProtocol.h"
#include "rtl/UserPrompt.h"

namespace {

constexpr int kQuestionDelete = 2;
constexpr int kQuestionDeleteNamed = 5;
constexpr int kWarningInsideMarked = 3;

} // namespace

bool TZTableCore::DeleteLines() {
    return DeleteLines("", 0);
}

bool TZTableCore::DeleteLines(const std::string& Text, int MsgNo) {
    if ((NewRecordLine() && MarkedCount() == 0) || LineCount() == 0 || select_) return false;
    // Even lines whose records the owner takes away itself: a block line has no record to take.
    RefuseOpenBlock();
    // The current line is deleted when no line is marked: then it must be a line. With marks it only
    // says where the cursor goes afterwards.
    int cur = NewRecordLine() || MarkedCount() > 0
                  ? std::min(PageLines()[static_cast<size_t>(CurRow())], LineCount() - 1)
                  : Page.CurrentLine();
    Page.LeaveNewRecord();
    bool skip = false;
    if (TabOnDelete && TabOnDelete(Sender, false, nullptr, skip, -1)) return false;
    if (!skip && MsgNo >= 0) {
        UserPrompt& prompt = CurrentUserPrompt();
        if (!prompt.AskYesNoByNumber("", MsgNo == 0 ? kQuestionDelete : MsgNo)) return false;
        if (!Text.empty() && !prompt.AskYesNoByNumberRed(Text, kQuestionDeleteNamed)) return false;
    }
    const bool marked = MarkedCount() > 0;
    int end = marked ? LineCount() : std::min(cur + 1, LineCount());
    bool deleted = false;
    TFirstError errors;
    for (int i = marked ? 0 : cur; i < end;) {
        int P = i;
        TZTabIndex* item = MainLineOf(i, &P);
        if (marked && (item->Flags & tif_Marked) == 0) {
            ++i;
            continue;
        }
        bool reg = true;
        if (TabOnDelete && !TabOnDelete(Sender, true, item, reg, i)) {
            ++i;
            continue;
        }
        if (reg) {
            if (bUserSource)
                modified_ = true;
            else
                WriteFileRec(kEditDelete, item->RecPos, nullptr, 0);
        }
        if (cur > P || cur == LineCount() - 1) --cur;
        // The line goes whatever the owner's hook on its data raises; the rest go too, and the
        // error is raised once the table is shown anew.
        errors.Run([&] { Index.FreeLine(P, i); });
        --end;
        deleted = true;
    }
    bool reposition = true;
    if (deleted && PostIndex) {
        const int before = TargetLine();
        reposition = PostIndex(Sender, etpiDeleteRecord);
        if (reposition && TargetLine() != before) cur = TargetLine();
    }
    NumberLines(false);
    if (deleted) SetSliderForLines();
    if (deleted && reposition) GoToLine(std::max(cur, 0));
    errors.Raise();
    return deleted;
}

bool TZTableCore::CopyMarked() {
    if (MarkedCount() == 0 || select_) return false;
    if (bDopActive()) RaiseErrorByNumber("В случае наличия вторичных ключей копирование невозможно", 0);
    if (!NewRecordLine()) {
        const int line = Page.CurrentLine();
        if ((MainIndex()[static_cast<size_t>(line)]->Flags & tif_Marked) != 0 && line != 0 &&
            (MainIndex()[static_cast<size_t>(line) - 1]->Flags & tif_Marked) != 0) {
            CurrentUserPrompt().ShowWarningByNumber("", kWarningInsideMarked);
            return false;
        }
    }
    if (TabOnCopy && !TabOnCopy(Sender, rDiag, nullptr, nullptr)) return false;
    int target = NewRecordLine() ? LineCount() : Page.CurrentLine();
    Page.SetTarget(Index.LineKeyLength() != 0 ? LineCount() + MarkedCount() : target);
    for (int i = 0; i < LineCount(); ++i) {
        TZTabIndex* item = MainIndex()[static_cast<size_t>(i)];
        if ((item->Flags & tif_Marked) == 0) continue;
        ReadLineRec(i, lineRec_.get(), rUser);
        Index.Mark(i, false);
        TZTabIndex* copy = Index.NewItem();
        copy->Flags = item->Flags;
        copy->ExtFlags = item->ExtFlags;
        copy->Level = item->Level;
        if (TabOnCopy && !TabOnCopy(Sender, rWork, copy, lineRec_.get())) {
            FreeIndexItem(copy);
            continue;
        }
        // A copy placed above line i moves it down, and the loop meets it again unmarked.
        int at = target;
        InsertRecord(lineRec_.get(), copy, &at, false);
        if (Index.LineKeyLength() == 0) target = at + 1;
    }
    if (PostIndex) PostIndex(Sender, etpiCopyRecord);
    Page.LeaveNewRecord();
    Refresh(rfTarget, CurRow(), true);
    return true;
}

bool TZTableCore::MoveMarked() {
    if (MarkedCount() == 0 || select_) return false;
    if (bDopActive()) RaiseErrorByNumber("В случае наличия вторичных ключей перемещение невозможно", 0);
    if (Index.LineKeyLength() != 0) RaiseErrorByNumber("Нельзя перемещать записи с ключами", 0);
    if (!NewRecordLine() && (MainIndex()[static_cast<size_t>(Page.CurrentLine())]->Flags & tif_Marked) != 0) {
        CurrentUserPrompt().ShowWarningByNumber("", kWarningInsideMarked);
        return false;
    }
    if (TabOnMove && !TabOnMove(Sender, rDiag, 0, 0)) return false;
    int target;
    if (NewRecordLine()) {
        target = LineCount();
        Page.SetTarget(LineCount() - 1);
    } else {
        target = Page.CurrentLine();
        Page.SetTarget(target);
    }
    for (int i = 0; i < LineCount();) {
        TZTabIndex* item = MainIndex()[static_cast<size_t>(i)];
        if ((item->Flags & tif_Marked) == 0) {
            ++i;
            continue;
        }
        Index.Mark(i, false);
        ReadLineRec(i, lineRec_.get(), rUser);
        if (TabOnMove && !TabOnMove(Sender, rWork, target, i)) {
            ++i;
            continue;
        }
        // The record is linked in at its new place before its old place goes: a failed write leaves
        // the line where it was, its record untouched.
        if (recFile_ != nullptr) {
            const int prev = RecPosBefore(target);
            const int at = WriteFileRec(kEditInsertAfter, prev, lineRec_.get(), FileSuccessor(prev));
            RetireRecord(item->RecPos, at);
            item->RecPos = at;
        }
        if (i < target) {
            Index.MoveMain(i, target - 1);
        } else {
            Index.MoveMain(i, target);
            ++i;
            ++target;
        }
    }
    Page.LeaveNewRecord();
    if (PostIndex) PostIndex(Sender, etpiMoveRecord);
    Refresh(rfTarget, CurRow(), true);
    return true;
}

void TZTableCore::CreatNewFile() {
    if (bDopActive())
        RaiseErrorByNumber("В случае наличия вторичных ключей использование CreatNewFile невозможно", 0);
    if (!modified_) return;
    if (!TabWrite) RaiseErrorByNumber("Не задано имя п/п Запись", 0);
    if (!TabStartCreatNewFile) RaiseErrorByNumber("Не задано имя п/п StartCreatNewFile", 0);
    if (!TabEndCreatNewFile) RaiseErrorByNumber("Не задано имя п/п EndCreatNewFile", 0);
    for (TZTabIndex* item : MainIndex()) {
        if ((item->Flags & tif_Written) != 0 && bUserSource && SharedWorkFile != nullptr)
            SharedWorkFile->ReadRecAt(item->RecPos, *lineRec_);
        else if (TabRead)
            TabRead(Sender, rNewFile, item, lineRec_.get());
        else
            ReadFileLine(recFile_, 1, item, lineRec_.get());
        TabWrite(Sender, lineRec_.get(), item);
    }
    modified_ = false;
}
