// The setup pages on the uploaded session, each created by its ProgID as the navigation creates it.
#include <gtest/gtest.h>

#include <iostream>

#include "tolvane/pages/setup/SetupPageSupport.h"

namespace pagetest {
namespace {

constexpr const char* kSetupPages[] = {"Tolvane.corvex",
                                       "Tolvane.quick_setup",
                                       "Tolvane.no_contents",
                                       "Tolvane.kalibrierung",
                                       "Tolvane.filter_prozesseingang",
                                       "Tolvane.selbsttest",
                                       "Tolvane.information",
                                       "Tolvane.hardware",
                                       "Tolvane.hart"};

class SetupPages : public SessionTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SetupPages, ShowsNoRawKeyAfterTheUpload)
{
    RegisteredPage p(GetParam());
    ASSERT_NE(p.page, nullptr);
    ASSERT_TRUE(p.Init()) << GetParam();
    for (const ShownText& t : ShownTexts(*p.page)) {
        std::cout << GetParam() << " " << t.where << " = [" << t.text << "]\n";
        EXPECT_FALSE(LooksLikeRawKey(t.text)) << t.where << ": " << t.text;
    }
    EXPECT_TRUE(p.SavePicture(std::string("h29-") + (GetParam() + 8)));
    EXPECT_TRUE(Session().Messages().calls.empty());
}

INSTANTIATE_TEST_SUITE_P(AfterUpload, SetupPages, ::testing::ValuesIn(kSetupPages));

}  // namespace
}  // namespace pagetest
