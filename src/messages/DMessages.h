#pragma once

#include <memory>
#include <string>
#include <vector>

#include "messages/MsgTextBox.h"
#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/ImageList.h"
#include "ui/Timer.h"

// The kinds of the message window: its picture, caption, buttons and answer.
enum EMsgKind {
    emk_Error = 0,
    emk_Question = 1,
    emk_Warning = 2,
    emk_NumberedChoice = 3,
    emk_QuestionWithCheck = 4,
    emk_Info = 5,
    emk_ChooseOption = 6,
    emk_WarningWithCheck = 7,
    emk_YesNoRefuse = 8,
};

// One option of a choice: its radio button and its wrapped text, both owned by the window.
struct MsgOption {
    std::string Text;
    TRadioButton* Button = nullptr;
    TMsgTextBox* TextBox = nullptr;
    int Height = 0;
};

// The library's message window: a picture, the message word-wrapped beside it and a row of buttons
// of the window's kind; the window fits its height to the text. Created for one message, shown
// modally once and deleted. Its own texts are Ukrainian.
class TDMessages : public TForm {
public:
    // NormalColour 0 makes the window red, with the pictures drawn for red.
    TDMessages(TComponent* Owner, int NormalColour, int Kind);
    ~TDMessages() override;

    TTimer* Timer;
    TImage* Image;
    TImageList ImageList{64, 64};
    TButton* btYes;
    TButton* btWatchExit;
    TButton* btNoWatch;
    TCheckBox* Ask;
    TMsgTextBox* TextBox;

    // Set before showing: the message ("#" breaks a line, a leading "~" aligns it left), the
    // protocol files and whether they may be viewed, and for a choice its options.
    std::string Text;
    bool ViewFiles = false;
    std::string ErrFile;
    std::string WarnFile;
    std::vector<std::unique_ptr<MsgOption>> Options;
    void AddOption(const std::string& OptionText);
    // A caption of the caller's own for the check box, which then stands centred; none hides it.
    void SetCheckCaption(const std::string& CheckCaption);

    // Read after showing.
    int SelectedOption = 0;
    int Answer3 = 3;
    int Answer8 = 2;

    // The layout: how far the button row moved up and the height of the text block.
    int TextShift = 0;
    int TextHeight = 0;
    int LineCount = 0;
    int OptionGap = 0;
    bool CentreText = true;

    int Kind() const { return kind_; }
    bool Red() const { return NormalColour == 0; }
    const int NormalColour;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, unsigned short& Key, TShiftState Shift);
    void OnTimer(TObject* Sender);
    void btYesClick(TObject* Sender);
    void btNoWatchClick(TObject* Sender);
    void btWatchExitClick(TObject* Sender);

private:
    void SetUpKind();
    // How much wider the check box's caption becomes with NewCaption.
    int CaptionGrowth(const std::string& NewCaption) const;
    void DrawPicture();
    // The control that leads the button row and takes the focus.
    TWinControl* RowLeader() const;
    int LayOutOptions(TCanvas& Canvas, int TextLeft);
    void MoveRowUp(TControl* Control) { Control->SetTop(Control->Top() - TextShift); }
    // Some protocol file named and every named one present; false when there is nothing to view.
    bool HasProtocols() const;

    const int kind_;
    bool laidOut_ = false;
};
