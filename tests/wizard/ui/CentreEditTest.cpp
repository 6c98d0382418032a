/*
 * Checks CentreEditText by the edit's window style; the mask 3 keeps just the alignment bits.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "ui/Edit.h"
#include "ui/Form.h"
#include "wizard/CentreEdit.h"

TEST(EditText, CentreEditTextCentresIt) {
    TForm form(nullptr);
    TEdit edit(&form);
    edit.SetParent(&form);
    CentreEditText(edit);
    EXPECT_EQ(static_cast<LONG_PTR>(ES_CENTER), GetWindowLongPtrW(edit.Handle(), GWL_STYLE) & 3);
}
