#pragma once

#include "ui/CustomControl.h"

class TMainMenu;
class TMenuItem;

using TBorderIcons = unsigned;
constexpr TBorderIcons biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8;
enum TFormStyle { fsNormal, fsStayOnTop };
enum TPosition { poDesigned, poDefault, poScreenCenter, poMainFormCenter, poDesktopCenter };

// A top-level window: border, position, the modal loop, closing with its questions, the active
// control and the dialog keys (Tab, Enter for the default button, Esc for the cancel button).
class TCustomForm : public TCustomControl {
public:
    explicit TCustomForm(TComponent* AOwner);
    ~TCustomForm() override;

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle v);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons v);
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle v);
    TPosition Position = poDesigned;
    bool KeyPreview = false;
    // The help topic of the form, given to the application's help entry.
    intptr_t HelpContext = 0;
    TModalResult ModalResult = mrNone;
    // The form's main menu, shown as its window's menu bar (the client area keeps its size). The bar
    // shows the items as they are each time it is opened, and after UpdateMenuBar.
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* Value);
    void UpdateMenuBar();

    // Shows the form and runs a message loop until ModalResult is set (and the close questions
    // agree) or the application terminates (mrCancel). Nests.
    TModalResult ShowModal();
    // A modal form gets mrCancel; another one is hidden after OnCloseQuery and OnClose agree.
    void Close();
    bool CloseQuery();
    // Deletes the form once the messages now waiting are handled.
    void Release();
    bool Modal() const { return modal_; }
    bool Active() const;

    TWinControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TWinControl* c);
    // Takes the focus from Control (when it is the active control or holds it) and gives it to no
    // other control: the form's own window keeps the keyboard, so a key such as Enter presses nothing.
    void DefocusControl(TWinControl* Control);

    // Runs OnCreate once; Application.CreateForm and the first show call it.
    void DoCreate();

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnPaint;
    TCloseQueryEvent OnCloseQuery;
    TCloseEvent OnClose;

    bool DialogKey(unsigned short Key, TShiftState Shift) override;
    // Alt and a letter: the button, check box or radio button whose caption marks that letter with
    // "&" acts as if clicked. True when one did.
    bool DialogChar(char Key);
    // The focus reached a control of this form: the control it was in before is left, this one entered.
    void FocusMovedTo(TWinControl* c);
    // A control of this form is being deleted.
    void ControlGone(TWinControl* c);
    // A mouse message of one of the form's windows, for the form's tooltip, which shows the hint of
    // the control under the mouse.
    void RelayHint(TWinControl& Window, const TMessage& Message);
    void WndProc(TMessage& Message) override;
    void ScaleBy(int M, int D) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void VisibleChanged() override;
    void Paint() override;
    void DoClose(TCloseAction& Action);
    void Notification(TComponent* AComponent) override;
    void InitWindow() override;

private:
    void ApplyPosition();
    void AddHintTool(HWND Window);
    void UpdateButtonStyles();
    void FocusFirst();

    TFormBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    TFormStyle formStyle_ = fsNormal;
    TWinControl* activeControl_ = nullptr;
    // The control last entered: it is left only when the focus reaches another control of the form.
    TWinControl* enteredControl_ = nullptr;
    TMainMenu* menu_ = nullptr;
    // The command items of the menu bar, by their command numbers less one.
    std::vector<TMenuItem*> menuCommands_;
    HWND modalOwner_ = nullptr;
    // The platform's tooltip, made when a hint is first wanted; the windows it watches; the control
    // and text it shows now.
    HWND hintWindow_ = nullptr;
    std::vector<HWND> hintTools_;
    TControl* hintControl_ = nullptr;
    std::string hintText_;
    std::wstring hintWide_;
    bool modal_ = false;
    bool created_ = false;
    bool positioned_ = false;
};

class TForm : public TCustomForm {
public:
    explicit TForm(TComponent* AOwner) : TCustomForm(AOwner) {}
};

// A container for a group of controls placed on a form or page like one control.
class TFrame : public TCustomControl {
public:
    explicit TFrame(TComponent* AOwner);
    ~TFrame() override;
};
