#pragma once
// Identity of the simulated Corvex as command 0 reports it. The numbers are our own; the DTM's
// XMLData/DTMInformation.xml names the same manufacturer and device type.
#include <cstdint>

namespace frame {

struct SimIdentity {
    uint8_t manufacturerId = 0xFC;  // 252
    uint8_t deviceTypeId = 0xC5;    // 197
    uint32_t deviceId = 0x2A1F03;   // 24 bits
    uint8_t requestPreambles = 5;   // preambles the device needs from the master
    uint8_t universalRevision = 5;
    uint8_t deviceRevision = 2;       // firmware revision R
    uint8_t softwareRevision = 2;     // firmware sub-revision S
    uint8_t hardwareRevision = 0x08;  // hardware revision 1 (upper 5 bits), signalling code 0
    uint8_t flags = 0;
};

}  // namespace frame
