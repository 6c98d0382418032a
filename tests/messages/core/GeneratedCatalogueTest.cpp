#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BoibBuilder.h"
#include "messages/core/Catalogue.h"
#include "messages/core/MessageText.h"
#include "recfile/BoibFile.h"
#include "recfile/Settings.h"
#include "support/TempDir.h"

namespace {

// The "boib.zol" the package carries, made by the generator and open as BoibFile.
class GeneratedBoib : public ::testing::Test {
protected:
    void SetUp() override {
        MakeBoibFile(dir_ / "boib.zol");
        file_ = WFile::CreateReadOnly(dir_ / "boib.zol");
        BoibFile = file_.get();
    }
    void TearDown() override { BoibFile = nullptr; }

    TempDir dir_;
    std::unique_ptr<WFile> file_;
};

std::string Text(const std::string& params, int msgNo) {
    std::string out;
    BuildMessageText(params, msgNo, out);
    return out;
}

} // namespace

TEST_F(GeneratedBoib, EveryNumberTheSystemShowsFromTheCatalogueHasAOneLanguageText) {
    // Errors 412, 619, 806, 989, 990; warnings 3 and 12; questions 1, 2, 5 and 6.
    for (int n : {412, 619, 806, 989, 990, 1003, 1012, 2001, 2002, 2005, 2006}) {
        std::string text;
        LoadCatalogueText(n, kMsgCatalogueLogFile, text);
        EXPECT_FALSE(text.empty()) << n;
        EXPECT_EQ(std::string::npos, text.find_first_of("\x04\x05"))
            << n << ": catalogue texts are shown as stored";
    }
}

TEST_F(GeneratedBoib, CatalogueTextsTakeTheirParameters) {
    EXPECT_EQ("Файл C:\\ZOL5\\Cfg\\cfg.zol вже існує. Замінити його?", Text("C:\\ZOL5\\Cfg\\cfg.zol", 2001));
    EXPECT_EQ("Не встановлена програма", Text("Не встановлена програма", 806));
    EXPECT_EQ("Буде видалено: 3 рядки#Продовжити?", Text("3 рядки", 2005));
    EXPECT_EQ("Ошибка. Текст сообщения №2003 отсутствует в ресурсах программы", Text("", 2003));
}
