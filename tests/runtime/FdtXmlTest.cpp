/*
 * Checks how the XML texts that an FDT frame hands to a DTM are read: attributes, the user's
 * level, function calls, the operation phase and the device type. A recurring pattern is to read a
 * good text, then several bad ones, and to check that the values of the good one are still there.
 * Elements are accepted with and without the fdt: prefix. The device type is also looked up in a
 * data file and carried through a property bag, as it is when a data set is saved and loaded.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/core/PropertyBag.h"
#include "runtime/DTMContext.h"
#include "runtime/DeviceTypeInfo.h"
#include "runtime/FunctionCall.h"
#include "runtime/OperationPhaseInfo.h"
#include "runtime/UserInfo.h"
#include "runtime/XMLHelper.h"

using platform::Variant;

TEST(XMLHelper, CreatesDocumentsAndReportsParseErrorsWithoutChangingTheDocument)
{
    runtime::XMLHelper x;
    pugi::xml_document doc;
    ASSERT_TRUE(x.createDocFromXML(doc, "<FDT><a b='1'/></FDT>"));
    EXPECT_EQ(x.ParseErrorText(doc), "");
    EXPECT_FALSE(x.createDocFromXML(doc, "<FDT><a>\n</FDT>"));
    EXPECT_NE(x.ParseErrorText(doc).find("line 2"), std::string::npos) << x.ParseErrorText(doc);
    EXPECT_STREQ(doc.document_element().name(), "FDT");
    ASSERT_TRUE(x.createDocFromXML(doc, "<other/>"));
    EXPECT_EQ(x.ParseErrorText(doc), "");
}

TEST(XMLHelper, AttributesInTheirFdtTextForms)
{
    runtime::XMLHelper x;
    pugi::xml_document doc;
    pugi::xml_node v = x.AddChild("DtmVariable", doc);
    // Bytes are written as two uppercase hexadecimal digits each, without separators: 10, 255 and
    // 0 give 0AFF00.
    x.SetAttribute("bytes", Variant::Bytes({0x0A, 0xFF, 0x00}), v);
    x.SetAttribute("flag", Variant(true), v);
    x.SetAttribute("number", Variant(2.5), v);
    // An empty variant still creates the attribute, with an empty text. That differs from an
    // attribute that was never set, which reads back as Empty further down.
    x.SetAttribute("empty", Variant(), v);
    // In spite of its name this call writes an attribute on the node: it is read back with
    // GetAttribute and is one of the five counted at the end.
    x.AddChildElement("fdt:nodeId", Variant("N1"), v);
    x.SetAttribute("flag", Variant(false), v);  // replaced, not doubled
    EXPECT_EQ(*x.GetAttribute("bytes", v).Get<std::string>(), "0AFF00");
    EXPECT_EQ(*x.GetAttribute("flag", v).Get<std::string>(), "false");
    EXPECT_EQ(*x.GetAttribute("number", v).Get<std::string>(), "2.5");
    EXPECT_EQ(*x.GetAttribute("empty", v).Get<std::string>(), "");
    EXPECT_EQ(*x.GetAttribute("fdt:nodeId", v).Get<std::string>(), "N1");
    EXPECT_TRUE(x.GetAttribute("missing", v).IsEmpty());
    // A null node is allowed in both calls: reading from it gives Empty, and adding to it gives a
    // null node again.
    EXPECT_TRUE(x.GetAttribute("bytes", pugi::xml_node()).IsEmpty());
    EXPECT_FALSE(x.AddChild("x", pugi::xml_node()));
    int count = 0;
    for (auto a = v.first_attribute(); a; a = a.next_attribute()) ++count;
    // bytes, flag, number, empty and fdt:nodeId make five; a sixth would mean that the second
    // write of flag had added a duplicate.
    EXPECT_EQ(count, 5);
}

TEST(UserInfo, TakesTheLevelFromTheFdtUserInformation)
{
    runtime::DTMContext context;
    runtime::UserInfo& u = context.UserInfo();
    // Until the frame has sent user information the level is 0, the same as for an observer.
    EXPECT_EQ(u.UserLevel(), 0);
    struct Case {
        const char* xml;
        int level;
    };
    // The level may be a role name or a plain number such as 4, and the element may be the root or
    // stand below it. Names are optional: most cases give no userName and are still accepted.
    const Case cases[] = {
        {"<FDT><UserInformation userName='Miller' userLevel='maintenance'/></FDT>", 2},
        {"<FDT><fdt:UserInformation userLevel='operator'/></FDT>", 1},
        {"<UserInformation userLevel='planningEngineer'/>", 3},
        {"<FDT><UserInformation userLevel='OEMService'/></FDT>", 5},
        {"<FDT><UserInformation userLevel='observer'/></FDT>", 0},
        {"<FDT><UserInformation userLevel='4'/></FDT>", 4},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(u.Config(c.xml, context)) << c.xml;
        EXPECT_EQ(u.UserLevel(), c.level) << c.xml;
    }
    // Sets a known name and level, so that the loop can show that a refused text changes neither
    // of them.
    u.Config("<FDT><UserInformation userName='Miller' userLevel='maintenance'/></FDT>", context);
    EXPECT_EQ(u.UserName(), "Miller");
    // An unknown role, a missing element, a text that is no XML and a negative number are all
    // refused.
    for (const char* bad : {"<FDT><UserInformation userLevel='chief'/></FDT>", "<FDT/>", "not xml",
                            "<FDT><UserInformation userLevel='-1'/></FDT>"}) {
        EXPECT_FALSE(u.Config(bad, context)) << bad;
        EXPECT_EQ(u.UserLevel(), 2);
        EXPECT_EQ(u.UserName(), "Miller");
    }
}

TEST(FunctionCall, ParsesAndWritesTheFrameFunctionCall)
{
    runtime::DTMContext context;
    runtime::FunctionCall call;
    // Minus one stands for no function as long as no call has been parsed.
    EXPECT_EQ(call.FunctionId(), -1);
    ASSERT_TRUE(call.Parse(
        "<FDT><FunctionCall functionId='41' operationPhase='engineering' document='3'/></FDT>", context));
    EXPECT_EQ(call.FunctionId(), 41);
    EXPECT_EQ(call.OperationPhase(), "engineering");
    EXPECT_EQ(*call.Document().Get<std::string>(), "3");

    runtime::FunctionCall print;
    print.SetFunctionId(502);
    print.SetOperationPhase("commissioning");
    runtime::FunctionCall back;
    // Writing and parsing again must give the same call. The document was never set, so it has to
    // come back as Empty and not as an empty string.
    ASSERT_TRUE(back.Parse(print.ToXml(context), context)) << print.ToXml(context);
    EXPECT_EQ(back.FunctionId(), 502);
    EXPECT_EQ(back.OperationPhase(), "commissioning");
    EXPECT_TRUE(back.Document().IsEmpty());

    for (const char* bad :
         {"<FDT><FunctionCall functionId='x'/></FDT>", "<FDT><FunctionCall/></FDT>", "<FDT/>", "<"}) {
        EXPECT_FALSE(back.Parse(bad, context)) << bad;
        // A refused text leaves the call parsed before it in place: 502 survives an id that is no
        // number, a missing id, a missing element and broken XML.
        EXPECT_EQ(back.FunctionId(), 502);
    }
    EXPECT_TRUE(back.Parse("<FDT><fdt:FunctionCall functionId='10'/></FDT>", context));
    EXPECT_EQ(back.FunctionId(), 10);
}

TEST(OperationPhaseInfo, StartsInTheInitialPhaseAndReadsTheFramesPhase)
{
    runtime::DTMContext context;
    runtime::OperationPhaseInfo phase;
    EXPECT_EQ(phase.OperationPhase(), "engineering");
    EXPECT_TRUE(phase.Init("<FDT><OperationState operationPhase='commissioning'/></FDT>", context));
    EXPECT_EQ(phase.OperationPhase(), "commissioning");
    // A text without the element and an empty text are both reported as failures, and the phase
    // read before them stays.
    EXPECT_FALSE(phase.Init("<FDT/>", context));
    EXPECT_FALSE(phase.Init("", context));
    EXPECT_EQ(phase.OperationPhase(), "commissioning");
}

namespace {

// The manufacturer is written in hexadecimal (0x26 is 38) and the device type in decimal, so both
// notations have to be read. A later test cuts the outer tags off by counting characters, so the
// text must begin exactly with the opening FDT tag and end exactly with the closing one, without a
// trailing line break.
const char* kDeviceType = R"XML(<FDT>
  <fdt:DtmDeviceType>
    <fdt:VersionInformation name="Corvex HART DTM" version="2.0.7"/>
    <fdt:DeviceIdentification manufacturerId="0x26" deviceTypeId="197" deviceRevision="2"
                              deviceTypeName="Corvex" vendorName="Maker"/>
    <fdt:SupportedLanguages><fdt:LanguageId id="9"/><fdt:LanguageId id="7"/></fdt:SupportedLanguages>
  </fdt:DtmDeviceType>
</FDT>)XML";

}  // namespace

TEST(DeviceTypeInfo, LoadsTheDeviceTypeAndFindsItAmongTheSupportedOnes)
{
    runtime::DTMContext context;
    runtime::DeviceTypeInfo info;
    // Neither a text without an identification nor one whose manufacturer is not a number is
    // accepted, and nothing of the second is kept, although its device type would be valid.
    EXPECT_FALSE(info.LoadDeviceType("<FDT/>", context));
    EXPECT_FALSE(info.LoadDeviceType("<FDT><DeviceIdentification manufacturerId='x' deviceTypeId='1'/></FDT>",
                                     context));
    EXPECT_TRUE(info.ManufacturerId().IsEmpty());
    ASSERT_TRUE(info.LoadDeviceType(kDeviceType, context));
    EXPECT_TRUE(info.ManufacturerId().SameAs(Variant(int32_t{0x26})));
    EXPECT_TRUE(info.DeviceTypeId().SameAs(Variant(int32_t{197})));
    EXPECT_TRUE(info.DeviceRevision().SameAs(Variant(int32_t{2})));
    EXPECT_EQ(info.DeviceTypeName(), "Corvex");
    EXPECT_EQ(info.VendorName(), "Maker");
    const auto* langs = info.Languages().GetArray();
    ASSERT_NE(langs, nullptr);
    // The languages are kept as numbers in the order of the document, so the second one is 7.
    ASSERT_EQ(langs->items.size(), 2u);
    EXPECT_TRUE(langs->items[1].SameAs(Variant(int32_t{7})));

    const runtime::test::TempFolder temp("xmldata");
    const auto& folder = temp.Path();
    context.XMLHelpers().SetPath(folder.string() + "/");
    EXPECT_EQ(info.FindSupported(context), nullptr);  // no file
    {
        // The first entry has the same manufacturer, 38, but device type 1, so a search by
        // manufacturer alone would stop at the wrong one. The second is the sample without its
        // outer tags: 5 characters are dropped in front and 6 at the end, hence the size less 11.
        // The temporary stream closes the file before it is searched.
        std::ofstream(folder / "DTMInformation.xml")
            << "<FDT><DtmInfo><DtmDeviceTypes>"
               "<fdt:DtmDeviceType><fdt:DeviceIdentification manufacturerId='38' "
               "deviceTypeId='1'/></fdt:DtmDeviceType>"
            << std::string(kDeviceType).substr(5, std::string(kDeviceType).size() - 11)
            << "</DtmDeviceTypes></DtmInfo></FDT>";
    }
    // The entry brings along what the identification alone does not have: the version and the name
    // come from its VersionInformation element.
    const auto entry = info.FindSupported(context);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(*entry->EntryPropertyA().Get<std::string>(), "HART");
    EXPECT_EQ(*entry->EntryPropertyB().Get<std::string>(), "2.0.7");
    EXPECT_EQ(*entry->EntryPropertyC().Get<std::string>(), "Corvex HART DTM");

    runtime::DeviceTypeInfo other;
    // A known manufacturer with a device type that is not listed finds nothing. The text also
    // shows that the identification may be the root element.
    ASSERT_TRUE(
        other.LoadDeviceType("<DeviceIdentification manufacturerId='38' deviceTypeId='2'/>", context));
    EXPECT_EQ(other.FindSupported(context), nullptr);
}

TEST(DeviceTypeInfo, ReadsTheShippedIdentityFile)
{
    runtime::DTMContext context;
    std::ifstream in(std::string(CORVEX_SOURCE_DIR) + "/data/XMLData/DTMInformation.xml");
    ASSERT_TRUE(in) << "shipped identity file missing";
    // The extra brackets around the first iterator are needed: without them the line would declare
    // a function instead of reading the file.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    runtime::DeviceTypeInfo info;
    ASSERT_TRUE(info.LoadDeviceType(text, context));
    EXPECT_TRUE(info.ManufacturerId().SameAs(platform::Variant(int32_t{252})));
    EXPECT_TRUE(info.DeviceTypeId().SameAs(platform::Variant(int32_t{197})));
    EXPECT_EQ(*info.EntryPropertyA().Get<std::string>(), "HART");
}

TEST(DeviceTypeInfo, TheDeviceTypeIsKeptWithTheDataSet)
{
    runtime::DTMContext saved;
    auto info = std::make_shared<runtime::DeviceTypeInfo>();
    ASSERT_TRUE(info->LoadDeviceType(kDeviceType, saved));
    saved.SetDeviceType(info);
    platform::PropertyBag bag;
    saved.WriteToPropBag(bag);
    // Through the project file's form and back.
    platform::PropertyBag stored;
    // Going through the XML text shows that the types survive as well as the values, since SameAs
    // is asked for 32-bit integers below.
    ASSERT_TRUE(stored.FromXml(bag.ToXml()));

    runtime::DTMContext loaded;
    loaded.ReadFromPropBag(stored);
    const runtime::DeviceTypeInfo& back = loaded.DeviceType();
    EXPECT_TRUE(back.ManufacturerId().SameAs(Variant(int32_t{0x26})));
    EXPECT_TRUE(back.DeviceTypeId().SameAs(Variant(int32_t{197})));
    EXPECT_TRUE(back.DeviceRevision().SameAs(Variant(int32_t{2})));
    EXPECT_EQ(back.DeviceTypeName(), "Corvex");
    EXPECT_EQ(back.VendorName(), "Maker");
    EXPECT_TRUE(back.Languages().SameAs(info->Languages()));
    EXPECT_TRUE(back.EntryPropertyA().SameAs(info->EntryPropertyA()));
    EXPECT_TRUE(back.EntryPropertyB().SameAs(info->EntryPropertyB()));
    EXPECT_TRUE(back.EntryPropertyC().SameAs(info->EntryPropertyC()));

    // A data set without a known device type writes none; a bag without one leaves the context's as it is.
    platform::PropertyBag none;
    // A context that never got a device type must write no bag for it, rather than one with empty
    // values.
    runtime::DTMContext().WriteToPropBag(none);
    EXPECT_EQ(none.ReadBag(runtime::DeviceTypeInfo::kBagKey), nullptr);
    // Loading a bag without a device type does not clear the one that the context already has.
    loaded.ReadFromPropBag(none);
    EXPECT_TRUE(loaded.DeviceType().ManufacturerId().SameAs(Variant(int32_t{0x26})));
    // A kept device type without its identity numbers is not taken.
    platform::PropertyBag broken;
    platform::PropertyBag partial;
    // Only the device type number is present and the manufacturer is missing. The kept type is
    // then refused as a whole, so the context stays without an identity.
    partial.WriteProperty("DeviceTypeId", Variant(int32_t{5}));
    broken.WriteBag(runtime::DeviceTypeInfo::kBagKey, partial);
    runtime::DTMContext fresh;
    fresh.ReadFromPropBag(broken);
    EXPECT_TRUE(fresh.DeviceType().ManufacturerId().IsEmpty());
}
