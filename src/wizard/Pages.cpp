#include "wizard/Pages.h"

#include "wizard/InstallPage.h"
#include "wizard/PageFactory.h"

namespace {

// A page registered already (a test's stand-in) is kept.
template <class TPage>
void RegisterPage(int Page) {
    if (!PageRegistered(Page)) RegisterPageClass<TPage>(Page);
}

} // namespace

void RegisterWizardPages() {
    RegisterPage<TFrm_5_Install>(5);
}
