/*
 * Checks how names of the form "alias#file" become paths. The fixture registers aliases before
 * each test and frees the lists after, which lets the last test run with no table at all. Names
 * without "#" pass through unchanged.
 */
#include <gtest/gtest.h>

#include "Raised.h"
#include "recfile/Aliases.h"

namespace {

class Aliases : public ::testing::Test {
protected:
    void SetUp() override {
        // Registered with spaces and in lower case, yet found as CFG by the tests below.
        AddAlias(" cfg ", "D:\\P\\CFG");
        AddAlias("X", "D:\\X\\");
        AddAlias("EMPTY", "");
        AddAlias("доки", "D:\\Документи");
        AddAlias("ґрунт і їжа", "D:\\Ґ");
    }
    void TearDown() override { FreeAliasLists(); }
};

TEST_F(Aliases, ResolvesNames) {
    struct Case {
        const char* name;
        const char* path;
    } cases[] = {
        {"cfg # Cfg.zol", "D:\\P\\CFG\\Cfg.zol"}, // alias upper-cased, both parts trimmed, "\" added
        {"CFG#", "CFG"},                          // no file name: the alias itself
        {" cfg #  ", "CFG"},
        {"X#a#b", "D:\\X\\a#b"},                      // only the first "#" splits; no second "\"
        {"EMPTY#f.zol", "f.zol"},                     // an empty folder stays empty
        {"ДОКИ#звіт.zol", "D:\\Документи\\звіт.zol"}, // Cyrillic aliases match in either case
        {"ҐРУНТ І ЇЖА#a", "D:\\Ґ\\a"},                // the Ukrainian letters too
        {"C:\\data\\file.zol", "C:\\data\\file.zol"},
    };
    for (const Case& c : cases) EXPECT_EQ(ResolveAliasPath(c.name), c.path) << c.name;
}

TEST_F(Aliases, RefusesAMissingNameAndUnknownAliases) {
    // With nothing on either side of "#" the error is 6 and carries the name as given. An alias
    // that is not found gives 7 and carries the alias, trimmed and upper-cased.
    Exception bare = Raised([] { ResolveAliasPath(" # "); });
    EXPECT_EQ(bare.HelpContext, 6);
    EXPECT_EQ(bare.Message, " # ");
    Exception empty = Raised([] { ResolveAliasPath("#x.zol"); });
    EXPECT_EQ(empty.HelpContext, 7);
    EXPECT_EQ(empty.Message, "");
    Exception unknown = Raised([] { ResolveAliasPath("inf#a.zol"); });
    EXPECT_EQ(unknown.HelpContext, 7);
    EXPECT_EQ(unknown.Message, "INF");
    // The folder comes back with the closing backslash that was not in the registered path.
    EXPECT_EQ(AliasFolder("cfg"), "D:\\P\\CFG\\");
}

TEST(AliasesWithoutTable, PlainNamesPassAndLookupsFail) {
    EXPECT_EQ(ResolveAliasPath("C:\\a\\b.zol"), "C:\\a\\b.zol");
    Exception e = Raised([] { ResolveAliasPath("CFG#cfg.zol"); });
    EXPECT_EQ(e.HelpContext, 7);
    EXPECT_EQ(e.Message, "CFG");
}

} // namespace
