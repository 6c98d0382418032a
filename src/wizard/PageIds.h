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

// The settings form.
constexpr int kSettingsTitle = 701;
constexpr int kSettingsChoices = 702;
constexpr int kScaleGroup = 703;
constexpr int kYesScale = 704;
constexpr int kNoScale = 705;
constexpr int kNumberGroup = 706;
constexpr int kSelNumMax = 707;
constexpr int kSelNumFree = 708;
constexpr int kFramesPanel = 709;
constexpr int kZoomPanel = 710;
constexpr int kZoomLabel = 711;
constexpr int kZoom = 712;
constexpr int kApplyPanel = 713;
constexpr int kApply = 714;
constexpr int kFlagsFrame = 715;
constexpr int kColourFrame = 716;

// Inside each flags frame.
constexpr int kFindPanel = 721;
constexpr int kFindLabel = 722;
constexpr int kFindEdit = 723;
constexpr int kFindButton = 724;
constexpr int kFlagsGrid = 725;
constexpr int kPeriodPicker = 726;
constexpr int kColourButton = 727;
constexpr int kRestorePanel = 728;
constexpr int kRestoreButton = 729;

} // namespace page_ids
