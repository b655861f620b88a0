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
    EXPECT_TRUE(t.RequestData().SameAs(Variant::Bytes({0x36, 0xB4, 33, 0xC0, 0})));

    t.SetResponseCode(0);
    t.SetResponseData(Variant::Bytes({0x36, 0xB4, 33, 0x01, 8, 'F', 'T', '-', '1', '0', '1', ' ', ' '}));
    ASSERT_TRUE(m.model->ReadTransactionResponse(m.context, t, false, group));
    EXPECT_EQ(platform::CStr(m.Element("p14004_32_hart_tag/p14004_32_hart_tag")->DeviceValue), "FT-101");
    // The tag read from the device reaches "~/Tag" through the change processing.
    EXPECT_EQ(platform::CStr(m.Element("~/Tag")->DeviceValue), "FT-101");
}
