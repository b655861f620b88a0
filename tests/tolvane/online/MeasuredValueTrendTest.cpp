// The trend window on the uploaded session: two selected values read back to back and drawn, the
// data file's records byte for byte, the safe handling of the data file, and a picture of the trend.
#include <gtest/gtest.h>

#include <QPixmap>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <vector>

#include "OnlineSessionRig.h"
#include "platform/core/Cp1252.h"
#include "platform/core/VbConv.h"
#include "platform/forms/CheckBox.h"
#include "runtime/ParameterCollection.h"
#include "runtime/RequestList.h"
#include "tolvane/online/MeasuredValueFile.h"
#include "tolvane/online/ctlTrendChart.h"
#include "tolvane/online/measured_values.h"

namespace {

using namespace onlinetest;
using platform::Variant;
using tolvane::measured_values;

constexpr const char* kVelocity = "TC_flow_velocity/observe_flow_velocity";
constexpr const char* kConductivity = "TC_conductivity/observe_conductivity";

// Sets up two selected values, 1 for the velocity and 9 for the conductivity, and a fixed clock.
// Tests start the reading themselves and then step through it with `Read`.
class Trend : public OnlineTest {
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        Session().Set("GRAF_SELECTION_1", Variant(int16_t{1}));
        Session().Set("GRAF_SELECTION_2", Variant(int16_t{9}));
        // A fixed start makes the times in the data file predictable: `Read` advances a second
        // before each reading, so the first line is stamped 10:00:01.
        Session().Clock().SetNow(platform::DateSerialOf(2024, 1, 15, 10, 0, 0));
    }

    static void ShowBothCurves(measured_values& window)
    {
        window.Controls().Get<platform::CheckBox>("lblVisibility_M2").SetValue(platform::vbChecked);
    }

    // The index picks one of several controls sharing a name, such as "Value" 0 and 1 for the two
    // curves; -1 is for a control addressed by its name alone.
    static std::string Caption(measured_values& window, const std::string& name, int index = -1)
    {
        return window.Controls().Get<platform::Control>(name, index).Caption();
    }

    struct Reading {
        // Taken unformatted from the data set, so they can be compared with the chart's points
        // without the rounding of the captions.
        double velocity, conductivity;
        std::string line;  // the captions as the data file takes them
    };

    // Readings one by one on the device's live process, the clock a second further for each.
    static std::vector<Reading> Read(measured_values& window, int count)
    {
        // The window must already be reading, or no point arrives and the wait fails. That failure
        // is an EXPECT because gtest's ASSERT macros can't be used in a function that returns a
        // value.
        std::vector<Reading> readings;
        for (int i = 0; i < count; ++i) {
            Session().Clock().Advance(1000);
            // The count is taken anew for each step and the wait is for exactly one more point,
            // which ties each entry of the result to one point of the chart.
            const size_t before = window.Trend().Series(0).Points().size();
            EXPECT_TRUE(
                Session().RunUntil([&] { return window.Trend().Series(0).Points().size() == before + 1; }));
            // The wait watches the first series alone, so the second value and the captions are
            // relied on to be up to date by the time that point is drawn.
            readings.push_back({platform::CDbl(Session().Element(kVelocity)->TransientValue),
                                platform::CDbl(Session().Element(kConductivity)->TransientValue),
                                Caption(window, "Value", 0) + "\t" + Caption(window, "Unit", 0) + "\t" +
                                    Caption(window, "Value", 1) + "\t" + Caption(window, "Unit", 1)});
        }
        return readings;
    }

    // Points the user's folders at `home` for the scope.
    class ScopedHome {
    public:
        // The XDG variables are cleared as well as HOME being set, because where they are present
        // they take precedence over the folders derived from HOME.
        explicit ScopedHome(const std::filesystem::path& home)
        {
            for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR"}) {
                const char* value = std::getenv(name);
                // The value is copied into a string before `unsetenv`, since the pointer from
                // `getenv` may not outlive a change of the environment.
                saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
                unsetenv(name);
            }
            // Must follow the loop, which removes HOME along with the others.
            setenv("HOME", home.c_str(), 1);
        }
        // Puts back the environment of the whole process, on which later tests depend. A variable
        // that was absent is removed again rather than set to an empty string, which would be a
        // different state.
        ~ScopedHome()
        {
            for (const auto& [name, value] : saved_) {
                if (value)
                    setenv(name.c_str(), value->c_str(), 1);
                else
                    unsetenv(name.c_str());
            }
        }

    private:
        // An empty optional means that the variable did not exist when the scope began.
        std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
    };

    // Binary mode keeps "\r\n" as it is on disk. A file that can't be opened gives an empty
    // string, so the result alone doesn't tell a missing file from an empty one.
    static std::string FileBytes(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
};

TEST_F(Trend, TheUnitsOfTheChosenValuesStandAboveTheChartBeforeTheFirstReading)
{
    OpenWindow<measured_values> trend;
    // The expected unit comes from the data set with the same context, so the test doesn't depend
    // on a particular unit or language.
    const auto unitOf = [](const char* tag) {
        return "[" + Session().Element(tag)->UnitString(&Session().Context()) + "]";
    };
    EXPECT_EQ(Caption(*trend.window, "lblUnit1"), unitOf(kVelocity));
    EXPECT_EQ(Caption(*trend.window, "lblUnit2"), unitOf(kConductivity));
    const auto selection = Session().Element("GRAF_SELECTION_1");
    // The value is assigned directly and the change announced by the call after it. The caption
    // has to follow at once, with no reading started.
    selection->TransientValue = Variant(int16_t{9});
    Session().Context().Parameters().NotifyChanged(selection, "");
    EXPECT_EQ(Caption(*trend.window, "lblUnit1"), unitOf(kConductivity)) << "a new choice shows its unit";
}

TEST_F(Trend, TwoSelectedValuesAreReadBackToBackAndDrawn)
{
    OpenWindow<measured_values> trend;
    ShowBothCurves(*trend.window);
    trend.window->cmdStartStop_Click();
    ASSERT_TRUE(trend.window->Reading());
    // One request for each of the two selected values.
    EXPECT_EQ(trend.window->List()->RequestCount(), 2u);
    const auto readings = Read(*trend.window, 4);
    const auto& chart = trend.window->Trend();
    ASSERT_EQ(chart.Series(0).Points().size(), 4u);
    ASSERT_EQ(chart.Series(1).Points().size(), 4u);
    // Starts at 0 like the window's own extremes, so the comparison with `Maximum(0)` would also
    // hold for a run of negative values, where both stay 0.
    double highest = 0;
    for (size_t i = 0; i < readings.size(); ++i) {
        EXPECT_DOUBLE_EQ(chart.Series(0).Points()[i].value, readings[i].velocity) << i;
        EXPECT_DOUBLE_EQ(chart.Series(1).Points()[i].value, readings[i].conductivity) << i;
        highest = std::max(highest, readings[i].velocity);
    }
    EXPECT_NE(readings.front().velocity, readings.back().velocity) << "the device's values live";
    // Chart times count in seconds: four readings a second apart span three intervals, hence 3.0.
    EXPECT_DOUBLE_EQ(chart.Series(0).Last().time - chart.Series(0).Points().front().time, 3.0);
    EXPECT_EQ(Caption(*trend.window, "Value", 0),
              platform::Format(Variant(readings.back().velocity), "#0.0000"));
    EXPECT_EQ(Caption(*trend.window, "Value", 1),
              platform::Format(Variant(readings.back().conductivity), "#0.0000"));
    const std::string unit = Session().Element(kVelocity)->UnitString(&Session().Context());
    EXPECT_EQ(Caption(*trend.window, "lblUnit1"), "[" + unit + "]");
    EXPECT_EQ(Caption(*trend.window, "Unit", 0), unit);
    // The first reading of the run sets the scale around the value; the automatic scale is off.
    EXPECT_DOUBLE_EQ(chart.ScaleMin(0), readings.front().velocity - 10);
    // The scale stays where the first reading put it even though later values moved. A first
    // velocity of 2.5, for example, gives -7.5 to 12.5.
    EXPECT_DOUBLE_EQ(chart.ScaleMax(0), readings.front().velocity + 10);
    EXPECT_DOUBLE_EQ(trend.window->Maximum(0), highest) << "the extremes start at 0";
    // Stopping clears the value captions, so the checks on them have to come before this click.
    trend.window->cmdStartStop_Click();
    EXPECT_EQ(Caption(*trend.window, "Value", 0), "");
    EXPECT_TRUE(Session().Messages().calls.empty());
}

// Opening the window changes nothing; its readings are answers of the device, and they mark the
// data set changed as every change of a value it keeps does.
TEST_F(Trend, OpeningLeavesTheDataStateAndTenSecondsOfReadingsMarkItChanged)
{
    // Set before the window opens, so the 0 found afterwards shows that opening left it alone, and
    // the 2 at the end comes from the run of readings.
    Session().Set("DataStatus", Variant(int16_t{0}));  // as loaded from the project
    OpenWindow<measured_values> trend;
    EXPECT_EQ(platform::CLng(Session().Element("DataStatus")->TransientValue), 0);
    trend.window->cmdStartStop_Click();
    Read(*trend.window, 10);
    trend.window->cmdStartStop_Click();
    EXPECT_EQ(platform::CLng(Session().Element("DataStatus")->TransientValue), 2);
}

TEST_F(Trend, AutomaticScaleFollowsTheExtremesAndDeleteTrendStartsAfresh)
{
    OpenWindow<measured_values> trend;
    trend.window->Controls().Get<platform::CheckBox>("lblAuto_M1").SetValue(platform::vbChecked);
    trend.window->cmdStartStop_Click();
    // The window's extremes start at 0, and so do these. Readings of 2.0, 2.4 and 2.1 would give a
    // scale from 0 to 2.4, not from 2.0.
    double lowest = 0, highest = 0;
    for (const auto& r : Read(*trend.window, 3)) {
        lowest = std::min(lowest, r.velocity);
        highest = std::max(highest, r.velocity);
    }
    EXPECT_DOUBLE_EQ(trend.window->Trend().ScaleMin(0), lowest);
    EXPECT_DOUBLE_EQ(trend.window->Trend().ScaleMax(0), highest);
    // Clicked in the middle of a run: the points and extremes go and the time span is back at 120
    // seconds, but the reading carries on.
    trend.window->cmdDeleteTrend_Click();
    EXPECT_TRUE(trend.window->Trend().Series(0).Empty());
    EXPECT_DOUBLE_EQ(trend.window->Maximum(0), 0.0);
    EXPECT_DOUBLE_EQ(trend.window->Trend().SpanEnd() - trend.window->Trend().SpanStart(), 120.0);
    EXPECT_TRUE(trend.window->Reading());
    trend.window->cmdStartStop_Click();
}

TEST_F(Trend, DataFileGetsTheHeaderAndOneLinePerReadingByteForByte)
{
    const std::filesystem::path file = TestFolder() / "trend_data.csv";
    // A file left by an earlier run would hide whether the window can create it.
    std::filesystem::remove(file);
    Session().Set("PathToMeasuredValueFile", Variant(file.string()));
    OpenWindow<measured_values> trend;
    // Switched on before the start, because starting is what writes the header.
    trend.window->Controls().Get<platform::CheckBox>("chkAddValuesToFile").SetValue(platform::vbChecked);
    trend.window->cmdStartStop_Click();
    const auto readings = Read(*trend.window, 2);
    trend.window->cmdStartStop_Click();
    // Each value takes two columns, number and unit, and the unit column has no heading, which is
    // why the header has a double tab. The lines are converted to code page 1252, where a unit
    // sign such as "°" is one byte instead of the two it has in UTF-8.
    const std::string expected = "Time\tMeasured_Value_1\t\tMeasured_Value_2\r\n\r\n" +
                                 platform::Utf8ToCp1252("10:00:01\t" + readings[0].line + "\r\n") +
                                 platform::Utf8ToCp1252("10:00:02\t" + readings[1].line + "\r\n");
    EXPECT_EQ(FileBytes(file), expected);
    // Values with four decimals, the units as shown, without brackets.
    const std::string unit = Session().Element(kVelocity)->UnitString(&Session().Context());
    // Cuts the line before its second tab, which leaves the first value and its unit: "a\tb\tc\td"
    // becomes "a\tb".
    EXPECT_EQ(readings[0].line.substr(0, readings[0].line.find('\t', readings[0].line.find('\t') + 1)),
              platform::Format(Variant(readings[0].velocity), "#0.0000") + "\t" + unit);
    // A second start empties the file and writes the header again.
    trend.window->cmdStartStop_Click();
    // No clock step lies between start and stop, so the header is all the file holds. The check
    // for no messages below also shows that a file already carrying this header is emptied without
    // a question.
    trend.window->cmdStartStop_Click();
    EXPECT_EQ(FileBytes(file), "Time\tMeasured_Value_1\t\tMeasured_Value_2\r\n\r\n");
    EXPECT_TRUE(Session().Messages().calls.empty());
}

TEST_F(Trend, WindowsDefaultPathBecomesAFileInTheDocumentsKeptOnlyOnceTheDataFileIsSwitchedOn)
{
    Session().Set("PathToMeasuredValueFile", Variant("C:\\datafile.csv"));
    // Noted after the path is set, so that this change of the test's own isn't counted against the
    // window.
    const Variant statusBefore = Session().Element("DataStatus")->GetTransientValue();
    OpenWindow<measured_values> trend;
    // Opening the window writes to the documents' file but leaves the data set as the project has it.
    EXPECT_EQ(platform::CStr(Session().Element("PathToMeasuredValueFile")->TransientValue),
              "C:\\datafile.csv");
    EXPECT_TRUE(Session().Element("DataStatus")->GetTransientValue().SameAs(statusBefore));
    EXPECT_EQ(trend.window->DataFilePath(), tolvane::MeasuredValueFile::DefaultPath());
    EXPECT_EQ(std::filesystem::path(trend.window->DataFilePath()).filename(), "datafile.csv");
    // Switched on, the data file shows where it goes, and that path is the data set's.
    trend.window->Controls().Get<platform::CheckBox>("chkAddValuesToFile").SetValue(platform::vbChecked);
    EXPECT_EQ(platform::CStr(Session().Element("PathToMeasuredValueFile")->TransientValue),
              tolvane::MeasuredValueFile::DefaultPath());
}

TEST_F(Trend, AFileThatIsNotOursIsOverwrittenOnlyWhenTheUserSaysSoAskedBeforeAnyReading)
{
    const std::filesystem::path file = TestFolder() / "not_a_data_file.txt";
    // The answers are the message box codes for No (7) and Yes (6). The file is written afresh and
    // the clock set back in each pass, so both start from the same state.
    for (int answer : {7, 6}) {
        SCOPED_TRACE(answer);
        Session().Messages().calls.clear();
        Session().Clock().SetNow(platform::DateSerialOf(2024, 1, 15, 10, 0, 0));
        {
            // The temporary stream is closed at the end of the statement, so the content is on
            // disk before the window looks at the file.
            std::ofstream(file, std::ios::binary) << "precious\r\n";
        }
        Session().Set("PathToMeasuredValueFile", Variant(file.string()));
        OpenWindow<measured_values> trend;
        auto& box = trend.window->Controls().Get<platform::CheckBox>("chkAddValuesToFile");
        box.SetValue(platform::vbChecked);
        Session().Messages().Script(answer);
        // While the question is open the loop runs: nothing may have been asked of the device yet.
        const size_t before = Session().Transactions();
        // Stays empty if the question is never shown, and an empty optional is unequal to any
        // count, so the comparison below fails in that case too.
        std::optional<size_t> duringQuestion;
        Session().Messages().whileShown = [&](const platform::ScriptedMessageBox::Call&) {
            // Runs the pending events while the question is open. A request queued before the
            // question would go out here and raise the count of transactions.
            Session().RunDry();
            duringQuestion = Session().Transactions();
        };
        trend.window->cmdStartStop_Click();
        // The hook refers to local variables of this pass, so it must be removed before they go
        // out of scope.
        Session().Messages().whileShown = nullptr;
        ASSERT_EQ(Session().Messages().calls.size(), 1u);
        EXPECT_NE(Session().Messages().calls[0].prompt.find(file.string()), std::string::npos);
        EXPECT_EQ(duringQuestion, before) << "asked before anything was read";
        // Yes leaves the data file switched on; No clears the box, and the readings then go to the
        // chart alone.
        EXPECT_EQ(box.Value() == platform::vbChecked, answer == 6);
        EXPECT_TRUE(trend.window->Reading()) << "the reading goes on either way";
        const auto readings = Read(*trend.window, 3);
        trend.window->cmdStartStop_Click();
        if (answer == 7) {
            EXPECT_EQ(FileBytes(file), "precious\r\n") << "nothing written to a file the user kept";
        } else {
            std::string expected = "Time\tMeasured_Value_1\t\tMeasured_Value_2\r\n\r\n";
            for (int i = 0; i < 3; ++i)
                expected += platform::Utf8ToCp1252("10:00:0" + std::to_string(i + 1) + "\t" +
                                                   readings[i].line + "\r\n");
            EXPECT_EQ(FileBytes(file), expected) << "every reading after the Yes is in the file";
        }
    }
}

// The data file is never reached through a symbolic link: neither a dangling one, which would make a
// file elsewhere, nor one to a data file elsewhere, which would be emptied without a question.
TEST_F(Trend, TheDataFileIsNeverWrittenThroughASymbolicLink)
{
    const std::filesystem::path folder = TestFolder() / "trend_links";
    // Links left by an earlier run would make `create_symlink` throw.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "elsewhere");
    const std::filesystem::path dataFile = folder / "elsewhere" / "data.csv";
    // Starts with the window's own header, so by content alone it would pass for a data file that
    // can be emptied without asking. What protects it has to be the check for the link.
    const std::string dataBytes =
        "Time\tMeasured_Value_1\t\tMeasured_Value_2\r\n\r\n10:00:00\t1\tm/s\t2\tS\r\n";
    {
        std::ofstream(dataFile, std::ios::binary) << dataBytes;
    }
    // The first link points to a file that doesn't exist and must not come into being; the second
    // points to a real data file that must keep its bytes.
    const struct {
        const char* name;
        std::filesystem::path target;
    } cases[] = {{"dangling.csv", folder / "elsewhere" / "made.csv"}, {"to_data.csv", dataFile}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session().Messages().calls.clear();
        const std::filesystem::path link = folder / c.name;
        std::filesystem::create_symlink(c.target, link);
        Session().Set("PathToMeasuredValueFile", Variant(link.string()));
        OpenWindow<measured_values> trend;
        auto& box = trend.window->Controls().Get<platform::CheckBox>("chkAddValuesToFile");
        box.SetValue(platform::vbChecked);
        trend.window->cmdStartStop_Click();
        // Readings continue after the report, so a write attempted later in the run would be
        // caught by the checks after the loop.
        Read(*trend.window, 2);
        trend.window->cmdStartStop_Click();
        ASSERT_EQ(Session().Messages().calls.size(), 1u) << "reported, not asked";
        EXPECT_NE(Session().Messages().calls[0].prompt.find("symbolic link"), std::string::npos)
            << Session().Messages().calls[0].prompt;
        EXPECT_EQ(Session().Messages().calls[0].buttons, 48);
        EXPECT_EQ(box.Value(), platform::vbUnchecked);
        // The link itself must survive too, not be replaced by a regular file of the same name.
        EXPECT_TRUE(std::filesystem::is_symlink(link));
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "elsewhere" / "made.csv")) << "no file made elsewhere";
    EXPECT_EQ(FileBytes(dataFile), dataBytes) << "the linked data file is untouched";
}

// The default file lies in the documents folder, which a fresh account may not have.
TEST_F(Trend, TheDefaultFolderIsMadeOrTheDataFolderTakesItsPlace)
{
    const std::filesystem::path home = TestFolder() / "trend_home";
    struct Case {
        const char* name;
        std::function<void()> prepare;
        // Empty where no fixed path is expected. Two of the cases share that and are told apart by
        // name below, so renaming the second row means changing that comparison as well.
        std::optional<std::filesystem::path> written;  // the file that receives the readings
    };
    const Case cases[] = {
        {"no documents folder", [] {}, home / "Documents" / "datafile.csv"},
        {"documents is a file", [&] { std::ofstream(home / "Documents") << "x"; }, std::nullopt},
        {"nothing can be made",
         [&] {
             std::filesystem::remove_all(home);
             std::ofstream(home) << "x";
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty home folder. This must come before `prepare`, which puts
        // a file inside the folder or replaces the folder with a file.
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        c.prepare();
        // Declared before the window and so destroyed after it, which keeps the redirected home in
        // place for the window's whole life, its closing included.
        ScopedHome scopedHome(home);
        Session().Messages().calls.clear();
        // A Windows path makes the window fall back on its default file, whose folder depends on
        // the home set above.
        Session().Set("PathToMeasuredValueFile", Variant("C:\\datafile.csv"));
        OpenWindow<measured_values> trend;
        auto& box = trend.window->Controls().Get<platform::CheckBox>("chkAddValuesToFile");
        box.SetValue(platform::vbChecked);
        trend.window->cmdStartStop_Click();
        Read(*trend.window, 1);
        trend.window->cmdStartStop_Click();
        if (c.written) {
            EXPECT_TRUE(Session().Messages().calls.empty());
            EXPECT_TRUE(FileBytes(*c.written).starts_with("Time\t"));
        } else if (std::string(c.name) == "documents is a file") {
            // The data folder below the home takes the file.
            EXPECT_TRUE(Session().Messages().calls.empty());
            // Searches the whole home instead of naming the folder, and requires exactly one file
            // that has the header, so a second copy elsewhere would fail.
            size_t found = 0;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(home))
                if (entry.path().filename() == "datafile.csv" &&
                    FileBytes(entry.path()).starts_with("Time\t"))
                    ++found;
            EXPECT_EQ(found, 1u);
        } else {
            ASSERT_EQ(Session().Messages().calls.size(), 1u) << "the failure stays reported";
            EXPECT_EQ(box.Value(), platform::vbUnchecked);
        }
    }
    // The last case leaves a regular file at this path; `remove_all` deletes that as well as a
    // folder.
    std::filesystem::remove_all(home);
}

TEST_F(Trend, AWriteFailureIsReportedAtOnceAndWritingStops)
{
    // The parent folder is missing. Unlike the default documents folder, the folder of a path the
    // user chose is not created, so the write fails.
    const std::filesystem::path file = TestFolder() / "no_such_folder" / "data.csv";
    Session().Set("PathToMeasuredValueFile", Variant(file.string()));
    OpenWindow<measured_values> trend;
    auto& box = trend.window->Controls().Get<platform::CheckBox>("chkAddValuesToFile");
    box.SetValue(platform::vbChecked);
    trend.window->cmdStartStop_Click();
    // Checked before any reading: the header is written on starting, so the failure already shows
    // within the click.
    ASSERT_EQ(Session().Messages().calls.size(), 1u);
    EXPECT_NE(Session().Messages().calls[0].prompt.find(file.string()), std::string::npos);
    EXPECT_EQ(box.Value(), platform::vbUnchecked);
    // With the box cleared, further readings make no new attempt at the file, so the number of
    // messages stays at one.
    Read(*trend.window, 2);
    EXPECT_EQ(Session().Messages().calls.size(), 1u) << "reported once, the readings go on";
    trend.window->cmdStartStop_Click();
}

TEST_F(Trend, PictureAfterARunOfReadings)
{
    OpenWindow<measured_values> trend("{online}", 820, 720);
    ShowBothCurves(*trend.window);
    trend.window->Controls().Get<platform::CheckBox>("lblAuto_M2").SetValue(platform::vbChecked);
    trend.window->cmdStartStop_Click();
    // Sixty readings a second apart cover half of the chart's 120-second span.
    Read(*trend.window, 60);
    // The test checks that the picture could be saved, not what it shows; that is left to whoever
    // opens the file.
    EXPECT_TRUE(trend.host.grab().save(QString::fromStdString((TestFolder() / "online_trend.png").string())));
    // Raises the button's click event directly. The reading is still running, so the help has to
    // appear without a stop.
    trend.window->Controls().Get<platform::Control>("cmdTrendHelp").Click.Raise();
    EXPECT_TRUE(trend.window->Controls().Get<platform::Control>("ImgHelp").Visible());
    EXPECT_TRUE(
        trend.host.grab().save(QString::fromStdString((TestFolder() / "online_trend_help.png").string())));
    trend.window->cmdStartStop_Click();
}

}  // namespace
