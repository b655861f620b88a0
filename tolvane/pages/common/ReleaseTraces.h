#pragma once
// A page that traces its release (IDtmActiveXControl.PrepareToRelease) in texts of its own and
// without the DTM context; other pages trace "ReturnValue = TRUE" or "ReturnValue = FALSE".
#include <string>

namespace tolvane {

class IReleaseTraces {
public:
    struct Texts {
        std::string released;  // ExitControls agreed, the page is released
        std::string refused;   // ExitControls refused
        std::string unbound;   // nothing was bound
    };

    virtual ~IReleaseTraces() = default;
    virtual const Texts& ReleaseTraceTexts() const = 0;
};

}  // namespace tolvane
