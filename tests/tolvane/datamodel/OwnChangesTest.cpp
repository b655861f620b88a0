// A function's steps are followed through the data set's announcements; a change made without one
// is found when the function is cancelled. Whatever a comparison of the whole data set before and
// after the step finds, the Cancel puts back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/PropertyBag.h"
#include "tolvane/datamodel/DataModelTestSupport.h"
#include "tolvane/datamodel/DataSetSnapshot.h"
#include "tolvane/datamodel/ElementFlags.h"
#include "tolvane/datamodel/OwnChanges.h"
#include "tolvane/datamodel/clsDataElement.h"

namespace {

using platform::Variant;
using tolvane::clsDataElement;
using ElementPtr = std::shared_ptr<clsDataElement>;

constexpr const char* kPoint =
    "p23557_32_customer_calibration_point_1/p23557_32_customer_calibration_point_1";
constexpr const char* kMessage = "UC012";
constexpr const char* kTrendSetting = "AUTOSCALE_Y1";

struct Model : tolvane::test::ModelContext {
    Model()
    {
        model->CreateModel(context);
        context.InitNewDataSet();
    }
};

class OwnChangesTest : public tolvane::test::SharedFixture<Model> {
protected:
    static Model& M() { return Shared(); }
    static ElementPtr Element(const std::string& name) { return M().Element(name); }
    static void Announce(const ElementPtr& e) { M().Parameters().NotifyChanged(e, ""); }
};

TEST_F(OwnChangesTest, ACancelPutsBackWhatAWholeComparisonOfTheStepFinds)
{
    struct Case {
        const char* what;
        std::function<void()> step;
    };
    const Case cases[] = {
        {"a value set and announced",
         [] {
             Element(kPoint)->TransientValue = Variant(4.05f);
             Announce(Element(kPoint));
         }},
        {"a value set without a word", [] { Element(kPoint)->TransientValue = Variant(4.05f); }},
        {"a text set without a word", [] { Element(kMessage)->TransientValue = Variant("set by the step"); }},
        {"a unit set without a word", [] { Element(kPoint)->nUnit = 0; }},
        {"a status bit set without a word",
         [] { Element(kMessage)->SetStatusFlag(tolvane::StatusBits::InputOutOfRange); }},
        {"a device value set without a word", [] { Element(kPoint)->DeviceValue = Variant(3.98f); }},
        {"announced, then set again without a word",
         [] {
             Element(kPoint)->TransientValue = Variant(4.05f);
             Announce(Element(kPoint));
             Element(kPoint)->TransientValue = Variant(4.07f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runtime::DTMContext& context = M().context;
        tolvane::DataSetSnapshot start;
        start.Take(context);
        tolvane::OwnChanges changes;
        changes.Take(context);
        tolvane::DataSetSnapshot beforeStep;
        changes.Run(&context, [&] {
            beforeStep.Take(context);
            c.step();
        });
        ASSERT_FALSE(beforeStep.Differing().empty()) << "the whole comparison finds the step's change";
        changes.Restore(context);
        EXPECT_EQ(start.Differing(), std::vector<std::string>{});
    }
}

// An announced change outside the function's steps is another's and stays, with the status word the
// page showing it works out afterwards, also across a save (which changes every stored value without a
// word); the function's own unannounced change goes back.
TEST_F(OwnChangesTest, AnEditElsewhereAndASaveMeanwhileAreNoChangeOfTheFunctions)
{
    runtime::DTMContext& context = M().context;
    const ElementPtr setting = Element(kTrendSetting);
    const Variant settingWas = setting->TransientValue;
    const int32_t statusWas = setting->StatusWord();
    const Variant pointWas = Element(kPoint)->TransientValue;
    tolvane::OwnChanges changes;
    changes.Take(context);
    changes.Run(&context, [] { Element(kPoint)->TransientValue = Variant(4.05f); });
    setting->TransientValue = Variant(uint8_t{1});
    Announce(setting);
    setting->SetStatusFlag(tolvane::StatusBits::Changed);  // the page shows it as changed
    changes.Run(&context, [] {});
    Announce(setting);                                       // written to the device
    setting->ClearStatusFlag(tolvane::StatusBits::Changed);  // and shown so
    platform::PropertyBag saved;
    context.WriteToPropBag(saved);
    changes.Restore(context);
    EXPECT_TRUE(setting->TransientValue.SameAs(Variant(uint8_t{1}))) << "the edit elsewhere stays";
    EXPECT_EQ(setting->StatusWord(), statusWas);
    EXPECT_TRUE(Element(kPoint)->TransientValue.SameAs(pointWas)) << "the function's value goes back";
    setting->TransientValue = settingWas;
    Announce(setting);
}

}  // namespace
