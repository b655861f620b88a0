// The order code on the full data model: the detection page's take-over and the transfer check.
#include <string>

#include <gtest/gtest.h>

#include "RulesTestFixture.h"
#include "tolvane/rules/CNumberCheck.h"
#include "tolvane/rules/CNumberMapping.h"

using platform::Variant;
using namespace tolvane::VeltrumIOConfigTableHelpers;

namespace {

// Gives each test its own model with a freshly initialised data set, so expected values such as
// the starting order code do not depend on another test.
struct FullModel : tolvane::test::ModelContext {
    FullModel()
    {
        model->CreateModel(context);
        context.InitNewDataSet();
    }
    std::string Text(const std::string& tag) { return platform::CStr(Element(tag)->TransientValue); }
};

}  // namespace

TEST(OrderCodeModel, TakingOverACodeRunsTheMappingsAndTheirRules)
{
    FullModel m;
    auto code = m.Element("TC_C_Number_Detected/C_NUMBER_DETECTED");
    code->TransientValue = Variant("TX52011F10");
    ASSERT_NO_THROW(m.Parameters().NotifyChanged(code, std::string()));
    // The notification has split TX52011F10 over the position elements: position 8 holds F, stored
    // as 15, and position 10 holds 0.
    EXPECT_EQ(m.Text("cbCNumberDetectPos1"), "1");
    EXPECT_EQ(m.Text("cbCNumberDetectPos8"), "15");
    EXPECT_EQ(m.Text("cbCNumberDetectPos10"), "0");

    // Kept for comparison, because the platform mapping is expected to leave its target alone.
    const std::string platformBefore = m.Text("p39100_32_hardware_platform/p39100_32_hardware_platform");
    bool results[7] = {};
    ASSERT_NO_THROW({
        results[0] = Mapping_CNr_To_HardwarePlattform(m.context, code);
        results[1] = Mapping_CNr_To_HardwareA(m.context, code);
        results[2] = Mapping_CNr_To_HardwareB(m.context, code);
        results[3] = Mapping_CNr_To_HardwareC(m.context, code);
        results[4] = Mapping_CNr_To_HardwareD(m.context, code);
        results[5] = Mapping_CNr_To_Counter1_Selection(m.context, code);
        results[6] = Mapping_CNr_To_Counter2_Selection(m.context, code);
    });
    // F at position 8 has no row in the platform table, so this mapping reports false. The slot
    // and counter tables do have rows for F10, and the values below come from them: slot B gives
    // detection 7 and hardware 3, slot D hardware 7, counter 1 selection 3.
    EXPECT_FALSE(results[0]);
    for (int i = 1; i < 7; ++i) EXPECT_TRUE(results[i]) << i;
    EXPECT_EQ(m.Text("p39100_32_hardware_platform/p39100_32_hardware_platform"), platformBefore);
    EXPECT_EQ(m.Text("p42060_32_hardware_detekt_b/p42060_32_hardware_detekt_b"), "7");
    EXPECT_EQ(m.Text("p42097_32_hardware_b/p42097_32_hardware_b"), "3");
    EXPECT_EQ(m.Text("p42099_32_hardware_d/p42099_32_hardware_d"), "7");
    EXPECT_EQ(m.Text("p43330_32_zaehler_1_auswahl/p43330_32_zaehler_1_auswahl"), "3");
}

TEST(OrderCodeModel, TransferCheckOnTheDataSetsElements)
{
    FullModel m;
    // E at position 6, where the data set's own code has 1, must make the check fail with a single
    // message box.
    m.Element("TC_C_Number_Detected_For_Downl_Req/C_NUMBER_DETECTED")->TransientValue = Variant("TX520E1100");
    bool upload = true;
    EXPECT_FALSE(CheckCNumbersForDownload(m.context, upload));
    ASSERT_EQ(m.services.messageBox->calls.size(), 1u);
    EXPECT_EQ(m.services.messageBox->calls[0].title, m.Text("~/Tag"));
    m.Element("TC_C_Number_Detected_For_Downl_Req/C_NUMBER_DETECTED")->TransientValue = Variant("TX52011100");
    bool download = false;
    EXPECT_TRUE(CheckCNumbersForDownload(m.context, download)) << "the data set starts with TX52011100";
    // Still one call: a passing check adds no message.
    EXPECT_EQ(m.services.messageBox->calls.size(), 1u);
}
