#pragma once

// Registers the wizard's page forms with the page factory.
void RegisterWizardPages();
