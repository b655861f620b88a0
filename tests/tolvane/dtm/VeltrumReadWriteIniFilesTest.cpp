/*
 * Checks ReadIniString against an INI file written to a temporary folder; that one file serves all
 * the lookups but the last, which names a file that was not written.
 */
#include "tolvane/dtm/VeltrumReadWriteIniFiles.h"

#include <gtest/gtest.h>

#include "platform/core/TempFolder.h"

using tolvane::VeltrumReadWriteIniFiles::ReadIniString;

TEST(VeltrumReadWriteIniFiles, ReadsKeysOfDtmIni)
{
    testsupport::TempFolder tmp;
    // The two halves use different letters, so a value cut short, or one whose first part is
    // repeated, cannot compare equal.
    const std::string longValue = std::string(150, 'a') + std::string(150, 'b');  // 300 characters
    // The first key has spaces around its equals sign and the others have none; the expected
    // "ExternalFile" holds only if those spaces are dropped.
    const auto ini = tmp.Write("Resources/DTM.ini",
                               "[TimeCritical]\r\n"
                               "Trace = ExternalFile\r\n"
                               "TraceFileSizeInMB=5\r\n"
                               "[ValidateSoftwareVersion]\r\n"
                               "Long=" +
                                   longValue +
                                   "\r\n"
                                   "Exact255=" +
                                   std::string(255, 'x') +
                                   "\r\n"
                                   "Exact254=" +
                                   std::string(254, 'y') + "\r\n");
    EXPECT_EQ(ReadIniString(ini, "TimeCritical", "Trace"), "ExternalFile");
    // Section and key are spelled in another case than in the file, so matching has to ignore
    // case.
    EXPECT_EQ(ReadIniString(ini, "timecritical", "TRACEFILESIZEINMB"), "5");
    EXPECT_EQ(ReadIniString(ini, "ValidateSoftwareVersion", "Long"), longValue);
    EXPECT_EQ(ReadIniString(ini, "ValidateSoftwareVersion", "Exact255"), std::string(255, 'x'));
    EXPECT_EQ(ReadIniString(ini, "ValidateSoftwareVersion", "Exact254"), std::string(254, 'y'));
    // A missing key, section or file each gives an empty string and no exception, so the result
    // alone does not tell a caller which was absent.
    EXPECT_EQ(ReadIniString(ini, "TimeCritical", "Missing"), "");
    EXPECT_EQ(ReadIniString(ini, "Missing", "Trace"), "");
    EXPECT_EQ(ReadIniString(tmp.Path() / "Resources" / "Nope.ini", "TimeCritical", "Trace"), "");
}
