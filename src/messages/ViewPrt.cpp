/*
 * Runs the modal protocol window, which is built in code. ShowProtocolViewer stores the two file
 * names and starts the modal loop, FormShow chooses the first file to open, and the two file
 * buttons switch between them through LoadFile. CurrentFile follows each switch, so printing gets
 * the name of the file last chosen. The names must be set before the window is shown, because
 * FormShow reads them to decide on buttons and file.
 */
#include "messages/ViewPrt.h"

#include <richedit.h>

#include <exception>
#include <memory>

#include "controls/FrmStatus.h"
#include "controls/Scaling.h"
#include "controls/Status.h"
#include "messages/ShowByNumber.h"
#include "rtl/StringList.h"
#include "util/Version.h"

TViewPrt* ViewPrt = nullptr;
std::function<void(const std::string& FileName)> PrintFileHook;

namespace {

// The form's frame: a margin of 2 pixels inside it.
constexpr int kBorderWidth = 2;
constexpr int kButtonTop = 14;

TPanel* NewPanel(TViewPrt& form, const char* name, TAlign align) {
    auto* p = new TPanel(&form);
    p->Name = name;
    p->SetParent(&form);
    p->SetAlign(align);
    p->SetBevelInner(bvRaised);
    p->SetBevelOuter(bvLowered);
    return p;
}

// The form owns the button while the panel is its parent, so left and kButtonTop count from the
// panel's corner.
TButton* NewButton(TPanel& panel, TViewPrt& form, const char* name, int id, int left, int width,
                   const std::string& caption) {
    auto* b = new TButton(&form);
    b->Name = name;
    b->SetControlID(id);
    b->SetParent(&panel);
    b->SetBounds(left, kButtonTop, width, 25);
    b->SetCaption(caption);
    b->TabStop = true;
    return b;
}

// Holds the viewer in ViewPrt while it shows.
class ShownViewer {
public:
    explicit ShownViewer(TViewPrt& Viewer) { ViewPrt = &Viewer; }
    ~ShownViewer() { ViewPrt = nullptr; }
    ShownViewer(const ShownViewer&) = delete;
    ShownViewer& operator=(const ShownViewer&) = delete;
};

} // namespace

TViewPrt::TViewPrt(TComponent* Owner) : TForm(Owner) {
    Name = "ViewPrt";
    SetBorderStyle(bsSizeToolWin);
    Position = poScreenCenter;
    KeyPreview = true;
    Font().SetName("Courier New");
    Font().SetHeight(-11);
    Font().SetCharset(RUSSIAN_CHARSET);
    // The border is added on both sides, 773 by 459 in all, so the panels still get 769 by 455
    // once AdjustClientRect has taken it off.
    SetClientSize(769 + 2 * kBorderWidth, 455 + 2 * kBorderWidth);

    Panel2 = NewPanel(*this, "Panel2", alBottom);
    Panel2->SetHeight(54);
    Panel1 = NewPanel(*this, "Panel1", alClient);
    // The protocol comes first in the tab order: it has the keyboard when the viewer opens.
    Panel1->SetTabOrder(0);
    LTxt = new TRichEdit(this);
    LTxt->Name = "LTxt";
    LTxt->SetControlID(view_ids::kText);
    LTxt->PlainText = true;
    LTxt->SetReadOnly(true);
    LTxt->SetScrollBars(ssBoth);
    LTxt->SetParentColor(true);
    LTxt->SetParent(Panel1);
    LTxt->SetAlign(alClient);

    kWar = NewButton(*Panel2, *this, "kWar", view_ids::kWar, 16, 85, "Неточності");
    kErr = NewButton(*Panel2, *this, "kErr", view_ids::kErr, 110, 75, "Помилки");
    Button1 = NewButton(*Panel2, *this, "Button1", view_ids::kPrint, 196, 75, "Друк");
    kExit = NewButton(*Panel2, *this, "kExit", view_ids::kExit, 680, 73, "Вихід");

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
    OnKeyPress = [this](TObject* Sender, char& Key) { FormKeyPress(Sender, Key); };
    kWar->OnClick = [this](TObject* Sender) { kWarClick(Sender); };
    kErr->OnClick = [this](TObject* Sender) { kErrClick(Sender); };
    kExit->OnClick = [this](TObject* Sender) { kExitClick(Sender); };
    Button1->OnClick = [this](TObject* Sender) { Button1Click(Sender); };
}

void TViewPrt::AdjustClientRect(RECT& Rect) const {
    TForm::AdjustClientRect(Rect);
    // Negative amounts shrink the rectangle; this is what keeps the aligned panels off the form's
    // edge.
    InflateRect(&Rect, -kBorderWidth, -kBorderWidth);
}

void TViewPrt::FormCreate(TObject*) {
    ScaleForm(this);
    // The scaling gives the form's fonts Arial; the protocol keeps its columns.
    LTxt->Font().SetName("Courier New");
}

void TViewPrt::FormShow(TObject*) {
    // With one name empty there is nothing to switch to, so both buttons go.
    if (WarnFile.empty() || ErrFile.empty()) {
        kWar->SetVisible(false);
        kErr->SetVisible(false);
    }
    // Noted before the window is hidden; afterwards FormClose could not tell whether there was
    // anything to bring back.
    HidStatus = FrmStatus && FrmStatus->Visible();
    if (HidStatus) StatusShow(false);
    // Errors take precedence: the warnings open first only when there is no error file.
    if (!ErrFile.empty())
        kErrClick(this);
    else
        kWarClick(this);
}

void TViewPrt::kWarClick(TObject*) {
    CurrentFile = WarnFile;
    LoadFile(WarnFile);
}

void TViewPrt::kErrClick(TObject*) {
    // Set before loading, so a file that fails to load still counts as the current one.
    CurrentFile = ErrFile;
    LoadFile(ErrFile);
}

void TViewPrt::LoadFile(const std::string& FileName) {
    const std::string title =
        std::string("ZOL-5 (") + VersionTitleText + ")       Перегляд файла " + FileName;
    SetCaption(title);
    TStringList lines;
    try {
        lines.LoadFromFile(FileName);
    } catch (const std::exception& e) {
        // Drops whatever was read before the failure, so no partial file is shown as if it were
        // whole. The message comes up while the previous text is still in place under the new
        // caption.
        lines.Clear();
        ShowExceptionMessage(e);
    }
    lines.Insert(0, title);
    LTxt->Lines().SetText(lines.Text());
    // Puts the caret at the start and scrolls to it. EM_SCROLLCARET needs a window, hence the
    // check for a handle.
    LTxt->SetSelStart(0);
    LTxt->SetSelLength(0);
    if (LTxt->HandleAllocated()) SendMessageW(LTxt->Handle(), EM_SCROLLCARET, 0, 0);
}

void TViewPrt::Button1Click(TObject*) {
    Hide();
    // Calling an empty std::function throws, so an unassigned hook is skipped.
    if (PrintFileHook) PrintFileHook(CurrentFile);
    Show();
}

void TViewPrt::kExitClick(TObject*) {
    Close();
}

void TViewPrt::FormKeyPress(TObject*, char& Key) {
    // 27 is Esc. KeyPreview lets the form see it ahead of the focused control, and zeroing Key
    // ends its handling here.
    if (Key == 27) {
        Key = 0;
        Close();
    }
}

void TViewPrt::FormClose(TObject*, TCloseAction&) {
    // Restores only what FormShow hid, and leaves the status window alone if it is gone or already
    // visible again.
    if (HidStatus && FrmStatus && !FrmStatus->Visible()) StatusShow(true);
}

void ShowProtocolViewer(TComponent& Owner, const std::string& ErrFile, const std::string& WarnFile) {
    auto viewer = std::make_unique<TViewPrt>(&Owner);
    viewer->ErrFile = ErrFile;
    viewer->WarnFile = WarnFile;
    // Declared after viewer and so destroyed before it: ViewPrt is null again before the form is
    // deleted, also when ShowModal throws.
    ShownViewer shown(*viewer);
    viewer->ShowModal();
}
