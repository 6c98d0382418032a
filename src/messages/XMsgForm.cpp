/*
 * Builds message boxes fitted to their content and supplies their titles, captions and modal
 * results. CreateXMsgDialog first measures captions and message with the form's font, then sizes
 * and centres the form, and last places icon, label and buttons from those same measures. Margins,
 * gaps and the button height are in dialog units, so they grow with the font. Texts are picked
 * when the box is built, so a later change of TextLangIndex does not reach a box that already
 * exists.
 */
#include "messages/XMsgForm.h"

#include <algorithm>

#include "controls/Scaling.h"
#include "messages/TextLang.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"

namespace {

// A row's Result becomes the button's ModalResult; mrNone, as in the Help row, leaves the box open
// after a click.
struct ButtonText {
    TextPair Caption;
    TModalResult Result;
};

// Indexed by TMsgDlgBtn.
const ButtonText buttonTexts[] = {
    {{"Так", "Да"}, mrYes},
    {{"Ні", "Нет"}, mrNo},
    {{"OK", "OK"}, mrOk},
    {{"Скасувати", "Отмена"}, mrCancel},
    {{"Abort", "Abort"}, mrAbort},
    {{"Повторити", "Повторить"}, mrRetry},
    {{"Ігнорувати", "Игнорировать"}, mrIgnore},
    {{"Все", "Все"}, mrAll},
    {{"Ні, для всіх", "Нет, для всех"}, mrNoToAll},
    {{"Так, для всіх", "Да, для всех"}, mrYesToAll},
    {{"Допомога", "Справка"}, mrNone},
};
// Eleven rows, buttons 0 to 10. Taken from the table, so the range checks follow when a row is
// added; rows must stay in enum order.
constexpr int knownButtons = static_cast<int>(std::size(buttonTexts));

// Indexed by box type; the custom type takes the application's title.
const TextPair titles[] = {
    {"Увага!", "Внимание!"},
    {"Помилка!", "Ошибка!"},
    {"Інформація", "Информация"},
    {"Запит", "Запрос"},
};
const TextPair criticalTitle = {"Критична помилка!", "Критическая ошибка!"};

// Null for an unknown type: the box then has no icon and the text starts at the left margin.
LPCWSTR IconOf(int DlgType) {
    switch (DlgType) {
    case mtXWarning:
        return IDI_EXCLAMATION;
    case mtXError:
        return IDI_HAND;
    case mtXInformation:
        return IDI_ASTERISK;
    case mtXConfirmation:
        return IDI_QUESTION;
    case mtXCustom:
        return IDI_APPLICATION;
    default:
        return nullptr;
    }
}

// The dialog units of the form's font: the average width of the characters 32 to 255 and the height.
SIZE AverageCharSize(TCanvas& canvas) {
    // All 224 characters are measured as one line and the width is divided by their number,
    // rounding down.
    std::string all;
    for (int c = 32; c <= 255; ++c) all += static_cast<char>(c);
    SIZE s = canvas.TextExtent(all);
    s.cx /= static_cast<LONG>(all.size());
    return s;
}

// "&" stays itself in the message: the label and its measurement both draw without prefixes.
constexpr UINT messageFlags = DT_EXPANDTABS | DT_WORDBREAK | DT_NOPREFIX;

void PlaceIcon(TXMsgForm& form, HICON icon, int x, int y) {
    auto* image = new TImage(&form);
    image->Name = "Image";
    image->SetParent(&form);
    image->SetBounds(x, y, 32, 32);
    TBitmap& picture = image->Picture();
    picture.SetSize(32, 32);
    TCanvas& c = picture.Canvas();
    // The background is painted in the form's colour first, because the transparent parts of the
    // icon let it show through.
    c.Brush().SetColor(form.Color());
    c.FillRect({0, 0, 32, 32});
    DrawIconEx(c.Handle(), 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL);
    image->Invalidate();
}

} // namespace

TXMsgForm::TXMsgForm(TComponent* AOwner) : TCustomForm(AOwner) {}

std::string MsgButtonCaption(int Button) {
    return Button >= 0 && Button < knownButtons ? PickText(buttonTexts[Button].Caption) : "UnKnown";
}

// Buttons 11 to 15 of a set have no row: they still appear, captioned "UnKnown", and their mrNone
// does not close the box.
TModalResult MsgButtonResult(int Button) {
    return Button >= 0 && Button < knownButtons ? buttonTexts[Button].Result : mrNone;
}

std::string MsgBoxTitle(int DlgType) {
    // Tested before the range check, since type 4 lies past the four titles and would get an empty
    // one.
    if (DlgType == mtXCustom) return Application.Title;
    if (DlgType < 0 || DlgType >= static_cast<int>(std::size(titles))) return {};
    return PickText(titles[DlgType]);
}

std::string CriticalErrorTitle() {
    return PickText(criticalTitle);
}

std::unique_ptr<TXMsgForm> CreateXMsgDialog(const std::string& Msg, int DlgType, TMsgDlgButtons Buttons,
                                            int) {
    auto form = std::make_unique<TXMsgForm>(&Application);
    TXMsgForm& f = *form;
    // Scaling may change the form's fonts, so it comes before the font name is set and before
    // anything is measured.
    ScaleForm(&f);
    f.Font().SetName("Arial");
    f.SetBorderStyle(bsDialog);
    f.KeyPreview = true;

    TCanvas canvas;
    // A memory device context is enough for measuring, so the form's own window is not needed for
    // it.
    canvas.AdoptHandle(CreateCompatibleDC(nullptr));
    canvas.Font().Assign(f.Font());
    const SIZE unit = AverageCharSize(canvas);
    // A horizontal dialog unit is a quarter of the average character width, a vertical one an
    // eighth of the height. With characters of 6 by 16 pixels, hMargin is 8 * 6 / 4 = 12 and
    // buttonHeight 14 * 16 / 8 = 28.
    const auto dx = [&](int v) { return MulDiv(v, unit.cx, 4); };
    const auto dy = [&](int v) { return MulDiv(v, unit.cy, 8); };
    const int hMargin = dx(8), vMargin = dy(8), hSpacing = dx(10), vSpacing = dy(10);
    const int buttonGap = dx(4), buttonHeight = dy(14);

    // The widest caption plus 8 pixels sets the width of all the buttons, with 50 units as the
    // minimum.
    int buttonWidth = dx(50);
    int count = 0;
    for (int b = 0; b < 16; ++b) {
        if (!Buttons.Contains(b)) continue;
        ++count;
        RECT r{0, 0, 0, 0};
        canvas.TextRect(r, MsgButtonCaption(b), DT_CALCRECT | DT_LEFT | DT_SINGLELINE);
        buttonWidth = std::max(buttonWidth, static_cast<int>(r.right - r.left) + 8);
    }

    // The message wraps at half the screen's width. DT_CALCRECT draws nothing: it sets the height
    // and narrows the rectangle when the text is shorter.
    RECT text{0, 0, Screen.Width() / 2, 0};
    canvas.TextRect(text, Msg, messageFlags | DT_CALCRECT);
    const int textWidth = text.right - text.left, textHeight = text.bottom - text.top;
    int iconTextWidth = textWidth, iconTextHeight = textHeight;
    const LPCWSTR iconName = IconOf(DlgType);
    // A stock icon loaded without a module is shared by the system and must not be destroyed here.
    const HICON icon = iconName ? LoadIconW(nullptr, iconName) : nullptr;
    if (icon) {
        iconTextWidth += 32 + hSpacing;
        iconTextHeight = std::max(iconTextHeight, 32);
    }

    // Three buttons of 75 with gaps of 6 take 3 * 75 + 2 * 6 = 237. Without buttons the width is
    // 0, not a negative gap.
    const int groupWidth = count > 0 ? count * buttonWidth + (count - 1) * buttonGap : 0;
    f.SetClientSize(std::max(iconTextWidth, groupWidth) + 2 * hMargin,
                    iconTextHeight + buttonHeight + vSpacing + 2 * vMargin);
    // Centred after SetClientSize, because Width and Height depend on the client size.
    f.SetLeft(Screen.Width() / 2 - f.Width() / 2);
    f.SetTop(Screen.Height() / 2 - f.Height() / 2);
    f.SetCaption(MsgBoxTitle(DlgType));

    if (icon) PlaceIcon(f, icon, hMargin, vMargin);
    auto* message = new TLabel(&f);
    message->Name = "Message";
    message->SetAutoSize(false);
    message->SetWordWrap(true);
    message->ShowAccelChar = false;
    message->SetParent(&f);
    message->SetCaption(Msg);
    // The label reaches into the right margin: some renderers draw the glyphs a few pixels wider than
    // the text measures, and the last one would be cut off at the measured edge.
    message->SetBounds(iconTextWidth - textWidth + hMargin, vMargin, textWidth + hMargin, textHeight);

    // Enter presses OK, else Yes, else Retry; Esc presses Cancel, else No, else OK. A box with OK
    // alone answers both keys with it, and a choice absent from the set marks no button.
    const int defaultButton = Buttons.Contains(mbOK) ? mbOK : Buttons.Contains(mbYes) ? mbYes : mbRetry;
    const int cancelButton = Buttons.Contains(mbCancel) ? mbCancel : Buttons.Contains(mbNo) ? mbNo : mbOK;
    int x = (f.ClientWidth() - groupWidth) / 2;
    const int y = iconTextHeight + vMargin + vSpacing;
    for (int b = 0; b < 16; ++b) {
        if (!Buttons.Contains(b)) continue;
        auto* button = new TButton(&f);
        button->SetParent(&f);
        button->SetCaption(MsgButtonCaption(b));
        button->ModalResult = MsgButtonResult(b);
        button->Default = b == defaultButton;
        button->Cancel = b == cancelButton;
        button->SetBounds(x, y, buttonWidth, buttonHeight);
        if (b == mbHelp) {
            TXMsgForm* box = &f;
            // HelpContext is read at the click, so the caller can set it after the box is built.
            // The pointer stays good when the unique_ptr is moved, as the form itself does not
            // move.
            button->OnClick = [box](TObject*) { Application.HelpContext(box->HelpContext); };
        }
        x += buttonWidth + buttonGap;
    }
    return form;
}
