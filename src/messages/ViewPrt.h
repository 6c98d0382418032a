#pragma once

#include <functional>
#include <string>

#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Panel.h"
#include "ui/RichEdit.h"

// Control IDs of the protocol viewer, fixed so that tests and a driver find its controls.
namespace view_ids {

constexpr int kText = 1301;
constexpr int kWar = 1302;
constexpr int kErr = 1303;
constexpr int kExit = 1304;
constexpr int kPrint = 1305;

} // namespace view_ids

// Shows a protocol file, the warnings or the errors some operation wrote, read-only, with buttons
// to switch between the two files, to print and to leave. Hides the status window while it shows.
class TViewPrt : public TForm {
public:
    explicit TViewPrt(TComponent* Owner);

    TPanel* Panel1;
    TRichEdit* LTxt;
    TPanel* Panel2;
    TButton* kWar;
    TButton* kErr;
    TButton* kExit;
    TButton* Button1;

    // The status window was hidden by this viewer.
    bool HidStatus = false;
    // Set before showing: the two protocol files (either may be empty).
    std::string WarnFile;
    std::string ErrFile;
    // The file shown now.
    std::string CurrentFile;

    // Shows FileName under a title line that repeats the caption. A file that cannot be read is
    // reported and leaves only the title.
    void LoadFile(const std::string& FileName);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void kWarClick(TObject* Sender);
    void kErrClick(TObject* Sender);
    void kExitClick(TObject* Sender);
    void Button1Click(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyPress(TObject* Sender, char& Key);

protected:
    void AdjustClientRect(RECT& Rect) const override;
};

// The viewer being shown, else null.
extern TViewPrt* ViewPrt;
// Prints a protocol file; called with the shown file's name when assigned.
extern std::function<void(const std::string& FileName)> PrintFileHook;

// The viewer on the two files, modal, owned by Owner while it shows.
void ShowProtocolViewer(TComponent& Owner, const std::string& ErrFile, const std::string& WarnFile);
