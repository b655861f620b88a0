// The page site: binding walk, fan-out, look-ups and unbinding order, with recording links.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "paramix/ParamSiteClasses.h"
#include "paramix/ctlParamSite.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/FakeServices.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/forms/FormTable.h"
#include "platform/forms/ParameterControl.h"
#include "platform/forms/UserControl.h"
#include "runtime/DTMContext.h"
#include "runtime/IPrivateDataElement.h"

namespace {

using paramix::ctlParamSite;
using paramix::IPrivateParamLink;

// Stands in for a parameter control. It must be both a platform control and an IParameterControl,
// because RecordingLink is handed a plain control and casts it to the interface to learn its tag.
class FakeParameter : public platform::UserControl, public platform::IParameterControl {
public:
    FakeParameter() : UserControl("ctlParameter") {}
    // Has the signature a form row expects of a factory, so P() can point to it and the page makes
    // these controls itself.
    static std::shared_ptr<platform::Control> Make() { return std::make_shared<FakeParameter>(); }
    std::string ParameterTag() const override { return tag; }
    std::string tag;

protected:
    void ReadProperties(const platform::PropertyBag& bag) override
    {
        // A row without the property gives the empty string, which is the same as an untagged
        // control.
        tag = platform::CStr(bag.ReadProperty("ParameterTag", ""));
    }
};

// A data element of which just the name counts. The other members are there to satisfy the
// interface: getters give zero, false or an empty variant, setters do nothing, and the read and
// write calls report success.
class FakeElement : public runtime::IPrivateDataElement {
public:
    explicit FakeElement(std::string n) : name(std::move(n)) {}
    std::string GetName() const override { return name; }
    // Ignores the new name, so the name given at construction stays valid as the key
    // Journal::ElementFor searches by.
    void LetName(const std::string&) override {}
    int32_t GetValueType() const override { return 0; }
    void LetValueType(int32_t) override {}
    int32_t GetValueTypeLength() const override { return 0; }
    void LetValueTypeLength(int32_t) override {}
    int32_t GetStatusFlags() const override { return 0; }
    void LetStatusFlags(int32_t) override {}
    int32_t GetElementMode() const override { return 0; }
    void LetElementMode(int32_t) override {}
    platform::Variant GetTransientValue() const override { return {}; }
    void LetTransientValue(const platform::Variant&) override {}
    platform::Variant GetPersistentValue() const override { return {}; }
    void LetPersistentValue(const platform::Variant&) override {}
    platform::Variant GetDeviceValue() const override { return {}; }
    void LetDeviceValue(const platform::Variant&) override {}
    bool InitNew(runtime::DTMContext*, const platform::Variant&) override { return true; }
    bool ReadFromPropBag(platform::PropertyBag&, runtime::DTMContext*) override { return true; }
    bool WriteToPropBag(platform::PropertyBag&, runtime::DTMContext*) override { return true; }
    bool ReadFromDtmVariable(pugi::xml_node, runtime::DTMContext*) override { return true; }
    bool WriteToDtmVariable(pugi::xml_node, runtime::DTMContext*) override { return true; }
    bool WriteToDocVariable(pugi::xml_node, runtime::DTMContext*) override { return true; }
    bool IsUploadParam(runtime::DTMContext*) const override { return false; }
    bool IsDownloadParam(runtime::DTMContext*) const override { return false; }
    bool IsDeviceCommand(runtime::DTMContext*) const override { return false; }
    int32_t GetNestProcessLevel() const override { return 0; }
    void LetNestProcessLevel(int32_t) override {}
    std::string name;
};

// Shared by every link one template makes: what happened, in order, and which tags fail.
struct Journal {
    std::vector<std::string> log;
    // InitLink throws for a control whose tag is in this list. It has to be filled before Init(),
    // since that is when the binding runs.
    std::vector<std::string> failingTags;
    // The number of the link whose TerminateLink throws. Link numbers start at 0 with the
    // template, so -1 matches none.
    int failingTerminate = -1;
    // One element per tag. Two links with the same tag therefore hold the same object, which the
    // notification test depends on.
    std::vector<std::shared_ptr<FakeElement>> elements;
    // The image list passed to the latest InitLink. It is not owned and serves just for comparing
    // addresses, so it must not be dereferenced after the site has gone.
    const platform::ImageList* lastImages = nullptr;
    // Finds the element by exact name or makes it on first use. A test may call this with a tag to
    // get the very object the links hold; asking for an unknown tag adds an element.
    std::shared_ptr<FakeElement> ElementFor(const std::string& tag)
    {
        for (auto& e : elements)
            if (e->name == tag) return e;
        elements.push_back(std::make_shared<FakeElement>(tag));
        return elements.back();
    }
};

// A link that writes each call to the shared journal with its own number, so a test can check
// which link was called and in what order. The number is the order of creation, not the position
// in the site's list: a link that fails to bind uses up a number too.
class RecordingLink : public IPrivateParamLink {
public:
    RecordingLink(std::shared_ptr<Journal> j, int n) : journal(std::move(j)), number(n) {}
    std::shared_ptr<IPrivateParamLink> GetNewParamLink() override
    {
        // Logs the maker's number, not the new one. "new from 1" followed by "init 2 B/y" thus
        // shows that link 1 made link 2.
        journal->log.push_back("new from " + std::to_string(number));
        // The new link shares the journal but starts without control and element; InitLink fills
        // those in.
        return std::make_shared<RecordingLink>(journal, ++counter());
    }
    std::shared_ptr<runtime::IPrivateDataElement> DataElement() const override { return element; }
    std::shared_ptr<platform::Control> ParameterCtl() const override { return control; }
    void InitLink(runtime::DTMContext&, const std::shared_ptr<platform::Control>& ctl,
                  const std::shared_ptr<platform::ImageList>& images, const std::string&) override
    {
        // The cast is to a reference, so a control that is no parameter control ends in
        // std::bad_cast instead of a null pointer.
        const std::string tag = dynamic_cast<platform::IParameterControl&>(*ctl).ParameterTag();
        // Logged before the failure check, so that a failed attempt also leaves its "init" line.
        journal->log.push_back("init " + std::to_string(number) + " " + tag);
        journal->lastImages = images.get();
        // The throw comes before control and element are set, so a failed link keeps both null.
        for (const auto& failing : journal->failingTags)
            if (failing == tag) throw platform::VbError(13, "link", "no element");
        control = ctl;
        element = journal->ElementFor(tag);
    }
    void TerminateLink() override
    {
        // Logged before the throw, so the failing call is the last line in the journal when the
        // exit stops there.
        journal->log.push_back("terminate " + std::to_string(number));
        if (number == journal->failingTerminate) throw platform::VbError(5, "link", "cannot end");
    }
    void InitLanguageDependent(int32_t id) override
    {
        journal->log.push_back("language " + std::to_string(number) + " " + std::to_string(id));
    }
    void UpdateParameter() override { journal->log.push_back("update " + std::to_string(number)); }
    void ValidateParameter() override { journal->log.push_back("validate " + std::to_string(number)); }

    // One count for all links of the process, as it must go on whichever link makes the next one.
    // It outlives a test, which is why Build() sets it back to 0.
    static int& counter()
    {
        static int c = 0;
        return c;
    }
    std::shared_ptr<Journal> journal;
    int number;
    std::shared_ptr<platform::Control> control;
    std::shared_ptr<FakeElement> element;
};

// A page whose controls come from the table handed to it, so each test can describe its own form.
class Page : public platform::UserControl {
public:
    explicit Page(platform::FormTable t) : UserControl("Page"), table(std::move(t)) {}
    // The name must match the row that SiteFixture::Build inserts.
    ctlParamSite& Site() { return Controls().Get<ctlParamSite>("ctlParamSite1"); }
    // Dereferences the result of the search unchecked, so the name must be that of a control in
    // the test's table.
    platform::Control& C(const std::string& name) { return *Controls().Find(name); }

protected:
    const platform::FormTable& Form() const override { return table; }

private:
    platform::FormTable table;
};

// Makes the row of one parameter control. An empty tag makes an untagged control; a container name
// puts it inside that control. All rows get the same place and size, as no test here looks at the
// layout.
platform::FormRow P(const std::string& name, const std::string& tag, const std::string& container = "")
{
    return {platform::ControlKind::UserControl,
            name,
            -1,
            container,
            0,
            0,
            1200,
            300,
            {{"ParameterTag", platform::Variant(tag)}},
            &FakeParameter::Make};
}

// Builds a page with a site on it and binds it. A test calls Build() first, then Init(), because
// Init() goes through the page. Settings in the journal can be made between the two, since the
// links are first made by Init().
struct SiteFixture : ::testing::Test {
    void Build(platform::FormTable rows)
    {
        // The site goes in front of the test's own rows, so these keep their relative order behind
        // it.
        rows.insert(rows.begin(), {platform::ControlKind::UserControl,
                                   "ctlParamSite1",
                                   -1,
                                   "",
                                   0,
                                   0,
                                   600,
                                   300,
                                   {},
                                   &ctlParamSite::Create});
        page = std::make_shared<Page>(std::move(rows));
        page->Create(nullptr);
        // The next link made gets number 1; the template has 0.
        RecordingLink::counter() = 0;
    }
    // May be called again on the same page. The same template is passed each time, so a new walk
    // starts with "new from 0" again while the numbers of the new links go on.
    void Init() { page->Site().InitControls(context, "{page}", templ); }
    void TearDown() override
    {
        // The page is null in a test that never called Build().
        if (page) page->Unload();
    }

    // Declared before the page, so it is created earlier and destroyed later than the page that
    // may use it.
    platform::FakeServices services;
    runtime::DTMContext context;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<RecordingLink> templ = std::make_shared<RecordingLink>(journal, 0);
    std::shared_ptr<Page> page;
};

TEST_F(SiteFixture, BindsEveryTaggedControlInControlOrderEachLinkMadeByThePrevious)
{
    // Control b sits inside the frame, the others directly on the page, yet b is bound between a
    // and c: the table order counts, not the nesting. Neither the frame nor the untagged control
    // uses up a link.
    Build({{platform::ControlKind::Frame, "fra", -1, "", 0, 0, 3000, 3000, {{"Caption", "F"}}},
           P("a", "A/x"),
           P("untagged", ""),
           P("b", "B/y", "fra"),
           P("c", "A/x")});
    Init();
    // Each "new from" number is that of the link bound just before: 0 makes 1, 1 makes 2, 2 makes
    // 3.
    EXPECT_EQ(journal->log, (std::vector<std::string>{"new from 0", "init 1 A/x", "new from 1", "init 2 B/y",
                                                      "new from 2", "init 3 A/x"}));
    // Three links for two different tags: a repeated tag gets a link of its own.
    EXPECT_EQ(page->Site().LinkCount(), 3u);
    EXPECT_EQ(page->Site().GetParamLink(page->C("untagged")), nullptr);
    ASSERT_NE(page->Site().GetParamLink(page->C("b")), nullptr);
    EXPECT_EQ(page->Site().LinkedElementName(page->C("b")), std::optional<std::string>("B/y"));
    // One notification reaches both links of the element, in list order; another element reaches none.
    journal->log.clear();
    page->Site().UpdateParameter(journal->ElementFor("A/x"));
    // This element has the same name as the bound one but is another object. That it updates
    // nothing shows that the site compares the objects, not their names.
    page->Site().UpdateParameter(std::make_shared<FakeElement>("A/x"));
    EXPECT_EQ(journal->log, (std::vector<std::string>{"update 1", "update 3"}));
}

TEST_F(SiteFixture, FailedBindingIsReportedPaintedRedAndTheWalkGoesOn)
{
    Build({P("a", "A/x"), P("bad", "No/such"), P("c", "C/z")});
    // Set after the page exists but before the binding, which is early enough because the tags are
    // first tried in Init().
    journal->failingTags = {"No/such"};
    Init();
    ASSERT_EQ(services.messageBox->calls.size(), 1u);
    EXPECT_EQ(services.messageBox->calls[0].prompt, "Error initializing control No/such");
    EXPECT_EQ(services.messageBox->calls[0].buttons, platform::vbCritical);
    // In a VB colour value the red part is the lowest byte, so 255 is pure red.
    EXPECT_EQ(page->C("bad").BackColor(), 255u);
    EXPECT_NE(page->C("a").BackColor(), 255u);
    // Three links were made, but the failed one is not in the list, so neither the count nor the
    // look-ups below know it.
    EXPECT_EQ(page->Site().LinkCount(), 2u);
    EXPECT_EQ(page->Site().GetParamLink(page->C("bad")), nullptr);
    EXPECT_TRUE(page->Site().GetParameterControl("No/such").empty());
    // The failed link stays current: it makes the next one.
    EXPECT_EQ(journal->log.back(), "init 3 C/z");
    // Link 2 is the one that failed on the tag No/such, and it still made link 3 for control c.
    EXPECT_EQ(journal->log[journal->log.size() - 2], "new from 2");
}

TEST_F(SiteFixture, ExitTerminatesLastFirstAndLeavesNoList)
{
    Build({P("a", "A"), P("b", "B"), P("c", "C")});
    Init();
    journal->log.clear();
    page->Site().ExitControls();
    EXPECT_EQ(journal->log, (std::vector<std::string>{"terminate 3", "terminate 2", "terminate 1"}));
    EXPECT_FALSE(page->Site().HasLinkList());
    journal->log.clear();
    // With the list gone, a second exit, the fan-out calls and the look-ups must do nothing and
    // must not throw.
    page->Site().ExitControls();
    page->Site().UpdateParameterSet();
    page->Site().ValidateControls();
    page->Site().InitLanguageDepended(9);
    EXPECT_TRUE(journal->log.empty());
    EXPECT_EQ(page->Site().GetParamLink(page->C("a")), nullptr);
    EXPECT_TRUE(page->Site().GetParameterControl("A").empty());
}

TEST_F(SiteFixture, FailingTerminateEndsExitAndKeepsTheRemainingLinks)
{
    Build({P("a", "A"), P("b", "B"), P("c", "C")});
    Init();
    // Link 3 ends normally, link 2 throws and link 1 is never reached. Two links remain, so a link
    // leaves the list after its TerminateLink has returned, not before.
    journal->failingTerminate = 2;
    journal->log.clear();
    EXPECT_THROW(page->Site().ExitControls(), platform::VbError);
    EXPECT_EQ(journal->log, (std::vector<std::string>{"terminate 3", "terminate 2"}));
    EXPECT_TRUE(page->Site().HasLinkList());
    EXPECT_EQ(page->Site().LinkCount(), 2u);
    // The link that failed to end can still be looked up, not just the one that was never tried.
    EXPECT_NE(page->Site().GetParamLink(page->C("b")), nullptr);
    // With the failure removed, a second call ends the two remaining links and then drops the
    // list. An exit that failed can therefore be repeated.
    journal->failingTerminate = -1;
    page->Site().ExitControls();
    EXPECT_FALSE(page->Site().HasLinkList());
}

TEST_F(SiteFixture, FanOutToEveryLinkInListOrder)
{
    Build({P("a", "A"), P("b", "B")});
    Init();
    journal->log.clear();
    page->Site().InitLanguageDepended(1031);
    page->Site().UpdateParameterSet();
    page->Site().ValidateControls();
    // Works on the linked controls and not through a link call, so it adds no line to the journal;
    // its effect shows in Enabled() below.
    page->Site().EnableControls(false);
    EXPECT_EQ(journal->log, (std::vector<std::string>{"language 1 1031", "language 2 1031", "update 1",
                                                      "update 2", "validate 1", "validate 2"}));
    EXPECT_FALSE(page->C("a").Enabled());
    EXPECT_FALSE(page->C("b").Enabled());
}

TEST_F(SiteFixture, SecondInitStartsANewListWithoutTerminating)
{
    Build({P("a", "A")});
    Init();
    // The second call replaces the list: the count stays 1 instead of growing to 2. The earlier
    // links get no TerminateLink, so a caller who needs them ended must call ExitControls first.
    Init();
    for (const auto& line : journal->log) EXPECT_EQ(line.find("terminate"), std::string::npos) << line;
    EXPECT_EQ(page->Site().LinkCount(), 1u);
}

TEST_F(SiteFixture, PageWithoutTaggedControlsGetsAnEmptyList)
{
    Build({P("a", "")});
    Init();
    // An empty list differs from none: HasLinkList() is true here, but false after ExitControls.
    EXPECT_TRUE(page->Site().HasLinkList());
    EXPECT_EQ(page->Site().LinkCount(), 0u);
    // Searching for the empty tag does not find the untagged control, since it never got a link.
    EXPECT_TRUE(page->Site().GetParameterControl("").empty());
}

TEST_F(SiteFixture, GetParameterControlComparesTagsExactly)
{
    // The third tag differs from the others in case alone and must not be found.
    Build({P("a", "Grp/Val"), P("b", "Grp/Val"), P("c", "grp/val")});
    Init();
    const auto found = page->Site().GetParameterControl("Grp/Val");
    ASSERT_EQ(found.size(), 2u);
    // Compares addresses: the result must hold the page's own controls, in list order.
    EXPECT_EQ(found[0].get(), &page->C("a"));
    EXPECT_EQ(found[1].get(), &page->C("b"));
}

TEST_F(SiteFixture, IconSetFollowsFdtIcons)
{
    Build({P("a", "A")});
    Init();
    // The FDT icon set is used without any setting, so FdtIcons is on by default.
    EXPECT_EQ(journal->lastImages, page->Site().ImageListFDT().get());
    page->Site().SetFdtIcons(false);
    EXPECT_TRUE(page->Site().PropertiesChanged());
    // The links receive their images while being bound, so the changed flag is checked after a new
    // Init().
    Init();
    EXPECT_EQ(journal->lastImages, page->Site().ListImages().get());
    EXPECT_EQ(page->Site().ListImages()->Count(), 19);
    EXPECT_EQ(page->Site().ImageListFDT()->Count(), 16);
    EXPECT_EQ(page->Site().ListImages()->IndexOf("DynamicOff"), 9);
    // An index equal to the count of 16 shows that positions count from 1 and that this key is the
    // last one.
    EXPECT_EQ(page->Site().ImageListFDT()->IndexOf("OptionalParam"), 16);
    // The keys looked up in both sets. Each must be present in either list with a picture of 18 by
    // 18 pixels, so that a link can ask for a key whichever set it was given.
    for (const char* key :
         {"Blank", "AnyErr", "CommErr", "RangeErr", "InputErr", "Changed", "Dynamic1", "Dynamic2", "Needed",
          "Initial", "Locked", "OnlineValue", "SavedValue", "OptionalParam"}) {
        for (const auto& list : {page->Site().ListImages(), page->Site().ImageListFDT()}) {
            const platform::ListImage* image = list->Find(platform::Variant(key));
            ASSERT_NE(image, nullptr) << key;
            EXPECT_EQ(image->Picture.width(), 18);
            EXPECT_EQ(image->Picture.height(), 18);
        }
    }
}

TEST_F(SiteFixture, PersistsItsTwoFlagsWithTheirDefaults)
{
    // A page with no control but the site is enough here; saving needs no binding.
    Build({});
    platform::PropertyBag bag;
    page->Site().Save(bag);
    // A flag at its default is not written, so reading it gives back the fallback "missing".
    EXPECT_TRUE(bag.ReadProperty("FdtIcons", "missing").SameAs(platform::Variant("missing")));
    page->Site().SetExtendedControls(false);
    platform::PropertyBag changed;
    page->Site().Save(changed);
    // The fallback is true, so the result can be false only if the value was really written.
    EXPECT_FALSE(platform::CBool(changed.ReadProperty("ExtendedControls", true)));
}

// Dark pixels of the site painted on white, at run time and in a designer.
int DarkPixels(ctlParamSite& site, bool userMode)
{
    platform::AmbientProperties ambient;
    ambient.UserMode = userMode;
    site.SetHostAmbient(ambient);
    QImage image(site.Widget()->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    site.RaisePaint(painter);
    // The painter has to be finished before the pixels of the image are read.
    painter.end();
    int dark = 0;
    // The comparison adds 1 for each pixel darker than mid grey. White counts 255, so an untouched
    // image gives 0.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

TEST(ParamSitePaint, DrawsItsFrameAndNameOnlyInADesigner)
{
    QWidget host;
    auto site = std::make_shared<ctlParamSite>();
    // The base class is named because ctlParamSite::Create, the factory used in the form table,
    // hides the Create that takes a parent widget.
    site->platform::UserControl::Create(&host);
    site->Move(0, 0, 1500, 450);
    // User mode true stands for run time, where the site must leave the white image as it was.
    EXPECT_EQ(DarkPixels(*site, true), 0);
    EXPECT_GT(DarkPixels(*site, false), 0);
    site->Unload();
}

TEST(ParamSiteClasses, RegistersTheSiteAndTheHelpPanel)
{
    platform::ClassRegistry registry;
    paramix::registerSiteClasses(registry);
    EXPECT_NE(registry.CreateAs<ctlParamSite>("paramix.ctlparamsite"), nullptr);
    EXPECT_NE(registry.Create("Paramix.ctlParamHelp"), nullptr);
}

}  // namespace
