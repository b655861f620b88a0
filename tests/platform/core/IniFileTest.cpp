/*
 * Checks how ini text is split into sections and keys, and how a file is loaded, decoded and
 * refused. The parsing tests share one sample text whose lines each carry a special case, and read
 * it by key or as raw section lines. The loading tests write files to a temporary folder and
 * compare both the values and the reported problem. A read never signals failure through its
 * value: an absent key, section or file gives an empty string, so only the load state tells them
 * apart.
 */
#include "platform/core/IniFile.h"

#include <gtest/gtest.h>

#include "TempFolder.h"

using platform::IniFile;
using platform::ReadPrivateProfileString;

namespace {

// The order matters: the repeated Trace key and the second dtmoptions section must stay after the
// first ones to show that the first wins. Line ends are mixed, CRLF at the top and LF at the
// bottom.
const char* const kIni =
    "; settings of the device manager\r\n"
    "orphan=before any section\r\n"
    "[DTMOptions]\r\n"
    "DisplayParameterToolTips = True \r\n"
    "  AutoConnect=False\r\n"
    "; AutoConnect=True\r\n"
    "Quoted=\"  spaced  \"\r\n"
    "Single='x'\r\n"
    "Half=\"open\r\n"
    "Inline=1 ; not a comment for the reader\r\n"
    "Empty=\r\n"
    "Equals=a=b\r\n"
    "bare word\r\n"
    "\r\n"
    "[ TimeCritical ]\n"
    "Trace=ExternalFile\n"
    "Trace=Second\n"
    "[dtmoptions]\n"
    "Later=unseen\n";

}  // namespace

TEST(IniFile, KeysFollowPrivateProfileRules)
{
    const IniFile ini = IniFile::Parse(kIni);
    // Blanks around keys, values and section names are dropped, so [ TimeCritical ] is found
    // without them. Only a matching pair of quotes is removed, which leaves Half as it stands, and
    // a value starts after the first equals sign, which gives a=b.
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"DTMOptions", "DisplayParameterToolTips", "True"},
        {"dtmoptions", "DISPLAYPARAMETERTOOLTIPS", "True"},  // case-insensitive names
        {"DTMOptions", "AutoConnect", "False"},              // the commented line does not count
        {"DTMOptions", "Quoted", "  spaced  "},              // one pair of quotes removed, inside kept
        {"DTMOptions", "Single", "x"},
        {"DTMOptions", "Half", "\"open"},
        {"DTMOptions", "Inline", "1 ; not a comment for the reader"},
        {"DTMOptions", "Empty", ""},
        {"DTMOptions", "Equals", "a=b"},
        {"DTMOptions", "bare word", ""},
        {"DTMOptions", "Missing", ""},
        {"DTMOptions", "Later", ""},                // a repeated section is not consulted
        {"TimeCritical", "Trace", "ExternalFile"},  // first of a repeated key
        {"Nowhere", "Trace", ""},
        {"", "orphan", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ini.ReadString(c.section, c.key), c.expected);
    }
}

TEST(IniFile, SectionLinesAreRawWithoutBlanksAndComments)
{
    const IniFile ini = IniFile::Parse(kIni);
    // Here quotes and the blanks around the equals sign stay, but the outer blanks of a line go.
    // The list ends at the next section header, so Later is not in it.
    EXPECT_EQ(
        ini.ReadSectionLines("DTMOPTIONS"),
        (std::vector<std::string>{
            "DisplayParameterToolTips = True", "AutoConnect=False", "Quoted=\"  spaced  \"", "Single='x'",
            "Half=\"open", "Inline=1 ; not a comment for the reader", "Empty=", "Equals=a=b", "bare word"}));
    EXPECT_TRUE(ini.ReadSectionLines("Nowhere").empty());
}

TEST(IniFile, MissingFileReadsEmptyAndLongValuesComeWhole)
{
    testsupport::TempFolder tmp;
    EXPECT_EQ(ReadPrivateProfileString(tmp.Path() / "none.ini", "A", "B"), "");
    EXPECT_FALSE(IniFile::Load(tmp.Path() / "none.ini").Loaded());

    std::string longValue(5000, 'v');
    // Different first and last characters make a cut or shifted value show up, not just a wrong
    // length.
    longValue[0] = 'A';
    longValue.back() = 'Z';
    // The three bytes in front are a UTF-8 byte order mark, which must not hide the section
    // header. The literal is split before the e because a hex escape would otherwise take that
    // letter as another digit.
    const auto file = tmp.Write("Resources/DTM.ini", "\xEF\xBB\xBF[S]\nLong=" + longValue +
                                                         "\nUmlaut=Gr\xC3\xBC\xC3\x9F"
                                                         "e\n");
    EXPECT_EQ(ReadPrivateProfileString(file, "S", "Long"), longValue);
    EXPECT_EQ(ReadPrivateProfileString(file, "s", "umlaut"),
              "Gr\xC3\xBC\xC3\x9F"
              "e");
    // A file saved in the Windows code page reads as the same text.
    const auto ansi = tmp.Write("ansi.ini",
                                "[S]\r\nUmlaut=Gr\xFC\xDF"
                                "e \x80\r\n");
    // The bytes FC, DF and 80 must come back as UTF-8: one character of two bytes each for the
    // first two, and three bytes for the euro sign.
    EXPECT_EQ(ReadPrivateProfileString(ansi, "S", "Umlaut"),
              "Gr\xC3\xBC\xC3\x9F"
              "e \xE2\x82\xAC");
}

TEST(IniFile, AFileThatIsNoSettingsFileReadsEmptyAndSaysWhy)
{
    testsupport::TempFolder tmp;
    struct Case {
        const char* what;
        // A single dash marks the case for which no file is written.
        std::string text;  // none: no file
        IniFile::Problem problem;
    };
    std::string binary = "[TreeView]\nHideNonActiveTreeElements=TRUE\n";
    // The length is given because the literal starts with a zero byte, at which a plain C string
    // would end.
    binary += std::string("\0\x01\xFF\xFE", 4);
    // The huge text is over the limit by the length of its two settings lines, since the filler
    // alone is already kMaxFileSize long.
    const Case cases[] = {
        {"settings", "[TreeView]\nHideNonActiveTreeElements=TRUE\n", IniFile::Problem::None},
        {"empty", "", IniFile::Problem::None},
        {"missing", "-", IniFile::Problem::Missing},
        {"binary", binary, IniFile::Problem::NotText},
        {"huge", "[TreeView]\nHideNonActiveTreeElements=TRUE\n" + std::string(IniFile::kMaxFileSize, ';'),
         IniFile::Problem::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path file =
            c.text == "-" ? tmp.Path() / "none.ini" : tmp.Write(std::string(c.what) + ".ini", c.text);
        const IniFile ini = IniFile::Load(file);
        EXPECT_EQ(ini.LoadProblem(), c.problem);
        // An empty file counts as loaded, unlike a missing one.
        EXPECT_EQ(ini.Loaded(), c.problem == IniFile::Problem::None);
        // The binary and huge files both begin with the same valid setting, so an empty value
        // shows that nothing of a refused file is used.
        EXPECT_EQ(ini.ReadString("TreeView", "HideNonActiveTreeElements"),
                  std::string(c.what) == "settings" ? "TRUE" : "");
    }
}
