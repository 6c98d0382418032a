/*
 * Pins rows of DocTypeTable by their index and, away from Windows, checks what OpenRtfFile tells
 * the user when nothing can show the file. Inserting or reordering table rows shifts the indexes
 * and fails the first test.
 */
#include <gtest/gtest.h>

#include <string>

#include "recfile/DocTypes.h"
#include "support/RecordingPrompt.h"
#include "support/TempDir.h"
#include "support/TempFolderScope.h"

TEST(DocTypes, TypesSharingAFolderDifferByCodeOrMask) {
    for (int t = 5; t <= 9; ++t) EXPECT_STREQ("LBN", DocTypeTable[t].Tag) << t;
    EXPECT_STREQ("smr", DocTypeTable[5].Code);
    EXPECT_STREQ("*.bg", DocTypeTable[9].Mask);
    EXPECT_STREQ(DocTypeTable[2].Tag, DocTypeTable[10].Tag);
    // Rows 2 and 10 agree in both Tag and Code, so the Mask is what tells them apart.
    EXPECT_STREQ(DocTypeTable[2].Code, DocTypeTable[10].Code);
    EXPECT_STREQ("*.kb3", DocTypeTable[2].Mask);
    EXPECT_STREQ("*.pd", DocTypeTable[10].Mask);
    EXPECT_STREQ("DOPR", DocTypeTable[18].Tag);
    EXPECT_EQ(256, DocTypeTable[17].Int1);
    EXPECT_EQ(260, DocTypeTable[17].Int2);
}

#ifndef _WIN32
// Without the package's work file and without a program for ".rtf" the user is told so; nothing is
// started.
TEST(DocTypes, OpenRtfFileWithoutAViewerShowsError806) {
    TempDir dir;
    // Declared after dir, so it is destroyed before the folder it refers to.
    TempFolderScope temp(dir.Path());
    RecordingPrompt prompt;
    OpenRtfFile(dir / "report.rtf");
    ASSERT_EQ(1u, prompt.shown.size());
    EXPECT_EQ("error", prompt.shown[0].Kind);
    EXPECT_EQ(806, prompt.shown[0].MsgNo);
    EXPECT_EQ("Не встановлена програма, що дозволяє переглядати файли з розширенням rtf",
              prompt.shown[0].Params);
}
#endif
