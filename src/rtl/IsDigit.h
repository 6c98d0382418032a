#pragma once

// Whether c is one of the ASCII digits '0' to '9': a char, an unsigned char or a key code. The working
// text is cp1251 in plain chars, where every Cyrillic letter is negative, and std::isdigit on a
// negative value other than EOF is undefined.
constexpr bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}
