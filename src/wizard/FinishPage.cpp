/*
 * Builds the closing window of the setup in code and stacks its texts by measured height, because
 * the wrapped lines depend on language, font and scale. LayOut runs at the end of the constructor
 * and again from FormShow, after scaling has changed the sizes. The first activation brings the
 * window to the user's notice, and closing it sets the global LaunchAfterInstall. The site button
 * goes through the replaceable pointer OpenWebAddress.
 */
#include "wizard/FinishPage.h"

#include <windows.h>

#include <shellapi.h>

#include "os/win32/Wide.h"
#include "ui/Application.h"
#include "wizard/Attention.h"
#include "wizard/PageIds.h"
#include "wizard/WizardGlobals.h"
#include "wizard/WizardScale.h"

const char* const MakerSiteAddress = "https://zol5.example/";
const char* const MakerSiteCaption = "zol5.example";

namespace {

void ShellOpen(const std::string& Address) {
    // The converted string is a temporary that lives until the call returns, so its c_str() stays
    // valid throughout.
    ShellExecuteW(nullptr, L"open", os::Wide(Address).c_str(), nullptr, nullptr, SW_SHOW);
}

constexpr int kMargin = 8;
// 377 is the client width the constructor sets, which leaves 377 - 16 = 361 for the texts; LayOut
// works the width out again from the window's current size.
constexpr int kTextWidth = 377 - 2 * kMargin;

// Form owns the label, while Parent, the form or a panel on it, is where it appears. The width is
// set before the captions, so there is a width to wrap them at; the height of 13 is only a start.
// With ShowAccelChar off an ampersand would be shown as itself.
TZLabel* NewLabel(TFrm_6_Finish& Form, TWinControl* Parent, const char* Name, int Id, TFontStyles Style,
                  const char* Ukr, const char* Rus) {
    auto* label = new TZLabel(&Form);
    label->Name = Name;
    label->SetControlID(Id);
    label->SetParent(Parent);
    label->SetWordWrap(true);
    label->SetAlignment(taCenter);
    label->ShowAccelChar = false;
    label->SetBounds(0, 0, kTextWidth, 13);
    label->Font().SetColor(clBlue);
    label->Font().SetStyle(Style);
    label->CaptionL.SetLUkr(Ukr);
    label->CaptionL.SetLRus(Rus);
    return label;
}

} // namespace

// Btn_SiteClick calls through this pointer, so a replacement takes effect at the next click; it
// must not be null.
void (*OpenWebAddress)(const std::string& Address) = ShellOpen;

TFrm_6_Finish::TFrm_6_Finish(TComponent* AOwner) : TForm(AOwner) {
    using namespace page_ids;
    Name = "Frm_6_Finish";
    SetBorderStyle(bsToolWindow);
    SetClientSize(377, 213);
    Position = poScreenCenter;
    // A font of its own (the library's default), which the wizard's scale enlarges with the window.
    SetParentFont(false);

    Lb1 = NewLabel(*this, this, "Lb1", kFinishDone, {fsBold},
                   "Встановлення програмного комплексу ZOL-5 завершено.",
                   "Установка программного комплекса ZOL-5 завершена.");
    Panel1 = new TPanel(this);
    Panel1->Name = "Panel1";
    Panel1->SetControlID(kFinishPanel);
    Panel1->SetParent(this);
    Panel1->SetBevelOuter(bvNone);
    Panel1->ShowCaption = false;
    Panel1->SetBounds(kMargin, 0, kTextWidth, 100);
    Lb2 = NewLabel(*this, Panel1, "Lb2", kFinishDealers, {},
                   "Список дилерів, з якими Ви можете вирішити різні питання по роботі з програмою ZOL-5, а "
                   "також форум, на якому розробниками проводиться обговорення Ваших пропозицій і питань, Ви "
                   "можете знайти на нашому сайті:",
                   "Список дилеров, с которыми Вы можете решить различные вопросы по работе с программой "
                   "ZOL-5, а также форум, на котором разработчиками проводится обсуждение Ваших предложений "
                   "и вопросов, Вы можете найти на нашем сайте:");
    // LayOut hands each label its own AutoSize value back, so with false here the height of Lb2 is
    // not fitted until FormShow turns it on.
    Lb2->SetAutoSize(false);
    Btn_Site = new TZButton(this);
    Btn_Site->Name = "Btn_Site";
    Btn_Site->SetControlID(kFinishSite);
    Btn_Site->SetParent(Panel1);
    Btn_Site->SetBounds(0, 13, kTextWidth, 24);
    Btn_Site->SetAlignH(taCenter);
    Btn_Site->Font().SetColor(clBlue);
    Btn_Site->Font().SetStyle({fsBold});
    Btn_Site->CaptionL.SetLUkr(MakerSiteCaption);
    Btn_Site->CaptionL.SetLRus(MakerSiteCaption);
    Btn_Site->OnClick = [this](TObject* Sender) { Btn_SiteClick(Sender); };
    Lb3 = NewLabel(*this, this, "Lb3", kFinishWishes, {fsBold}, "Бажаємо Вам успішної роботи!",
                   "Желаем Вам успешной работы!");
    Lb4 = NewLabel(*this, this, "Lb4", kFinishRegards, {fsItalic}, "З повагою, команда розробників ПК ZOL-5.",
                   "С уважением, команда разработчиков ПК ZOL-5.");

    VSArranger1 = new TVSArranger(this);
    VSArranger1->Name = "VSArranger1";
    VSArranger1->SetControlID(kFinishBar);
    VSArranger1->SetParent(this);
    Btn_Close = new TZButton(this);
    Btn_Close->Name = "Btn_Close";
    Btn_Close->SetControlID(kFinishClose);
    Btn_Close->SetParent(VSArranger1);
    Btn_Close->SetBounds(0, 0, 110, 26);
    Btn_Close->SetDefText(EZBtnPDT_Close);
    Btn_Close->OnClick = [this](TObject* Sender) { Btn_CloseClick(Sender); };
    VSArranger1->Loaded();

    OnActivate = [this](TObject* Sender) { FormActivate(Sender); };
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
    LayOut();
}

void TFrm_6_Finish::FormActivate(TObject*) {
    // The flag is set before Minimize and Restore because these can activate the window again;
    // without it the handler would start over each time the user came back to the window.
    if (activated_) return;
    activated_ = true;
    Application.Minimize();
    Application.Restore();
    FlashApplication(false);
    FlashApplication(true);
    BringWindowToTop(Handle());
}

void TFrm_6_Finish::FormShow(TObject*) {
    ApplyWizardScale(GetWizardScale(), *this);
    // Fitting waits until the scale is applied, so the text is measured in its final font. Lb2 is
    // aligned before Btn_Site and starts above it (top 0 against 13), which keeps the button
    // underneath.
    Lb2->SetAutoSize(true);
    Lb2->SetAlign(alTop);
    Btn_Site->SetAlign(alTop);
    LayOut();
}

// Stacks the texts from the top, the site's button under the dealers' text, and makes the window
// tall enough for them at the font and scale in force.
void TFrm_6_Finish::LayOut() {
    const int width = ClientWidth() - 2 * kMargin;
    // y is the top of the next control. It starts at 10, so an Lb1 of height 13 puts Panel1 at 10
    // + 13 + 8 = 31.
    int y = kMargin + 2;
    auto place = [&](TControl* c, int gapAfter) {
        c->SetBounds(kMargin, y, width, c->Height());
        y += c->Height() + gapAfter;
    };
    // A label fits its height to its text at its width only when told to.
    for (TZLabel* label : {Lb1, Lb2, Lb3, Lb4}) {
        label->SetWidth(width);
        label->SetAutoSize(label->AutoSize());
    }
    place(Lb1, 8);
    // The panel's width sets the dealers' text's height; the site's button lies under that text.
    Panel1->SetWidth(width);
    Panel1->SetHeight(Lb2->Height() + Btn_Site->Height());
    place(Panel1, 10);
    place(Lb3, 4);
    place(Lb4, kMargin);
    const int needed = y + VSArranger1->Height();
    // The window only grows: when the texts need less than the present height, it stays as it is.
    if (ClientHeight() < needed) SetClientHeight(needed);
}

void TFrm_6_Finish::FormClose(TObject*, TCloseAction&) {
    // Set in the close event rather than in the button's handler, so closing by the title bar
    // counts as well; Btn_CloseClick gets here through Close(). Action is left untouched, which
    // keeps the form's default way of closing.
    LaunchAfterInstall = true;
}

void TFrm_6_Finish::Btn_SiteClick(TObject*) {
    OpenWebAddress(MakerSiteAddress);
}

void TFrm_6_Finish::Btn_CloseClick(TObject*) {
    Close();
}
