#pragma once
// A Windows GUID (CLSIDs, the DTM's ActiveX GUID, invoke ids).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct Guid {
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    std::array<uint8_t, 8> data4{};

    // A new random GUID (version 4, RFC 4122 variant) from the system's random source.
    // Throws std::system_error when the system has no randomness to give.
    static Guid NewRandom();

    // Registry form: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hex digits.
    std::string ToString() const;
    // Accepts the registry form with or without braces, hex digits in either case; anything else
    // (other lengths, missing hyphens, stray characters) gives nullopt.
    static std::optional<Guid> Parse(std::string_view text);

    bool IsNull() const { return *this == Guid{}; }
    bool operator==(const Guid&) const = default;
    auto operator<=>(const Guid&) const = default;
};

}  // namespace platform
