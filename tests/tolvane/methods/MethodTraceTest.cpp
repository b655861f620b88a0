// The trace lines of the method pages with tracing switched on: each state a wizard page enters, and
// the release lines of the method template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/VbConv.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/DataModelTestSupport.h"
#include "tolvane/dtm/TraceFile.h"
#include "tolvane/methods/Calib_Zero.h"
#include "tolvane/methods/ctlExample3.h"
#include "tolvane/methods/method_zeropoint_cal.h"
#include "tolvane/pages/PageSessionRig.h"
#include "tolvane/widgets/ctlVelProgBar.h"

namespace methodtest {
namespace {

using pagetest::Session;

class MethodTraceTest : public pagetest::SessionTest {
protected:
    // The trace lines written since the test began, from the label on ("label: text").
    std::vector<std::string> Lines(const std::string& labelStart) const
    {
        std::vector<std::string> lines;
        const std::string text = tolvane::test::ReadFile(tolvane::TraceFilePath());
        size_t begin = 0;
        while (begin < text.size()) {
            size_t end = text.find("\r\n", begin);
            if (end == std::string::npos) end = text.size();
            const std::string line = text.substr(begin, end - begin);
            if (const size_t at = line.find(labelStart); at != std::string::npos)
                lines.push_back(line.substr(at));
            begin = end + 2;
        }
        return lines;
    }
    static void Press(platform::Event<int16_t&>& click, int16_t button) { click.Raise(button); }
    static bool WithoutContext(const std::string& text, const std::string& label)
    {
        return text.find("TAG N.A.: SYST. N.A.: " + label) != std::string::npos;
    }

    tolvane::test::ScopedDtmFolder tracing{"[TimeCritical]\nTrace=ExternalFile\n"};
};

// Each state a wizard enters is traced first, without the context; the simple page traces none.
TEST_F(MethodTraceTest, TheWizardPagesTraceEachStateTheyEnter)
{
    {
        pagetest::PlacedPage<tolvane::Calib_Zero> placed;
        ASSERT_TRUE(placed.Init());
        Session().RunUntil([] { return false; });
        Session()
            .Context()
            .Parameters()
            .Item("Zero_Calib_Mode")
            ->LetTransientValue(platform::Variant(int16_t{1}));
        Press(placed.page->StepBar()->CmdBtnClick, 1);
        Press(placed.page->StepBar()->CmdBtnClick, 2);
        Session().RunUntil([] { return false; });
    }
    EXPECT_EQ(Lines("Calib_Zero-IDDMethod"),
              (std::vector<std::string>{"Calib_Zero-IDDMethod_ChangeState = 2: ",
                                        "Calib_Zero-IDDMethod_ChangeState = 0: "}));
    const std::string text = tolvane::test::ReadFile(tolvane::TraceFilePath());
    EXPECT_TRUE(WithoutContext(text, "Calib_Zero-IDDMethod_ChangeState = 2: \r\n"));
    {
        pagetest::PlacedPage<tolvane::method_zeropoint_cal> simple;
        ASSERT_TRUE(simple.Init());
        Press(simple.page->StepBar()->CmdBtnClick, 2);
    }
    EXPECT_TRUE(Lines("method_zeropoint_cal-IDDMethod").empty());
}

// The template's release lines, without the context: refused while a method runs, released, and
// with nothing bound.
TEST_F(MethodTraceTest, TheTemplateTracesItsRelease)
{
    pagetest::PlacedPage<tolvane::ctlExample3> placed;
    const auto& page = placed.page;
    EXPECT_TRUE(page->PrepareToRelease());
    ASSERT_TRUE(placed.Init("{template}"));
    Press(page->StepBar().CmdBtnClick, 1);
    EXPECT_FALSE(page->PrepareToRelease());
    Press(page->StepBar().CmdBtnClick, 2);
    EXPECT_TRUE(page->PrepareToRelease());
    const std::string label = "ctlExample3-IDtmActiveXControl_PrepareToRelease: ";
    EXPECT_EQ(Lines("ctlExample3-IDtmActiveXControl_PrepareToRelease"),
              (std::vector<std::string>{label + "m_InvokeId not available-Return Value = TRUE",
                                        label + "Failed-Method not terminated correctly",
                                        label + "ExitControls successfull-Return Value = TRUE"}));
    const std::string text = tolvane::test::ReadFile(tolvane::TraceFilePath());
    EXPECT_TRUE(WithoutContext(text, label + "ExitControls successfull"));
}

}  // namespace
}  // namespace methodtest
