#pragma once
// The identity structure of one device module (serial number, number, version, two dates) held as
// hex text and rendered as one line in the HART command 171 layout or in the OBX layout.
#include <cstdint>
#include <string>

namespace tolvane {

class clsIdentStructure {
public:
    // Keeps the text as it is; nothing is validated here.
    void Init(const std::string& IdentStructHexStr);
    // Bytes in the text: half its length, a half rounded to the even neighbour.
    int16_t Get_Length() const;
    // The five fields joined by ", "; a field the text does not fully hold is empty.
    std::string Get_IdentStructureFromHARTCmd() const;
    std::string Get_IdentStructureFromOBXCmd() const;

private:
    std::string m_Hex;
};

}  // namespace tolvane
