#pragma once

#include "ui/Form.h"

class TNZText;

// The wait window: a borderless box whose formatted text (the second piece, centred) says what
// long work is running.
class TFWait : public TForm {
public:
    explicit TFWait(TComponent* AOwner);

    TNZText* ZText1;

    // Scales the window and keeps it from getting lower than it is then.
    void FormShow(TObject* Sender);
};
