// The fields of an x87 extended value: a 64-bit significand with its leading
// bit, then the sign and the biased exponent. A normal value is
// significand * 2^(exponent - 16383 - 63).
#pragma once

#include <cstdint>
#include <cstring>

namespace quorelix {

struct ExtendedFields {
    std::uint64_t significand;
    int biasedExponent;  // without the sign
};

inline ExtendedFields FieldsOf(long double value)
{
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&significand, &value, sizeof significand);
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&value) + sizeof significand, sizeof signAndExponent);
    return {significand, signAndExponent & 0x7fff};
}

}  // namespace quorelix
