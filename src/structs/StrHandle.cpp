/*
 * Keeps each string of a packed record in a heap buffer: a 4-byte length, then the bytes, with no
 * closing zero. The pointer in the slot is moved by memcpy because a packed object may place it at
 * an unaligned address.
 */
#include "structs/StrHandle.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

char* Buffer(const void* slot) {
    char* p;
    std::memcpy(&p, slot, sizeof p);
    return p;
}

} // namespace

// The view points into the buffer and ends with the next StrAssign or StrRelease on the slot.
std::string_view StrView(const void* slot) {
    const char* p = Buffer(slot);
    if (p == nullptr) return {};
    uint32_t len;
    std::memcpy(&len, p, sizeof len);
    return {p + sizeof len, len};
}

// The slot must already hold null or an owned buffer. The copy is complete before the old buffer
// goes, so text may lie inside that buffer, and a failed allocation leaves the old string in
// place.
void StrAssign(void* slot, const char* text, size_t len) {
    std::unique_ptr<char[]> buffer;
    if (len > 0) {
        buffer = std::make_unique<char[]>(sizeof(uint32_t) + len);
        const auto n = static_cast<uint32_t>(len);
        std::memcpy(buffer.get(), &n, sizeof n);
        std::memcpy(buffer.get() + sizeof n, text, len);
    }
    StrRelease(slot);
    char* p = buffer.release();
    std::memcpy(slot, &p, sizeof p);
}

void StrRelease(void* slot) noexcept {
    std::unique_ptr<char[]> owned(Buffer(slot));
    char* none = nullptr;
    std::memcpy(slot, &none, sizeof none);
}
