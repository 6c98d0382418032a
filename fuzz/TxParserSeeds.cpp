// Writes the seed inputs of fuzz_tx_parser into the folder given: a width byte, a mode byte, a base
// byte, then a formatted text using every kind of command, blocks and fractions.
#include <cstdio>
#include <string>

#include "SeedFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string e = "\xA6";
    const std::string texts[] = {
        "plain words that wrap over a few lines#and a second paragraph#",
        e + "B" + e + "Ibold italic" + e + "N " + e + "U" + e + "Sunder" + e + "u" + e + "s " + e + "^up" +
            e + "* " + e + "_down" + e + "=",
        e + "F1" + e + "h3big " + e + "FD" + e + "hDbase " + e + "aRDred " + e + "cGrayTextgray " + e +
            "x0000FFhex",
        e + "Ccentre#" + e + "Rright#" + e + "Jjustify#" + e + "Zbase " + e + "VT" + e + "O12offset " + e +
            "O-3 " + e + "OD",
        "a fraction " + e + "f12,5#-3.75# after " + e + "f##" + " and " + e + "f1aBL2#3#",
        "\x95"
        "BUaGN\x86"
        "block\x95"
        "f7#8#\x86 end",
        "cut" + e + "f12#",
        "stop" + e + "Q here",
        "\x01\x02"
        "ctl\x1f"
        "bytes\x7f",
    };
    const std::string heads[] = {std::string("\x20\x01\x00", 3), "\x40\x04\x01", "\x30\x02\x02",
                                 "\x28\x03\x23"};
    int n = 0;
    for (const std::string& head : heads)
        for (const std::string& text : texts)
            if (!Save(std::string(argv[1]) + "/seed" + std::to_string(n++), head + text)) return 1;
    return 0;
}
