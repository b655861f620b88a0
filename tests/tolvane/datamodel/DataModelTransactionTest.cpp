/*
 * Runs the data model's transaction building and response reading against a fresh model and
 * context. One test checks a read request's exact bytes, feeds a made-up reply back through the
 * same request object and looks at the elements it changed. The other picks a writable member and
 * its object from the parameters, then checks that an error flag on the member blocks writing
 * either.
 */
#include <gtest/gtest.h>

#include "runtime/TransactionRequest.h"
#include "tolvane/datamodel/DataModelTestSupport.h"

using platform::Variant;
using tolvane::test::ModelContext;

// The data model hands every transaction to the HART coding with its own context.
TEST(DataModelTransaction, ReadsAnIdentityObjectThroughTheModel)
{
    ModelContext m;
    m.model->CreateModel(m.context);
    m.context.InitNewDataSet();
    runtime::TransactionRequest t;
    auto group = m.context.Parameters().Item("p14004_32_hart_tag/");
    ASSERT_TRUE(m.model->BuildTransactionRequest(m.context, t, false, group));
    // 0x36B4 is 14004, the number in the element's name.
    EXPECT_TRUE(t.RequestData().SameAs(Variant::Bytes({0x36, 0xB4, 33, 0xC0, 0})));

    t.SetResponseCode(0);
    // The 8 counts the characters that follow, two padding blanks included; the values expected
    // below lack those blanks.
    t.SetResponseData(Variant::Bytes({0x36, 0xB4, 33, 0x01, 8, 'F', 'T', '-', '1', '0', '1', ' ', ' '}));
    ASSERT_TRUE(m.model->ReadTransactionResponse(m.context, t, false, group));
    EXPECT_EQ(platform::CStr(m.Element("p14004_32_hart_tag/p14004_32_hart_tag")->DeviceValue), "FT-101");
    // The tag read from the device reaches "~/Tag" through the change processing.
    EXPECT_EQ(platform::CStr(m.Element("~/Tag")->DeviceValue), "FT-101");
}

// A value with an input error (a project value out of range, say) is not written, alone or in its object.
TEST(DataModelTransaction, AWriteOfAValueWithAnInputErrorIsRefusedByName)
{
    ModelContext m;
    m.model->CreateModel(m.context);
    m.context.InitNewDataSet();
    std::shared_ptr<tolvane::clsDataElement> group, member;
    for (const auto& item : m.Parameters().Elements()) {
        auto e = std::dynamic_pointer_cast<tolvane::clsDataElement>(item);
        if (!e || e->Name.ends_with('/') || e->HARTParamWriteCommand < 0) continue;
        const size_t slash = e->Name.rfind('/');
        if (slash == std::string::npos) continue;
        auto parent = m.Element(e->Name.substr(0, slash + 1));
        // An equal write command means that writing the object also writes this member.
        if (parent && parent->HARTParamWriteCommand == e->HARTParamWriteCommand) {
            group = parent;
            member = e;
            break;
        }
    }
    ASSERT_TRUE(group && member);
    runtime::TransactionRequest t;
    // Building must succeed before the flag is set, so that the refusals below can only come from
    // the flag.
    ASSERT_TRUE(m.model->BuildTransactionRequest(m.context, t, true, group));

    member->SetStatusFlag(tolvane::StatusBits::InputOutOfRange);
    for (const auto& written : {group, member}) {
        SCOPED_TRACE(written->Name);
        try {
            m.model->BuildTransactionRequest(m.context, t, true, written);
            ADD_FAILURE() << "built";
        } catch (const std::exception& e) {
            // Writing the group must also name the member at fault, not the group.
            EXPECT_NE(std::string(e.what()).find("\"" + member->Name + "\""), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(m.model->BuildTransactionRequest(m.context, t, false, group)) << "a read is no write";
}
