#pragma once
// The five quantities with a user-defined unit: unit element, user code, standard codes, the
// factor and text elements and the help key under which the unit is registered.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace platform {
class PropertyBag;
}

namespace runtime {
class DTMContext;
class HartUnitTable;
struct HartUnit;
}  // namespace runtime

namespace tolvane {
class clsDataElement;
}

namespace tolvane::VeltrumDataModel_2 {

class RuleRun;

struct UserUnitQuantity {
    std::string_view UnitElement;
    int16_t UserCode;
    std::span<const int16_t> StandardCodes;  // the first is the interim code
    std::string_view FactorElement;
    std::string_view TextElement;
    std::string_view HelpKey;
};

std::span<const UserUnitQuantity> UserUnitQuantities();

// Registers the quantity's user unit in the data model's unit table with the factor and text the
// elements hold. A factor of 0 or below (or not a number) is refused: the unit keeps the factor of its
// last registration, and a trace line says why; it takes the text, so that the unit is named and read by
// the text the project holds.
void RegisterUserUnit(const RuleRun& run, const UserUnitQuantity& quantity);

// The registration of the quantity's user unit as the unit table holds it now (none when it holds
// none), and its return: a change that is refused leaves the unit as it was registered.
std::optional<runtime::HartUnit> UserUnitRegistration(const RuleRun& run, const UserUnitQuantity& quantity);
void RestoreUserUnit(const RuleRun& run, const runtime::HartUnit& registered);

// Registers every user unit whose factor and text elements the data set holds, with their values, so
// that the unit table converts the values of a whole set as they were expressed when it was stored or
// read. A factor that cannot be read is left out like one of 0 or below.
void RegisterUserUnits(runtime::DTMContext& context, runtime::HartUnitTable& units);

// Why the data set does not hold the definition of the user unit `code` now, and the element that fails:
// its factor or text lacked, the factor no number above 0, or, while its quantity selects the unit, the
// factor or the text marked by the project (on its own line or its object's) as not in the device. None
// for a user unit that is defined, and for any other unit.
struct UndefinedUnit {
    enum Cause { FactorNotHeld, TextNotHeld, FactorNotAboveZero, FactorNotInDevice, TextNotInDevice } cause;
    std::shared_ptr<clsDataElement> element;
};
std::optional<UndefinedUnit> UserUnitUndefined(runtime::DTMContext& context, int32_t code);
bool UserUnitDefined(runtime::DTMContext& context, int32_t code);

// Marks in `units` each user unit that the stored data set `bag` does not define (its factor or text not
// held, a factor no unit can have, or, selected, its factor or text marked as not present in the device
// on its own line or its object's): a number the project stores in it states no size.
void MarkUserUnitsNotStated(runtime::DTMContext& context, runtime::HartUnitTable& units,
                            const platform::PropertyBag& bag);

// Before a stored data set is loaded: its factor and text elements are read from the bag and the user
// units they define registered, so that a unit the bag states by its text is read as the project means it;
// a user unit the bag does not define is marked so (MarkUserUnitsNotStated).
void RegisterStoredUserUnits(runtime::DTMContext& context, runtime::HartUnitTable& units,
                             platform::PropertyBag& bag);

}  // namespace tolvane::VeltrumDataModel_2
