/*
 * Runs changes of single elements and of the whole set through the real data model and checks what
 * follows from them: mirrored and coupled values, the data-set state and the DataStatus element. A
 * test sets a value directly, which tells nobody, and then sends the notice through the parameter
 * collection; the model reacts and may send further notices from inside the first. The depth of
 * this nesting decides what runs, since coupling and the data-set evaluation belong to the
 * outermost change. A recording page notes the order of the notices and the state at each one.
 */
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "platform/core/PropertyBag.h"
#include "runtime/DTMContext.h"
#include "runtime/IPrivateGUI.h"
#include "tolvane/datamodel/DataModelHelpers.h"
#include "tolvane/datamodel/DataModelTestSupport.h"
#include "tolvane/datamodel/clsDataElement.h"

using platform::Variant;
using tolvane::DataModelHelpers::AddDataElement;
using tolvane::test::ModelContext;
using tolvane::test::RecordingPage;

namespace {

// A created model with a page listening. The page is registered only after CreateModel, so its
// lists cannot hold notices from the building of the model.
struct Built : ModelContext {
    Built()
    {
        model->CreateModel(context);
        context.GUIManager().RegisterGUI("page", page, true);
    }
    // Only sends the notice; the new value has to be in the element before this call.
    void Change(const std::string& name) { Parameters().NotifyChanged(Element(name), ""); }
    int Heard(const std::string& name) const
    {
        return static_cast<int>(std::count(page->names.begin(), page->names.end(), name));
    }
    // Initialised after the ModelContext base and before the constructor body, so the parameters
    // it refers to exist already and RegisterGUI gets a finished page.
    std::shared_ptr<RecordingPage> page = std::make_shared<RecordingPage>(context.Parameters());
};

}  // namespace

TEST(DataModelChange, MirrorIsMadeOnceAndNotCopiedBack)
{
    Built m;
    m.Element("UC006")->TransientValue = Variant(int16_t(3));
    m.Change("UC006");
    EXPECT_TRUE(m.Element("~/Address")->TransientValue.SameAs(Variant(int16_t(3))));
    // The mirror's notice is nested in that of UC006 and so reaches the page first. A copy back
    // from the address would add a further name here.
    EXPECT_EQ(m.page->names, (std::vector<std::string>{"~/Address", "UC006"}));
    EXPECT_EQ(m.model->Depth(), 0);
}

TEST(DataModelChange, DataSetStateIsEvaluatedOnceWhenTheOutermostChangeEnds)
{
    Built m;
    // A start value that the evaluation does not give here, so that the step from 0 to 1 shows
    // when it ran.
    m.Parameters().SetDataSetState(0);
    m.Element("UC006")->TransientValue = Variant(int16_t(3));
    m.Change("UC006");
    // The mirror's notice arrives while the outer change still runs: not evaluated yet.
    EXPECT_EQ(m.page->states, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(m.Parameters().DataSetState(), 1);
}

TEST(DataModelChange, CoupledElementsFollowOnlyTheOutermostChange)
{
    Built m;
    auto address = m.Element("~/Address");
    address->AddCoupledParameter("ReadOverOBXOrHART");
    auto coupled = m.Element("ReadOverOBXOrHART");

    // The address is changed here by the mirror, not by the caller, so its coupled element must
    // stay Empty. The direct change further down is the outermost one and does carry the 4 over.
    m.Element("UC006")->TransientValue = Variant(int16_t(3));
    m.Change("UC006");  // the address changes one level deeper
    EXPECT_TRUE(coupled->TransientValue.IsEmpty());

    address->TransientValue = Variant(int16_t(4));
    m.Change("~/Address");
    EXPECT_TRUE(coupled->TransientValue.SameAs(Variant(int16_t(4))));
}

TEST(DataModelChange, DataSetStateAfterInputErrorsAndNeededValues)
{
    struct Case {
        int16_t writeCommand;
        int32_t status;
        int32_t state;
    };
    // The flag 0x8 gives state 2 even without a write command (-1). The input errors 0x2000 and
    // 0x4000 give 2 only for an element that has one: 0x2000 with -1 stays at 1, 0x4000 with 128
    // gives 2. The flags 0x4 and 0x30000 do not raise the state.
    const Case cases[] = {{-1, 0x2000, 1}, {-1, 0x8, 2}, {128, 0x4000, 2}, {128, 0x4, 1}, {-1, 0x30000, 1}};
    for (const Case& c : cases) {
        // A new model for each case, so that flags left by one case cannot decide the next.
        Built m;
        auto e = m.Element("UC000/ManuId");
        e->HARTParamWriteCommand = c.writeCommand;
        e->StatusFlags(c.status);
        m.model->EvaluateDataSetState(m.Parameters());
        EXPECT_EQ(m.Parameters().DataSetState(), c.state) << c.writeCommand << " " << c.status;
    }
}

TEST(DataModelChange, DataSetStateFollowsEveryChangeBetweenEvaluations)
{
    Built m;
    auto manuId = m.Element("UC000/ManuId");
    auto tag = m.Element("~/Tag");
    auto extra = std::make_shared<tolvane::clsDataElement>();
    extra->Name = "Extra";
    // Flagged before it belongs to the data set, so that joining alone has to raise the state.
    extra->StatusFlags(0x8);
    struct Step {
        const char* what;
        std::function<void()> change;
        int32_t state;
    };
    // The steps build on each other and must keep their order: the error 0x4000 set without a
    // write command counts once the command becomes 128, and stops counting when that element is
    // removed. No notices are sent, so each evaluation has to find the change by itself.
    const Step steps[] = {
        {"nothing wrong", [] {}, 1},
        {"a needed value", [&] { tag->SetStatusFlag(0x8); }, 2},
        {"no longer needed", [&] { tag->ClearStatusFlag(0x8); }, 1},
        {"an input error of an element that is not written",
         [&] {
             manuId->HARTParamWriteCommand = -1;
             manuId->StatusFlags(0x4000);
         },
         1},
        {"the element gets a write command", [&] { manuId->HARTParamWriteCommand = 128; }, 2},
        {"the element leaves the data set", [&] { m.Parameters().Remove("UC000/ManuId"); }, 1},
        {"a needed element joins it", [&] { m.Parameters().Add(extra); }, 2},
        {"its flags are set through the runtime's interface", [&] { extra->LetStatusFlags(0); }, 1},
        {"a validity change alone", [&] { tag->Validity(false); }, 1},
    };
    for (const Step& s : steps) {
        s.change();
        m.model->EvaluateDataSetState(m.Parameters());
        EXPECT_EQ(m.Parameters().DataSetState(), s.state) << s.what;
    }
}

TEST(DataModelChange, DataStatusMarksAChangedDataSetOnceInitialised)
{
    Built m;
    m.Change("~/Tag");  // before the data set is initialised
    EXPECT_TRUE(m.Element("DataStatus")->TransientValue.IsEmpty());
    EXPECT_EQ(m.Heard("DataStatus"), 0);

    m.Parameters().SetInitialized(true);
    m.Change("CC038");  // a device command (mode 4) does not count
    EXPECT_EQ(m.Heard("DataStatus"), 0);

    // The first change sets DataStatus to 2 and announces it. The second finds the 2 already
    // there, so the count of notices stays at 1.
    m.Element("ReadOverOBXOrHART")->TransientValue = Variant(int16_t(1));
    m.Change("ReadOverOBXOrHART");
    EXPECT_TRUE(m.Element("DataStatus")->TransientValue.SameAs(Variant(int16_t(2))));
    EXPECT_EQ(m.Heard("DataStatus"), 1);
    m.Change("ReadOverOBXOrHART");
    EXPECT_EQ(m.Heard("DataStatus"), 1) << "announced only when it was not 2 already";
}

// What counts is the element's mode, whoever changed it (the device's answers included): the header
// of an object that is only read marks the data set changed as a setting does; a live value (the
// dynamic bit) mirrors the device and marks nothing.
TEST(DataModelChange, EveryChangeOfAnElementWhoseModeCountsMarksTheDataSetButLiveValues)
{
    struct Case {
        const char* what;
        const char* name;
        int32_t mode;
        bool dynamic;
        bool marks;
    };
    // 0x800090 is 144 (0x90) with the bit 0x800000 added; the dynamic flag outweighs both. Mode
    // 144 without that flag marks the data set even below an object that is upload only.
    const Case cases[] = {
        {"a setting", "Obj/Setting", 144, false, true},
        {"a live value", "Obj/Flow", 144, true, false},
        {"a live value whose mode counts twice over", "Obj/Counter", 0x800090, true, false},
        {"the header of an object only read", "Obj/header", 144, false, true},
        {"a device command", "Cmd/", 4, false, false},
        {"an element of the DTM's own", "Own", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Built m;
        m.Parameters().SetInitialized(true);
        AddDataElement(m.Parameters(), "Obj/", Variant(), 0, 0)->ElementMode = 1;  // upload only
        auto element = AddDataElement(m.Parameters(), c.name, Variant(int16_t(1)), 2, 1);
        element->ElementMode = c.mode;
        element->ParamDynamic(c.dynamic);
        // A known start value: a case that marks nothing has to leave this 0 as it is.
        m.Element("DataStatus")->TransientValue = Variant(int16_t(0));
        m.Change(c.name);
        EXPECT_TRUE(m.Element("DataStatus")->TransientValue.SameAs(Variant(int16_t(c.marks ? 2 : 0))));
    }
}

// Against the project as loaded or saved, the data state says "changed" exactly while a value of the
// person's (value, unit or stored flags) differs from it, and goes back to the state it had before
// (here 1, as read from the device) once none does. Live values never count.
TEST(DataModelChange, TheDataStateFollowsWhetherAValueOfThePersonDiffersFromTheProject)
{
    Built m;
    AddDataElement(m.Parameters(), "Obj/", Variant(), 0, 0)->ElementMode = 1;
    AddDataElement(m.Parameters(), "Obj/Setting", Variant(int16_t(1)), 2, 1);
    AddDataElement(m.Parameters(), "Obj/Other", Variant(int16_t(5)), 2, 1);
    AddDataElement(m.Parameters(), "Obj/Flow", Variant(0.0), 9, 8)->ParamDynamic(true);
    m.Parameters().NotifySetChanged("");  // a new data set, the rules settled
    platform::PropertyBag project;
    m.context.WriteToPropBag(project);
    // The written project is kept as the basis for comparison. DataStatus is set to 1 after that,
    // as the state to come back to.
    m.model->Stored().Keep(project, m.context);
    m.Element("DataStatus")->TransientValue = Variant(int16_t(1));

    struct Step {
        const char* what;
        const char* name;
        std::function<void(tolvane::clsDataElement&)> change;
        int16_t status;
    };
    // Makes a change that sets a value; v is captured by copy, because the returned function runs
    // long after this call has ended.
    const auto value = [](auto v) {
        return [v](tolvane::clsDataElement& e) { e.TransientValue = Variant(v); };
    };
    // The steps share one model, so differences add up: after both edits, taking back the first
    // leaves 2, because Obj/Other is still 6 against a stored 5. Only when that is 5 again does
    // the state return to 1.
    const Step steps[] = {
        {"a read brings the stored value again", "Obj/Setting", value(int16_t(1)), 1},
        {"a live value changes", "Obj/Flow", value(3.5), 1},
        {"an edit", "Obj/Setting", value(int16_t(2)), 2},
        {"an edit of another value", "Obj/Other", value(int16_t(6)), 2},
        {"the first taken back", "Obj/Setting", value(int16_t(1)), 2},
        {"the second taken back", "Obj/Other", value(int16_t(5)), 1},
        // The project keeps its type for the same number: nothing to save.
        {"the same number of another type", "Obj/Setting", value(int32_t(1)), 1},
        {"the stored type again", "Obj/Setting", value(int16_t(1)), 1},
        {"another unit", "Obj/Setting", [](tolvane::clsDataElement& e) { e.nUnit = 7; }, 2},
        {"the stored unit again", "Obj/Setting", [](tolvane::clsDataElement& e) { e.nUnit = 0; }, 1},
        {"a stored flag", "Obj/Other", [](tolvane::clsDataElement& e) { e.Validity(false); }, 2},
        {"the flag back", "Obj/Other", [](tolvane::clsDataElement& e) { e.Validity(true); }, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(*m.Element(step.name));
        m.Change(step.name);
        EXPECT_TRUE(m.Element("DataStatus")->TransientValue.SameAs(Variant(step.status)));
    }

    // A whole-set change compares every element.
    m.model->DataSetChanged(m.context);
    EXPECT_TRUE(m.Element("DataStatus")->TransientValue.SameAs(Variant(int16_t(1))));
    // Set without a notice, so only the comparison of the whole set can find it.
    m.Element("Obj/Other")->TransientValue = Variant(int16_t(9));
    m.model->DataSetChanged(m.context);
    EXPECT_TRUE(m.Element("DataStatus")->TransientValue.SameAs(Variant(int16_t(2))));

    // A data set never stored: every change of the person's counts.
    m.model->Stored().Forget();
    m.Element("Obj/Other")->TransientValue = Variant(int16_t(5));
    m.Change("Obj/Other");
    EXPECT_TRUE(m.Element("DataStatus")->TransientValue.SameAs(Variant(int16_t(2))));
}

TEST(DataModelChange, AFailingChangeLeavesTheDepthAtZeroAndReachesTheCaller)
{
    // CreateModel is not called here, so the element that a change of UC000/HardRev needs does not
    // exist and the change throws.
    ModelContext m;
    auto hardRev =
        AddDataElement(m.Parameters(), "UC000/HardRev", Variant(int16_t(0)), 2, 1);  // no HardRevStr
    EXPECT_THROW(m.Parameters().NotifyChanged(hardRev, ""), platform::VbError);
    // The depth has to be taken back while the error passes through. Left at 1, it would make
    // every later change look nested, and its evaluation would not run.
    EXPECT_EQ(m.model->Depth(), 0);
    EXPECT_EQ(m.Parameters().DataSetState(), 0) << "the error skips the evaluation";
}

TEST(DataModelChange, WholeSetChangeRunsEveryElementButDeviceCommands)
{
    Built m;
    // The number is turned into text in HardRevStr: 42 is 5 * 8 + 2 and appears as 5.2.
    m.Element("UC000/HardRev")->TransientValue = Variant(uint8_t(42));
    // A single change of UC006 would copy this 9 to the address; the run over the whole set leaves
    // it out.
    m.Element("UC006")->TransientValue = Variant(int16_t(9));
    m.Parameters().SetInitialized(true);
    m.Parameters().SetDataSetState(0);
    m.model->DataSetChanged(m.context);
    EXPECT_TRUE(m.Element("HardRevStr")->TransientValue.SameAs(Variant("5.2")));
    EXPECT_FALSE(m.Element("~/Address")->TransientValue.SameAs(Variant(int16_t(9))))
        << "UC006 is a device command";
    EXPECT_EQ(m.Parameters().DataSetState(), 1);
    EXPECT_TRUE(m.Element("DataStatus")->TransientValue.SameAs(Variant(int16_t(2))));
}
