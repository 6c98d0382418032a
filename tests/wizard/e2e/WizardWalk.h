#pragma once

#include <functional>
#include <string>
#include <vector>

#include "SetupRun.h"

// What the destination page held when its Next was pressed.
struct TDestination {
    std::string Parent; // with its trailing backslash
    std::string Folder;
    std::string Link;
    std::string Root() const { return Parent + Folder; }
};

// Is given each page before the walk leaves it, to take its picture.
using TPageShot = std::function<void(const driver::Window& Page, const std::string& Name)>;

// Takes the setup from its welcome page to the destination page as a user does: Next; the
// agreement ticked and Next. Gives the destination page once it shows.
driver::Window WalkToDestination(SetupRun& Run, const TPageShot& Shot = nullptr);
// The destination page's three edits, top to bottom: parent folder, program folder, shortcut name.
std::vector<driver::Window> DestinationEdits(const driver::Window& Page);
// What the destination page's edits hold now.
TDestination DestinationOf(const driver::Window& Page);

// Takes the setup from its welcome page to the start of the install as a user does: Next; the
// agreement ticked and Next; on the destination page the parent folder typed (or, when Parent is
// empty, the proposed one kept) and Next. BeforeInstall runs just before that last Next.
TDestination WalkToInstall(SetupRun& Run, const std::string& Parent, const TPageShot& Shot = nullptr,
                           const std::function<void()>& BeforeInstall = nullptr);

// The settings form that follows a sound install, once it shows.
driver::Window WaitForSettings(SetupRun& Run);
// Closes the settings form with its Apply button, or with the close box of its title bar, and waits
// until it has gone.
void CloseSettings(const driver::Window& Form, bool CloseBox = false);

// The page hangs on the setup's application window: that window exists with the application's title,
// the task bar lists it (visible, not a tool window) and it owns the page.
void ExpectOnTheApplicationWindow(SetupRun& Run, const driver::Window& Page);

// The setup's window titles.
inline const std::string kWizardTitle = "Встановлення ZOL-5 (3.11.0). ";
inline const std::string kInstallTitle = kWizardTitle + "Виконання встановлення";
inline const std::string kDestinationTitle = kWizardTitle + "Вибір місця призначення";
inline const std::string kSettingsTitle = kWizardTitle + "Налаштування";
