/*
 * Gives tests a control that the class registry can create and that they can steer from outside.
 * RegisterClass makes the class known; each object then puts itself in the static Instances list,
 * through which a test can reach it to set the public switches or the onPrepare hook. Init keeps
 * the DTM context weakly together with the invoke id, and PrepareToRelease uses both to undo the
 * registration. Log and instance list are shared by all pages, and log entries stay until a test
 * clears them.
 */
#pragma once
// A small device page for the life-cycle tests: it registers with the GUI manager in Init (nested,
// not top-level) and leaves it in PrepareToRelease, as a device page does; it can refuse its release,
// stay registered after agreeing, or refuse Init. Every call goes into one shared log, in order.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/forms/UserControl.h"
#include "runtime/DTMContext.h"
#include "runtime/GUIManager.h"
#include "runtime/IPrivateGUI.h"
#include "runtime/fdt/IDtmActiveXControl.h"
#include "tolvane/dtm/DTMMain.h"

namespace pagetest {

class LifeCyclePage : public platform::UserControl,
                      public fdt::IDtmActiveXControl,
                      public runtime::IPrivateGUI,
                      public std::enable_shared_from_this<LifeCyclePage> {
public:
    static constexpr const char* kProgId = "TolvaneTest.LifeCyclePage";
    static constexpr const char* kClsid = "{6C1F3E2A-52B7-4C8E-9D0F-3A4B5C6D7E80}";

    // The list holds raw pointers in order of construction; the destructor erases its own entry,
    // so no destroyed page stays in it.
    LifeCyclePage() : UserControl("LifeCyclePage") { Instances().push_back(this); }
    ~LifeCyclePage() override { std::erase(Instances(), this); }

    static void RegisterClass()
    {
        platform::ClassRegistry::Global().Register(kProgId, *platform::Guid::Parse(kClsid),
                                                   [] { return std::make_shared<LifeCyclePage>(); });
    }
    static std::vector<std::string>& Log()
    {
        static std::vector<std::string> log;
        return log;
    }
    static std::vector<LifeCyclePage*>& Instances()
    {
        static std::vector<LifeCyclePage*> pages;
        return pages;
    }

    bool Init(const std::string& invokeId, const std::string& functionCall,
              std::shared_ptr<fdt::IDtm> dtm) override
    {
        Log().push_back(Name() + " Init");
        ++inits;
        lastCall = functionCall;
        if (!answerInit) return false;
        // With a DTM of another type the context stays as it was; if it is empty, nothing is
        // registered, yet Init still answers true.
        if (const auto* main = dynamic_cast<tolvane::DTMMain*>(dtm.get())) context = main->DTMContext();
        invokeIds.push_back(invokeId);
        if (const auto c = context.lock()) c->GUIManager().RegisterGUI(invokeId, shared_from_this(), false);
        return true;
    }
    bool PrepareToRelease() override
    {
        Log().push_back(Name() + " PrepareToRelease");
        // The hook runs before busy is read, so it can still make this very call refuse.
        if (onPrepare) onPrepare();
        if (busy) return false;
        // Only the latest invoke id is unregistered, and it stays in invokeIds for later
        // inspection.
        if (const auto c = context.lock(); c && !stayRegistered && !invokeIds.empty())
            c->GUIManager().UnregisterGUI(invokeIds.back());
        return true;
    }
    bool CloseGUI() override { return true; }
    void LockStateChanged(bool) override {}
    void ParameterChanged(const std::shared_ptr<runtime::IPrivateDataElement>&) override {}
    void ParameterSetChanged() override {}
    void ValidateParameters() override {}
    void SetLanguage(int32_t) override {}

    std::function<void()> onPrepare;
    std::weak_ptr<runtime::DTMContext> context;
    std::vector<std::string> invokeIds;
    std::string lastCall;
    int inits = 0;
    bool answerInit = true;
    bool busy = false;
    bool stayRegistered = false;
};

}  // namespace pagetest
