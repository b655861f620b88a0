#pragma once
// Pictures for a person: the current services with texts measured as Qt draws them.
#include <memory>

#include "platform/core/Services.h"
#include "platform/forms/QtTextMeasure.h"

namespace frametest {

inline platform::Services WithQtTextMeasure()
{
    platform::Services services = platform::Services::Current();
    services.textMeasure = std::make_shared<platform::QtTextMeasure>();
    return services;
}

}  // namespace frametest
