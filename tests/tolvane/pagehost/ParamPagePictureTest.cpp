// Renders the test page with values set directly into the elements, for a look at the result.
#include <gtest/gtest.h>

#include <QPixmap>

#include "platform/core/VbConv.h"
#include "tests/support/TestTmp.h"
#include "tolvane/pagehost/ParamLinkPage.h"

namespace {

using namespace paramlinktest;
using platform::Variant;

TEST(ParamPagePicture, WritesThePageAsPng)
{
    PageRig rig;
    rig.host.resize(560, 280);
    // The page is measured in twips and the host in pixels; at 15 twips per pixel, 560 by 280
    // becomes 8400 by 4200.
    rig.page->Move(0, 0, 560 * 15.0f, 280 * 15.0f);
    rig.page->SetShown(true);
    if (rig.page->Widget()) rig.page->Widget()->show();
    rig.host.show();
    // The working value follows the saved value if one is given, otherwise the device value. That
    // difference later separates the "SavedValue" icon of ctlMean from the "OnlineValue" icon of
    // ctlAddress.
    auto set = [&](const char* tag, Variant device, Variant persistent = {}) {
        auto e = rig.element(tag);
        e->DeviceValue = device;
        e->PersistentValue = persistent;
        e->TransientValue = persistent.IsEmpty() ? device : persistent;
    };
    set(kTime, Variant(300.0f));
    set(kMean, Variant(10.0f), Variant(10.0f));
    set(kSpan, Variant(80.0f));
    set(kAddress, Variant(uint8_t{3}));
    set(kTag, Variant(std::string("FT-101")));
    set(kBits, Variant(uint8_t{5}));
    rig.element(kSpan)->SetStatusFlag(0x10000);
    // The values were written straight into the elements, so the controls show them only after
    // this refresh.
    rig.page->Site().UpdateParameterSet();
    auto& time = rig.param("ctlTime");
    // Plays a user's edit through the control's own events. The 10.0 entered here is what brings
    // up the "RangeErr" icon.
    time.StartEdit.Raise();
    time.SetValue(Variant(10.0));
    time.Change.Raise();

    const QPixmap picture = rig.host.grab();
    ASSERT_FALSE(picture.isNull());
    const QString file = QString::fromStdString(testsupport::TestTmpFile("h17-param-page.png"));
    EXPECT_TRUE(picture.save(file, "PNG")) << file.toStdString();
    EXPECT_TRUE(rig.Shows("ctlTime", "RangeErr"));
    EXPECT_TRUE(rig.Shows("ctlSpan", "CommErr"));
    EXPECT_TRUE(rig.Shows("ctlMean", "SavedValue"));
    EXPECT_TRUE(rig.Shows("ctlAddress", "OnlineValue"));
}

}  // namespace
