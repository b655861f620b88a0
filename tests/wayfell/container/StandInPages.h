#pragma once
// Pages for the navigation container's tests, created by ProgID as the DTM's pages are: a page that
// reads and writes (and takes cyclic refresh), a page that offers neither, and a separator. What each
// page does is looked up by its control name (the node key) in a script; every call is logged.
#include <QPainter>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/VbError.h"
#include "platform/forms/UserControl.h"
#include "wayfell/frame/IPrivateGUICycle.h"
#include "wayfell/frame/IPrivateGUIPageRoom.h"
#include "wayfell/frame/IPrivateGUIReadWriteSaveLoad.h"
#include "wayfell/frame/IPrivateGUIWholeFrame.h"

namespace wayfell::test {

struct PageScript {
    int32_t options = frwRead | frwWrite;
    bool failRead = false;
    bool failWrite = false;
    bool failCreate = false;
    platform::Twips width = 6000;
    platform::Twips height = 3000;
    platform::Twips least = 0;         // the least height of a page that may give up room
    platform::OleColor backColor = 0;  // 0: the page keeps its own
};

struct PageStage {
    static std::map<std::string, PageScript>& Scripts()
    {
        static std::map<std::string, PageScript> scripts;
        return scripts;
    }
    static std::vector<std::string>& Log()
    {
        static std::vector<std::string> log;
        return log;
    }
    static void Reset()
    {
        Scripts().clear();
        Log().clear();
    }
    static PageScript Script(const std::string& name)
    {
        const auto it = Scripts().find(name);
        return it == Scripts().end() ? PageScript{} : it->second;
    }
};

// A page without the read/write and cycle interfaces.
class ContainerPlainPage : public platform::UserControl {
public:
    static constexpr const char* kProgId = "WayfellTest.ContainerPlainPage";
    static constexpr const char* kClsid = "{6A0E4C11-2B7D-4C9A-8E31-0F5D9B2A7C41}";

    ContainerPlainPage() : UserControl("ContainerPlainPage") {}

protected:
    explicit ContainerPlainPage(std::string typeName) : UserControl(std::move(typeName)) {}
    void Initialize() override
    {
        const PageScript script = PageStage::Script(Name());
        if (script.failCreate) throw platform::VbError(5, Name(), "Page broke while starting");
        Move(0, 0, script.width, script.height);
        if (script.backColor) SetBackColor(script.backColor);
    }
    // Its name in a box, so that a picture shows where each page lies.
    void Paint(QPainter& painter) override
    {
        const QRect r = painter.viewport().adjusted(0, 0, -1, -1);
        painter.fillRect(r, QColor(236, 242, 248));
        painter.setPen(QColor(90, 110, 140));
        painter.drawRect(r);
        painter.drawText(r, Qt::AlignCenter, QString::fromStdString(TypeName() + " " + Name()));
    }
};

class ContainerReadWritePage : public ContainerPlainPage,
                               public IPrivateGUIReadWriteSaveLoad,
                               public IPrivateGUICycle {
public:
    static constexpr const char* kProgId = "WayfellTest.ContainerReadWritePage";
    static constexpr const char* kClsid = "{6A0E4C11-2B7D-4C9A-8E31-0F5D9B2A7C42}";

    ContainerReadWritePage() : ContainerPlainPage("ContainerReadWritePage") {}

    ReadWriteSaveLoadFunction ReadWriteSaveLoadOption() override
    {
        PageStage::Log().push_back("Option:" + Name());
        return static_cast<ReadWriteSaveLoadFunction>(PageStage::Script(Name()).options);
    }
    bool ReadParameter() override
    {
        PageStage::Log().push_back("Read:" + Name());
        if (PageStage::Script(Name()).failRead) throw platform::VbError(5, Name(), "Device did not answer");
        return true;
    }
    bool WriteParameter() override
    {
        PageStage::Log().push_back("Write:" + Name());
        if (PageStage::Script(Name()).failWrite) throw std::runtime_error("Write refused");
        return true;
    }
    void SetCyclicRefresh(int16_t value) override
    {
        PageStage::Log().push_back("Cyclic:" + Name() + "=" + std::to_string(value));
    }
    void SetCycleTime(int32_t value) override
    {
        PageStage::Log().push_back("CycleTime:" + Name() + "=" + std::to_string(value));
    }
};

// A page laid out as a window of its own: its dark colour is only the edge its light background leaves.
class ContainerWholeFramePage : public ContainerPlainPage, public IPrivateGUIWholeFrame {
public:
    static constexpr const char* kProgId = "WayfellTest.ContainerWholeFramePage";
    static constexpr const char* kClsid = "{6A0E4C11-2B7D-4C9A-8E31-0F5D9B2A7C44}";
    static constexpr platform::OleColor kDark = 0xBC7339;

    ContainerWholeFramePage() : ContainerPlainPage("ContainerWholeFramePage") {}

protected:
    void Initialize() override
    {
        ContainerPlainPage::Initialize();
        SetBackColor(kDark);
    }
};

// A page that may be laid out shorter than its height, down to its scripted least height.
class ContainerRoomPage : public ContainerPlainPage, public IPrivateGUIPageRoom {
public:
    static constexpr const char* kProgId = "WayfellTest.ContainerRoomPage";
    static constexpr const char* kClsid = "{6A0E4C11-2B7D-4C9A-8E31-0F5D9B2A7C45}";

    ContainerRoomPage() : ContainerPlainPage("ContainerRoomPage") {}
    platform::Twips LeastPageHeight() const override { return PageStage::Script(Name()).least; }
};

// A caption bar placed above a page; 300 twips high.
class ContainerSeparator : public platform::UserControl {
public:
    static constexpr const char* kProgId = "WayfellTest.ContainerSeparator";
    static constexpr const char* kClsid = "{6A0E4C11-2B7D-4C9A-8E31-0F5D9B2A7C43}";

    ContainerSeparator() : UserControl("ContainerSeparator") {}
    void SetCaption(const std::string& caption) override { KeepCaption(caption); }

protected:
    void Initialize() override { Move(0, 0, 1000, 300); }
    void Paint(QPainter& painter) override
    {
        const QRect r = painter.viewport();
        painter.fillRect(r, QColor(40, 70, 110));
        painter.setPen(Qt::white);
        painter.drawText(r.adjusted(6, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         QString::fromStdString(Caption()));
    }
};

inline void RegisterStandInPages()
{
    auto& registry = platform::ClassRegistry::Global();
    registry.Register(ContainerPlainPage::kProgId, *platform::Guid::Parse(ContainerPlainPage::kClsid),
                      [] { return std::make_shared<ContainerPlainPage>(); });
    registry.Register(ContainerReadWritePage::kProgId, *platform::Guid::Parse(ContainerReadWritePage::kClsid),
                      [] { return std::make_shared<ContainerReadWritePage>(); });
    registry.Register(ContainerWholeFramePage::kProgId,
                      *platform::Guid::Parse(ContainerWholeFramePage::kClsid),
                      [] { return std::make_shared<ContainerWholeFramePage>(); });
    registry.Register(ContainerRoomPage::kProgId, *platform::Guid::Parse(ContainerRoomPage::kClsid),
                      [] { return std::make_shared<ContainerRoomPage>(); });
    registry.Register(ContainerSeparator::kProgId, *platform::Guid::Parse(ContainerSeparator::kClsid),
                      [] { return std::make_shared<ContainerSeparator>(); });
}

}  // namespace wayfell::test
