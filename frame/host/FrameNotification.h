#pragma once
// One notification a DTM sent to the frame's container.
#include <optional>
#include <string>

namespace frame {

struct FrameNotification {
    std::string name;             // the member, for example "OnUploadFinished"
    std::string argument;         // system tag or invoke id
    std::optional<bool> success;  // for the members that carry one
    std::string functionCall;     // OpenActiveXControlRequest only
};

}  // namespace frame
