/*
 * Tests two families of sorted containers. The first compares raw key bytes, in lists of pointers
 * and in flat arrays of records, and finds, inserts, removes and sorts by them; the second leaves
 * comparing to a callback that gets a context and an extra number. Many expected values fix which
 * of several equal items is answered or where equal items end up, so they depend on the exact
 * probes and exchanges of the algorithms and not just on a correct order.
 */
#include <gtest/gtest.h>

#include "Raised.h"
#include "recfile/SortedLists.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A list item whose one-byte key lies inline at offset 8, behind bytes that must not be compared.
struct InlineItem {
    // Filled with letters that fall from item to item while the keys of the sorted cases rise, so
    // a search that compared these bytes would go the wrong way.
    char skipped[8];
    char key[4];
};

std::vector<InlineItem> InlineItems(const std::string& keys) {
    std::vector<InlineItem> items(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        std::memset(items[i].skipped, 'z' - static_cast<int>(i), sizeof items[i].skipped);
        // The key is three NULs and then the letter, so a comparison that stopped at a NUL would
        // take all keys for equal.
        std::memcpy(items[i].key, "\0\0\0", 4);
        items[i].key[3] = keys[i];
    }
    return items;
}

// The list holds pointers into the vector, so the vector must outlive it and must not grow
// meanwhile.
TList ListOf(std::vector<InlineItem>& items) {
    TList list;
    for (InlineItem& item : items) list.Add(&item);
    return list;
}

// The answers among equal keys differ between the two searches: the array search starts its upper
// bound one past the last record.
TEST(SortedSearch, ListAndArrayAnswers) {
    // When the key is absent, the index is the place where it would be inserted: 'c' in "bdf"
    // gives 1 and 'g' gives 3, the count. For 'b' in "abbbbc" the first probes explain the two
    // answers: (0 + 5) / 2 = 2 in the list, (0 + 6) / 2 = 3 in the array.
    struct Case {
        const char* keys;
        char key;
        int listIndex;
        int arrayIndex;
        bool found;
    };
    const Case cases[] = {
        {"", 'b', 0, 0, false},       {"bdf", 'a', 0, 0, false},    {"bdf", 'b', 0, 0, true},
        {"bdf", 'c', 1, 1, false},    {"bdf", 'd', 1, 1, true},     {"bdf", 'e', 2, 2, false},
        {"bdf", 'f', 2, 2, true},     {"bdf", 'g', 3, 3, false},    {"abbbbc", 'b', 2, 3, true},
        {"bb", 'b', 0, 1, true},      {"b", 'b', 0, 0, true},       {"b", 'c', 1, 1, false},
        {"abcdefg", 'a', 0, 0, true}, {"abcdefg", 'g', 6, 6, true}, {"acegi", 'h', 4, 4, false},
    };
    for (const Case& c : cases) {
        std::vector<InlineItem> items = InlineItems(c.keys);
        TList list = ListOf(items);
        const char key[4] = {0, 0, 0, c.key};
        // Preset to the wrong answer, so a search that leaves found untouched fails.
        bool found = !c.found;
        // The length is negative for a key that lies in the item itself, here four bytes at offset
        // 8. A positive length, as in IndirectKeysByAddressAndByOffset, goes with a slot that
        // refers to the key.
        EXPECT_EQ(FindInSortedList(&list, key, -4, &found, nullptr, 8), c.listIndex)
            << c.keys << ' ' << c.key;
        EXPECT_EQ(found, c.found) << c.keys << ' ' << c.key;
        found = !c.found;
        EXPECT_EQ(FindInSortedArray(reinterpret_cast<const char*>(items.data()), key,
                                    static_cast<int>(items.size()), &found, 8, 4, sizeof(InlineItem)),
                  c.arrayIndex)
            << c.keys << ' ' << c.key;
        EXPECT_EQ(found, c.found) << c.keys << ' ' << c.key;
        // The search over other containers answers as the list search.
        found = !c.found;
        EXPECT_EQ(FindInSortedKeys(key, static_cast<int>(items.size()), 4, &found,
                                   [&items](int i) { return items[static_cast<size_t>(i)].key; }),
                  c.listIndex)
            << c.keys << ' ' << c.key;
        EXPECT_EQ(found, c.found) << c.keys << ' ' << c.key;
    }
}

// Keys of a few letters and the bytes around 0x80, so that equal keys, equal heads and bytes above
// 0x7F all occur.
std::vector<std::string> RandomKeys(int count, int len, uint32_t seed) {
    // Where char is signed, 0x80 and 0xFF are negative and would sort before 'a', but memcmp
    // compares unsigned bytes and puts them last.
    const char alphabet[] = {'a', 'b', '\x7F', '\x80', '\xFF'};
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) {
        std::string key;
        for (int b = 0; b < len; ++b) {
            // A linear congruential generator that wraps at 32 bits. The letter is taken from the
            // top byte because the low bits of such a generator repeat after a short period. The
            // fixed seed gives the same keys on every run.
            seed = seed * 1664525u + 1013904223u;
            // The first bytes vary little, so that many keys share their head.
            key += alphabet[(seed >> 24) % (b < 6 ? 2 : 5)];
        }
        keys.push_back(key);
    }
    return keys;
}

TEST(SortedKeys, CompareKeyBytesHasTheSignOfMemcmp) {
    // Just the memcmp side is reduced to its sign, so CompareKeyBytes itself has to return exactly
    // -1, 0 or 1.
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    // The lengths lie below, at and above multiples of eight bytes, and a length of 0 makes all
    // keys equal.
    for (int len : {0, 1, 3, 7, 8, 9, 14, 16, 21}) {
        const std::vector<std::string> keys = RandomKeys(60, len, 7u + static_cast<uint32_t>(len));
        for (const std::string& a : keys)
            for (const std::string& b : keys)
                ASSERT_EQ(sign(std::memcmp(a.data(), b.data(), a.size())),
                          CompareKeyBytes(a.data(), b.data(), len))
                    << len;
    }
}

TEST(SortedKeys, SortByKeyBytesGivesTheOrderOfAStableMemcmpSort) {
    for (int len : {0, 2, 8, 12, 14, 20}) {
        const std::vector<std::string> keys = RandomKeys(3000, len, 11u + static_cast<uint32_t>(len));
        // Pointers are sorted, not the strings, so two equal keys remain distinguishable by
        // address and a swap between them is noticed. With length 0 the whole input must come out
        // in its old order.
        std::vector<const std::string*> bySort, byKeyBytes;
        for (const std::string& key : keys) bySort.push_back(&key);
        byKeyBytes = bySort;
        std::stable_sort(bySort.begin(), bySort.end(), [len](const std::string* a, const std::string* b) {
            return std::memcmp(a->data(), b->data(), static_cast<size_t>(len)) < 0;
        });
        SortByKeyBytes(byKeyBytes, len, [](const std::string* key) { return key->data(); });
        // Item for item: equal keys keep the order they came in.
        EXPECT_EQ(bySort, byKeyBytes) << len;
    }
}

TEST(SortedSearch, NullContainersAreEmpty) {
    bool found = true;
    EXPECT_EQ(FindInSortedList(nullptr, "a", 1, &found, nullptr, 0), 0);
    EXPECT_FALSE(found);
    found = true;
    // The count of 5 must not matter when there is no array.
    EXPECT_EQ(FindInSortedArray(nullptr, "a", 5, &found, 0, 1, 1), 0);
    EXPECT_FALSE(found);
}

// Keys out of order are the caller's fault, but never take the search outside the array: over every
// array of up to five keys of three letters in any order, and every key, the search answers an index
// from 0 to the count, and what it finds holds the key. The byte past the last record holds the key
// sought, so that a search reading it would find it there.
TEST(SortedSearch, ArrayOutOfOrderStaysInside) {
    const std::string letters = "bdf";
    const int kinds = static_cast<int>(letters.size());
    for (int count = 0; count <= 5; ++count) {
        // There are 3 to the power of count arrays, and n is read as a number in base 3, lowest
        // digit first, to pick the letters. With count 3, n = 5 has the digits 2, 1, 0 and gives
        // "fdb".
        int arrays = 1;
        for (int i = 0; i < count; ++i) arrays *= kinds;
        for (int n = 0; n < arrays; ++n) {
            std::string records;
            for (int i = 0, rest = n; i < count; ++i, rest /= kinds)
                records += letters[static_cast<size_t>(rest % kinds)];
            // The seven keys cover the three stored letters, the gaps between them and both ends.
            // A std::string is used because looping over the bare literal would include its NUL.
            for (char key : std::string("abcdefg")) {
                // The extra byte belongs to data but not to count, so reading it is legal and a
                // hit there shows as index == count.
                const std::string data = records + key;
                bool found = false;
                const int index = FindInSortedArray(data.data(), &key, count, &found, 0, 1, 1);
                ASSERT_GE(index, 0) << records << ' ' << key;
                ASSERT_LE(index, count) << records << ' ' << key;
                if (found) {
                    ASSERT_LT(index, count) << records << ' ' << key;
                    EXPECT_EQ(data[static_cast<size_t>(index)], key) << records << ' ' << key;
                }
            }
        }
    }
}

// An indirect key slot holds a whole address: keys on the stack of a 64-bit process lie far above
// 4 GB.
TEST(SortedSearch, IndirectKeysByAddressAndByOffset) {
    const char keyA[] = "aaa", keyC[] = "ccc", keyE[] = "eee";
    // The byte arrays leave no padding, so the slot starts at offset 3, where an address is not
    // aligned. It is therefore filled by memcpy and not through a pointer.
    struct Item {
        char before[3];
        unsigned char slot[sizeof(uintptr_t)];
    };
    auto item = [](uintptr_t value) {
        Item it{};
        std::memcpy(it.slot, &value, sizeof value);
        return it;
    };
    Item byAddress[] = {item(reinterpret_cast<uintptr_t>(keyA)), item(reinterpret_cast<uintptr_t>(keyC)),
                        item(reinterpret_cast<uintptr_t>(keyE))};
    TList list;
    for (Item& it : byAddress) list.Add(&it);
    bool found = false;
    // With a null base the slot is taken as the address of the key. The list points to keyC while
    // the search passes another "ccc", so the contents are compared.
    EXPECT_EQ(FindInSortedList(&list, "ccc", 3, &found, nullptr, 3), 1);
    EXPECT_TRUE(found);
    EXPECT_EQ(FindInSortedList(&list, "ddd", 3, &found, nullptr, 3), 2);
    EXPECT_FALSE(found);

    const char shared[] = "xxbbbdddfff";
    // With a base the slot is an offset into it: 2, 5 and 8 lead to "bbb", "ddd" and "fff".
    Item byOffset[] = {item(2), item(5), item(8)};
    TList offsets;
    for (Item& it : byOffset) offsets.Add(&it);
    EXPECT_EQ(FindInSortedList(&offsets, "fff", 3, &found, shared, 3), 2);
    EXPECT_TRUE(found);
    EXPECT_EQ(FindInSortedList(&offsets, "aaa", 3, &found, shared, 3), 0);
    EXPECT_FALSE(found);
}

TEST(SortedInsert, ListKeepsOrderAndRefusesDuplicates) {
    std::vector<InlineItem> items = InlineItems("dbfdag");
    TList list;
    bool found = true;
    // The indexes follow the growing list: d, then bd, then bdf; the second d is found at 1 and
    // left out; a goes to the front and g behind the four items abdf.
    const int expected[] = {0, 0, 2, 1, 0, 4};
    for (size_t i = 0; i < items.size(); ++i) {
        // Here the key's offset comes before its length, the reverse of FindInSortedList, where
        // the length stands third and the offset last.
        const int index = InsertSorted(&list, items[i].key, &items[i], &found, 8, -4);
        if (i == 3) {
            EXPECT_TRUE(found) << "d is there already";
            EXPECT_EQ(index, 1);
            EXPECT_EQ(list.Count(), 3);
        } else {
            EXPECT_FALSE(found);
            EXPECT_EQ(index, expected[i]) << i;
        }
    }
    std::string order;
    for (int i = 0; i < list.Count(); ++i) order += static_cast<InlineItem*>(list[i])->key[3];
    EXPECT_EQ(order, "abdfg");
    EXPECT_EQ(list[2], &items[0]) << "the first d stays, the second was not inserted";
}

TEST(SortedInsert, ArrayWithinItsCapacity) {
    // The capacity passed below is 5, so the sixth byte is a guard that must stay zero.
    char data[6] = {'b', 'd', 'f', 0, 0, 0};
    int count = 3;
    bool found = false;
    EXPECT_EQ(InsertSortedArray(data, "c", "c", &found, &count, 5, 0, 1, 1), 1);
    EXPECT_FALSE(found);
    EXPECT_EQ(InsertSortedArray(data, "g", "g", &found, &count, 5, 0, 1, 1), 4);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(std::string(data, 6), std::string("bcdfg\0", 6));

    // The array is full by now, so the search for a duplicate has to come before the check for
    // room.
    EXPECT_EQ(InsertSortedArray(data, "d", "d", &found, &count, 5, 0, 1, 1), 2);
    EXPECT_TRUE(found) << "a key present needs no room";

    Raised([&] { InsertSortedArray(data, "a", "a", &found, &count, 5, 0, 1, 1); });
    EXPECT_EQ(count, 5);
    EXPECT_EQ(std::string(data, 6), std::string("bcdfg\0", 6)) << "a full array is left as it was";
}

TEST(SortedInsert, RemoveFromArray) {
    char data[4] = {'a', 'b', 'c', 'd'};
    int count = 4;
    // The result is true when nothing was removed: for an index equal to the count, a negative one
    // or a null array. A removal answers false.
    EXPECT_TRUE(RemoveFromArray(data, 4, 1, &count));
    EXPECT_TRUE(RemoveFromArray(data, -1, 1, &count));
    EXPECT_TRUE(RemoveFromArray(nullptr, 0, 1, &count));
    EXPECT_EQ(count, 4);
    EXPECT_FALSE(RemoveFromArray(data, 1, 1, &count));
    EXPECT_EQ(count, 3);
    // The records behind the removed one move up, and the place freed at the end is set to zero.
    EXPECT_EQ(std::string(data, 4), std::string("acd\0", 4));
    // Removing the last record leaves nothing to move, but its place must still be cleared.
    EXPECT_FALSE(RemoveFromArray(data, 2, 1, &count));
    EXPECT_EQ(std::string(data, 4), std::string("ac\0\0", 4));
}

// Items of the second family: a key and a name that the comparison does not see.
struct Keyed {
    int key;
    char name;
};

// The context points to the caller's counter of calls, and extra has to arrive as the 7 that each
// test passes. The keys are small, so their difference cannot overflow. When sorting, the key
// argument is another item of the list.
int CompareKeyed(void* context, void* item, void* key, int extra) {
    ++*static_cast<int*>(context);
    EXPECT_EQ(extra, 7);
    return static_cast<Keyed*>(item)->key - static_cast<Keyed*>(key)->key;
}

struct KeyedList {
    explicit KeyedList(const std::string& keysAndNames) {
        // Key digit and name letter per item, as "1a0b".
        for (size_t i = 0; i + 1 < keysAndNames.size(); i += 2)
            items.push_back({keysAndNames[i] - '0', keysAndNames[i + 1]});
        // The addresses are taken after the last push_back; adding them in the loop above would
        // leave dangling pointers once the vector moved its storage.
        for (Keyed& k : items) list.Add(&k);
    }
    std::string Names() const {
        std::string s;
        for (int i = 0; i < list.Count(); ++i) s += static_cast<Keyed*>(list[i])->name;
        return s;
    }
    std::vector<Keyed> items;
    TList list;
    int calls = 0;
};

TEST(ListFn, LowerBound) {
    struct Case {
        const char* items;
        int key;
        int index;
        bool found;
    };
    // Among equal items the first one is answered, and an absent key gives its insertion place, 5
    // for a 4 behind five items. An empty list gives -1 and not 0.
    const Case cases[] = {
        {"", 1, -1, false},          {"1a2b2c2d3e", 2, 1, true}, {"1a2b2c2d3e", 0, 0, false},
        {"1a2b2c2d3e", 4, 5, false}, {"1a3b", 2, 1, false},      {"2a2b2c2d2e2f", 2, 0, true},
        {"1a2b", 2, 1, true},
    };
    for (const Case& c : cases) {
        KeyedList k(c.items);
        Keyed key{c.key, '?'};
        int index = 99;
        EXPECT_EQ(FindInListFn(&k.list, &key, &index, 7, CompareKeyed, &k.calls), c.found) << c.items;
        EXPECT_EQ(index, c.index) << c.items << ' ' << c.key;
    }
}

TEST(ListFn, CursorOverEqualItems) {
    KeyedList k("1a2b2c2d3e");
    Keyed key{2, '?'};
    // Starting at Count asks for the first equal item; each further call steps to the next, until
    // an item differs or the list ends.
    int index = k.list.Count();
    std::vector<int> seen;
    while (FindNextInListFn(&k.list, &key, &index, 7, CompareKeyed, &k.calls)) seen.push_back(index);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));

    Keyed absent{9, '?'};
    index = k.list.Count();
    EXPECT_FALSE(FindNextInListFn(&k.list, &absent, &index, 7, CompareKeyed, &k.calls));

    // An index of -1 marks a finished cursor: the call finds nothing and leaves it at -1, although
    // the key is in the list.
    index = -1;
    EXPECT_FALSE(FindNextInListFn(&k.list, &key, &index, 7, CompareKeyed, &k.calls));
    EXPECT_EQ(index, -1);
    KeyedList empty("");
    // In an empty list 0 is also Count, so this is a fresh start, and failing sets the index to
    // -1.
    index = 0;
    EXPECT_FALSE(FindNextInListFn(&empty.list, &key, &index, 7, CompareKeyed, &empty.calls));
    EXPECT_EQ(index, -1);

    KeyedList last("1a2b2c");
    index = last.list.Count();
    seen.clear();
    while (FindNextInListFn(&last.list, &key, &index, 7, CompareKeyed, &last.calls)) seen.push_back(index);
    EXPECT_EQ(seen, (std::vector<int>{1, 2})) << "a run at the end stops at Count";
}

TEST(ListFn, InsertGoesBeforeEqualItems) {
    // Inserting uses the lower bound: x with key 2 goes before b and c, giving axbcd. Then y moves
    // everything up by one, and z goes behind the six items present.
    KeyedList k("1a2b2c3d");
    Keyed x{2, 'x'}, y{0, 'y'}, z{5, 'z'};
    EXPECT_EQ(InsertInListFn(&k.list, &x, 7, CompareKeyed, &k.calls), 1);
    EXPECT_EQ(InsertInListFn(&k.list, &y, 7, CompareKeyed, &k.calls), 0);
    EXPECT_EQ(InsertInListFn(&k.list, &z, 7, CompareKeyed, &k.calls), 6);
    EXPECT_EQ(k.Names(), "yaxbcdz");
    KeyedList empty("");
    // Finding in an empty list gives -1, so inserting has to turn that into position 0.
    EXPECT_EQ(InsertInListFn(&empty.list, &x, 7, CompareKeyed, &empty.calls), 0);
    EXPECT_EQ(empty.Names(), "x");
}

// The quick sort's middle pivot and its exchanges decide where equal items end up.
TEST(ListFn, SortOrderOfEqualItems) {
    struct Case {
        const char* items;
        const char* names;
    };
    // Trace of "2a1b2c": the middle item 1b is the pivot, and 2a and 1b change places, giving b a
    // c. In the rest, 2a is the pivot and the scans stop on equal items too, so a and c are
    // exchanged, giving "bca".
    const Case cases[] = {
        {"1a0b1c0d1e", "dbeac"}, {"2a1b2c", "bca"}, {"1a1b1c1d", "cdab"}, {"3a", "a"}, {"", ""},
    };
    for (const Case& c : cases) {
        KeyedList k(c.items);
        SortListFn(&k.list, 7, CompareKeyed, &k.calls);
        EXPECT_EQ(k.Names(), c.names) << c.items;
        if (k.list.Count() < 2) {
            EXPECT_EQ(k.calls, 0) << "nothing to sort, nothing compared";
        }
    }
}

TEST(ListFn, TrackedIndexFollowsItsItem) {
    const std::string items = "1a0b1c0d1e3f2g0h";
    for (int start = 0; start < static_cast<int>(items.size() / 2); ++start) {
        KeyedList k(items);
        // The item is remembered by its address, since several items share a key and the key alone
        // would not tell whether the index still follows the right one.
        void* item = k.list[start];
        int tracked = start;
        SortListTracked(&k.list, &tracked, 7, CompareKeyed, &k.calls);
        EXPECT_EQ(k.list[tracked], item) << "from " << start;
    }
    KeyedList k("1a0b1c0d1e");
    int tracked = 0;
    SortListTracked(&k.list, &tracked, 7, CompareKeyed, &k.calls);
    // Agrees with the order "dbeac" expected from SortListFn for the same items: a ends up at
    // index 3.
    EXPECT_EQ(tracked, 3);
}

} // namespace
