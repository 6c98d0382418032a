#pragma once

// Control IDs of the wizard pages, fixed so that tests and a driver find the controls by them.
namespace page_ids {

// The welcome page.
constexpr int kVersionLabel = 101;
constexpr int kScaleButton = 102;
constexpr int kWelcomeExit = 103;
constexpr int kWelcomeNext = 104;

// The licence-agreement page.
constexpr int kLicenceMemo = 301;
constexpr int kLicenceBack = 302;
constexpr int kAgreeCheck = 303;
constexpr int kLicenceNext = 304;
constexpr int kLegalNotice = 305;

} // namespace page_ids
