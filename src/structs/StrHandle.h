#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The string member of a record object: the address of an owned buffer (its length, then its
// cp1251 bytes), null for the empty string. It is kept as plain bytes so that it may stand at any
// offset of a packed object, and it is only read and written through the functions below.
struct StrHandle {
    unsigned char Bytes[sizeof(char*)];
};
static_assert(sizeof(StrHandle) == sizeof(char*) && alignof(StrHandle) == 1);

// The text of the string member at slot (a StrHandle anywhere in memory).
std::string_view StrView(const void* slot);
// Replaces the string at slot by a copy of the bytes; the old buffer is released.
void StrAssign(void* slot, const char* text, size_t len);
inline void StrAssign(void* slot, std::string_view text) {
    StrAssign(slot, text.data(), text.size());
}
// Releases the buffer; the slot holds the empty string afterwards.
void StrRelease(void* slot) noexcept;
