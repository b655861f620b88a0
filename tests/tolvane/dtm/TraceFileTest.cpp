/*
 * Checks trace lines by their bytes: a test folder gets an ini text and, in all tests but one, an
 * identity file, then WriteTrace runs and the file it leaves, or its absence, is checked. The ini
 * decides whether a file appears, the identity file supplies the name after the time, and the
 * model context supplies the tag and system tag. Both must be in place before the line is written.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "tolvane/datamodel/DataModelHelpers.h"
#include "tolvane/datamodel/DataModelTestSupport.h"
#include "tolvane/dtm/DTMInformation.h"
#include "tolvane/dtm/TraceFile.h"

using platform::Variant;
using tolvane::WriteTrace;
using tolvane::test::ModelContext;
using tolvane::test::ReadFile;
using tolvane::test::WriteFile;

namespace {

const char kTraceOn[] = "[TimeCritical]\nTrace=ExternalFile\n";
const char kInformation[] = R"XML(<?xml version="1.0" encoding="utf-8"?>
<FDT xmlns:fdt="x-schema:FDTDataTypesSchema.xml"><DtmInfo><DtmDeviceTypes>
  <fdt:DtmDeviceType><fdt:VersionInformation name="Corvex" version="1.0.0"/></fdt:DtmDeviceType>
</DtmDeviceTypes></DtmInfo></FDT>)XML";

// The fake clock's start: 2024-01-15 10:00:00.
const char kTime[] = "2024-01-15 10:00:00 ";

struct Traced : ModelContext {
    explicit Traced(const std::string& ini = kTraceOn) : ModelContext(ini)
    {
        // Written before the read below, since a read without this file leaves the name field
        // empty.
        WriteFile(folder.Path() / "XMLData" / "DTMInformation.xml", kInformation);
        tolvane::ReadDTMInformation();
    }
    std::string Trace() const { return ReadFile(tolvane::TraceFilePath()); }
    void AddTag(const Variant& tag)
    {
        // The value is assigned once the element exists, so a test can store an empty Variant or
        // an array as the tag.
        tolvane::DataModelHelpers::AddDataElement(Parameters(), "~/Tag", Variant("HART TAG"), 14, 10)
            ->TransientValue = tag;
    }
};

}  // namespace

TEST(TraceFile, LineWithoutContext)
{
    Traced m;
    WriteTrace("DTMMain-IDtm_InitNew", "Begin", nullptr);
    EXPECT_EQ(m.Trace(),
              std::string(kTime) + "Corvex: TAG N.A.: SYST. N.A.: DTMMain-IDtm_InitNew: Begin\r\n");
    EXPECT_EQ(tolvane::TraceFilePath(), m.folder.Path() / "TraceInfoFile.txt");
}

TEST(TraceFile, TagAndSystemTagFields)
{
    struct Case {
        bool hasTag;
        Variant tag;
        std::string systemTag;
        std::string fields;
    };
    // Tags are padded to eight characters but not cut: five letters get three blanks, ten stay
    // ten. A missing tag element and one holding nothing give different placeholders.
    const Case cases[] = {
        {false, Variant(), "", "TAG N.A.: EMPTY SYSTAG: "},
        {false, Variant(), "SYS1", "TAG N.A.: SYS1: "},
        {true, Variant("ABCDE"), "", "ABCDE   : EMPTY SYSTAG: "},
        {true, Variant("ABCDEFGHIJ"), "S", "ABCDEFGHIJ: S: "},
        {true, Variant("ABCDEFGH"), "S", "ABCDEFGH: S: "},
        {true, Variant(""), "S", "EMPTYTAG: S: "},
        {true, Variant(), "S", "EMPTYTAG: S: "},
    };
    for (const Case& c : cases) {
        Traced m;
        if (c.hasTag) m.AddTag(c.tag);
        m.context.SetSystemTag(c.systemTag);
        WriteTrace("Obj-Proc", "", m.context);
        EXPECT_EQ(m.Trace(), std::string(kTime) + "Corvex: " + c.fields + "Obj-Proc: \r\n") << c.fields;
    }
}

TEST(TraceFile, TextsAreWrittenInTheWindowsCodePageAndPaddedByCharacters)
{
    Traced m;
    m.AddTag(Variant("Z\u00e4hler"));
    m.context.SetSystemTag("S");
    WriteTrace("Obj-Proc", "\u00b0C", m.context);
    // Six characters get two blanks; counting the seven UTF-8 bytes would give one. The literal is
    // split after \xb0 because C is a hex digit and would join the escape.
    EXPECT_EQ(m.Trace(), std::string(kTime) +
                             "Corvex: Z\xe4hler  : S: Obj-Proc: \xb0"
                             "C\r\n");
}

TEST(TraceFile, LinesAreAppended)
{
    Traced m;
    WriteTrace("A-1", "x", nullptr);
    WriteTrace("A-2", "y", nullptr);
    EXPECT_EQ(m.Trace(), std::string(kTime) + "Corvex: TAG N.A.: SYST. N.A.: A-1: x\r\n" + kTime +
                             "Corvex: TAG N.A.: SYST. N.A.: A-2: y\r\n");
}

TEST(TraceFile, OnlyExactlyExternalFileSwitchesTracingOn)
{
    for (const char* value : {"externalfile", "EXTERNALFILE", "External File", "Off", ""}) {
        Traced m(std::string("[TimeCritical]\nTrace=") + value + "\n");
        WriteTrace("A-1", "x", nullptr);
        EXPECT_FALSE(std::filesystem::exists(tolvane::TraceFilePath())) << value;
    }
    Traced noIni("");
    WriteTrace("A-1", "x", nullptr);
    EXPECT_FALSE(std::filesystem::exists(tolvane::TraceFilePath()));
}

TEST(TraceFile, ASetSwitchIsKeptAMissingOneIsAskedAgain)
{
    Traced m("[TimeCritical]\nTrace=Off\n");
    WriteTrace("A-1", "x", nullptr);
    // The first value was not empty and is kept, so the new ini text has no effect.
    m.folder.WriteIni(kTraceOn);
    WriteTrace("A-1", "x", nullptr);
    EXPECT_FALSE(std::filesystem::exists(tolvane::TraceFilePath())) << "a non-empty value stays";

    Traced n("[TimeCritical]\n");
    WriteTrace("A-1", "x", nullptr);
    // With no value nothing was kept, so the next call asks the ini again; the first call's line
    // is lost, not written late.
    n.folder.WriteIni(kTraceOn);
    WriteTrace("A-2", "y", nullptr);
    EXPECT_EQ(n.Trace(), std::string(kTime) + "Corvex: TAG N.A.: SYST. N.A.: A-2: y\r\n");
}

TEST(TraceFile, WithoutIdentityFileTheNameFieldIsEmpty)
{
    // Built without Traced, so there is no identity file and a bare colon follows the time.
    ModelContext m(kTraceOn);
    tolvane::ReadDTMInformation();
    WriteTrace("A-1", "x", nullptr);
    EXPECT_EQ(ReadFile(tolvane::TraceFilePath()), std::string(kTime) + ": TAG N.A.: SYST. N.A.: A-1: x\r\n");
}

TEST(TraceFile, NeverRaisesAndLosesOnlyTheLine)
{
    Traced m;
    // The trace file cannot be opened: a folder stands in its place.
    std::filesystem::create_directories(tolvane::TraceFilePath());
    EXPECT_NO_THROW(WriteTrace("A-1", "x", m.context));
    // The failure shows in this result, while WriteTrace above swallows it.
    EXPECT_FALSE(tolvane::AppendTraceLine("line"));

    Traced n;
    platform::VariantArray array;
    n.AddTag(Variant(array));  // a tag that has no text form
    EXPECT_NO_THROW(WriteTrace("A-1", "x", n.context));
}
