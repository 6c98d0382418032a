/*
 * Registers the four pages by number; 2 has none, so RunPage there shows nothing and reports
 * false.
 */
#include "wizard/Pages.h"

#include "wizard/DestinationPage.h"
#include "wizard/InstallPage.h"
#include "wizard/LicencePage.h"
#include "wizard/PageFactory.h"
#include "wizard/WelcomePage.h"

void RegisterWizardPages() {
    RegisterPageClass<TFrm_1_Lang>(1);
    RegisterPageClass<TFrm_3_Lic>(3);
    RegisterPageClass<TFrm_4_SelPath>(4);
    RegisterPageClass<TFrm_5_Install>(5);
}
