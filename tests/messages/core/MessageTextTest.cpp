#include <gtest/gtest.h>

#include <string>

#include "CatalogueFixture.h"
#include "messages/core/BuiltInMessages.h"
#include "messages/core/MessageText.h"
#include "recfile/Settings.h"

namespace {

constexpr int Ukr = 0, Rus = 1, Whole = 2;

// Sets CfgData's message language for one test and puts the old one back.
class WithLang {
public:
    explicit WithLang(int lang) : saved_(CfgData.MsgLang()) {
        CfgData.SetMsgLang(static_cast<uint8_t>(lang));
    }
    ~WithLang() { CfgData.SetMsgLang(saved_); }

private:
    uint8_t saved_;
};

std::string Text(const std::string& params, int msgNo, int lang) {
    WithLang l(lang);
    std::string out = "left over";
    BuildMessageText(params, msgNo, out);
    return out;
}

std::string Missing(int msgNo) {
    return "Ошибка. Текст сообщения №" + std::to_string(msgNo) + " отсутствует в ресурсах программы";
}

struct Case {
    int MsgNo;
    std::string Params;
    int Lang;
    std::string Expected;
};

} // namespace

TEST(BuildMessageText, NumbersParametersAndLanguagesGiveTheseBytes) {
    const Case cases[] = {
        // One slot in each language; the whole text fills the Russian slot and blanks the Ukrainian.
        {1, "C:\\a.zol", Ukr, "Файл C:\\a.zol не iснує"},
        {1, "C:\\a.zol", Rus, "Файл C:\\a.zol не существует"},
        {1, "C:\\a.zol", Whole,
         "\x04"
         "Файл C:\\a.zol не существует\x05"
         "Файл   не iснує"},
        {1, "C:\\a.zol", 7,
         "\x04"
         "Файл C:\\a.zol не существует\x05"
         "Файл   не iснує"},
        {13, "640|480", Ukr, "Недопустимі розміри екрану (640 x 480)"},
        {13, "640|480", Rus, "Недопустимые размеры экрана (640 x 480)"},
        // More parameters than slots: the rest are dropped; fewer: a blank for each empty slot.
        {1, "a|b|c", Ukr, "Файл a не iснує"},
        {9, "f", Rus, "Прочитана запись нулевой длины из файла f адрес записи  "},
        {13, "", Ukr, "Недопустимі розміри екрану (  x  )"},
        // A leading "|" gives an empty first line; a trailing one adds no line.
        {13, "|480", Ukr, "Недопустимі розміри екрану ( x 480)"},
        {13, "640|", Ukr, "Недопустимі розміри екрану (640 x  )"},
        // A line break inside a parameter splits it.
        {13, "640\r\n480", Ukr, "Недопустимі розміри екрану (640 x 480)"},
        {13, "640\n480", Ukr, "Недопустимі розміри екрану (640 x 480)"},
        // A parameter holding "$" takes the next parameter there: slots are sought from the start.
        {9, "x$|y", Ukr, "Прочитано запис нульової довжини з файлу xy адрес запису  "},
        // Doubled, leading and trailing blanks stay.
        {8, "f", Rus, "Попытка обновления удаленой записи в файле f  "},
        {8, "f", Ukr, "Спроба оновлення видаленого запису у файлi f"},
        {11, "f|30000|20000|12", Rus,
         "В файле f длина записи ( 30000 ) превышает допустимую 20000  адрес записи 12"},
        {33, "a|b", Ukr, "Файл  a не вiдповiдає поточнiй редакцiї комплексу - b"},
        {34, "a|b", Rus, "Файлы  a не соответствуют текущей pедакции комплекса - b"},
        {39, "Документ", Ukr, " Документ з таким номером вже iснує"},
        {40, "7|f", Ukr, " Логічний файл 7 файлу f вже відкрито"},
        {40, "7|f", Rus, "Логический файл 7 файла f уже открыт"},
        {10, "C:\\InsFl|42237", Ukr, "У файлi C:\\InsFl неправильно задана адреса наступного запису 42237"},
        {16, "f", Ukr, "Невiдповiднiсть довжин при перезапису.#(Фiзичний файл f)"},
        {19, "", Rus, "Некорректно заданий поисковый образ# "},
        {41, "", Ukr, "Ознаки арифметичних операцій слідують підряд"},
        // 99 and its warning, question and information forms: the first line whole, markers kept.
        {99, "a|b", Ukr, "a"},
        {99, "first\r\nsecond", Ukr, "first"},
        {99, "\x04ру\x05ук", Ukr, "\x04ру\x05ук"},
        {1099, "w", Rus, "w"},
        {2099, "q", Ukr, "q"},
        {3099, "i", Ukr, "i"},
        {99, "", Ukr, " "},
        // 0: the parameters are the text, "|" and "$" included.
        {0, "a|$b#c", Ukr, "a|$b#c"},
        {0, "", Ukr, ""},
        // No text: the missing-text message in Russian, then the parameters after a blank line.
        {5000, "p|q", Ukr, Missing(5000) + "## p q"},
        {5000, "", Ukr, Missing(5000)},
        {42, "", Ukr, Missing(42)},
        {98, "x", Rus, Missing(98) + "## x"},
        {-5, "", Ukr, Missing(-5)},
        {1001, "", Ukr, Missing(1001)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.Expected, Text(c.Params, c.MsgNo, c.Lang))
            << c.MsgNo << " " << c.Params << " lang " << c.Lang;
}

TEST(BuildMessageText, TheBuiltInTextsKeepTheirOwnBytes) {
    // The Ukrainian words carry Latin letters where the system always had them, and Cyrillic ones elsewhere.
    const std::string one = Text("", 1, Ukr);
    EXPECT_EQ('i', one[one.size() - 5]) << "Latin i in the word for exists";
    EXPECT_EQ('\xB3', Text("", 13, Ukr)[10]) << "Cyrillic i in the word for inadmissible";
    const std::string edition = Text("", 33, Rus);
    EXPECT_NE(std::string::npos, edition.find("p\xE5\xE4\xE0\xEA\xF6\xE8\xE8"))
        << "Latin p in the word for edition";
    EXPECT_EQ(std::string::npos, edition.find('\xF0' + std::string("\xE5\xE4\xE0\xEA\xF6\xE8\xE8")));

    EXPECT_EQ("$", BuiltInMessage(0));
    for (int n = 1; n < kBuiltInMessageCount; ++n) {
        const std::string& t = BuiltInMessage(n);
        ASSERT_GT(t.size(), 2u) << n;
        EXPECT_EQ('\x04', t[0]) << n;
        EXPECT_EQ(1u, std::count(t.begin(), t.end(), '\x05')) << n;
        EXPECT_EQ(1u, std::count(t.begin(), t.end(), '\x04')) << n;
    }
    EXPECT_EQ("", BuiltInMessage(kBuiltInMessageCount));
    EXPECT_EQ("", BuiltInMessage(-1));
}

TEST(BuildMessageText, CatalogueNumbersTakeTheCatalogueTextWholeWithItsMarkers) {
    CatalogueFile boib({CatalogueData(1, 2001, "\x04Заменить файл $?\x05Замінити файл $?", "second"),
                        CatalogueData(0, 619, "Файл $ пошкоджено: $")});
    EXPECT_EQ("\x04Заменить файл C:\\a?\x05Замінити файл  ?", Text("C:\\a", 2001, Ukr));
    EXPECT_EQ("Файл f пошкоджено: 8", Text("f|8", 619, Rus));
    EXPECT_EQ(Missing(2002) + "## x", Text("x", 2002, Ukr));
    // 99 and its forms never reach the catalogue.
    EXPECT_EQ("own", Text("own", 1099, Ukr));
}

TEST(BuildMessageText, WithBoibFileClosedACatalogueNumberHasNoText) {
    EXPECT_EQ(Missing(2001) + "## C:\\a", Text("C:\\a", 2001, Ukr));
}
