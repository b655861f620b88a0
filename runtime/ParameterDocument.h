#pragma once
// The FDT parameter XML of the data set (IDtmParameter): one DtmVariable a data element, written and
// read by the element itself.
//
//   <FDT xmlns="x-schema:DTMParameterSchema.xml" xmlns:fdt="...">
//     <DtmVariables>
//       <DtmVariable name="Group/Member" descriptor="..." statusFlag="ok">
//         <fdt:Value readAccess="true" writeAccess="true"><fdt:Display string="12.5[m3/h]"/></fdt:Value>
//       </DtmVariable> ...
//
// A parameter path limits both directions to the element of that name or, for a group path ending
// in "/", to the group's members. The flag kDeviceParameters keeps to the elements that are read from
// or written to the device: those with element mode bit 1 or 2 and the members of a group that has
// them. Without it every element is listed. Group elements (names ending in "/") carry no value of
// their own and are never listed.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/HartExchange.h"

namespace runtime {

class DTMContext;
class IPrivateDataElement;

class ParameterDocument {
public:
    static constexpr int32_t kDeviceParameters = 64;

    std::string GetParameters(DTMContext& context, const std::string& parameterPath, int32_t flags);
    // Applies every DtmVariable of the document to its element and announces the elements that took a
    // value: the document is taken as a whole, its unit definitions (Checks::definesUnit) first, then
    // the other values, each in the data set's order, whatever the order of its lines. True when the document
    // was read and every variable found its element and was taken. A refused document changes nothing: what
    // was applied before the refusal is put back (Checks::putBack, else each element's exported variable of
    // before). Why not: LastErrorText, and Refusals() with every refused variable and its reason. A variable
    // of an element that is only uploaded (read-only) is refused when its value differs from the element's
    // exported one, unless the document marks it `writeAccess="false"` itself: then it is left as it is
    // (LeftAsHeld); the "statusFlag" of a variable counts only where it is the element's exported one (the
    // DTM keeps the status; an element reads a lacked value so exported as no value given). A document that
    // names one element more than once, or that would change an element needing a higher user level than the
    // session's, is refused before anything is applied.
    using RequiredLevel = std::function<int32_t(const IPrivateDataElement&)>;
    // Checked right before the value is applied: against the data set the value meets, with the
    // document's values taken before it in it.
    using ValueCheck =
        std::function<std::optional<ExchangeFailure>(IPrivateDataElement&, const std::string& valueText)>;
    // A variable the document cannot take, and why.
    struct Refused {
        enum Kind { NotInDataSet, ReadOnly, NotTaken, Failed, Repeated } kind;
        std::string name;
        IPrivateDataElement* element = nullptr;  // null for NotInDataSet
        std::string valueText;
        std::string error;  // Failed: what went wrong
        int line = 0;       // the variable's line in the document
    };
    using Wording = std::function<ExchangeFailure(const Refused&)>;
    struct Checks {
        RequiredLevel requiredLevel;  // the lowest user level that may change an element; none: any
        ValueCheck valueCheck;
        Wording wording;                // none: the runtime's own texts
        std::function<void()> putBack;  // puts the data set back as it was before the call
        // An element whose value defines a unit other values name (a unit element, a user unit's text or
        // factor): taken before every other value of the document.
        std::function<bool(const IPrivateDataElement&)> definesUnit;
        // Called once the document's unit definitions are taken, before any other value is read.
        std::function<void()> unitsDefined;
        // Called before anything is taken, with the elements the document gives a value of their own.
        std::function<void(const std::vector<std::shared_ptr<IPrivateDataElement>>&)> givesValues;
        // The value the element holds fails its check: a document that states it as exported changes
        // nothing, and it is left as it is, neither taken nor refused.
        std::function<bool(const IPrivateDataElement&)> heldFails;
    };
    bool SetParameters(const std::string& document, DTMContext& context, const std::string& parameterPath,
                       int32_t flags, const Checks& checks = {});

    const std::string& LastErrorText() const { return lastError_; }
    const std::vector<ExchangeFailure>& Refusals() const { return refusals_; }
    // The read-only values the document gave otherwise than the data set holds them while marking them
    // `writeAccess="false"` itself: information, not requests; each stays as the data set holds it.
    const std::vector<std::string>& LeftAsHeld() const { return leftAsHeld_; }

private:
    std::vector<std::shared_ptr<IPrivateDataElement>> Selected(DTMContext& context, const std::string& path,
                                                               int32_t flags) const;

    std::string lastError_;
    std::vector<ExchangeFailure> refusals_;
    std::vector<std::string> leftAsHeld_;
};

}  // namespace runtime
