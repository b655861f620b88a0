#pragma once
// The enumerations of the parameter control. The codes of ctlType are the ones the device DTM stores
// in its data elements (it mirrors them; this library depends on nothing of the DTM).
namespace paramix {

enum ctlType : int {
    ctltNone = 0,
    ctltText = 1,
    ctltCheck = 2,
    ctltList = 3,
    ctltBits = 4,
    ctltButton = 5,
};

enum ctlLabelStyle : int {
    ctlsLeftAdjust = 0,
    ctlsRightAdjust = 1,
    ctlsTopLeftAdjust = 2,
};

enum ctlStatusIconAlignment : int {
    ctiaAtEnd = 0,
    ctiaBeforeValue = 1,
};

enum ctlInterspace : int {
    ctisNone = 0,
    ctisSmall = 1,
    ctisMedium = 2,
    ctisLarge = 3,
};

}  // namespace paramix
