/*
 * Maps page numbers to form factories. RunPage builds the form for WizardPage, shows it modally
 * and leaves in PageResultOk whether it closed with mrOk.
 */
#include "wizard/PageFactory.h"

#include <map>

#include "wizard/WizardGlobals.h"

namespace {

std::map<int, TPageFactory>& Pages() {
    // Created on first use, so a page may register even during static initialisation.
    static std::map<int, TPageFactory> pages;
    return pages;
}

} // namespace

void RegisterPageForm(int Page, TPageFactory Factory) {
    if (Factory)
        Pages()[Page] = std::move(Factory);
    else
        Pages().erase(Page);
}

bool PageRegistered(int Page) {
    return Pages().count(Page) > 0;
}

std::unique_ptr<TCustomForm> CreatePageForm() {
    auto it = Pages().find(WizardPage);
    return it == Pages().end() ? nullptr : it->second();
}

TModalResult ShowPageForm(std::unique_ptr<TCustomForm> Form) {
    if (!Form || Form->Tag < 1 || Form->Tag > 5) return mrCancel;
    return Form->ShowModal();
}

void RunPage() {
    PageResultOk = ShowPageForm(CreatePageForm()) == mrOk;
}
