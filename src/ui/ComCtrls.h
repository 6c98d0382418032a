#pragma once

#include "ui/WinControl.h"

// A bar filling from Min to Max as Position grows.
class TProgressBar : public TWinControl {
public:
    explicit TProgressBar(TComponent* AOwner);

    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetMin(int v) { SetRange(v, max_); }
    void SetMax(int v) { SetRange(min_, v); }
    void SetRange(int AMin, int AMax);
    int Position() const { return position_; }
    void SetPosition(int v);
    int Step = 10;
    void StepIt() { SetPosition(position_ + Step); }
    void StepBy(int Delta) { SetPosition(position_ + Delta); }

protected:
    void CreateParams(TCreateParams& Params) override;
    void InitWindow() override;

private:
    int min_ = 0, max_ = 100, position_ = 0;
};

enum TUDBtnType { btNext, btPrev };
enum TUDOrientation { udHorizontal, udVertical };

// Two arrow buttons that step Position between Min and Max, optionally shown in an associated edit.
class TUpDown : public TWinControl {
public:
    explicit TUpDown(TComponent* AOwner);

    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetMin(int v) { SetRange(v, max_); }
    void SetMax(int v) { SetRange(min_, v); }
    void SetRange(int AMin, int AMax);
    int Position();
    void SetPosition(int v);
    int Increment = 1;
    bool Wrap = false;
    TUDOrientation Orientation = udVertical;
    // The edit beside which the buttons sit and whose text shows the position.
    TWinControl* Associate() const { return associate_; }
    void SetAssociate(TWinControl* v);

    std::function<void(TObject* Sender, TUDBtnType Button)> OnClick;
    std::function<void(TObject* Sender, bool& AllowChange)> OnChanging;

protected:
    void CreateParams(TCreateParams& Params) override;
    void InitWindow() override;
    void Dispatch(TMessage& Message) override;
    void Notification(TComponent* AComponent) override;

private:
    int min_ = 0, max_ = 100, position_ = 0;
    TWinControl* associate_ = nullptr;
};

enum TDateTimeKind { dtkDate, dtkTime };

// The system's date-time picker. The value is a day count from 30.12.1899 with the time of day as
// its fraction.
class TDateTimePicker : public TWinControl {
public:
    explicit TDateTimePicker(TComponent* AOwner);

    TDateTimeKind Kind() const { return kind_; }
    void SetKind(TDateTimeKind v);
    double DateTime();
    void SetDateTime(double v);
    // A system format such as "HH:mm"; empty for the default of the kind.
    void SetFormat(const std::string& v);
    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& Params) override;
    void InitWindow() override;
    void Dispatch(TMessage& Message) override;

private:
    TDateTimeKind kind_ = dtkDate;
    double value_ = 0;
    std::string format_;
};
