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

// The install page.
constexpr int kInstallStatusPanel = 501;
constexpr int kInstallStatus = 502;
constexpr int kInstallStepBar = 503;
constexpr int kInstallTotalLabel = 504;
constexpr int kInstallTotalBar = 505;

// The error list.
constexpr int kErrorGroup = 511;
constexpr int kErrorList = 512;
constexpr int kErrorBar = 513;
constexpr int kErrorExit = 514;

// The finish page.
constexpr int kFinishDone = 601;
constexpr int kFinishPanel = 602;
constexpr int kFinishDealers = 603;
constexpr int kFinishSite = 604;
constexpr int kFinishWishes = 605;
constexpr int kFinishRegards = 606;
constexpr int kFinishBar = 607;
constexpr int kFinishClose = 608;

} // namespace page_ids
