/*
 * Checks what runs ahead of the catalogue tables: making the settings elements from ini text,
 * dropping an oversized trace file, and giving a single element its device position and its
 * dictionary texts. The tests build a ModelContext, call one start function and read the elements
 * back by tag. CreateDtmSettingElements both appends elements and may delete the trace file, so
 * that file has to be in place before the call.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "tolvane/catalogue/CatalogueStart.h"
#include "tolvane/datamodel/DataModelHelpers.h"
#include "tolvane/datamodel/DataModelTestSupport.h"

using platform::Variant;
using tolvane::test::ModelContext;

namespace {

// Runs CreateDtmSettingElements in the constructor, so the elements can be looked up as soon as
// the object exists.
struct Settings : ModelContext {
    explicit Settings(const std::string& ini) : ModelContext(ini)
    {
        tolvane::CreateDtmSettingElements(context);
    }
};

}  // namespace

TEST(CatalogueStart, SettingElements)
{
    Settings m("[TimeCritical]\nDeviceBusyRetries=6\n[DTMOptions]\nDisplayStyleGuide=Veltrum\n");
    EXPECT_EQ(m.Parameters().Names(), (std::vector<std::string>{"IsMethodRunning", "VersionNr",
                                                                "DeviceBusyRetries", "UsedStyleGuide"}));
    auto running = m.Element("IsMethodRunning");
    EXPECT_TRUE(running->InitialValue.SameAs(Variant(false)));
    EXPECT_EQ(running->ValueType, 10);
    EXPECT_EQ(running->ValueTypeLength, 1);
    EXPECT_EQ(running->ElementMode, 0);

    auto version = m.Element("VersionNr");
    EXPECT_TRUE(version->InitialValue.SameAs(Variant(tolvane::TolvaneVersionText())));
    EXPECT_EQ(version->ValueTypeLength, 10);
    EXPECT_EQ(version->ElementMode, 144);

    auto retries = m.Element("DeviceBusyRetries");
    // The initial value is the ini text "6", not a number, although ValueType is 4.
    EXPECT_TRUE(retries->InitialValue.SameAs(Variant("6")));
    EXPECT_EQ(retries->ValueType, 4);
    EXPECT_EQ(retries->ElementMode, 0);

    auto style = m.Element("UsedStyleGuide");
    EXPECT_TRUE(style->InitialValue.SameAs(Variant(int16_t(1))));
    EXPECT_EQ(style->ControlType(), tolvane::ctltList);
    EXPECT_EQ(style->ValueType, 2);
}

TEST(CatalogueStart, StyleGuideAndMissingSettings)
{
    struct Case {
        const char* ini;
        int16_t style;
    };
    // The style name is matched as a whole and without regard to case: VELTRUM gives 1, Veltrum2
    // gives 0. An empty value or a missing section gives 0.
    const Case cases[] = {
        {"[DTMOptions]\nDisplayStyleGuide=veltrum\n", 1},  {"[DTMOptions]\nDisplayStyleGuide=VELTRUM\n", 1},
        {"[DTMOptions]\nDisplayStyleGuide=FDT\n", 0},      {"[DTMOptions]\nDisplayStyleGuide=\n", 0},
        {"[DTMOptions]\nDisplayStyleGuide=Veltrum2\n", 0}, {"", 0},
    };
    for (const Case& c : cases) {
        Settings m(c.ini);
        EXPECT_TRUE(m.Element("UsedStyleGuide")->InitialValue.SameAs(Variant(c.style))) << c.ini;
        // Without the key the retries start as an empty text, not as 0.
        EXPECT_TRUE(m.Element("DeviceBusyRetries")->InitialValue.SameAs(Variant(""))) << c.ini;
    }
}

TEST(CatalogueStart, TraceFileIsKeptWithinItsSize)
{
    struct Case {
        const char* setting;  // nullptr: no key
        uintmax_t size;
        bool kept;
    };
    // A megabyte counts as 1000000 bytes and a file exactly at the limit stays: setting 1 keeps
    // 1000000 and drops 1000001. The setting is capped at 1000, so 5000 still drops 1000000001. A
    // 0 is a real limit that leaves only an empty file, while a missing, empty or non-numeric
    // setting keeps the 5 bytes.
    const Case cases[] = {
        {"1", 1000000, true},
        {"1", 1000001, false},
        {"5000", 1000000000, true},
        {"5000", 1000000001, false},
        {"1000", 1000000001, false},
        {nullptr, 5, true},
        {"", 5, true},
        {"abc", 5, true},
        {"0", 0, true},
        {"0", 1, false},
    };
    for (const Case& c : cases) {
        const std::string ini = c.setting
                                    ? std::string("[TimeCritical]\nTraceFileSizeInMB=") + c.setting + "\n"
                                    : std::string("[TimeCritical]\n");
        // Settings would be too early here, because its constructor runs the step before the trace
        // file could be written.
        ModelContext m(ini);
        const auto file = tolvane::TraceFilePath();
        tolvane::test::WriteFile(file, "");
        std::filesystem::resize_file(file, c.size);  // sparse: no real megabytes written
        tolvane::CreateDtmSettingElements(m.context);
        EXPECT_EQ(std::filesystem::exists(file), c.kept)
            << (c.setting ? c.setting : "(none)") << " " << c.size;
    }
    ModelContext none("");
    EXPECT_NO_THROW(tolvane::CreateDtmSettingElements(none.context)) << "no trace file at all";
}

TEST(CatalogueStart, DeviceObjectPosition)
{
    ModelContext m;
    auto e = tolvane::DataModelHelpers::AddDataElement(m.Parameters(), "G/x", Variant(), 8, -1);
    // Start from other values, so the checks show that the call overwrites them.
    e->HARTParamReadCommand = 3;
    e->WriteResponsePosition = 1;
    tolvane::SetDeviceObjectPosition(*e, 9);
    EXPECT_EQ(e->HARTParamReadCommand, 128);
    EXPECT_EQ(e->HARTParamWriteCommand, 128);
    EXPECT_EQ(e->ReadResponsePosition, 9);
    EXPECT_EQ(e->WriteRequestPosition, 9);
    EXPECT_EQ(e->WriteResponsePosition, 9);
}

TEST(CatalogueStart, ElementTextsUnderTheDottedKey)
{
    ModelContext m;
    // The dictionary key joins group and member with a dot where the element tag has a slash.
    m.LoadDictionary(R"XML(<dictionary><language name="en" id="9"><section name="parameters">
        <entry key="p42096_32_hardware_a.p42096_32_hardware_a" label="Hardware A" help="H" description="D"
               valueList="1:one|2:two" cmdErrList="64:no"/>
        </section></language></dictionary>)XML");
    auto e = tolvane::DataModelHelpers::AddDataElement(
        m.Parameters(), "p42096_32_hardware_a/p42096_32_hardware_a", Variant(int16_t(1)), 2, 1);
    tolvane::LoadElementTexts(m.context, *e);
    EXPECT_EQ(e->Label, "Hardware A");
    EXPECT_EQ(e->Help, "H");
    EXPECT_EQ(e->Description, "D");
    EXPECT_EQ(e->ValueList(), "1:one|2:two");
    EXPECT_EQ(e->ValueLists(), "");
    EXPECT_EQ(e->CmdErrList, "64:no");
}
