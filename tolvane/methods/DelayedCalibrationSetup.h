#pragma once
// What a calibration page gives the delayed-calibration protocol: its calibration-start object, its
// delayed-response record, the element that receives the result, its unit element and the states it
// enters while waiting and with the result.
#include <cstdint>
#include <string>

namespace tolvane {

struct DelayedCalibrationSetup {
    std::string pageName;     // trace label prefix
    std::string startObject;  // group tag, ending in "/"
    int32_t objectNumber = 0;
    uint8_t subNumber = 0;
    std::string resultMember;  // start-object member of the result, decoded at byte 5
    std::string countMember;   // start-object member that receives the number of values
    std::string record = "CAL_DELAYED/";
    std::string resultElement;  // the page's element that receives ZERO_VAL
    std::string unitElement;    // unit element the result members follow
    uint8_t resultUnit = 45;    // initial unit of the record's result (45: metres)
    // The start object's result member follows the unit element as well.
    bool resultMemberFollowsUnit = true;
    int16_t waitingState = 1;
    int16_t resultState = 2;
};

}  // namespace tolvane
