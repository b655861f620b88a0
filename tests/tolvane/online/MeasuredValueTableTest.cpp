// The measured-value table on the uploaded session: it reads the values of the fitted hardware and
// the counters the device has, refreshes them every cycle, and a picture of it.
#include <gtest/gtest.h>

#include <QPixmap>
#include <algorithm>
#include <cmath>

#include "OnlineSessionRig.h"
#include "platform/core/VbConv.h"
#include "tolvane/online/measured_values2.h"

namespace {

using namespace onlinetest;
using platform::Variant;
using tolvane::measured_values2;

constexpr const char* kVelocity = "TC_flow_velocity/observe_flow_velocity";
constexpr const char* kOutput[] = {"TC_current_output_A/observe_current_output",
                                   "TC_current_output_B/observe_current_output",
                                   "TC_current_output_C/observe_current_output"};
constexpr const char* kHardware[] = {"p42096_32_hardware_a/p42096_32_hardware_a",
                                     "p42097_32_hardware_b/p42097_32_hardware_b",
                                     "p42098_32_hardware_c/p42098_32_hardware_c"};

using Table = OnlineTest;

// Compares within 1e-4, so single-precision device values can be checked against a double literal.
// An element that can't be found or converted counts as not holding the value, so `!Holds(...)` is
// also true in that case.
bool Holds(const std::string& element, double value)
{
    try {
        return std::abs(platform::CDbl(Session().Element(element)->TransientValue) - value) < 1e-4;
    } catch (const std::exception&) {
        return false;
    }
}

TEST_F(Table, ReadsTheCurrentOutputsOfTheFittedHardwareOnlyAndRefreshesEachCycle)
{
    // Just the middle output gets code 4, so the test expects A and C to be read and B to be left
    // alone.
    const int codes[] = {1, 4, 1};
    for (int i = 0; i < 3; ++i) {
        Session().Set(kHardware[i], Variant(int16_t(codes[i])));
        // -1 is a marker planted before the window opens. A changed marker shows that the output
        // was read, and an unchanged one shows that it was not.
        Session().Set(kOutput[i], Variant(-1.0f));
    }
    OpenWindow<measured_values2> table;
    ASSERT_TRUE(Session().RunUntil([] { return !Holds(kOutput[0], -1) && !Holds(kOutput[2], -1); }));
    ASSERT_TRUE(Session().RunUntil([&] { return !table.window->FirstCycle(); }));
    // Noted once the first cycle is over, so a later change of the velocity can only come from a
    // further cycle.
    const double velocity = platform::CDbl(Session().Element(kVelocity)->TransientValue);
    Session().Clock().Advance(1000);
    ASSERT_TRUE(Session().RunUntil([&] { return !Holds(kVelocity, velocity); })) << "refreshed each cycle";
    // Checked after the refresh rather than right after opening, so a late read of output B would
    // show up too.
    EXPECT_TRUE(Holds(kOutput[1], -1.0)) << "output B is no current output and is never read";
    EXPECT_TRUE(Session().Messages().calls.empty());
}

// One configuration of the counters, with the counters the table is expected to read for it; those
// missing from `read` must stay unread.
struct CounterCase {
    int selection, measurandC, measurandD, measurandA;
    std::vector<std::string> read;
};

TEST_F(Table, ReadsTheCountersTheSelectionAndMeasurandsName)
{
    const std::vector<std::string> all = {"TC_Counter_A_Volume", "TC_Counter_A_Mass",   "TC_Counter_B_Volume",
                                          "TC_Counter_B_Mass",   "TC_Counter_C_Volume", "TC_Counter_C_Mass",
                                          "TC_Counter_D_Volume", "TC_Counter_D_Mass"};
    // In these rows 21 goes with a Volume counter, 22 with a Mass counter and 7 with none. Under
    // selection 2 the first measurand picks counter C and the one for A has no effect. Under
    // selection 1 it picks counter B and A counts as well: {1, 22, 7, 21} gives B mass, nothing
    // for D, and A volume.
    const CounterCase cases[] = {
        {2, 22, 21, 21, {"TC_Counter_C_Mass", "TC_Counter_D_Volume"}},
        {1, 21, 22, 7, {"TC_Counter_B_Volume", "TC_Counter_D_Mass"}},
        {1, 22, 7, 21, {"TC_Counter_A_Volume", "TC_Counter_B_Mass"}},
    };
    for (const CounterCase& c : cases) {
        // Gives each row its own number in a failure message: 2022, 1021 and 1022.
        SCOPED_TRACE(c.selection * 1000 + c.measurandC);
        Session().Set("p43330_32_zaehler_1_auswahl/p43330_32_zaehler_1_auswahl",
                      Variant(int16_t(c.selection)));
        Session().Set("p42143_32_messwert_zaehler_c/p42143_32_messwert_zaehler_c",
                      Variant(int16_t(c.measurandC)));
        Session().Set("p42153_32_messwert_zaehler_d/p42153_32_messwert_zaehler_d",
                      Variant(int16_t(c.measurandD)));
        Session().Set("p42154_32_messwert_zaehler_a/p42154_32_messwert_zaehler_a",
                      Variant(int16_t(c.measurandA)));
        // Every counter gets the marker again for each case, so values read in the case before
        // can't pass for new ones.
        for (const std::string& counter : all) Session().Set(counter + "/" + counter, Variant(-7.0));
        // The first cycle reads the counters as the data set says; the window closes right after it.
        {
            OpenWindow<measured_values2> table;
            ASSERT_TRUE(Session().RunUntil([&] { return !table.window->FirstCycle(); }));
        }
        for (const std::string& counter : all) {
            const bool read = std::find(c.read.begin(), c.read.end(), counter) != c.read.end();
            // Compares in both directions: an expected counter that kept its marker fails, and so
            // does an unexpected one that lost it.
            EXPECT_EQ(!Holds(counter + "/" + counter, -7.0), read) << counter;
        }
        Session().Reset();
    }
}

TEST_F(Table, Picture)
{
    OpenWindow<measured_values2> table("{online}", 640, 760);
    ASSERT_TRUE(Session().RunUntil([&] { return !table.window->FirstCycle(); }));
    Session().Clock().Advance(1000);
    // Noted before the loop runs again, so the wait below ends on a newer velocity and the picture
    // shows the table after a refresh.
    const double velocity = platform::CDbl(Session().Element(kVelocity)->TransientValue);
    ASSERT_TRUE(Session().RunUntil([&] { return !Holds(kVelocity, velocity); }));
    EXPECT_TRUE(table.host.grab().save(QString::fromStdString((TestFolder() / "online_table.png").string())));
}

}  // namespace
