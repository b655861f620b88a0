#pragma once
// Implemented by the data model: the HART unit table that the data element converts and names units
// with. The element finds it through the runtime's data model (DTMContext -> ParameterCollection).
namespace runtime {
class HartUnitTable;
}

namespace tolvane {

class IHartUnitsSource {
public:
    virtual ~IHartUnitsSource() = default;
    virtual const runtime::HartUnitTable& HartUnits() const = 0;
};

}  // namespace tolvane
