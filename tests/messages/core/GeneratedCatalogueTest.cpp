/*
 * Runs catalogue lookup and message building against the file that MakeBoibFile generates. Each
 * test gets its own temporary copy, opened read-only as BoibFile. The last test rewrites the
 * catalogue in that copy with a malformed record in front and checks that only the affected number
 * loses its text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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
    // file_ lives until the fixture object is destroyed, which is after TearDown, so the global is
    // cleared while its target still exists.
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
        // Warnings are numbered from 1000 and questions from 2000: warning 12 is looked up as
        // 1012.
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

TEST_F(GeneratedBoib, AMalformedRecordHidesOnlyItsOwnText) {
    // The generated catalogue again, with a record of question 2 whose text's count reaches past
    // the record put in front of all the others.
    BoibFile = nullptr;
    // The read-only handle is released before the same file is opened for writing.
    file_.reset();
    const std::string name = dir_ / "boib.zol";
    auto file = WFile::Create(name);
    std::vector<std::string> records;
    file->OpenLogFile(kMsgCatalogueLogFile);
    // Held in memory so that the malformed record can go first and the others follow in their old
    // order.
    for (WRec rec; file->ReadRec(rec);) records.emplace_back(rec.data.data(), rec.len);
    // Kind 0, number D2 07 (2002), count 50 00 (80), but only five bytes of text follow. The
    // explicit length 5 keeps the zero bytes in the string.
    const std::string malformed = std::string("\x00\xD2\x07\x50\x00", 5) + "short";
    records.insert(records.begin(), malformed);
    file->OpenLogFileWrite(kMsgCatalogueLogFile);
    for (const std::string& data : records)
        file->AppendRec(0, static_cast<uint16_t>(data.size()), data.data());
    file->CloseLogFile(kMsgCatalogueLogFile, true);
    file->Close();
    file_ = WFile::CreateReadOnly(name);
    BoibFile = file_.get();

    // The intact record of 2002 further back is not used: the first match decides, even when it
    // has no readable text.
    EXPECT_EQ("Ошибка. Текст сообщения №2002 отсутствует в ресурсах программы## a", Text("a", 2002));
    EXPECT_EQ("Файл C:\\ZOL5\\Cfg\\cfg.zol вже існує. Замінити його?", Text("C:\\ZOL5\\Cfg\\cfg.zol", 2001));
    EXPECT_EQ("Буде видалено: 3 рядки#Продовжити?", Text("3 рядки", 2005));
    EXPECT_EQ("Не встановлена програма", Text("Не встановлена програма", 806));
}
