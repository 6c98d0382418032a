/*
 * Builds the message window at fixed design sizes, adapts its buttons to the requested kind, draws
 * the picture and then scales the whole form, all within the constructor. Callers next set the
 * text, files, options or check caption, and the first showing wraps the text and fits the button
 * row and window height around it. Button handlers record an answer and close the window, or hide
 * it while protocol files are viewed. The kind fixed at construction steers each of these stages,
 * so a change to one kind usually touches several switches.
 */
#include "messages/DMessages.h"

#include <algorithm>

#include "controls/Scaling.h"
#include "messages/MsgIds.h"
#include "messages/ViewPrt.h"
#include "messages/XMsgForm.h"
#include "os/FileSystem.h"
#include "rtl/ScopeGuard.h"
#include "ui/Application.h"

namespace {

// The window's usual colour, a light sky blue (0x00BBGGRR).
constexpr TColor kSkyBlue = 0xF0CAA6;
// The pictures of the resource strip: error, question, warning, information; then the same four for
// the red window.
constexpr const char* kPicturesResource = "DMESSAGES";
// Pixels of this colour in the strip become transparent when the image list masks it.
constexpr TColor kPictureKeyColour = 0xFF00FF;
// Distance from a picture to its red counterpart: the warning, 2, becomes 2 + 4 = 6.
constexpr int kRedPictures = 4;
constexpr const char* kSkipCaption = "Подалі не виводити це попередження.";
constexpr int kErrorPicture = 0, kQuestionPicture = 1, kWarningPicture = 2, kInfoPicture = 3;

// One row of the table below; Picture is the index for the usual colour, and DrawPicture adds the
// red offset.
struct KindLook {
    int Picture;
    const char* Caption;
};

// Indexed directly by kind_, so the rows must keep the order of EMsgKind: emk_WarningWithCheck is
// 7 and takes the eighth row. A new kind needs a row here and a higher upper bound in the
// constructor's range check.
const KindLook looks[] = {
    {kErrorPicture, "     П о м и л к а  !"},
    {kQuestionPicture, "     З а п и т  !"},
    {kWarningPicture, "     П о п е р е д ж е н н я  !"},
    {kQuestionPicture, "     З а п и т  !"},
    {kQuestionPicture, "     З а п и т  !"},
    {kInfoPicture, "     І н ф о р м а ц і я  !"},
    {kQuestionPicture, "     З а п и т  !"},
    {kWarningPicture, "     П о п е р е д ж е н н я  !"},
    {kQuestionPicture, "     З а п и т  !"},
};

// Every button starts in the same row, top 136 and height 20, in unscaled units. The form is both
// owner and parent, so callers keep plain pointers and don't delete them.
TButton* NewButton(TDMessages& form, const char* name, int id, int left, int width,
                   const std::string& caption) {
    auto* b = new TButton(&form);
    b->Name = name;
    b->SetControlID(id);
    b->SetParent(&form);
    b->SetBounds(left, 136, width, 20);
    b->SetCaption(caption);
    b->TabStop = true;
    return b;
}

// A measuring canvas in the font of a control, for the layout done before the window paints.
void MeasureInFontOf(TCanvas& canvas, const TControl& control) {
    // A null reference gives a memory DC that matches the screen, so text can be measured without
    // a window to paint on.
    canvas.AdoptHandle(CreateCompatibleDC(nullptr));
    canvas.Font().Assign(control.Font());
}

} // namespace

// A kind outside the enumeration falls back to emk_Error, for example 9 becomes 0, which keeps
// later lookups in looks within its bounds. The colour is stored before the body runs because
// Red() already decides the background here and the picture in DrawPicture.
TDMessages::TDMessages(TComponent* Owner, int NormalColour, int Kind)
    : TForm(Owner), NormalColour(NormalColour),
      kind_(Kind < emk_Error || Kind > emk_YesNoRefuse ? emk_Error : Kind) {
    Name = "DMessages";
    SetBorderStyle(bsToolWindow);
    SetFormStyle(fsStayOnTop);
    Position = poScreenCenter;
    // Lets the form see Escape before the focused button or check box does.
    KeyPreview = true;
    SetColor(Red() ? clRed : kSkyBlue);
    SetClientSize(342, 166);
    Font().SetName("MS Sans Serif");
    Font().SetHeight(-11);

    Timer = new TTimer(this);
    Timer->OnTimer = [this](TObject* Sender) { OnTimer(Sender); };
    Image = new TImage(this);
    Image->Name = "Image";
    Image->SetParent(this);
    Image->SetBounds(16, 36, 64, 64);
    Image->SetStretch(true);
    btYes = NewButton(*this, "btYes", msg_ids::kYes, 16, 50, "&Так");
    // The one button that yields mrOk, which callers take as agreement.
    btYes->ModalResult = mrOk;
    btWatchExit = NewButton(*this, "btWatchExit", msg_ids::kWatchExit, 133, 75, "&Перегляд");
    btWatchExit->SetVisible(false);
    btNoWatch = NewButton(*this, "btNoWatch", msg_ids::kNoWatch, 276, 50, "&Ні");
    Ask = new TCheckBox(this);
    Ask->Name = "Ask";
    Ask->SetControlID(msg_ids::kAsk);
    Ask->SetParent(this);
    Ask->SetBounds(80, 112, 193, 17);
    Ask->SetCaption("&Не задавати більше це питання");
    Ask->SetAlignment(taLeftJustify);
    Ask->TabStop = true;
    Ask->SetVisible(false);
    TextBox = new TMsgTextBox(this);
    TextBox->Name = "TextBox";
    TextBox->SetControlID(msg_ids::kText);
    TextBox->SetParent(this);

    // Runs before scaling, since its offsets and widths are design units; applied to scaled
    // buttons, they would be too small on a screen with larger scaling.
    SetUpKind();
    DrawPicture();

    // Must be assigned before DoCreate below, which fires it to scale the form.
    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    OnKeyDown = [this](TObject* Sender, unsigned short& Key, TShiftState Shift) {
        FormKeyDown(Sender, Key, Shift);
    };
    // Scaled now, so that what callers change before showing is in the window's final units.
    DoCreate();
}

TDMessages::~TDMessages() {
    // Frees just the option records; their buttons and text boxes are held by plain pointers and
    // go with the window that owns them.
    Options.clear();
    // Messages still queued are handled while the window and its controls exist, before the base
    // destructor takes them down.
    Application.ProcessMessages();
}

// Assigns captions, places and handlers for the kind. The names btWatchExit and btNoWatch don't
// fix a role: for errors, warnings and information the first closes the window and the second
// opens the viewer, while for a question it is the other way round. Hence the handlers are bound
// here for each kind and not where the buttons are made.
void TDMessages::SetUpKind() {
    const auto bind = [](TButton* b, TNotifyEvent handler) { b->OnClick = std::move(handler); };
    const TNotifyEvent noWatch = [this](TObject* Sender) { btNoWatchClick(Sender); };
    const TNotifyEvent watchExit = [this](TObject* Sender) { btWatchExitClick(Sender); };
    bind(btYes, [this](TObject* Sender) { btYesClick(Sender); });
    switch (kind_) {
    case emk_Error:
    case emk_Warning:
    case emk_Info:
    case emk_WarningWithCheck:
        btYes->SetVisible(false);
        btWatchExit->SetCaption("&Вихід");
        btWatchExit->SetVisible(true);
        // The view button takes the right place.
        btNoWatch->SetCaption("&Перегляд");
        // Widening by 25 and moving left by 25 keeps the right edge: 276 + 50 and 251 + 75 both
        // give 326.
        btNoWatch->SetBounds(btNoWatch->Left() - 25, btNoWatch->Top(), 75, btNoWatch->Height());
        // Stays hidden until FormShow finds that files may be viewed.
        btNoWatch->SetVisible(false);
        if (kind_ == emk_WarningWithCheck) {
            // Both buttons can share this handler because for this kind it does nothing but close;
            // the caller reads the check box, not the button.
            bind(btWatchExit, watchExit);
            bind(btNoWatch, watchExit);
            // The width must grow before the caption changes, because the growth is measured
            // against the current caption; in the other order it would be 0.
            Ask->SetWidth(Ask->Width() + CaptionGrowth(kSkipCaption));
            Ask->SetCaption(kSkipCaption);
            Ask->SetAlignment(taRightJustify);
            Ask->SetVisible(true);
        } else {
            bind(btWatchExit, noWatch);
            bind(btNoWatch, watchExit);
        }
        break;
    case emk_Question:
    case emk_QuestionWithCheck:
        // The view button in the middle remains hidden here; FormShow reveals it for a plain
        // question with files.
        btNoWatch->SetBounds(btNoWatch->Left() + 25, btNoWatch->Top(), 50, btNoWatch->Height());
        Ask->SetVisible(kind_ == emk_QuestionWithCheck);
        bind(btWatchExit, watchExit);
        bind(btNoWatch, noWatch);
        break;
    case emk_NumberedChoice:
        btYes->SetCaption("1");
        btWatchExit->SetCaption("2");
        // Narrowing from 75 to 50 takes 25 off, so a shift of 12 keeps the button about centred:
        // 133 becomes 145.
        btWatchExit->SetBounds(btWatchExit->Left() + 12, btWatchExit->Top(), 50, btWatchExit->Height());
        btWatchExit->SetVisible(true);
        btNoWatch->SetCaption("3");
        btNoWatch->SetLeft(btNoWatch->Left() + 25);
        bind(btWatchExit, watchExit);
        bind(btNoWatch, noWatch);
        break;
    case emk_ChooseOption:
        btYes->SetCaption("&Вибрати");
        btYes->SetWidth(75);
        btNoWatch->SetCaption("&Відмовитись");
        // Leaves 25 units to the right of the button: 342 - 25 - 75 puts its left edge at 242.
        btNoWatch->SetBounds(ClientWidth() - 25 - 75, btNoWatch->Top(), 75, btNoWatch->Height());
        bind(btWatchExit, watchExit);
        bind(btNoWatch, noWatch);
        break;
    case emk_YesNoRefuse:
        btNoWatch->SetBounds(btNoWatch->Left() + 25, btNoWatch->Top(), 50, btNoWatch->Height());
        btWatchExit->SetCaption("&Відмова");
        btWatchExit->SetVisible(true);
        bind(btWatchExit, watchExit);
        bind(btNoWatch, noWatch);
        break;
    }
    SetCaption(looks[kind_].Caption);
}

// Copies one picture of the strip into Image at the image list's own size, and Image stretches it
// when scaling has enlarged the control. Needs the form's colour and kind_ to be set already.
void TDMessages::DrawPicture() {
    TBitmap strip;
    strip.LoadFromResourceName(GetModuleHandleW(nullptr), kPicturesResource);
    ImageList.AddMasked(strip, kPictureKeyColour);
    TBitmap& picture = Image->Picture();
    picture.SetSize(ImageList.Width(), ImageList.Height());
    TCanvas& c = picture.Canvas();
    // The masked pixels aren't drawn, so the ground must first take the window's colour to show
    // through them.
    c.Brush().SetColor(Color());
    c.FillRect({0, 0, ImageList.Width(), ImageList.Height()});
    ImageList.Draw(c, 0, 0, looks[kind_].Picture + (Red() ? kRedPictures : 0));
    Image->Invalidate();
}

// FormShow measures the row from this control and gives it the focus. For the check kinds it is
// the check box, whose top at 112 lies above the buttons at 136, so the text has to end above it.
// The default covers errors, warnings and information, where btYes is hidden.
TWinControl* TDMessages::RowLeader() const {
    switch (kind_) {
    case emk_Question:
    case emk_NumberedChoice:
    case emk_ChooseOption:
    case emk_YesNoRefuse:
        return btYes;
    case emk_QuestionWithCheck:
    case emk_WarningWithCheck:
        return Ask;
    default:
        return btWatchExit;
    }
}

// Call before showing; positions are left at 0 until the layout on the first show. The index is
// the count before adding, so options number from 0, and the third gets the IDs 1102 and 1202.
void TDMessages::AddOption(const std::string& OptionText) {
    auto option = std::make_unique<MsgOption>();
    option->Text = OptionText;
    const int index = static_cast<int>(Options.size());
    option->Button = new TRadioButton(this);
    option->Button->SetControlID(msg_ids::kOptionButton + index);
    option->Button->SetParent(this);
    // The form was scaled in its constructor, so a control added afterwards must scale its own
    // size.
    option->Button->SetBounds(0, 0, ScaleValue(17), ScaleValue(17));
    option->Button->TabStop = true;
    // Tagged now, so a click before the first paint already names its option.
    option->Button->Tag = index;
    option->Button->OnClick = [this](TObject* Sender) {
        SelectedOption = static_cast<int>(static_cast<TRadioButton*>(Sender)->Tag);
    };
    option->TextBox = new TMsgTextBox(this);
    option->TextBox->SetControlID(msg_ids::kOptionText + index);
    option->TextBox->SetParent(this);
    // Top and left alignment keep an option's lines next to its radio button, instead of the
    // centring a text box starts with.
    option->TextBox->VAlign = 0;
    option->TextBox->HAlign = 0;
    Options.push_back(std::move(option));
}

void TDMessages::FormCreate(TObject*) {
    ScaleForm(this);
}

// Takes the difference of two text widths, so the room for the tick mark and margins stays as it
// was. A shorter caption gives a negative growth and narrows the box: 150 pixels replaced by 120
// gives -30.
int TDMessages::CaptionGrowth(const std::string& NewCaption) const {
    TCanvas measure;
    MeasureInFontOf(measure, *Ask);
    return measure.TextExtent(NewCaption).cx - measure.TextExtent(Ask->Caption()).cx;
}

void TDMessages::SetCheckCaption(const std::string& CheckCaption) {
    if (CheckCaption.empty()) {
        Ask->SetVisible(false);
        return;
    }
    // Measured while the old caption is still in place, as CaptionGrowth compares with it.
    Ask->SetWidth(Ask->Width() + CaptionGrowth(CheckCaption));
    Ask->SetCaption(CheckCaption);
    // A box wider than the window would get a negative left and lose its beginning, so it starts
    // at 0 instead.
    Ask->SetLeft(std::max(0, (Width() - Ask->Width()) / 2));
}

// Wraps each option beside its radio button and returns the height of the whole list, with a gap
// after every option, the last included: heights 13 and 26 with a gap of 13 give 65. The vertical
// places wait for FormShow, which first has to settle the row.
int TDMessages::LayOutOptions(TCanvas& Canvas, int TextLeft) {
    OptionGap = Canvas.TextExtent("Щ").cy;
    int total = 0;
    for (const std::unique_ptr<MsgOption>& o : Options) {
        const int side = o->Button->Height();
        o->Button->SetBounds(TextLeft, 0, side, side);
        o->Height = o->TextBox->Wrap(o->Text, ClientWidth() - TextLeft - side, Canvas);
        total += o->Height + OptionGap;
    }
    // The first option is preselected, so confirming without a click returns 0.
    if (!Options.empty()) Options.front()->Button->SetChecked(true);
    SelectedOption = 0;
    return total;
}

// Wraps the text first, then derives how far the row moves, then resizes the window and last
// centres picture and text in the space above the row. Each step uses the result of the one
// before, so the order matters.
void TDMessages::FormShow(TObject*) {
    // The window shows again after the protocol viewer: it keeps the layout it has.
    if (laidOut_) return;
    // A second pass would move the row by TextShift again and resize a window that already fits.
    laidOut_ = true;
    // The picture's left margin is repeated on its right: in unscaled units 16 * 2 + 64 = 96.
    const int textLeft = Image->Left() * 2 + Image->Width();

    TCanvas canvas;
    MeasureInFontOf(canvas, *this);
    // Set before wrapping, since bold letters are wider and Wrap hands this font on to the text
    // box that paints with it.
    if (Red()) {
        canvas.Font().SetStyle({fsBold});
        canvas.Font().SetColor(clWhite);
    }
    int height = 0;
    if (kind_ == emk_ChooseOption) {
        height = LayOutOptions(canvas, textLeft);
        TextBox->SetVisible(false);
    } else {
        std::string text = Text;
        if (!text.empty() && text[0] == '~') {
            text.erase(0, 1);
            CentreText = false;
        }
        TextBox->HAlign = CentreText ? 1 : 0;
        height = TextBox->Wrap(text, ClientWidth() - textLeft, canvas);
        LineCount = TextBox->LineCount();
    }
    // Six pixels of slack keep the text off its surroundings.
    TextHeight = height + 6;

    TWinControl* leader = RowLeader();
    const int rowTop = leader->Top();
    // The new row top becomes the frame height plus TextHeight. With the row at 136, a frame of 26
    // and a text block of 206, the shift is 136 - 26 - 206 = -96: the row goes down to 232 and the
    // window grows by 96. A short text gives a positive shift, limited by the next line so that
    // the picture keeps 10 pixels of room: a block of 19 would give 91, but the row stops at 74
    // with a shift of 62.
    TextShift = ClientHeight() - (Height() - rowTop) - TextHeight;
    if (rowTop - TextShift < Image->Height() + 10) TextShift = rowTop - (Image->Height() + 10);
    // Hidden buttons keep their old place; a view button is moved below, when it is revealed, so
    // none is shifted twice.
    for (TControl* c : {static_cast<TControl*>(btYes), static_cast<TControl*>(btWatchExit),
                        static_cast<TControl*>(btNoWatch), static_cast<TControl*>(Ask)})
        if (c->Visible()) MoveRowUp(c);
    // The longer caption widened the box in SetUpKind, so it is centred again in the final units.
    if (kind_ == emk_WarningWithCheck) Ask->SetLeft((Width() - Ask->Width()) / 2);
    SetHeight(Height() - TextShift);
    const int newRowTop = leader->Top();
    Image->SetTop((newRowTop - Image->Height()) / 2);

    // The view button is btNoWatch for the three notices and btWatchExit for a question. Other
    // kinds ignore ViewFiles.
    if (ViewFiles) {
        switch (kind_) {
        case emk_Error:
        case emk_Warning:
        case emk_Info:
            btNoWatch->SetTop(btNoWatch->Top() - TextShift);
            btNoWatch->SetVisible(true);
            break;
        case emk_Question:
            btWatchExit->SetTop(btWatchExit->Top() - TextShift);
            btWatchExit->SetVisible(true);
            break;
        default:
            break;
        }
    }

    // The text stands centred in the area above the row, between the picture and the right edge;
    // its box reaches into the margins on either side.
    const int textTop = (newRowTop - TextHeight) / 2;
    // In unscaled units the room is 96 - 80 = 16 on the left and 3 on the right.
    const int right = ClientWidth() - 3;
    const int leftRoom = textLeft - (Image->Left() + Image->Width()), rightRoom = ClientWidth() - right;
    if (kind_ == emk_ChooseOption) {
        int y = textTop;
        for (const std::unique_ptr<MsgOption>& o : Options) {
            const int side = o->Button->Width();
            // Centres the radio button on its text: a height of 26 and a button of 17 put it 4
            // pixels below y.
            o->Button->SetTop(y + (o->Height - o->Button->Height()) / 2);
            // No room on the left, where the box would cover the radio button.
            o->TextBox->PlaceOver({textLeft + side, y, right, y + o->Height}, 0, rightRoom);
            y += o->Height + OptionGap;
        }
    } else {
        TextBox->PlaceOver({textLeft, textTop, right, textTop + TextHeight}, leftRoom, rightRoom);
    }
    SetActiveControl(leader);
}

// Escape closes without setting an answer, so Answer3 and Answer8 keep their initial 3 and 2, the
// same values the btNoWatch button gives. Clearing Key stops further handling of the keystroke.
void TDMessages::FormKeyDown(TObject*, unsigned short& Key, TShiftState) {
    if (Key == VK_ESCAPE) {
        Key = 0;
        Close();
    }
}

// Each tick raises the window above others, which is why the timer is stopped while the viewer or
// a box is in front.
void TDMessages::OnTimer(TObject*) {
    if (HandleAllocated()) BringWindowToTop(Handle());
}

// Does nothing for the other kinds: there the button's ModalResult alone ends the modal loop.
void TDMessages::btYesClick(TObject*) {
    if (kind_ == emk_NumberedChoice) {
        Answer3 = 1;
        Close();
    } else if (kind_ == emk_YesNoRefuse) {
        Answer8 = 1;
        Close();
    }
}

// Also serves as the exit button of errors, warnings and information, where no answer is recorded.
void TDMessages::btNoWatchClick(TObject*) {
    if (kind_ == emk_NumberedChoice) Answer3 = 3;
    if (kind_ == emk_YesNoRefuse) Answer8 = 2;
    Close();
}

bool TDMessages::HasProtocols() const {
    // A file named but missing leaves nothing to view, even beside one that is there; with none
    // named the viewer would have no file to open.
    const auto missing = [](const std::string& name) { return !name.empty() && !os::FileExists(name); };
    if (missing(ErrFile) || missing(WarnFile)) return false;
    // Each named file is known to exist by now, so one name is enough.
    return !ErrFile.empty() || !WarnFile.empty();
}

// Answers for the middle button of the numbered and refusal kinds, closes the warning with a check
// box, and otherwise opens the protocol files. Showing the window again fires FormShow, which then
// leaves the layout alone.
void TDMessages::btWatchExitClick(TObject*) {
    switch (kind_) {
    case emk_NumberedChoice:
        Answer3 = 2;
        Close();
        return;
    case emk_WarningWithCheck:
        Close();
        return;
    case emk_YesNoRefuse:
        Answer8 = 3;
        Close();
        return;
    default:
        break;
    }
    // Otherwise a tick could act on this window while another one is being used.
    Timer->SetEnabled(false);
    Hide();
    // The window comes back however the viewing ends: hidden, it would hold its modal loop unseen.
    const auto comeBack = OnScopeExit([this] {
        Show();
        Timer->SetEnabled(true);
    });
    if (!HasProtocols()) {
        auto box = CreateXMsgDialog("Нема інформації для перегляду!", mtXCustom, {mbOK}, 0);
        // Above the window, but on the screen: a box out of sight would hold its loop unseen.
        box->SetTop(std::max(Top() - (2 * Height()) / 3, Screen.WorkAreaTop()));
        box->ShowModal();
    } else {
        ShowProtocolViewer(*this, ErrFile, WarnFile);
    }
}
