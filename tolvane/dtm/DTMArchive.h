#pragma once
// The DTM's archive object, registered with the runtime for persistence. The archive library it
// stands for keeps nothing the DTM reads back; this one persists nothing.
#include "platform/core/ComObject.h"
#include "runtime/IPrivatePersist.h"

namespace tolvane {

class DTMArchive : public platform::ComObject, public runtime::IPrivatePersist {
public:
    void InitNew(runtime::DTMContext* context) override;
    void ReadFromPropBag(const platform::PropertyBag& bag) override;
    void WriteToPropBag(platform::PropertyBag& bag) override;
};

}  // namespace tolvane
