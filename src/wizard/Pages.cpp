#include "wizard/Pages.h"

#include "wizard/PageFactory.h"
#include "wizard/SelPath.h"

void RegisterWizardPages() {
    if (!PageRegistered(4)) RegisterPageClass<TFrm_4_SelPath>(4);
}
