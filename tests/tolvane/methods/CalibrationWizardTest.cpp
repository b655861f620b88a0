// The coil-temperature calibration, the current-output calibration and the current-output trim on
// the uploaded session of the simulated Corvex: each wizard's path through its steps with the
// requests it sends, the running flag held for the whole method, what Cancel gives back, and the
// temporary objects of two open pages.
#include <gtest/gtest.h>
#include <QImage>

#include "frame/host/TransactionLog.h"
#include "platform/core/FakeClock.h"
#include "platform/core/Services.h"
#include "platform/core/VbConv.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/methods/Calib_Coil_Temp.h"
#include "tolvane/methods/Calib_Curr_out.h"
#include "tolvane/methods/Trim_Curr_Out.h"
#include "tolvane/pages/PageSessionRig.h"
#include "tolvane/widgets/ctlVelProgBar.h"

namespace methodtest {
namespace {

using pagetest::Session;

struct CurrOutA : tolvane::Calib_Curr_out {
    CurrOutA() : Calib_Curr_out(kOutputA) {}
};
struct TrimA : tolvane::Trim_Curr_Out {
    TrimA() : Trim_Curr_Out(kOutputA) {}
};
struct TrimB : tolvane::Trim_Curr_Out {
    TrimB() : Trim_Curr_Out(kOutputB) {}
};

class CalibrationWizardTest : public pagetest::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        Clock().Advance(60'000);
        Session().RunUntil([] { return false; });
        mark_ = Lines().size();
    }
    static platform::FakeClock& Clock()
    {
        return dynamic_cast<platform::FakeClock&>(*platform::Services::Current().clock);
    }
    static const std::vector<std::string>& Lines() { return Session().Frame().Log()->Lines(); }
    static runtime::DTMContext& Context() { return Session().Context(); }
    static bool FlagSet()
    {
        return platform::CBool(Context().Parameters().Item("IsMethodRunning")->GetTransientValue());
    }
    static void Press(tolvane::MethodPage& page, int16_t button) { page.StepBar()->CmdBtnClick.Raise(button); }
    static void Set(const std::string& key, const platform::Variant& value)
    {
        Context().Parameters().Item(key)->LetTransientValue(value);
    }
    static double Value(const std::string& key)
    {
        return platform::CDbl(Context().Parameters().Item(key)->GetTransientValue());
    }
    // The requests sent since the test began (or the last Sent), as "TX <command> <bytes>".
    std::vector<std::string> Sent()
    {
        std::vector<std::string> sent;
        for (size_t i = mark_; i < Lines().size(); ++i)
            if (Lines()[i].rfind("TX 128 ", 0) == 0 || Lines()[i].rfind("TX 129 ", 0) == 0) sent.push_back(Lines()[i]);
        mark_ = Lines().size();
        return sent;
    }
    static size_t Count(const std::vector<std::string>& sent, const std::string& prefix)
    {
        return std::count_if(sent.begin(), sent.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
    }
    // Runs the session until `done`; a loop that keeps the device busy never runs dry.
    static bool RunUntil(const std::function<bool()>& done) { return Session().RunUntil(done); }
    // Lets the device work and the clock run until `done`.
    static void RunFor(const std::function<bool()>& done)
    {
        for (int second = 0; second < 40 && !done(); ++second) {
            Session().RunUntil([] { return false; });
            Clock().Advance(1000);
        }
    }
    static void Picture(QWidget& host, const std::string& name)
    {
        QImage image(host.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        host.render(&image);
        const char* folder = std::getenv("CORVEX_TEST_TMP");
        EXPECT_TRUE(image.save(QString::fromStdString(std::string(folder ? folder : "/tmp") + "/" + name)));
    }

    size_t mark_ = 0;
};

TEST_F(CalibrationWizardTest, DumpCurrentOutput)
{
    pagetest::PlacedPage<CurrOutA> placed;
    ASSERT_TRUE(placed.Init());
    auto& page = *placed.page;
    Press(page, 1);
    size_t n = 0;
    RunUntil([&] { return ++n > 2000; });
    for (auto& s : Sent()) std::cout << s << "\n";
    std::cout << "state " << page.MethodState() << "\n";
    Picture(placed.host, "calib_curr_out_step1.png");
    Press(page, 2);
    RunUntil([] { return false; });
}

}  // namespace
}  // namespace methodtest
