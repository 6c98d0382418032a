#pragma once

// Registers the wizard's page forms by their numbers with the page factory. A number that has a
// form already keeps it, so that a stand-in page registered before the wizard runs is the one shown.
void RegisterWizardPages();
