/*
 * Checks that temporary files are made empty under names that differ, and that neither a failed
 * rename nor a lookup of an associated program leaves one behind. The fixture points the temporary
 * folder at a fresh directory, so a listing of it shows exactly what a call left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Raised.h"
#include "os/FileSystem.h"
#include "recfile/TempFiles.h"
#include "support/FolderNames.h"
#include "support/TempDir.h"
#include "support/TempFolderScope.h"

namespace {

class TempFiles : public ::testing::Test {
protected:
    TempDir dir;
    // Built from dir's path, so it has to stay declared after dir; destruction in reverse order
    // ends the scope before the directory goes.
    TempFolderScope temp{dir.Path()};
};

} // namespace

TEST_F(TempFiles, TempFileWithExtMakesOneEmptyFileWithTheExtension) {
    std::string name;
    TempFileWithExt(".doc", &name);
    ASSERT_TRUE(os::FileExists(name)) << name;
    EXPECT_EQ(".doc", name.substr(name.size() - 4));
    // The temporary folder of a POSIX system ends in "/".
    const std::string file = name.substr(name.find_last_of("\\/") + 1);
    EXPECT_EQ("TMP", file.substr(0, 3));
    EXPECT_EQ(std::vector<std::string>{file}, Names(dir.Path()));
    EXPECT_EQ("", ReadBytes(name));

    std::string second;
    TempFileWithExt(".doc", &second);
    EXPECT_NE(name, second);
}

TEST_F(TempFiles, AFailedRenameRemovesTheTemporaryFileAndRaises) {
    std::string name = "untouched";
    // The extension leads into a folder that does not exist, so the temporary file is made but
    // cannot be renamed.
    Exception e = Raised([&] { TempFileWithExt("\\missing\\x.doc", &name); });
    EXPECT_EQ(99, e.HelpContext);
    EXPECT_NE(std::string::npos, e.Message.find("x.doc")) << e.Message;
    EXPECT_EQ("untouched", name);
    EXPECT_TRUE(Names(dir.Path()).empty());
}

TEST_F(TempFiles, FindAssocExeLeavesNoTemporaryFileBehind) {
    std::string program = "before";
    FindAssocExe(".zolnone", &program);
    EXPECT_EQ("", program);
    EXPECT_TRUE(Names(dir.Path()).empty());
}
