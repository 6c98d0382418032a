/*
 * Walks the setup through its pages by pressing their controls, up to the start of the install,
 * and later closes the settings form. WalkToInstall builds on WalkToDestination and returns what
 * the destination page's edits held. Title and owner checks record a gtest failure and let the
 * walk go on, while a wrong count of edits goes to driver::Fail.
 */
#include "WizardWalk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "wizard/PageIds.h"

using driver::Window;

Window WaitForSettings(SetupRun& Run) {
    Window form = Run.WaitForPage(page_ids::kApply);
    EXPECT_EQ(kSettingsTitle, form.Text());
    return form;
}

void CloseSettings(const Window& Form, bool CloseBox) {
    if (CloseBox)
        Form.Close();
    else
        Form.Control(page_ids::kApply).Click();
    Form.WaitUntilGone();
}

void ExpectOnTheApplicationWindow(SetupRun& Run, const Window& Page) {
    driver::WindowQuery query = driver::ByClass("ZolApplication");
    // Hidden windows are searched too, so a hidden application window fails the visibility check
    // below instead of being reported as missing.
    query.VisibleOnly = false;
    const Window app = Run.Setup().FindWindow(query);
    ASSERT_TRUE(app) << "no application window beside " << Page.Describe();
    EXPECT_EQ("Встановлення ZOL-5 (3.11.0).", app.StoredText());
    EXPECT_TRUE(app.IsVisible());
    EXPECT_EQ(0, GetWindowLongPtrW(app.Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_EQ(app.Handle(), GetWindow(Page.Handle(), GW_OWNER)) << Page.Describe();
}

std::vector<Window> DestinationEdits(const Window& Page) {
    std::vector<Window> edits;
    for (const Window& w : Page.Descendants())
        if (w.ClassName() == "ZolEDIT") edits.push_back(w);
    // Sorted by place on the screen, not by the order of Descendants: tops of 90, 30 and 60 come
    // out as 30, 60, 90.
    std::sort(edits.begin(), edits.end(),
              [](const Window& a, const Window& b) { return a.ScreenRect().Top < b.ScreenRect().Top; });
    // Callers index 0 to 2 unchecked, so exactly three are required.
    if (edits.size() != 3)
        driver::Fail("the destination page shows " + std::to_string(edits.size()) + " edits");
    return edits;
}

TDestination DestinationOf(const Window& Page) {
    const std::vector<Window> edits = DestinationEdits(Page);
    TDestination chosen{edits[0].Text(), edits[1].Text(), edits[2].Text()};
    // Root() joins Parent and Folder with nothing between, so "C:\settings1" becomes
    // "C:\settings1\"; an empty parent stays empty.
    if (!chosen.Parent.empty() && chosen.Parent.back() != '\\') chosen.Parent += '\\';
    return chosen;
}

Window WalkToDestination(SetupRun& Run, const TPageShot& Shot) {
    using namespace page_ids;
    Window welcome = Run.WaitForPage(kWelcomeNext);
    ExpectOnTheApplicationWindow(Run, welcome);
    if (Shot) Shot(welcome, "welcome");
    welcome.Control(kWelcomeNext).Click();

    Window licence = Run.WaitForPage(kAgreeCheck);
    licence.Control(kAgreeCheck).Click();
    driver::WaitUntil("Next of the licence page", [&] { return licence.Control(kLicenceNext).IsEnabled(); });
    ExpectOnTheApplicationWindow(Run, licence);
    if (Shot) Shot(licence, "licence");
    licence.Control(kLicenceNext).Click();

    Window destination = Run.Setup().WaitForWindow(driver::ByTitle(kDestinationTitle));
    ExpectOnTheApplicationWindow(Run, destination);
    return destination;
}

TDestination WalkToInstall(SetupRun& Run, const std::string& Parent, const TPageShot& Shot,
                           const std::function<void()>& BeforeInstall) {
    Window destination = WalkToDestination(Run, Shot);
    if (!Parent.empty()) DestinationEdits(destination)[0].SetText(Parent);
    // Read after the typing and before Next, while the page still exists; edits changed by
    // BeforeInstall would not show in the result.
    const TDestination chosen = DestinationOf(destination);
    if (Shot) Shot(destination, "destination");
    if (BeforeInstall) BeforeInstall();
    destination.ControlByText("ZolBUTTON", "Далi").Click();
    destination.WaitUntilGone();
    return chosen;
}
