#pragma once
// Shared helpers for the engine tests.

#include <cstdint>
#include <string>

#include "trainer/Content.h"
#include "trainer/RNDGen.h"

namespace trainer::testing {

// The virtual-key code that types `letter`; 0x20 for the space.
inline std::uint16_t KeyFor(char16_t letter)
{
    const int entry = FindKeyByLetter(letter);
    return entry ? static_cast<std::uint16_t>(KeyEntry(entry).VirtualKey) : 0;
}

// A generator in the state after the fixed seeding steps.
inline TRNDGen FixedGenerator()
{
    TRNDGen rnd;
    rnd.SeedFixed();
    return rnd;
}

inline std::string Utf8(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace trainer::testing
