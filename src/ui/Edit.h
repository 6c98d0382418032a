#pragma once

#include <string>

#include "ui/WinControl.h"

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// What edits and memos share: the system EDIT window, OnChange, read-only, alignment, margins.
class TCustomEdit : public TWinControl {
public:
    explicit TCustomEdit(TComponent* AOwner);

    TNotifyEvent OnChange;
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int v);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment v);
    // Blank pixels left and right of the text inside the box.
    void SetMargins(int Left, int Right);
    // bsSingle: the sunken client edge; bsNone: no border of the edit's own.
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle v);
    // A one-line edit entered other than by a press of the mouse selects its whole text, so that what
    // the user types replaces it; a click places the caret where it lands.
    bool AutoSelect = true;
    int SelStart();
    int SelLength();
    void SetSelStart(int v);
    void SetSelLength(int v);
    void SelectAll();

protected:
    void CreateParams(TCreateParams& Params) override;
    void InitWindow() override;
    void Dispatch(TMessage& Message) override;
    void DoEnter() override;
    virtual void Change();

private:
    bool readOnly_ = false;
    TBorderStyle borderStyle_ = bsSingle;
    int maxLength_ = 0;
    TAlignment alignment_ = taLeftJustify;
    int marginLeft_ = -1;
    int marginRight_ = -1;
};

class TEdit : public TCustomEdit {
public:
    explicit TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
};

class TMemo;

// The lines of a memo, read from and written to its text.
class TMemoLines {
public:
    explicit TMemoLines(TMemo& memo) : memo_(memo) {}
    int Count() const;
    std::string Strings(int i) const;
    std::string operator[](int i) const { return Strings(i); }
    int Add(const std::string& s);
    void Delete(int i);
    void Clear();
    // The lines joined by CR LF, each line ended.
    std::string Text() const;
    void SetText(const std::string& text);

private:
    std::vector<std::string> Split() const;
    void Join(const std::vector<std::string>& lines);
    TMemo& memo_;
};

class TMemo : public TCustomEdit {
public:
    explicit TMemo(TComponent* AOwner);

    TMemoLines& Lines() { return lines_; }
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle v);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v);
    bool WantTabs = false;
    bool WantReturns = true;

protected:
    void CreateParams(TCreateParams& Params) override;
    void Dispatch(TMessage& Message) override;

private:
    TMemoLines lines_;
    TScrollStyle scrollBars_ = ssNone;
    bool wordWrap_ = true;
};
