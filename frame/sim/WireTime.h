#pragma once
// Time on a HART loop, counted in bit times so that sums stay exact.
#include <cstdint>

namespace frame {

struct WireTime {
    static constexpr int kBitRate = 1200;  // bit/s of the FSK physical layer

    int64_t bits = 0;

    double Milliseconds() const { return static_cast<double>(bits) * 1000.0 / kBitRate; }
    WireTime& operator+=(WireTime other)
    {
        bits += other.bits;
        return *this;
    }
    bool operator==(const WireTime&) const = default;
};

}  // namespace frame
