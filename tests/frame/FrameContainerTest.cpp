/*
 * Exercises the object that plays the frame towards a DTM. What it is told is recorded in a list
 * and raised as an event; what it is asked goes to an optional handler, and without one the answer
 * is no. Data sets are locked by name, with one lock for each name.
 */
#include <gtest/gtest.h>

#include <memory>

#include "frame/host/FrameContainer.h"

namespace {

using namespace frame;

TEST(FrameContainer, OneObjectServesEveryFrameInterface)
{
    // Held through one interface, so each cast below has to cross to a sibling interface of the
    // same object.
    std::shared_ptr<fdt::IFdtContainer> container = std::make_shared<FrameContainer>();
    EXPECT_TRUE(std::dynamic_pointer_cast<fdt::IFdtContainerNotifications>(container));
    EXPECT_TRUE(std::dynamic_pointer_cast<fdt::IFdtDataSetRequests>(container));
    EXPECT_TRUE(std::dynamic_pointer_cast<fdt::IFdtGuiRequests>(container));
}

TEST(FrameContainer, NotificationsAreRecordedAndRaisedInOrder)
{
    FrameContainer container;
    std::vector<std::string> raised;
    // The handler stays connected while c lives. It writes to raised by reference, so raised is
    // declared first and outlives the connection.
    platform::ScopedConnection c =
        container.Notified.Connect([&](const FrameNotification& n) { raised.push_back(n.name); });
    container.OnUploadFinished("up-1", true);
    container.OnDownloadFinished("down-1", false);
    container.OnPreparedToReleaseCommunication("Corvex_1");
    container.OnInvokedFunctionFinished("f-1", true);

    // ASSERT, because the lines below index into the list.
    ASSERT_EQ(container.Notifications().size(), 4u);
    EXPECT_EQ(container.Notifications()[0].argument, "up-1");
    EXPECT_EQ(container.Notifications()[0].success, true);
    EXPECT_EQ(container.Notifications()[1].success, false);
    // A release notice carries no result: success is empty, which is not the same as false.
    EXPECT_FALSE(container.Notifications()[2].success.has_value());
    EXPECT_EQ(raised,
              (std::vector<std::string>{"OnUploadFinished", "OnDownloadFinished",
                                        "OnPreparedToReleaseCommunication", "OnInvokedFunctionFinished"}));
}

TEST(FrameContainer, RequestsWithoutAHandlerAreRefused)
{
    FrameContainer container;
    EXPECT_FALSE(container.SaveRequest("Corvex_1"));
    EXPECT_FALSE(container.OpenActiveXControlRequest("Corvex_1", "<FDT/>"));
    EXPECT_FALSE(container.CloseActiveXControlRequest("id"));
    EXPECT_EQ(container.Notifications().size(), 3u) << "refused requests are still recorded";

    std::string opened;
    container.onSaveRequest = [](const std::string&) { return true; };
    container.onOpenActiveXControlRequest = [&](const std::string&, const std::string& call) {
        opened = call;
        return true;
    };
    EXPECT_TRUE(container.SaveRequest("Corvex_1"));
    EXPECT_TRUE(container.OpenActiveXControlRequest("Corvex_1", "<FDT>call</FDT>"));
    EXPECT_EQ(opened, "<FDT>call</FDT>");
    EXPECT_EQ(container.Notifications().back().functionCall, "<FDT>call</FDT>");
}

TEST(FrameContainer, DataSetLockHasOneHolder)
{
    FrameContainer container;
    EXPECT_TRUE(container.LockDataSet("Corvex_1"));
    // Locks are not counted: the second attempt fails, so the single unlock below frees the name
    // and another unlock is refused.
    EXPECT_FALSE(container.LockDataSet("Corvex_1"));
    EXPECT_TRUE(container.LockDataSet("Corvex_2")) << "locks are per data set";
    EXPECT_TRUE(container.UnlockDataSet("Corvex_1"));
    EXPECT_FALSE(container.UnlockDataSet("Corvex_1"));
    EXPECT_FALSE(container.IsLocked("Corvex_1"));
    EXPECT_TRUE(container.IsLocked("Corvex_2"));
}

}  // namespace
