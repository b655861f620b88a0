#pragma once
// Callback of asynchronous runtime work (transfers, request lists, communication release).
// Completions are always posted, never delivered inside the call that started the work.
#include <cstdint>
#include <string>

#include "platform/core/Variant.h"

namespace runtime {

class IPrivateProcess {
public:
    virtual ~IPrivateProcess();

    virtual void OnProcessProgress(const std::string& invokeId, int32_t percent,
                                   const platform::Variant& extra) = 0;
    virtual void OnProcessFinished(const std::string& invokeId, const platform::Variant& extra) = 0;
};

}  // namespace runtime
