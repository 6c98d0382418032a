#pragma once

// Gives the page loop the wizard's page forms by their numbers.
void RegisterWizardPages();
