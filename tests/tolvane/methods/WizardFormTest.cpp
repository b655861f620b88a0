// The form of each wizard page: its size, the step bar's place and the white panel behind the steps.
#include <gtest/gtest.h>

#include "platform/core/ClassRegistry.h"
#include "tests/tolvane/widgets/WidgetFixture.h"
#include "tolvane/methods/MethodPage.h"
#include "tolvane/pagehost/TolvaneUiClasses.h"

namespace methodtest {
namespace {

// The pages and the controls on them are made by ProgID, so the fixture registers them.
class WizardFormTest : public tolvane::widgettest::WidgetFixture {
protected:
    void SetUp() override
    {
        tolvane::registerUiClasses();
        WidgetFixture::SetUp();
    }
};

TEST_F(WizardFormTest, EachPageHasItsSizeAndStepBarPlace)
{
    struct {
        const char* progId;
        float width, height, barTop, barWidth, panelBackHeight;
    } const cases[] = {
        {"Tolvane.Calib_Coil_Temp", 7650, 7170, 4800, 6855, 4425},
        {"Tolvane.Trim_Curr_Out_A", 6990, 5685, 4200, 6870, 3975},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progId);
        const auto page = std::dynamic_pointer_cast<tolvane::MethodPage>(
            platform::ClassRegistry::Global().Create(c.progId));
        ASSERT_TRUE(page);
        page->platform::UserControl::Create(&host);
        EXPECT_EQ(page->Width(), c.width);
        EXPECT_EQ(page->Height(), c.height);
        const platform::Control* bar = page->Controls().Find("ctlVelProgBar");
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->Left(), 120);
        EXPECT_EQ(bar->Top(), c.barTop);
        EXPECT_EQ(bar->Width(), c.barWidth);
        EXPECT_EQ(page->Controls().Find("Shape", 0)->Height(), c.panelBackHeight);
        // Everything on the form lies inside the page.
        EXPECT_LE(bar->Top() + bar->Height(), c.height);
        page->Unload();
    }
}

}  // namespace
}  // namespace methodtest
