#pragma once

#include <functional>
#include <memory>

#include "ui/Form.h"

// The wizard's pages by number (1 welcome, 3 licence, 4 destination, 5 install). Each page unit
// registers its form class; a page's constructor sets its Tag to its number.
using TPageFactory = std::function<std::unique_ptr<TCustomForm>()>;

// Makes Factory the page of number Page; an empty factory removes the page.
void RegisterPageForm(int Page, TPageFactory Factory);
// Page has a form registered.
bool PageRegistered(int Page);

template <class TPage>
void RegisterPageClass(int Page) {
    RegisterPageForm(Page, [] { return std::make_unique<TPage>(nullptr); });
}

// A new ownerless form for WizardPage, or null when that number has no page.
std::unique_ptr<TCustomForm> CreatePageForm();
// Shows a page form (Tag 1 to 5) modally and deletes it; mrCancel without showing anything for
// no form or another Tag.
TModalResult ShowPageForm(std::unique_ptr<TCustomForm> Form);
// Shows the page of WizardPage; PageResultOk tells whether it closed with mrOk.
void RunPage();
