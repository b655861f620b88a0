// A value the project lacks because one of its stored lines cannot be read keeps every line the project
// stores of it as it stands (value, ".Unit" and ".Flags", each of its own kind) through every save, until
// the person gives it a value or the device's value is read; the load still names it as lacked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "UploadedProject.h"
#include "frame/app/session/FrameSession.h"
#include "frame/app/session/FrameWindow.h"
#include "frame/app/session/SessionWindows.h"
#include "frame/host/ProjectStorage.h"
#include "paramix/ctlParameter.h"
#include "platform/core/FakeServices.h"
#include "platform/core/PropertyBag.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "tests/frame/DisplayedPages.h"
#include "tests/frame/ToolbarClicks.h"
#include "tests/runtime/TempFolder.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/pages/common/DevicePage.h"

namespace {

using frame::FrameSession;
using frame::SessionOptions;
using platform::Variant;

constexpr const char* kRange =
    "s42409_32_messbereich_a_volumendurchfluss/p42204_32_100xxwert_volumendurchfluss_a";
constexpr const char* kDescriptor = "p14006_32_hart_description/p14006_32_hart_description";
constexpr const char* kTag = "p14004_32_hart_tag/p14004_32_hart_tag";

// The three lines of a value as a project stores them; none for a missing line.
struct StoredLines {
    std::optional<Variant> value, unit, flags;
};

StoredLines LinesIn(const platform::PropertyBag& bag, const std::string& name)
{
    const auto line = [&bag](const std::string& key) {
        return bag.Contains(key) ? std::optional<Variant>(bag.ReadProperty(key)) : std::nullopt;
    };
    return {line(name), line(name + ".Unit"), line(name + ".Flags")};
}

bool SameLine(const std::optional<Variant>& a, const std::optional<Variant>& b)
{
    return a.has_value() == b.has_value() && (!a || a->SameAs(*b));
}

bool SameLines(const StoredLines& a, const StoredLines& b)
{
    return SameLine(a.value, b.value) && SameLine(a.unit, b.unit) && SameLine(a.flags, b.flags);
}

platform::PropertyBag StoredBag(const std::filesystem::path& project)
{
    frame::ProjectInstance stored;
    std::string error;
    EXPECT_TRUE(frame::ProjectStorage::Load(project.string(), stored, error)) << error;
    return stored.bag;
}

bool LackedIn(FrameSession& session, const std::string& name)
{
    const auto* e = dynamic_cast<const tolvane::clsDataElement*>(
        session.Dtm()->DTMContext()->Parameters().Find(name).get());
    return e && e->FellBackOnLoad();
}

// The row labelled `label` of the displayed pages, as the person finds it.
paramix::ctlParameter* RowLabelled(frame::ActiveXHost& host, const std::string& label)
{
    for (const auto& control : frametest::DisplayedControls(host))
        if (const auto page = std::dynamic_pointer_cast<tolvane::DevicePage>(control))
            for (const auto& row : page->Controls())
                if (auto* parameter = dynamic_cast<paramix::ctlParameter*>(row.get());
                    parameter && parameter->LabelText() == label)
                    return parameter;
    return nullptr;
}

class LackedLinesSaveTest : public frametest::UploadedProjectTest {
protected:
    // The uploaded project whose descriptor is stored with flags that are no number, and (with
    // `range`) whose 100 % range value is stored in no unit.
    std::filesystem::path Edited(bool range)
    {
        const std::filesystem::path path = folder_.Path() / "project.xml";
        frame::ProjectInstance project;
        std::string error;
        EXPECT_TRUE(
            frame::ProjectStorage::Load(frametest::UploadedProject::Get().path.string(), project, error));
        project.bag.WriteProperty(kDescriptor, Variant("MY DESC"));
        project.bag.WriteProperty(std::string(kDescriptor) + ".Flags", Variant("x"));
        if (range) {
            project.bag.WriteProperty(kRange, Variant(150.0f));
            project.bag.WriteProperty(std::string(kRange) + ".Unit", Variant());
        }
        EXPECT_TRUE(frame::ProjectStorage::Save(project, path.string(), error)) << error;
        return path;
    }

    SessionOptions Options(const std::string& verb, const std::filesystem::path& project) const
    {
        SessionOptions o;
        o.verb = verb;
        o.project = project.string();
        return o;
    }

    // A parameter document that gives `name` the value text `text`.
    std::string Document(const std::string& name, const std::string& text) const
    {
        const std::filesystem::path path = folder_.Path() / "set.xml";
        std::ofstream(path, std::ios::trunc)
            << "<FDT><DtmVariables><DtmVariable name=\"" << name << "\"><fdt:Value><fdt:Display string=\""
            << text << "\"/></fdt:Value></DtmVariable></DtmVariables></FDT>";
        return path.string();
    }

    int RunVerb(SessionOptions o)
    {
        err.str("");
        return FrameSession(o, out, err).Run();
    }

    // On the main user interface at `node`: `act` on its window, then the session's Save.
    void OnPage(const std::filesystem::path& project, const std::string& node,
                const std::function<void(FrameSession&, frame::FrameWindow&)>& act, bool displaySave)
    {
        FrameSession session(Options("open", project), out, err);
        session.UseDisplay(displaySave);
        ASSERT_TRUE(session.Open()) << err.str();
        frame::SessionWindows windows(session);
        ASSERT_NE(windows.OpenMain(), nullptr) << err.str();
        frame::FrameWindow& window = *windows.Main();
        ASSERT_TRUE(session.SelectNode(window.Host(), node)) << err.str();
        act(session, window);
        if (displaySave) {
            // The close asks whether to save: Save.
            fakes.messageBox->Script({platform::vbYes, platform::vbOK});
            window.close();
            EXPECT_TRUE(window.Released());
        } else {
            EXPECT_TRUE(session.SaveProject(project.string())) << err.str();
            EXPECT_TRUE(session.CloseUserInterface(window));
        }
        EXPECT_TRUE(session.Close());
    }

    static void Type(frame::FrameWindow& window, const std::string& label, const std::string& text)
    {
        paramix::ctlParameter* row = RowLabelled(window.Host(), label);
        ASSERT_NE(row, nullptr) << label;
        row->StartEdit.Raise();
        row->SetValue(Variant(text));
        row->Change.Raise();
        row->EndEdit.Raise(true);
    }

    platform::FakeServices fakes;
    runtime::test::TempFolder folder_{"lacked_lines_save"};
    std::ostringstream out;
    std::ostringstream err;
};

// Every way the project is saved: the lacked values keep their lines unless the save follows a value
// the person gave them or the device's value read.
TEST_F(LackedLinesSaveTest, EverySaveKeepsTheLinesOfALackedValueUntilItIsGivenOrRead)
{
    struct Case {
        const char* what;
        bool range;  // the project lacks the range as well (a download asks before it writes it)
        std::function<void(const std::filesystem::path&)> act;
        std::set<std::string> given;  // values whose lines the save replaces
    };
    const Case cases[] = {
        {"set of the tag alone",
         true,
         [&](const auto& p) {
             SessionOptions o = Options("set", p);
             o.verbFile = Document(kTag, "FT-202");
             EXPECT_EQ(RunVerb(o), 0) << err.str();
         },
         {}},
        {"download, the descriptor left out",
         false,
         [&](const auto& p) { EXPECT_EQ(RunVerb(Options("download", p)), 0) << err.str(); },
         {}},
        {"download that writes the range's initial value",
         true,
         [&](const auto& p) {
             SessionOptions o = Options("download", p);
             o.answers["write-initial"] = platform::vbYes;
             EXPECT_EQ(RunVerb(o), 0) << err.str();
         },
         {kRange}},
        {"page Read of other values, then Save",
         true,
         [&](const auto& p) {
             OnPage(
                 p, "Node22",
                 [](FrameSession& session, frame::FrameWindow& window) {
                     EXPECT_TRUE(
                         frametest::PressToolbarButton(session, window.Host(), frametest::kReadButton));
                 },
                 false);
         },
         {}},
        {"an edit of another value, the display's Save",
         true,
         [&](const auto& p) {
             OnPage(
                 p, "Node198",
                 [](FrameSession&, frame::FrameWindow& window) { Type(window, "Time constant", "4"); }, true);
         },
         {}},
        {"set of the descriptor",
         true,
         [&](const auto& p) {
             SessionOptions o = Options("set", p);
             o.verbFile = Document(kDescriptor, "NEW DESC");
             EXPECT_EQ(RunVerb(o), 0) << err.str();
         },
         {kDescriptor}},
        {"the descriptor typed on its page, the display's Save",
         true,
         [&](const auto& p) {
             OnPage(
                 p, "Node780",
                 [](FrameSession&, frame::FrameWindow& window) { Type(window, "Descriptor", "NEW DESC"); },
                 true);
         },
         {kDescriptor}},
        {"upload",
         true,
         [&](const auto& p) { EXPECT_EQ(RunVerb(Options("upload", p)), 0) << err.str(); },
         {kDescriptor, kRange}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path project = Edited(c.range);
        const platform::PropertyBag edited = StoredBag(project);
        c.act(project);
        const platform::PropertyBag saved = StoredBag(project);
        std::vector<std::string> lacked{kDescriptor};
        if (c.range) lacked.push_back(kRange);
        for (const std::string& name : lacked) {
            SCOPED_TRACE(name);
            const StoredLines now = LinesIn(saved, name);
            if (!c.given.count(name)) {
                EXPECT_TRUE(SameLines(now, LinesIn(edited, name)));
                continue;
            }
            ASSERT_TRUE(now.value && now.unit && now.flags);
            EXPECT_FALSE(now.value->SameAs(*LinesIn(edited, name).value));
            EXPECT_EQ(platform::CLng(*now.flags) & tolvane::StatusBits::Needed, 0) << "held";
        }
        // The load still finds the kept values lacked.
        FrameSession session(Options("parameters", project), out, err);
        ASSERT_TRUE(session.Open()) << err.str();
        for (const std::string& name : lacked)
            EXPECT_EQ(LackedIn(session, name), !c.given.count(name)) << name;
        EXPECT_TRUE(session.Close());
    }
}

}  // namespace
