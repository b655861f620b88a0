#pragma once
// The frame's operation phase (IDtm::GetFunctions), read from the attribute operationPhase of the
// first element that has one, for example <FDT><OperationState operationPhase="commissioning"/></FDT>.
// A new object carries the initial phase "engineering".
#include <string>

namespace runtime {

class DTMContext;

class OperationPhaseInfo {
public:
    static constexpr const char* kInitialPhase = "engineering";

    // False when the text does not parse or names no phase; the phase then stays as it was.
    bool Init(const std::string& operationState, DTMContext& context);

    const std::string& OperationPhase() const { return phase_; }
    void SetOperationPhase(std::string phase) { phase_ = std::move(phase); }

private:
    std::string phase_ = kInitialPhase;
};

}  // namespace runtime
