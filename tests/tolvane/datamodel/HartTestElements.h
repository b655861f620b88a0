/*
 * Builds parameter elements in memory: one helper gives an element with no command and no place in
 * a message, the other starts from it and puts the element into command 128.
 */
#pragma once
// Data elements with the element factory's defaults, for the coding and transaction tests.
#include <memory>
#include <string>

#include "tolvane/datamodel/clsDataElement.h"

namespace tolvane::testing {

inline std::shared_ptr<clsDataElement> MakeElement(const std::string& name, int32_t type, int32_t length)
{
    auto e = std::make_shared<clsDataElement>();
    e->Name = name;
    e->ValueType = type;
    e->ValueTypeLength = length;
    e->ElementMode = 144;
    // -1 stands for "no command" or "no position"; a test sets just those fields its command
    // needs, and a read build fails while the read command is still -1.
    e->HARTParamReadCommand = -1;
    e->HARTParamWriteCommand = -1;
    e->ReadResponsePosition = -1;
    e->WriteRequestPosition = -1;
    e->WriteResponsePosition = -1;
    e->ReadUnitResponsePosition = -1;
    e->WriteUnitRequestPosition = -1;
    e->WriteUnitResponsePosition = -1;
    e->ReadIndexRequestPosition = -1;
    e->WriteIndexRequestPosition = -1;
    e->ScalingFactor = 1.0f;
    e->RequiredUserLevel = 1;
    e->bPackedCoding = true;
    e->AccessMask = 255;
    e->Validity(true);
    e->InUse(true);
    return e;
}

// A member of an OBX object at `position` of the command-128 data.
inline std::shared_ptr<clsDataElement> MakeObxMember(const std::string& name, int32_t type, int32_t length,
                                                     int16_t position)
{
    // Positions count from the start of the data, so behind a five-byte header at 0 the first
    // member sits at 5.
    auto e = MakeElement(name, type, length);
    e->HARTParamReadCommand = 128;
    e->HARTParamWriteCommand = 128;
    e->ReadResponsePosition = position;
    e->WriteRequestPosition = position;
    e->WriteResponsePosition = position;
    return e;
}

}  // namespace tolvane::testing
