// Writes the seed inputs of fuzz_struct_dict into the folder given: the generated dictionary of
// "boib.zol" with packed records of its structures, and a small dictionary of every field type.
#include <cstdio>
#include <string>

#include "BoibDictionary.h"
#include "DictBlocks.h"
#include "SeedFile.h"
#include "StructDictInput.h"
#include "structs/StructDict.h"

namespace {

// Only the data of each record is kept, because EncodeStructDictInput puts its own length before
// every one.
std::vector<std::string> Records(const DictBlocks& blocks, int chunk) {
    std::vector<std::string> records;
    for (const BoibRecord& r : DictRecords(blocks, chunk)) records.push_back(r.Data);
    return records;
}

// The empty record of structure n, as the dictionary packs it.
std::string Packed(const TStructDict& dict, int n) {
    WRec rec;
    dict.EmptyRec(n, &rec);
    return std::string(rec.data.data(), rec.len);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string folder = std::string(argv[1]) + "/";
    int written = 0;

    // Structure 1 has a field of each type, with arrays of Byte and Str8A; structure 2 is a short
    // one behind it.
    const DictBlocks small = BuildDictBlocks({MakeStruct(1, {{dft_Str16},
                                                             {dft_Char},
                                                             {dft_Byte, 3},
                                                             {dft_Word},
                                                             {dft_Integer},
                                                             {dft_Longint},
                                                             {dft_Single},
                                                             {dft_Double},
                                                             {dft_Date},
                                                             {dft_Raw8},
                                                             {dft_Raw4},
                                                             {dft_Str8A, 3},
                                                             {dft_Str8B}}),
                                              MakeStruct(2, {{dft_Integer}, {dft_Str8A}})});
    // A record of structure 1, its bytes in field order: a Str16 with count 3, the Char Q, three
    // Bytes and a Word make 11 bytes, then 34 filler bytes cover Integer to Raw4, and three Str8A
    // and one Str8B take 12. The explicit lengths are needed because the literals hold zero bytes,
    // and the literals are split because a letter such as a would otherwise be read as part of the
    // hex escape before it. A change to the fields above must be repeated here.
    const std::string allTypes = std::string("\x03\x00"
                                             "x\\y"
                                             "Q"
                                             "\x01\x02\x03"
                                             "\x10\x00",
                                             11) +
                                 std::string(4 + 4 + 4 + 8 + 2 + 8 + 4, '\x05') +
                                 std::string("\x01\x81"
                                             "a"
                                             "\x00\x81"
                                             "\x02\x81"
                                             "bc"
                                             "\x01\x82"
                                             "d",
                                             12);
    // Start 0 makes the target walk both structures, so structure 2 is also read from bytes laid
    // out for structure 1.
    written += Save(folder + "small", EncodeStructDictInput({Records(small, 16), 0, allTypes}));
    // The same dictionary in records made with another chunk value. Start 2 passes over structure
    // 1, and the 8 bytes are a four-byte Integer and a Str8A of two characters.
    written += Save(folder + "small_two", EncodeStructDictInput({Records(small, 1000), 2,
                                                                 std::string("\x01\x00\x00\x04\x02\x81"
                                                                             "AB",
                                                                             8)}));

    const DictBlocks boib = BuildDictBlocks(BoibStructures());
    // The dictionary is handed pointers into the vectors of boib, which therefore stays in scope
    // as long as dict does.
    const TStructDict dict(boib.Descr.data(), static_cast<int>(boib.Descr.size()), boib.Offsets.data(),
                           static_cast<int>(boib.Offsets.size()));
    // Each number serves as both the start of the walk and the layout of the packed record, so the
    // first structure walked matches its bytes and the later ones read them under foreign layouts.
    for (int n : {1, 132, 181}) {
        written +=
            Save(folder + "boib_" + std::to_string(n),
                 EncodeStructDictInput({Records(boib, 4000), static_cast<uint16_t>(n), Packed(dict, n)}));
    }
    // Save adds 1 for each file written whole: two small seeds and three of the loop. A seed added
    // or removed must change the 5.
    return written == 5 ? 0 : 1;
}
