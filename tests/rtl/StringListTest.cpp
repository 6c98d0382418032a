/*
 * Checks a list of strings with attached objects: positions, sorting with its duplicate policies,
 * case sensitivity, and conversion to and from text, comma text and files.
 */
#include <gtest/gtest.h>

#include "rtl/Exception.h"
#include "rtl/StringList.h"
#include "support/TempDir.h"

namespace {

std::vector<std::string> Items(const TStringList& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i) out.push_back(list[i]);
    return out;
}

using Lines = std::vector<std::string>;

TEST(StringList, UnsortedListKeepsOrderAndObjects) {
    int one = 1, two = 2;
    TStringList list;
    EXPECT_EQ(list.Add("бета"), 0);
    EXPECT_EQ(list.AddObject("Альфа", &one), 1);
    list.Insert(0, "гама");
    list.InsertObject(3, "бета", &two);
    EXPECT_EQ(Items(list), (Lines{"гама", "бета", "Альфа", "бета"}));
    EXPECT_EQ(list.Objects(2), &one);
    EXPECT_EQ(list.IndexOf("АЛЬФА"), 2) << "case-insensitive by default";
    EXPECT_EQ(list.IndexOf("бета"), 1);
    EXPECT_EQ(list.IndexOf("дельта"), -1);
    EXPECT_EQ(list.IndexOfObject(&two), 3);
    list.SetStrings(0, "гамма");
    // After the exchange the order is Альфа, бета, гамма, бета, and deleting index 1 removes the
    // first бета. The object moves along with its string, so &one is found at 0.
    list.Exchange(0, 2);
    list.Delete(1);
    EXPECT_EQ(Items(list), (Lines{"Альфа", "гамма", "бета"}));
    EXPECT_EQ(list.Objects(0), &one);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(StringList, IndexesOutsideTheListRaise) {
    TStringList list;
    list.Add("a");
    EXPECT_THROW(list.Strings(1), Exception);
    EXPECT_THROW(list[-1], Exception);
    EXPECT_THROW(list.Objects(1), Exception);
    EXPECT_THROW(list.Delete(1), Exception);
    EXPECT_THROW(list.Insert(2, "x"), Exception);
    list.Insert(1, "b");
    EXPECT_EQ(list.Count(), 2);
}

TEST(StringList, SortedListIgnoresDuplicatesByDefault) {
    int object = 7;
    TStringList list;
    list.AddObject("їжак", &object);
    list.Add("Абрикос");
    // Turning sorting on reorders the strings already present, and their objects go with them.
    list.SetSorted(true);
    EXPECT_EQ(Items(list), (Lines{"Абрикос", "їжак"}));
    EXPECT_EQ(list.Add("ґанок"), 1);
    // The string equals ґанок apart from case, so nothing is added and the existing index comes
    // back.
    EXPECT_EQ(list.Add("ҐАНОК"), 1) << "the equal one's index";
    EXPECT_EQ(list.Add("zebra"), 0);
    EXPECT_EQ(Items(list), (Lines{"zebra", "Абрикос", "ґанок", "їжак"}));
    EXPECT_EQ(list.Objects(3), &object);
    int index = -1;
    EXPECT_TRUE(list.Find("ЇЖАК", index));
    EXPECT_EQ(index, 3);
    EXPECT_FALSE(list.Find("вишня", index));
    // On a miss, index is the place where the string would go: between Абрикос and ґанок.
    EXPECT_EQ(index, 2);
    // Choosing a position or replacing a string could break the order, so a sorted list refuses
    // both.
    EXPECT_THROW(list.Insert(0, "x"), Exception);
    EXPECT_THROW(list.SetStrings(0, "x"), Exception);
}

TEST(StringList, DuplicatesAcceptAndError) {
    TStringList accept;
    accept.SetSorted(true);
    accept.SetDuplicates(dupAccept);
    accept.Add("b");
    accept.Add("a");
    accept.Add("B");
    EXPECT_EQ(accept.Count(), 3);
    int index = -1;
    EXPECT_TRUE(accept.Find("b", index));
    // The list is a followed by two entries equal to b, so the search must step back to 1.
    EXPECT_EQ(index, 1) << "the first of the equal ones";

    TStringList strict;
    strict.SetSorted(true);
    strict.SetDuplicates(dupError);
    strict.Add("файл");
    EXPECT_THROW(strict.Add("Файл"), Exception);
    EXPECT_EQ(strict.Count(), 1);
}

TEST(StringList, CaseSensitiveListTellsCasesApart) {
    TStringList list;
    list.SetSorted(true);
    list.SetCaseSensitive(true);
    list.Add("Файл");
    list.Add("файл");
    list.Add("ФАЙЛ");
    EXPECT_EQ(Items(list), (Lines{"файл", "Файл", "ФАЙЛ"}));
    EXPECT_EQ(list.IndexOf("ФАЙл"), -1);
    list.SetCaseSensitive(false);
    // Without case sensitivity the three spellings are equal, and the first one is returned.
    EXPECT_EQ(list.IndexOf("ФАЙл"), 0);
}

TEST(StringList, TextSplitsAtEveryLineBreak) {
    struct Case {
        std::string text;
        Lines lines;
    };
    // CR LF counts as one break but LF CR as two, which gives an empty line between a and b. A
    // break at the end adds no further line.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"\r\n", {""}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
    };
    for (const Case& c : cases) {
        TStringList list;
        list.SetText(c.text);
        EXPECT_EQ(Items(list), c.lines) << c.text;
    }
    TStringList list;
    list.SetText("перший\nдругий");
    // Text writes CR LF after each line, the last one included, whatever breaks were read.
    EXPECT_EQ(list.Text(), "перший\r\nдругий\r\n");
}

TEST(StringList, CommaTextQuotesWhatNeedsIt) {
    TStringList list;
    list.SetText("простий\r\nіз пробілом\r\n\r\nа,б\r\nлапки\"всередині");
    // Blanks, commas, quotes and empty strings call for quoting, and a quote inside is doubled.
    EXPECT_EQ(list.CommaText(), "простий,\"із пробілом\",\"\",\"а,б\",\"лапки\"\"всередині\"");
    TStringList back;
    back.SetCommaText(list.CommaText());
    EXPECT_EQ(Items(back), Items(list));
    // Unquoted blanks separate items just as commas do, and extra ones produce no empty items.
    back.SetCommaText("  a b,  c ,\"d e\"");
    EXPECT_EQ(Items(back), (Lines{"a", "b", "c", "d e"}));
}

TEST(StringList, SavesAndLoadsCp1251Text) {
    TempDir dir;
    TStringList list;
    list.Add("Ліцензійна угода");
    list.Add("");
    list.Add("Їжак");
    list.SaveToFile(dir / "text.txt");
    EXPECT_EQ(ReadBytes(dir / "text.txt"),
              "\xCB\xB3\xF6\xE5\xED\xE7\xB3\xE9\xED\xE0 \xF3\xE3\xEE\xE4\xE0\r\n\r\n\xAF\xE6\xE0\xEA\r\n");
    TStringList loaded;
    // The old entry shows that loading replaces the contents and does not append to them.
    loaded.Add("old");
    loaded.LoadFromFile(dir / "text.txt");
    EXPECT_EQ(Items(loaded), Items(list));
}

TEST(StringList, FileErrorsNameTheFile) {
    TempDir dir;
    TStringList list;
    try {
        list.LoadFromFile(dir / "missing.txt");
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message.find("missing.txt"), std::string::npos) << e.Message;
    }
    // Saving does not create missing folders.
    EXPECT_THROW(list.SaveToFile(dir / "no\\such\\folder.txt"), Exception);
}

} // namespace
