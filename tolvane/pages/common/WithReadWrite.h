#pragma once
// A page with a read/write control answers the navigation's Read and Write through it:
//   class kalibrierung final : public WithPrint<WithReadWrite<DevicePage>> { ... };
#include "tolvane/pages/common/DevicePage.h"
#include "tolvane/widgets/ctlReadWrite.h"
#include "wayfell/frame/IPrivateGUIReadWriteSaveLoad.h"

namespace tolvane {

template <class Page>
class WithReadWrite : public Page, public wayfell::IPrivateGUIReadWriteSaveLoad {
public:
    using Page::Page;

    wayfell::ReadWriteSaveLoadFunction ReadWriteSaveLoadOption() override
    {
        return static_cast<wayfell::ReadWriteSaveLoadFunction>(wayfell::frwRead | wayfell::frwWrite);
    }
    bool ReadParameter() override
    {
        ctlReadWrite* rw = this->ReadWrite();
        return rw && rw->ReadParameter();
    }
    bool WriteParameter() override
    {
        ctlReadWrite* rw = this->ReadWrite();
        return rw && rw->WriteParameter();
    }
};

}  // namespace tolvane
