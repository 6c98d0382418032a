#pragma once

#include <string>

#include "ui/Form.h"

class TEdit;
class TLabel;
class TZButton;
class TZGroupBox;
class TZLabel;
class TVSArranger;

// Page 4 of the wizard: the parent folder of the installation, the program folder made in it and
// the name of the desktop shortcut. Next creates the (empty) installation folder and records the
// choice in InstallParent, ProgramFolderName, LinkName and InstallRoot.
class TFrm_4_SelPath : public TForm {
public:
    explicit TFrm_4_SelPath(TComponent* AOwner);

    TZGroupBox* ZGroupBox4;
    TZLabel* Lbl_Need;
    TZLabel* Lbl_Free;
    TZGroupBox* ZGroupBox2;
    TEdit* Ed_InsRoot;
    TZButton* Btn_ChooseFolder;
    TZGroupBox* ZGroupBox3;
    TEdit* Ed_AF;
    TZLabel* ZLabel2;
    TZGroupBox* ZGroupBox5;
    TEdit* Ed_LN;
    TZLabel* ZLabel1;
    TZButton* Btn_Reset;
    TZGroupBox* ZGroupBox1;
    TLabel* Lbl_FullPath;
    TVSArranger* VSArranger1;
    TZButton* Btn_Back;
    TZButton* Btn_Next;

    void FormCreate(TObject* Sender);
    void Btn_ChooseFolderClick(TObject* Sender);
    void Btn_ResetClick(TObject* Sender);
    void Btn_BackClick(TObject* Sender);
    void Btn_NextClick(TObject* Sender);
    void Ed_InsRootChange(TObject* Sender);
    void Ed_AFChange(TObject* Sender);
    void Ed_LNChange(TObject* Sender);

private:
    void BuildControls();
    void SetDefaults();
    bool InitInstallParent();
    void InitProgramFolderName();
    void InitLinkName();
    bool CheckInstallParent(std::string& Path, bool& OfferFix, bool& PathUsable);
    bool CheckProgramFolderName(std::string& Name, bool& Changed);
    bool CheckLinkName(std::string& Name, bool& Changed);
    void ShowFreeSpace(const std::string& Path);
    void ShowFullPath();
    void UpdateResetButton();
    // The typed parent can be held by the record files: no "#", nothing outside cp1251.
    bool CheckPathCharacters();
    bool ValidateDestination();

    std::string FreeCaption;
    bool Valid = false;
    std::string DefaultRoot;
    std::string DefaultFolder;
    std::string DefaultLink;
};

// The edit's text without blanks and control characters at either end, as the full path of the
// folder Windows makes of it, with a trailing backslash.
std::string EditPathText(const TEdit& Edit);
// The first free numbered variant of DefaultLinkName in Parent; "" when Parent is no folder.
std::string DefaultProgramFolderName(const std::string& Parent);
