#pragma once
// How the "deleting ..." console lines show an object: the low 32 bits of its address.
#include <cstdint>

inline unsigned printedAddress(const void* object) {
    return static_cast<unsigned>(reinterpret_cast<uintptr_t>(object));
}
