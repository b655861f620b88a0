/*
 * Checks three independent pieces of DTM state: the options read from DTM.ini, the property store
 * that travels through a property bag, and the size-limited monitor log. Each test builds its own
 * objects, and the option tests also get a temporary folder, so nothing carries over from one test
 * to the next. The expectations concentrate on odd input such as blanks, duplicate keys, unusable
 * names and damaged XML, where the result is a default or a dropped value instead of an error.
 */
#include <gtest/gtest.h>

#include "DtmTestSupport.h"
#include "platform/core/PropertyBag.h"
#include "platform/core/VbConv.h"
#include "tolvane/dtm/MonitorLog.h"
#include "tolvane/dtm/clsDTMOptions.h"
#include "tolvane/dtm/clsPersistMan.h"

namespace {

using namespace tolvane;
using namespace tolvane::dtmtest;

// One piece of INI text, placed under the [DTMOptions] header, with the values the two varied
// options must then have.
struct OptionsCase {
    const char* section;
    bool parameterToolTips;
    bool autoConnect;
};

// The two options have opposite defaults, so each reacts to one word only: tooltips stay on unless
// the value is "no", auto-connect stays off unless it is "yes". Case and surrounding blanks of the
// value don't matter, but the key must match in case. Of two AutoConnect lines, YES then NO, the
// first does not win.
TEST(clsDTMOptions, ValueRulesOfTheSection)
{
    runtime::test::TempFolder folder("dtm_options");
    const auto ini = folder.Path() / "DTM.ini";
    const OptionsCase cases[] = {
        {"DisplayParameterToolTips=no\n", false, false},
        {"DisplayParameterToolTips =  No  \n", true, false},  // key with a blank is another key
        {"DisplayParameterToolTips=  nO  \n", false, false},
        {"DisplayParameterToolTips=0\n", true, false},
        {"DisplayParameterToolTips=FALSE\n", true, false},
        {"DisplayParameterToolTips=\n", true, false},
        {"AutoConnect=yes\n", true, true},
        {"AutoConnect=TRUE\n", true, false},
        {"AutoConnect=1\n", true, false},
        {"AutoConnect=\n", true, false},
        {"autoconnect=YES\n", true, false},
        {"AutoConnect=YES\nAutoConnect=NO\n", true, false},
        {"AutoConnect\n", true, false},
    };
    for (const OptionsCase& c : cases) {
        // The whole file is replaced before the options object is built, because the object gets
        // the file through its constructor.
        WriteText(ini, std::string("[DTMOptions]\n") + c.section);
        clsDTMOptions options(ini);
        EXPECT_EQ(options.DisplayParameterToolTips(), c.parameterToolTips) << c.section;
        EXPECT_EQ(options.AutoConnect(), c.autoConnect) << c.section;
        // No case names these three options, so they must keep their default of true whatever else
        // the section holds.
        EXPECT_TRUE(options.DisplayNavigationToolTips());
        EXPECT_TRUE(options.AutoSwitchOptionalParameters());
        EXPECT_TRUE(options.VisibleOptionalParameters());
    }
}

TEST(clsDTMOptions, AMissingFileKeepsTheDefaultsAndALongSectionIsCut)
{
    runtime::test::TempFolder folder("dtm_options_missing");
    clsDTMOptions missing(folder.Path() / "none.ini");
    EXPECT_TRUE(missing.DisplayParameterToolTips());
    EXPECT_FALSE(missing.AutoConnect());

    // Ten fillers of 19 characters and fifty of 20 put 1190 characters ahead of AutoConnect, which
    // is beyond the part of the section that is read. The YES is therefore not seen and the
    // default stays.
    std::string section = "[DTMOptions]\n";
    for (int i = 0; i < 60; ++i) section += "Filler" + std::to_string(i) + "=xxxxxxxxxx\n";
    section += "AutoConnect=YES\n";
    WriteText(folder.Path() / "DTM.ini", section);
    EXPECT_FALSE(clsDTMOptions(folder.Path() / "DTM.ini").AutoConnect());
}

TEST(clsPersistMan, PropertiesAsNestedElements)
{
    clsPersistMan persist;
    EXPECT_TRUE(persist.ReadProperty("A/B").IsEmpty());
    EXPECT_EQ(platform::CStr(persist.ReadProperty("A/B", platform::Variant("d"))), "d");
    // Reading, even with a default, must not create the document; the first write does.
    EXPECT_FALSE(persist.HasDocument());

    persist.WriteProperty("A/B", platform::Variant(int32_t(7)));
    persist.WriteProperty("A/C", platform::Variant("x"));
    EXPECT_EQ(persist.DocumentXml(), "<PersistMan><A><B Value=\"7\"/><C Value=\"x\"/></A></PersistMan>");
    // A value equal to its default leaves the stored one.
    persist.WriteProperty("A/B", platform::Variant(int32_t(5)), platform::Variant(int32_t(5)));
    // Values are kept as attribute text, so the number 7 comes back as the string "7".
    EXPECT_TRUE(persist.ReadProperty("A/B").SameAs(platform::Variant(std::string("7"))));
    EXPECT_TRUE(persist.ReadProperty("A").IsNull());  // an inner element without a value of its own
    // A name that is no element path is not stored.
    persist.WriteProperty("bad name/1", platform::Variant(int32_t(1)));
    persist.WriteProperty("", platform::Variant(int32_t(1)));
    EXPECT_EQ(persist.DocumentXml(), "<PersistMan><A><B Value=\"7\"/><C Value=\"x\"/></A></PersistMan>");
}

TEST(clsPersistMan, PropertyBagRoundTripAndEvents)
{
    clsPersistMan empty;
    int written = 0;
    auto c = empty.OnWriteToPropBag.Connect([&] { ++written; });
    platform::PropertyBag bag;
    // The event is raised even when there is no document, but the bag then gets no key.
    empty.WriteToPropBag(bag);
    EXPECT_EQ(written, 1);
    EXPECT_FALSE(bag.Contains(clsPersistMan::kPropertyBagKey));

    clsPersistMan source;
    source.WriteProperty("Settings/Zoom", platform::Variant(2.5));
    source.WriteToPropBag(bag);
    clsPersistMan target;
    int read = 0;
    auto r = target.OnReadFromPropBag.Connect([&] { ++read; });
    target.ReadFromPropBag(bag);
    EXPECT_EQ(read, 1);
    EXPECT_EQ(platform::CStr(target.ReadProperty("Settings/Zoom")), "2.5");

    // A stored text that does not parse leaves an empty document: defaults, nothing attaches.
    platform::PropertyBag broken;
    broken.WriteProperty(clsPersistMan::kPropertyBagKey, platform::Variant("<PersistMan><"));
    clsPersistMan damaged;
    damaged.ReadFromPropBag(broken);
    // The damaged store counts as having a document although it has no root element, so the write
    // below has nowhere to go and is lost without an error.
    EXPECT_TRUE(damaged.HasDocument());
    EXPECT_EQ(platform::CStr(damaged.ReadProperty("X", platform::Variant("d"))), "d");
    damaged.WriteProperty("X", platform::Variant("v"));
    EXPECT_TRUE(damaged.ReadProperty("X").IsEmpty());
}

TEST(MonitorLog, KindsSwitchedOffAreDroppedAndTheOldestLinesGo)
{
    // With this limit the text may pass 100 characters before lines are dropped. Thirty lines of
    // 22 characters would come to 660, so the bound of 400 below holds only if dropping works.
    MonitorLog log(1100);
    log.ShowProtocolLines = false;
    log.MessageLine("call", 0x9600, true);
    log.MessageLine("response", 0xFF0000, false);
    EXPECT_EQ(log.Text(), "call\r\n");
    log.ShowProtocolLines = true;
    for (int i = 0; i < 30; ++i) log.MessageLine(std::string(20, 'a' + i % 26), 0, false);
    // Past 100 characters the first 20 lines are dropped before the next is added.
    EXPECT_LT(log.Text().size(), 400u);
    EXPECT_EQ(log.Text().find("call"), std::string::npos);
}

}  // namespace
