/*
 * Puts a complete page on top of the model rig, so that tests can edit through real controls and
 * watch the elements, or change elements and watch the controls. The base builds the data set
 * first; the page rig then labels elements, creates the page in a host widget, registers the
 * recording GUI and lets the site link its controls. A change announced by the runtime is noted by
 * the GUI and forwarded to the site, which updates the controls. Teardown runs the other way,
 * before the base detaches its services.
 */
#pragma once
// The test page on the built model: site, help panel and parameter controls bound to real elements,
// registered with the runtime so that change notifications reach the site.
#include <QWidget>
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "paramix/ParamixClasses.h"
#include "runtime/GUIManager.h"
#include "tolvane/pagehost/ParamLinkRig.h"
#include "tolvane/pagehost/ParamLinkTestSupport.h"

namespace paramlinktest {

// The part before the slash is the group and the part behind it the member. kMean and kSpan share
// a group, so a transfer queues one object for both.
inline constexpr const char* kTime = "p14403_32_skalierung_zeit/p14403_32_skalierung_zeit";
inline constexpr const char* kMean = "s14404_32_skalierung_y/p_14401_32_skalierung_y_mittelwert";
inline constexpr const char* kSpan = "s14404_32_skalierung_y/p_14402_32_skalierung_y_bereich";
inline constexpr const char* kAddress = "~/Address";
inline constexpr const char* kTag = "p14004_32_hart_tag/p14004_32_hart_tag";
inline constexpr const char* kBits = "Cmd48_Byte00";
inline constexpr const char* kCommand = "WARMSTART/";
inline constexpr const char* kMissing = "No/such/element";

// Covers the special cases too: two controls on kMean, a tag that names no element, and an empty
// tag.
inline platform::FormTable PageForm()
{
    return {SiteRow(),
            HelpRow(),
            Param("ctlTime", 120, kTime),
            Param("ctlMean", 480, kMean),
            Param("ctlSpan", 840, kSpan),
            Param("ctlMean2", 1200, kMean),
            Param("ctlAddress", 1560, kAddress),
            Param("ctlTag", 1920, kTag),
            Param("ctlBits", 2280, kBits),
            Param("ctlCommand", 2640, kCommand, 5),
            Param("ctlMissing", 3000, kMissing),
            Param("ctlNoTag", 3360, "")};
}

// Records which elements the runtime announced to the page.
class RecordingGui : public PageGui {
public:
    explicit RecordingGui(TestPage& page) : PageGui(page) {}
    void ParameterChanged(const std::shared_ptr<runtime::IPrivateDataElement>& element) override
    {
        // Noted before forwarding, so the name is on record even if the site's update throws.
        announced.push_back(element->GetName());
        PageGui::ParameterChanged(element);
    }
    int Count(const std::string& name) const
    {
        return static_cast<int>(std::count(announced.begin(), announced.end(), name));
    }
    std::vector<std::string> announced;
};

struct PageRig : ModelRig {
    explicit PageRig(platform::FormTable form = PageForm())
        : page(std::make_shared<TestPage>(std::move(form)))
    {
        paramix::registerClasses();
        // The base constructor has already built the model, so the elements can be looked up.
        // Messages about refused values use these labels, for example "Y centre".
        element(kTime)->Label = "Time axis";
        element(kTime)->Description = "Time range of the graphic page";
        element(kTime)->Help = "The time shown across the graphic page.";
        element(kCommand)->Label = "Warm start";
        element(kMean)->Label = "Y centre";
        element(kSpan)->Label = "Y range";
        element(kAddress)->Label = "Polling address";
        element(kTag)->Label = "HART tag";
        element(kBits)->Label = "Status byte 0";
        element(kBits)->ValueList("0:Bit 0|1:Bit 1|2:Bit 2|8:No bit set");
        host.resize(520, 300);
        page->platform::UserControl::Create(&host);
        context.GUIManager().RegisterGUI("{page}", gui, false);
        templ->Index = 0;
        page->Site().InitControls(context, "{page}", templ);
        page->Site().InitLanguageDepended(9);
        page->Site().UpdateParameterSet();
    }
    ~PageRig()
    {
        // Unregistered first, so that no notification reaches the site while its links are being
        // taken down.
        context.GUIManager().UnregisterGUI("{page}");
        // A test may have ended the links itself, so ExitControls runs only while a link list
        // exists.
        if (page->Site().HasLinkList()) page->Site().ExitControls();
        page->Unload();
    }

    std::shared_ptr<tolvane::clsDataElement> element(const std::string& name) { return Element(name); }
    paramix::ctlParameter& param(const std::string& name) { return page->Param(name); }
    // Null if the control has no link or its link is of another type.
    std::shared_ptr<tolvane::clsParamLink> link(const std::string& name)
    {
        return std::dynamic_pointer_cast<tolvane::clsParamLink>(page->Site().GetParamLink(param(name)));
    }
    QPixmap Picture(const std::string& key) const
    {
        return page->Site().ImageListFDT()->Item(platform::Variant(key)).Picture;
    }
    bool Shows(const std::string& control, const std::string& key)
    {
        // Copies of a pixmap share their cache key, so this asks for the very image from the list,
        // not for one that looks alike.
        return param(control).StatusIcon().cacheKey() == Picture(key).cacheKey();
    }

    // Declared before the page and therefore destroyed after it. As a widget it needs a
    // QApplication to exist before the rig is built.
    QWidget host;
    std::shared_ptr<TestPage> page;
    // Keeps a reference to the page, so page must stay declared above it.
    std::shared_ptr<RecordingGui> gui = std::make_shared<RecordingGui>(*page);
    std::shared_ptr<tolvane::clsParamLink> templ = std::make_shared<tolvane::clsParamLink>();
};

}  // namespace paramlinktest
