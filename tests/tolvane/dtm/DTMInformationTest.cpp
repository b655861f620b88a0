/*
 * Checks how the DTM name used in traces is read from DTMInformation.xml in the XMLData folder.
 * ReadDTMInformation returns nothing; its effect shows only in TraceDTMName, which keeps its value
 * between calls. The tests therefore set or read a name first and then look at whether the next
 * read replaced, emptied or kept it.
 */
#include <gtest/gtest.h>

#include "tolvane/datamodel/DataModelTestSupport.h"
#include "tolvane/dtm/DTMInformation.h"

using tolvane::ReadDTMInformation;
using tolvane::TraceDTMName;
using tolvane::test::ScopedDtmFolder;
using tolvane::test::WriteFile;

namespace {

void WriteInformation(const ScopedDtmFolder& folder, const std::string& xml)
{
    WriteFile(folder.Path() / "XMLData" / "DTMInformation.xml", xml);
}

// The head opens the path down to the device types and the tail closes it, so each test writes
// only the elements it is about.
const char kHead[] = R"(<FDT xmlns:fdt="x"><DtmInfo><DtmDeviceTypes>)";
const char kTail[] = R"(</DtmDeviceTypes></DtmInfo></FDT>)";

}  // namespace

TEST(DTMInformation, ReadsTheNameOfTheFirstVersionInformation)
{
    ScopedDtmFolder folder;
    // The first device type has no version information, so the search must move on to the second
    // one and stop before the third.
    WriteInformation(folder,
                     std::string(kHead) +
                         R"(<fdt:DtmDeviceType><fdt:DeviceIdInformation/></fdt:DtmDeviceType>)"
                         R"(<fdt:DtmDeviceType><fdt:VersionInformation name="Second"/></fdt:DtmDeviceType>)"
                         R"(<fdt:DtmDeviceType><fdt:VersionInformation name="Third"/></fdt:DtmDeviceType>)" +
                         kTail);
    ReadDTMInformation();
    EXPECT_EQ(TraceDTMName(), "Second");
}

TEST(DTMInformation, AFailedReadKeepsTheNameAMissingAttributeEmptiesIt)
{
    ScopedDtmFolder folder;
    // A known name is set first, because a kept name could otherwise not be told from one left by
    // an earlier read.
    tolvane::SetTraceDTMName("Earlier");
    ReadDTMInformation();  // no file
    EXPECT_EQ(TraceDTMName(), "Earlier");

    WriteInformation(folder, "<FDT><DtmInfo>");  // not well-formed
    ReadDTMInformation();
    EXPECT_EQ(TraceDTMName(), "Earlier");

    WriteInformation(folder, std::string(kHead) +
                                 "<DtmDeviceType><VersionInformation name=\"NoPrefix\"/></DtmDeviceType>" +
                                 kTail);
    ReadDTMInformation();
    EXPECT_EQ(TraceDTMName(), "Earlier") << "the prefixed path finds no node";

    // Here the prefixed node is found and only its attribute is absent. That counts as a
    // successful read, so the name becomes empty instead of staying "Earlier".
    WriteInformation(folder, std::string(kHead) +
                                 "<fdt:DtmDeviceType><fdt:VersionInformation/></fdt:DtmDeviceType>" + kTail);
    ReadDTMInformation();
    EXPECT_EQ(TraceDTMName(), "");
}

TEST(DTMInformation, TheShippedFileNamesTheDtm)
{
    ScopedDtmFolder folder;
    // Clearing the folder makes the read use the XMLData beside the library instead of the
    // temporary folder.
    tolvane::SetTolvaneFolder({});
    ReadDTMInformation();
    EXPECT_EQ(TraceDTMName(), "Corvex") << "XMLData beside the library: " << tolvane::TolvaneFolder();
}

TEST(DTMInformation, XmlAttribute)
{
    pugi::xml_document doc;
    doc.load_string(R"(<a name="x" empty=""/>)");
    // A missing node gives Empty, while a node without the attribute gives an empty text, so
    // callers can tell the two apart.
    EXPECT_TRUE(tolvane::GetXmlAttribute("name", pugi::xml_node()).IsEmpty());
    EXPECT_TRUE(tolvane::GetXmlAttribute("name", doc.child("a")).SameAs(platform::Variant("x")));
    EXPECT_TRUE(tolvane::GetXmlAttribute("other", doc.child("a")).SameAs(platform::Variant("")));
}
