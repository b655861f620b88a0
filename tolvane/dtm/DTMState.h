#pragma once
// The per-instance objects of one DTM that everybody reaches through DTMContext::State(): the
// operation phase, the archive, the navigation model, the persistence manager, the options and
// the names of the unit elements.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ComObject.h"
#include "tolvane/datamodel/DataModelSite.h"

namespace runtime {
class DTMContext;
class OperationPhaseInfo;
}  // namespace runtime

namespace tolvane {

class DTMArchive;
class clsDTMOptions;
class clsNavigation;
class clsPersistMan;

class DTMState : public platform::ComObject, public IDataModelSite {
public:
    DTMState();
    ~DTMState() override;

    // Builds the members in their fixed order; the navigation model loads its tree here.
    void Init(std::shared_ptr<runtime::DTMContext>& context);

    std::shared_ptr<runtime::OperationPhaseInfo> LastOpPhase;
    std::shared_ptr<DTMArchive> Archive;
    std::shared_ptr<clsNavigation> Navigation;
    std::shared_ptr<clsPersistMan> PersistMan;
    std::shared_ptr<clsDTMOptions> DTMOptions;
    std::vector<std::string> m_UnitCollection;
    // Who holds the claim in element "IsMethodRunning": only that method page may give it back.
    std::weak_ptr<const void> MethodRunningHolder;
    // Whether an unreadable DTM.ini, NavTree.xml or dictionary file has been shown to the user.
    bool DtmIniReported = false;
    bool NavTreeReported = false;
    bool DictionaryReported = false;
    bool PaneDictionaryReported = false;
    bool DtmInformationReported = false;

    // --- IDataModelSite ---
    void UpdateCurTreeStructure() override;
    bool AutoSwitchOptionalParameters() const override;
    std::vector<std::string>& UnitCollection() override { return m_UnitCollection; }
};

// The context's DTM state, or nullptr.
DTMState* DTMStateOf(runtime::DTMContext& context);
// The operation phase of the context's DTM state; the initial phase when there is none.
const runtime::OperationPhaseInfo& LastOpPhaseOf(runtime::DTMContext& context);

}  // namespace tolvane
