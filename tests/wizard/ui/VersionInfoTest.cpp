/*
 * Empties both globals first, so that the texts compared afterwards can come only from the single
 * ReadVersionInfo call, whose return value is checked too.
 */
#include <gtest/gtest.h>

#include "os/Clock.h"
#include "wizard/VersionInfo.h"
#include "wizard/WizardGlobals.h"

TEST(VersionInfo, TextsFromTheRunningVersionAndTheClock) {
    DefaultLinkName.clear();
    LegalNoticeText.clear();
    EXPECT_EQ("3.11.0", ReadVersionInfo());
    EXPECT_EQ("ZOL5_3110", DefaultLinkName);
    EXPECT_EQ("\xA9 ZOL-5, 2003-" + std::to_string(os::LocalNow().Year), LegalNoticeText);
    EXPECT_EQ(18u, LegalNoticeText.size());
}
