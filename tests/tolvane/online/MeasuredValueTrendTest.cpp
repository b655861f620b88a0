// The trend window on the uploaded session: two selected values read back to back and drawn, the
// data file's records byte for byte, the safe handling of the data file, and a picture of the trend.
#include <gtest/gtest.h>

#include <QPixmap>
#include <algorithm>
#include <fstream>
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

class Trend : public OnlineTest {
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        Session().Set("GRAF_SELECTION_1", Variant(int16_t{1}));
        Session().Set("GRAF_SELECTION_2", Variant(int16_t{9}));
        Session().Clock().SetNow(platform::DateSerialOf(2024, 1, 15, 10, 0, 0));
    }

    static void ShowBothCurves(measured_values& window)
    {
        window.Controls().Get<platform::CheckBox>("lblVisibility_M2").SetValue(platform::vbChecked);
    }

    static std::string Caption(measured_values& window, const std::string& name, int index = -1)
    {
        return window.Controls().Get<platform::Control>(name, index).Caption();
    }

    struct Reading {
        double velocity, conductivity;
        std::string line;  // the captions as the data file takes them
    };

    // Readings one by one on the device's live process, the clock a second further for each.
    static std::vector<Reading> Read(measured_values& window, int count)
    {
        std::vector<Reading> readings;
        for (int i = 0; i < count; ++i) {
            Session().Clock().Advance(1000);
            const size_t before = window.Trend().Series(0).Points().size();
            EXPECT_TRUE(
                Session().RunUntil([&] { return window.Trend().Series(0).Points().size() == before + 1; }));
            readings.push_back({platform::CDbl(Session().Element(kVelocity)->TransientValue),
                                platform::CDbl(Session().Element(kConductivity)->TransientValue),
                                Caption(window, "Value", 0) + "\t" + Caption(window, "Unit", 0) + "\t" +
                                    Caption(window, "Value", 1) + "\t" + Caption(window, "Unit", 1)});
        }
        return readings;
    }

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
    const auto unitOf = [](const char* tag) {
        return "[" + Session().Element(tag)->UnitString(&Session().Context()) + "]";
    };
    EXPECT_EQ(Caption(*trend.window, "lblUnit1"), unitOf(kVelocity));
    EXPECT_EQ(Caption(*trend.window, "lblUnit2"), unitOf(kConductivity));
    const auto selection = Session().Element("GRAF_SELECTION_1");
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
    EXPECT_EQ(trend.window->List()->RequestCount(), 2u);
    const auto readings = Read(*trend.window, 4);
    const auto& chart = trend.window->Trend();
    ASSERT_EQ(chart.Series(0).Points().size(), 4u);
    ASSERT_EQ(chart.Series(1).Points().size(), 4u);
    double highest = 0;
    for (size_t i = 0; i < readings.size(); ++i) {
        EXPECT_DOUBLE_EQ(chart.Series(0).Points()[i].value, readings[i].velocity) << i;
        EXPECT_DOUBLE_EQ(chart.Series(1).Points()[i].value, readings[i].conductivity) << i;
        highest = std::max(highest, readings[i].velocity);
    }
    EXPECT_NE(readings.front().velocity, readings.back().velocity) << "the device's values live";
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
    EXPECT_DOUBLE_EQ(chart.ScaleMax(0), readings.front().velocity + 10);
    EXPECT_DOUBLE_EQ(trend.window->Maximum(0), highest) << "the extremes start at 0";
    trend.window->cmdStartStop_Click();
    EXPECT_EQ(Caption(*trend.window, "Value", 0), "");
    EXPECT_TRUE(Session().Messages().calls.empty());
}

TEST_F(Trend, AutomaticScaleFollowsTheExtremesAndDeleteTrendStartsAfresh)
{
    OpenWindow<measured_values> trend;
    trend.window->Controls().Get<platform::CheckBox>("lblAuto_M1").SetValue(platform::vbChecked);
    trend.window->cmdStartStop_Click();
    double lowest = 0, highest = 0;
    for (const auto& r : Read(*trend.window, 3)) {
        lowest = std::min(lowest, r.velocity);
        highest = std::max(highest, r.velocity);
    }
    EXPECT_DOUBLE_EQ(trend.window->Trend().ScaleMin(0), lowest);
    EXPECT_DOUBLE_EQ(trend.window->Trend().ScaleMax(0), highest);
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
    std::filesystem::remove(file);
    Session().Set("PathToMeasuredValueFile", Variant(file.string()));
    OpenWindow<measured_values> trend;
    trend.window->Controls().Get<platform::CheckBox>("chkAddValuesToFile").SetValue(platform::vbChecked);
    trend.window->cmdStartStop_Click();
    const auto readings = Read(*trend.window, 2);
    trend.window->cmdStartStop_Click();
    const std::string expected = "Time\tMeasured_Value_1\t\tMeasured_Value_2\r\n\r\n" +
                                 platform::Utf8ToCp1252("10:00:01\t" + readings[0].line + "\r\n") +
                                 platform::Utf8ToCp1252("10:00:02\t" + readings[1].line + "\r\n");
    EXPECT_EQ(FileBytes(file), expected);
    // Values with four decimals, the units as shown, without brackets.
    const std::string unit = Session().Element(kVelocity)->UnitString(&Session().Context());
    EXPECT_EQ(readings[0].line.substr(0, readings[0].line.find('\t', readings[0].line.find('\t') + 1)),
              platform::Format(Variant(readings[0].velocity), "#0.0000") + "\t" + unit);
    // A second start empties the file and writes the header again.
    trend.window->cmdStartStop_Click();
    trend.window->cmdStartStop_Click();
    EXPECT_EQ(FileBytes(file), "Time\tMeasured_Value_1\t\tMeasured_Value_2\r\n\r\n");
    EXPECT_TRUE(Session().Messages().calls.empty());
}

TEST_F(Trend, WindowsDefaultPathBecomesAFileInTheDocumentsKeptOnlyOnceTheDataFileIsSwitchedOn)
{
    Session().Set("PathToMeasuredValueFile", Variant("C:\\datafile.csv"));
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

TEST_F(Trend, AFileThatIsNotOursIsOverwrittenOnlyWhenTheUserSaysSo)
{
    const std::filesystem::path file = TestFolder() / "not_a_data_file.txt";
    for (int answer : {7, 6}) {
        SCOPED_TRACE(answer);
        Session().Messages().calls.clear();
        {
            std::ofstream(file, std::ios::binary) << "precious\r\n";
        }
        Session().Set("PathToMeasuredValueFile", Variant(file.string()));
        OpenWindow<measured_values> trend;
        auto& box = trend.window->Controls().Get<platform::CheckBox>("chkAddValuesToFile");
        box.SetValue(platform::vbChecked);
        Session().Messages().Script(answer);
        trend.window->cmdStartStop_Click();
        ASSERT_EQ(Session().Messages().calls.size(), 1u);
        EXPECT_NE(Session().Messages().calls[0].prompt.find(file.string()), std::string::npos);
        EXPECT_EQ(FileBytes(file).starts_with("precious"), answer == 7);
        EXPECT_EQ(box.Value() == platform::vbChecked, answer == 6);
        EXPECT_TRUE(trend.window->Reading()) << "the reading goes on either way";
        trend.window->cmdStartStop_Click();
    }
}

TEST_F(Trend, AWriteFailureIsReportedAtOnceAndWritingStops)
{
    const std::filesystem::path file = TestFolder() / "no_such_folder" / "data.csv";
    Session().Set("PathToMeasuredValueFile", Variant(file.string()));
    OpenWindow<measured_values> trend;
    auto& box = trend.window->Controls().Get<platform::CheckBox>("chkAddValuesToFile");
    box.SetValue(platform::vbChecked);
    trend.window->cmdStartStop_Click();
    ASSERT_EQ(Session().Messages().calls.size(), 1u);
    EXPECT_NE(Session().Messages().calls[0].prompt.find(file.string()), std::string::npos);
    EXPECT_EQ(box.Value(), platform::vbUnchecked);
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
    Read(*trend.window, 60);
    EXPECT_TRUE(trend.host.grab().save(QString::fromStdString((TestFolder() / "online_trend.png").string())));
    trend.window->Controls().Get<platform::Control>("cmdTrendHelp").Click.Raise();
    EXPECT_TRUE(trend.window->Controls().Get<platform::Control>("ImgHelp").Visible());
    EXPECT_TRUE(
        trend.host.grab().save(QString::fromStdString((TestFolder() / "online_trend_help.png").string())));
    trend.window->cmdStartStop_Click();
}

}  // namespace
