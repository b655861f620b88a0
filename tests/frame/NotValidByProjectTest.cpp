// A value the project alone marks as not in the device (its ".Flags" without the validity bit), on its
// own line or on every line of its object: the export states it "invalid", a download leaves its object
// out and names it, and a page's Write does not send it either, until `set` or a page gives it a value.
// The page is reached as a person reaches it: the row found by its label on the window, clicked into,
// typed into, the toolbar's Write clicked, the window closed with Save.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "UploadedProject.h"
#include "frame/app/session/FrameSession.h"
#include "frame/app/session/FrameWindow.h"
#include "frame/app/session/SessionWindows.h"
#include "frame/host/ProjectStorage.h"
#include "frame/host/TransactionLog.h"
#include "frame/sim/SimulatedDevice.h"
#include "platform/core/FakeServices.h"
#include "platform/core/ScriptedMessageBox.h"
#include "platform/core/VbConv.h"
#include "runtime/ParameterCollection.h"
#include "tests/frame/DeviceWrites.h"
#include "tests/frame/SetDocument.h"
#include "tests/frame/ToolbarClicks.h"
#include "tests/runtime/TempFolder.h"
#include "tolvane/datamodel/ObxCoding.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/pagehost/ctlNavStatusWindow.h"
#include "tolvane/pagehost/ctlNavigContainer.h"
#include "wayfell/frame/ctlNavBrowser.h"

namespace {

using frame::FrameSession;
using frame::SessionOptions;

using frametest::Logged;
using frametest::ObjectWrite;

constexpr const char* kMark = "Marked by the project as not present in the device";

// A row of a page as the window shows it: the parameter control that shows the label, and its value field.
struct ShownRow {
    QWidget* row = nullptr;
    QLineEdit* field = nullptr;
};

// The row whose shown label reads `label`; none unless exactly one such label and field are shown.
ShownRow RowLabelled(QWidget& window, const std::string& label)
{
    ShownRow found;
    int labels = 0;
    for (QLabel* shown : window.findChildren<QLabel*>()) {
        if (!shown->isVisible() || shown->text().toStdString() != label) continue;
        ++labels;
        found.row = shown->parentWidget();
    }
    if (labels != 1 || !found.row) return {};
    const QList<QLineEdit*> fields = found.row->findChildren<QLineEdit*>();
    const auto shownFields =
        std::count_if(fields.begin(), fields.end(), [](QLineEdit* f) { return f->isVisible(); });
    if (shownFields != 1) return {};
    found.field = *std::find_if(fields.begin(), fields.end(), [](QLineEdit* f) { return f->isVisible(); });
    return found;
}

// Empty when `widget` is shown whole on `window` and a click on its middle reaches it; else what keeps a
// person from it.
std::string WhatHides(QWidget& widget, QWidget& window)
{
    if (widget.width() <= 0 || widget.height() <= 0) return "no size";
    for (QWidget* part = &widget; part; part = part->parentWidget()) {
        if (!part->isVisible()) return std::string("hidden with ") + part->metaObject()->className();
        if (part != &widget && !part->rect().contains(QRect(widget.mapTo(part, QPoint(0, 0)), widget.size())))
            return std::string("cut off by ") + part->metaObject()->className();
        if (part == &window) break;
    }
    QWidget* hit = window.childAt(widget.mapTo(&window, widget.rect().center()));
    if (hit != &widget && !widget.isAncestorOf(hit))
        return std::string("covered by ") + (hit ? hit->metaObject()->className() : "nothing");
    return {};
}

// Whether a part of the row shown on the window tells `text` when pointed at.
bool ShowsToolTip(QWidget& row, const std::string& text)
{
    for (QWidget* part : row.findChildren<QWidget*>())
        if (part->isVisible() && part->toolTip().toStdString().starts_with(text)) return true;
    return false;
}

// How the person types on the page: a new value or the one shown again, ended by Tab to the next field,
// by Return, or not at all (the field keeps the focus while the toolbar's Write is clicked).
struct Typing {
    const char* end;
    Qt::Key key;  // Qt::Key_unknown: none
    bool shownAgain;
};
constexpr Typing kTab{"Tab", Qt::Key_Tab, false}, kReturn{"Return", Qt::Key_Return, false},
    kNoEnd{"nothing", Qt::Key_unknown, false};
constexpr Typing Again(Typing t)
{
    t.shownAgain = true;
    return t;
}

// Where the project marks a value as not in the device: its own line, its object's line, or every line.
enum class Marked { Line, Object, Every };

const char* Where(Marked marked)
{
    return marked == Marked::Every    ? ", every line of its object"
           : marked == Marked::Object ? ", its object's line"
                                      : ", its line";
}

// The flags lines of `name` in `object` that carry the mark.
std::vector<std::string> MarkedLines(const std::string& object, const std::string& name, Marked marked)
{
    if (marked == Marked::Object) return {object};
    if (marked == Marked::Every) return {object, object + "header", name};
    return {name};
}

// The data state the status line shows on `window`.
std::string DataStateShown(frame::FrameWindow& window)
{
    auto* ui = dynamic_cast<tolvane::ctlNavigContainer*>(window.Host().Control().get());
    const auto statusWindow = ui ? platform::QueryInterface<tolvane::ctlNavStatusWindow>(
                                       ui->NavBrowser().RegLookup(tolvane::ctlNavStatusWindow::kCategory))
                                 : nullptr;
    return statusWindow ? statusWindow->DataStateLabel() : "(no status window)";
}

class NotValidByProjectTest : public frametest::UploadedProjectTest {
protected:
    platform::FakeServices fakes;
    runtime::test::TempFolder folder_{"not_valid_by_project"};
    std::ostringstream out;
    std::ostringstream err;

    // Opens the main user interface on the page of `node` as on a display: the window is shown and
    // takes the focus, the boxes go to the test's. Null when it cannot.
    frame::FrameWindow* OpenPage(FrameSession& session, std::optional<frame::SessionWindows>& windows,
                                 const char* node)
    {
        session.UseDisplay(true);
        if (!session.Open()) return nullptr;
        windows.emplace(session);
        frame::FrameWindow* window = windows->OpenMain();
        return window && session.SelectNode(window->Host(), node) ? window : nullptr;
    }

    // Closes `window` with Save as the answer to the one question it asks; what the project then holds.
    frame::ProjectInstance CloseWithSave(FrameSession& session, frame::FrameWindow& window,
                                         const std::filesystem::path& project)
    {
        fakes.messageBox->Script(platform::vbYes);
        const size_t asked = fakes.messageBox->calls.size();
        EXPECT_TRUE(session.CloseUserInterface(window));
        EXPECT_EQ(fakes.messageBox->calls.size(), asked + 1);
        if (fakes.messageBox->calls.size() > asked) {
            EXPECT_EQ(fakes.messageBox->calls[asked].prompt, "Save changes to the project?");
        }
        frame::ProjectInstance saved;
        std::string error;
        EXPECT_TRUE(frame::ProjectStorage::Load(project.string(), saved, error)) << error;
        return saved;
    }
};

TEST_F(NotValidByProjectTest, ExportDownloadAndPageWriteAgree)
{
    // Where a person gives it a value: the page, what is typed there and what the device then holds.
    struct OnPage {
        const char* node = nullptr;  // none: not tried
        const char* typed = nullptr;
        uint16_t number = 0;    // its object in the device
        float inDevice = 0;     // what the device holds once the typed value is written
        float shown = 0;        // what it holds once the value shown is written
        Typing typing[3] = {};  // how it is typed with the mark on its line, its object's line, every line
    };
    struct Value {
        const char* object;
        const char* member;
        const char* label;
        const char* named;  // what a message that is no page's names it by
        const char* given;  // another value `set` gives it
        OnPage page;
    };
    // Over the two pages each way of ending meets a new value and the value shown again.
    const Value values[] = {
        {"p33137_32_polaritaet/",
         "p33137_32_polaritaet",
         "Flow direction",
         "Direction in which the flow counts as positive",
         "1",
         {}},
        {"p33162_32_zeitkonstante/",
         "p33162_32_zeitkonstante",
         "Time constant",
         "Damping of the measured value",
         "2.5[s]",
         {"Node22", "2.5", 33162, 2.5f, 0.0f, {Again(kReturn), kReturn, kNoEnd}}},
        {"p23557_32_customer_calibration_point_1/",
         "p23557_32_customer_calibration_point_1",
         "4 mA trim",
         "Customer calibration point at 4 mA",
         "4.01[mA]",
         {"Node198", "4.01", 23557, 0.00401f, 0.00398f, {kTab, Again(kNoEnd), Again(kTab)}}},
    };
    frame::ProjectInstance clean;
    std::string error;
    ASSERT_TRUE(frame::ProjectStorage::Load(frametest::UploadedProject::Get().path.string(), clean, error));
    for (const Value& v : values) {
        for (const Marked marked : {Marked::Line, Marked::Object, Marked::Every}) {
            const Typing& typing = v.page.typing[static_cast<size_t>(marked)];
            SCOPED_TRACE(std::string(v.label) + Where(marked) +
                         (!v.page.node        ? ""
                          : typing.shownAgain ? std::string(", the value shown typed, ended by ") + typing.end
                                              : std::string(", a new value typed, ended by ") + typing.end));
            const std::string name = std::string(v.object) + v.member;
            const std::filesystem::path project = folder_.Path() / "project.xml";
            frame::ProjectInstance stored;
            ASSERT_TRUE(
                frame::ProjectStorage::Load(frametest::UploadedProject::Get().path.string(), stored, error));
            const std::vector<std::string> lines = MarkedLines(v.object, name, marked);
            for (const std::string& line : lines)
                stored.bag.WriteProperty(line + ".Flags", platform::Variant(0));
            ASSERT_TRUE(frame::ProjectStorage::Save(stored, project.string(), error)) << error;
            const std::string write = ObjectWrite(stored.bag, v.object);

            SessionOptions o;
            o.project = project.string();
            o.verb = "parameters";
            std::ostringstream exported;
            ASSERT_EQ(FrameSession(o, exported, err).Run(), 0) << err.str();
            const size_t at = exported.str().find("name=\"" + name + "\"");
            ASSERT_NE(at, std::string::npos);
            EXPECT_NE(exported.str().substr(at, 200).find("statusFlag=\"invalid\""), std::string::npos);

            o.verb = "download";
            err.str("");
            {
                FrameSession download(o, out, err);
                ASSERT_TRUE(download.Open()) << err.str();
                // The load names it as the download does.
                EXPECT_NE(err.str().find(std::string(v.named)), std::string::npos) << err.str();
                EXPECT_NE(err.str().find("marked by the project as not present in the device"),
                          std::string::npos)
                    << err.str();
                EXPECT_FALSE(download.RunVerb());
                // Named by its descriptor, with its tag where other values share the name.
                const std::string why = ": left out, the project marks it as not present in the device";
                const std::string said = std::string(v.named) + why;
                const std::string tagged = std::string(v.named) + " (" + name + ")" + why;
                bool named = false;
                std::string reasons;
                for (const auto& failure : download.Dtm()->LastTransferFailures()) {
                    named = named || failure.reason == said || failure.reason == tagged;
                    reasons += failure.reason + "\n";
                }
                EXPECT_TRUE(named) << said << "\n" << reasons;
                EXPECT_FALSE(Logged(download, write)) << write;
                EXPECT_TRUE(download.Close());
            }

            // A value `set` gives is the person's: its object is written with it.
            {
                const std::filesystem::path document = folder_.Path() / "set.xml";
                std::ofstream(document, std::ios::binary) << frametest::SetDocument(name, v.given);
                ASSERT_TRUE(frame::ProjectStorage::Save(stored, project.string(), error)) << error;
                SessionOptions s = o;
                s.verb = "set";
                s.verbFile = document.string();
                FrameSession set(s, out, err);
                ASSERT_TRUE(set.Open()) << err.str();
                EXPECT_TRUE(set.RunVerb()) << err.str();
                EXPECT_TRUE(set.Close());
            }
            {
                FrameSession download(o, out, err);
                ASSERT_TRUE(download.Open()) << err.str();
                download.RunVerb();
                for (const auto& failure : download.Dtm()->LastTransferFailures())
                    EXPECT_EQ(failure.reason.find(v.named), std::string::npos) << failure.reason;
                EXPECT_TRUE(Logged(download, write)) << write;
                EXPECT_TRUE(download.Close());
            }
            ASSERT_TRUE(frame::ProjectStorage::Save(stored, project.string(), error)) << error;

            if (!v.page.node) continue;
            o.verb = "open";
            FrameSession session(o, out, err);
            std::optional<frame::SessionWindows> windows;
            frame::FrameWindow* const shown = OpenPage(session, windows, v.page.node);
            ASSERT_NE(shown, nullptr) << err.str();
            frame::FrameWindow& window = *shown;
            // Looking changes nothing: nothing to save, and a save keeps every flags line as stated.
            EXPECT_FALSE(session.ProjectWouldChange());
            {
                const std::filesystem::path copy = folder_.Path() / "saved.xml";
                ASSERT_TRUE(session.SaveProject(copy.string())) << err.str();
                frame::ProjectInstance saved;
                ASSERT_TRUE(frame::ProjectStorage::Load(copy.string(), saved, error)) << error;
                for (const std::string& line : lines)
                    EXPECT_TRUE(saved.bag.SameEntry(line + ".Flags", stored.bag)) << line;
            }
            // The page's Write leaves it out and says so.
            const size_t boxes = fakes.messageBox->calls.size();
            EXPECT_TRUE(frametest::ClickToolbarButton(session, window.Host(), frametest::kWriteButton));
            EXPECT_FALSE(Logged(session, write)) << write;
            std::string told;
            for (size_t i = boxes; i < fakes.messageBox->calls.size(); ++i)
                told += fakes.messageBox->calls[i].prompt;
            EXPECT_NE(told.find("marks it as not present in the device"), std::string::npos) << told;
            EXPECT_NE(told.find(v.label), std::string::npos) << told;

            // The row is there as the person sees it, with its mark, and takes what is typed into it:
            // the mark ends, the page's Write sends it and the close saves it.
            const ShownRow row = RowLabelled(window, v.label);
            ASSERT_NE(row.field, nullptr) << v.label;
            EXPECT_EQ(WhatHides(*row.field, window), "");
            EXPECT_TRUE(row.field->isEnabled() && !row.field->isReadOnly());
            EXPECT_TRUE(ShowsToolTip(*row.row, kMark)) << v.label;
            runtime::ParameterCollection& parameters = session.Dtm()->DTMContext()->Parameters();
            const auto element = std::dynamic_pointer_cast<tolvane::clsDataElement>(parameters.Find(name));
            ASSERT_NE(element, nullptr);
            const std::string typed = typing.shownAgain ? row.field->text().toStdString() : v.page.typed;
            // The device holds a value neither the project nor the person gives.
            frame::ObjectStore::Object* held = session.Device()->Objects().Find(v.page.number, 33);
            ASSERT_NE(held, nullptr);
            held->data = tolvane::ObxCoding::EncodeSingle(-1.0f);
            QApplication::setActiveWindow(&window);
            QTest::mouseClick(row.field, Qt::LeftButton, {}, row.field->rect().center());
            EXPECT_TRUE(row.field->hasFocus());
            QTest::keyClick(row.field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(row.field, QString::fromStdString(typed));
            if (typing.key != Qt::Key_unknown) QTest::keyClick(row.field, typing.key);
            EXPECT_EQ(row.field->text().toStdString(), typed);
            // The field gives its value as it loses the focus; Return in a text field gives nothing by
            // itself, and the field that keeps the focus gives it to the Write.
            EXPECT_EQ(element->NotValidWithObject(parameters), typing.key != Qt::Key_Tab);
            const size_t before = fakes.messageBox->calls.size();
            EXPECT_TRUE(frametest::ClickToolbarButton(session, window.Host(), frametest::kWriteButton));
            for (size_t i = before; i < fakes.messageBox->calls.size(); ++i)
                EXPECT_EQ(fakes.messageBox->calls[i].prompt.find(v.label), std::string::npos)
                    << fakes.messageBox->calls[i].prompt;
            EXPECT_TRUE(Logged(session, write)) << write;
            EXPECT_FLOAT_EQ(tolvane::ObxCoding::DecodeSingle(held->data),
                            typing.shownAgain ? v.page.shown : v.page.inDevice);
            EXPECT_FALSE(ShowsToolTip(*row.row, kMark));
            EXPECT_FALSE(element->NotValidWithObject(parameters));

            // Closed with Save: the value typed, and the flags of the value's and its object's lines
            // as an upload states them (a header's line as the project states it); nothing else.
            const frame::ProjectInstance saved = CloseWithSave(session, window, project);
            EXPECT_EQ(platform::CStr(saved.bag.ReadProperty(name)), typed);
            const auto marks = [&](const std::string& entry) {
                return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
                    return entry == line + ".Flags" && !line.ends_with("header");
                });
            };
            for (const std::string& entry : stored.bag.Names()) {
                // The data set's state, the device's status and the session's communication state
                // tell of this run.
                if (entry == name || entry == "DataStatus" || entry == "DevState" || entry == "CommStatus")
                    continue;
                const bool marked = marks(entry);
                EXPECT_TRUE(saved.bag.SameEntry(entry, marked ? clean.bag : stored.bag))
                    << entry << ": " << platform::CStr(saved.bag.ReadProperty(entry));
            }
            // A number typed keeps the line of the coding it goes to the device as, where its value alone
            // would give another.
            const std::vector<std::string> savedNames = saved.bag.Names(), storedNames = stored.bag.Names();
            const auto codingLines = [&](const std::vector<std::string>& names) {
                return static_cast<size_t>(std::count(names.begin(), names.end(), name + ".Coding"));
            };
            EXPECT_EQ(savedNames.size() - codingLines(savedNames), storedNames.size() - codingLines(storedNames));
            EXPECT_TRUE(session.Close());
        }
    }
}

// However the mark ends on a page (the value shown typed again, a Read, or the value typed again and
// taken by the Write), the row shows at once what the project then holds, and the project is changed
// alike for every form of the mark: the status line says so, the close asks, and the save states it.
TEST_F(NotValidByProjectTest, EndingTheMarkOnAPageShowsAndStatesTheChangedProject)
{
    struct Value {
        const char* node;
        const char* object;
        const char* member;
        const char* label;
    };
    const Value values[] = {
        {"Node22", "p33162_32_zeitkonstante/", "p33162_32_zeitkonstante", "Time constant"},
        {"Node198", "p23557_32_customer_calibration_point_1/", "p23557_32_customer_calibration_point_1",
         "4 mA trim"},
    };
    enum class Ending { TypedAgain, Read, TypedAgainAndWrite };
    const char* const endingSaid[] = {", ended by the value shown typed again, Tab", ", ended by a Read",
                                      ", ended by the value shown typed again and the Write"};
    frame::ProjectInstance clean;
    std::string error;
    ASSERT_TRUE(frame::ProjectStorage::Load(frametest::UploadedProject::Get().path.string(), clean, error));
    for (const Value& v : values)
        for (const Marked marked : {Marked::Line, Marked::Object, Marked::Every})
            for (const Ending ending : {Ending::TypedAgain, Ending::Read, Ending::TypedAgainAndWrite}) {
                SCOPED_TRACE(std::string(v.label) + Where(marked) + endingSaid[static_cast<size_t>(ending)]);
                const std::string name = std::string(v.object) + v.member;
                const std::vector<std::string> lines = MarkedLines(v.object, name, marked);
                frame::ProjectInstance stored = clean;
                for (const std::string& line : lines)
                    stored.bag.WriteProperty(line + ".Flags", platform::Variant(0));
                const std::filesystem::path project = folder_.Path() / "project.xml";
                ASSERT_TRUE(frame::ProjectStorage::Save(stored, project.string(), error)) << error;

                SessionOptions o;
                o.project = project.string();
                o.verb = "open";
                FrameSession session(o, out, err);
                std::optional<frame::SessionWindows> windows;
                frame::FrameWindow* const shown = OpenPage(session, windows, v.node);
                ASSERT_NE(shown, nullptr) << err.str();
                frame::FrameWindow& window = *shown;
                const ShownRow row = RowLabelled(window, v.label);
                ASSERT_NE(row.field, nullptr) << v.label;
                ASSERT_TRUE(ShowsToolTip(*row.row, kMark));
                ASSERT_EQ(DataStateShown(window), "Data: project");

                if (ending == Ending::Read) {
                    EXPECT_TRUE(
                        frametest::ClickToolbarButton(session, window.Host(), frametest::kReadButton));
                } else {
                    const QString shown = row.field->text();
                    QApplication::setActiveWindow(&window);
                    QTest::mouseClick(row.field, Qt::LeftButton, {}, row.field->rect().center());
                    QTest::keyClick(row.field, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(row.field, shown);
                    if (ending == Ending::TypedAgain)
                        QTest::keyClick(row.field, Qt::Key_Tab);
                    else
                        EXPECT_TRUE(
                            frametest::ClickToolbarButton(session, window.Host(), frametest::kWriteButton));
                    session.SettleUserInterface();
                }
                EXPECT_FALSE(ShowsToolTip(*row.row, kMark));
                EXPECT_EQ(DataStateShown(window), "Data: changed");
                EXPECT_TRUE(session.ProjectWouldChange());

                const frame::ProjectInstance saved = CloseWithSave(session, window, project);
                EXPECT_EQ(platform::CStr(saved.bag.ReadProperty("DataStatus")), "2");
                for (const std::string& line : lines) {
                    if (line.ends_with("header")) continue;
                    EXPECT_TRUE(saved.bag.SameEntry(line + ".Flags", clean.bag))
                        << line << ": " << platform::CStr(saved.bag.ReadProperty(line + ".Flags"));
                }
                EXPECT_TRUE(session.Close());
            }
}

}  // namespace
