// Pages opened on a data set whose texts are 100,000 characters long: the value is shown cut to its
// field, and neither opening the page nor passing through its fields cuts or changes it in the data set
// or in the saved project.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "frame/app/session/FrameSession.h"
#include "frame/host/ActiveXHost.h"
#include "paramix/ctlParameter.h"
#include "platform/core/FakeServices.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "runtime/DTMContext.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"
#include "tests/frame/LongStrings.h"
#include "tests/frame/UploadedProject.h"
#include "tests/runtime/TempFolder.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/pagehost/ctlNavigContainer.h"
#include "wayfell/container/ctlNavigation.h"
#include "wayfell/frame/ctlNavBrowser.h"
#include "wayfell/panes/headline/ctlHeadline.h"

namespace {

constexpr size_t kLength = 100000;

// Element name -> its long text as the project holds it.
std::map<std::string, std::string> LongTexts(const runtime::ParameterCollection& parameters)
{
    // The exact length is the filter: a value that is no string gives a null pointer and is passed
    // over, and so is a text that was not lengthened, such as a coding header.
    std::map<std::string, std::string> texts;
    for (const auto& element : parameters.Elements()) {
        const platform::Variant value = element->GetPersistentValue();
        const auto* text = value.Get<std::string>();
        if (text && text->size() == kLength) texts[element->GetName()] = *text;
    }
    return texts;
}

// A value that is no longer a string compares as different, so a change of type shows up as a
// change too.
bool IsText(const platform::Variant& value, const std::string& text)
{
    const auto* held = value.Get<std::string>();
    return held && *held == text;
}

// Each test opens a session and its user interface on a lengthened copy of the uploaded project.
// The map texts is filled before the interface opens and is the reference for the later
// comparisons.
class LongStringPagesTest : public frametest::UploadedProjectTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            frametest::LengthenStrings(frametest::UploadedProject::Get().path, Project(), kLength, false));
        frame::SessionOptions o;
        o.verb = "open";
        o.project = Project().string();
        session = std::make_unique<frame::FrameSession>(o, out, err);
        ASSERT_TRUE(session->Open()) << err.str();
        texts = LongTexts(Context().Parameters());
        // With an empty map Changed would return "" whatever happened, and the checks built on it
        // would prove nothing.
        ASSERT_FALSE(texts.empty());
        host = std::make_unique<frame::ActiveXHost>();
        ASSERT_TRUE(session->OpenUserInterface(*host, 10)) << err.str();
    }
    void TearDown() override
    {
        // The host goes first, while the session whose DTM its control uses is still open.
        // TearDown also runs after a failed SetUp, so the session may be null here.
        host.reset();
        if (session) session->Close();
    }

    std::filesystem::path Project() const { return folder.Path() / "project.xml"; }
    runtime::DTMContext& Context() const { return *session->Dtm()->DTMContext(); }
    tolvane::ctlNavigContainer& Ui() const
    {
        return dynamic_cast<tolvane::ctlNavigContainer&>(*host->Control());
    }
    // The rows of the pages shown, nested forms included.
    std::vector<paramix::ctlParameter*> Rows() const
    {
        std::vector<paramix::ctlParameter*> rows;
        std::vector<platform::UserControl*> forms;
        auto& pages = dynamic_cast<wayfell::ctlNavigation&>(*Ui().NavBrowser().NavContainer());
        for (const auto& page : pages.DisplayedControls())
            if (auto* form = dynamic_cast<platform::UserControl*>(page.get())) forms.push_back(form);
        // Walks the forms level by level, with nested ones appended to the list being read. The
        // index is needed: push_back may move the vector's storage, which would invalidate an
        // iterator.
        for (size_t i = 0; i < forms.size(); ++i) {
            for (const auto& control : forms[i]->Controls()) {
                if (auto* row = dynamic_cast<paramix::ctlParameter*>(control.get()))
                    rows.push_back(row);
                else if (auto* nested = dynamic_cast<platform::UserControl*>(control.get()))
                    forms.push_back(nested);
            }
        }
        return rows;
    }
    // The long texts the data set no longer holds whole, in its transient or its persistent value.
    std::string Changed() const
    {
        // Gives the names of the changed elements, each followed by a space, so that a failed
        // comparison with "" prints them. Both values are compared because a page could alter the
        // transient one and leave the persistent one whole.
        std::string changed;
        for (const auto& [name, text] : texts) {
            const auto element = Context().Parameters().Item(name);
            const platform::Variant transient = element->GetTransientValue();
            const platform::Variant persistent = element->GetPersistentValue();
            if (!IsText(transient, text) || !IsText(persistent, text)) changed += name + " ";
        }
        return changed;
    }

    runtime::test::TempFolder folder{"long_string_pages"};
    platform::FakeServices fakes;
    std::ostringstream out;
    std::ostringstream err;
    std::unique_ptr<frame::FrameSession> session;
    std::unique_ptr<frame::ActiveXHost> host;
    std::map<std::string, std::string> texts;
};

// The pages that show texts of the data set.
constexpr const char* kTextPages[] = {"Node24", "Node780", "Node800", "Node830", "Node2040", "Node2101"};

TEST_F(LongStringPagesTest, TheValueIsShownCutAndKeptWholeInTheDataSetAndTheSavedProject)
{
    size_t shown = 0;
    for (const char* key : kTextPages) {
        ASSERT_TRUE(session->SelectNode(*host, key)) << key;
        EXPECT_EQ(Changed(), "") << "opening " << key;
        for (paramix::ctlParameter* row : Rows()) {
            const auto text = texts.find(row->ParameterTag());
            if (text == texts.end() || !row->txtValue()) continue;
            // Counts the fields that were really compared. The lower bound after the loop fails
            // the test if pages come up without their rows and the loop skips everything.
            ++shown;
            const std::string& inBox = row->txtValue()->Text();
            // Needed beside the next check, because every text starts with the empty string and a
            // blank field would pass it.
            EXPECT_FALSE(inBox.empty()) << row->ParameterTag();
            EXPECT_TRUE(text->second.starts_with(inBox)) << row->ParameterTag() << " shows " << inBox;
            // Passing through the field without typing takes nothing over.
            row->RaiseEnterFocus();
            row->RaiseExitFocus();
            session->SettleUserInterface();
            EXPECT_EQ(Changed(), "") << "passing through " << row->ParameterTag() << " on " << key;
        }
    }
    EXPECT_GE(shown, 12u);

    // The headline cuts the device's name to its column.
    auto* headline = dynamic_cast<wayfell::ctlHeadline*>(Ui().NavBrowser().NavHeadline().get());
    ASSERT_NE(headline, nullptr);
    // The device's name is "Corvex" filled up with "abcdefghij" over and over, so "Corvexabc"
    // shows that the long text arrived, and the dots and the limit of 100 characters show that it
    // was cut.
    const std::string name = headline->ValueLabel(1).Caption();
    EXPECT_TRUE(name.starts_with("Corvexabc") && name.ends_with("...") && name.size() < 100) << name;

    ASSERT_TRUE(session->CloseUserInterface(*host));
    const std::filesystem::path saved = folder.Path() / "saved.xml";
    ASSERT_TRUE(session->SaveProject(saved.string()));
    pugi::xml_document project;
    ASSERT_TRUE(project.load_file(saved.c_str()));
    for (const auto& [name, text] : texts) {
        const pugi::xml_node property = project.find_node([&](const pugi::xml_node& node) {
            return std::string_view(node.name()) == "Property" && node.attribute("name").value() == name;
        });
        // A property that is not found gives a null node, whose attribute reads as an empty text.
        // That differs from the 100,000 characters expected, so a lost value fails here as well.
        EXPECT_EQ(property.attribute("value").value(), text) << name;
    }
}

}  // namespace
