#include "wizard/FolderChoiceDialog.h"

struct FolderChoiceDialog::Impl {};

FolderChoiceDialog::FolderChoiceDialog() : impl(std::make_unique<Impl>()) {}

FolderChoiceDialog::~FolderChoiceDialog() = default;

std::string FolderChoiceDialog::Execute(const std::string&, std::string&) {
    return {};
}

TForm* FolderChoiceDialog::DialogForm() const {
    return nullptr;
}
