// A window with its frame is shrunk and moved into the screen's free area by as little as it takes.
#include <gtest/gtest.h>

#include <QMargins>
#include <QRect>

#include "frame/app/session/WindowFit.h"

namespace {

// The client rectangle is given without its frame, so the frame's margins have to be kept free on
// each side of it.
TEST(WindowFit, TheFrameEndsInsideTheFreeArea)
{
    const QRect screen(0, 0, 1024, 768);
    const QMargins frame(1, 20, 1, 8);  // borders and a title bar
    struct Case {
        const char* name;
        QRect client;
        QRect room;
        QRect fitted;
    };
    // The largest client area on this screen is 1024 - 1 - 1 = 1022 by 768 - 20 - 8 = 740. The
    // window off to the right and below ends at left 1024 - 1 - 400 = 623 and top 768 - 8 - 300 =
    // 460.
    const Case cases[] = {
        {"fits: stays", {100, 100, 800, 600}, screen, {100, 100, 800, 600}},
        {"placed unshrunk below the screen", {1, 20, 1024, 739}, screen, {1, 20, 1022, 739}},
        {"larger than the screen", {50, 50, 1400, 900}, screen, {1, 20, 1022, 740}},
        {"off to the right and below: moved back", {800, 600, 400, 300}, screen, {623, 460, 400, 300}},
        {"off to the left and above: moved back", {-50, -10, 400, 300}, screen, {1, 20, 400, 300}},
        {"a panel above the free area", {1, 20, 1024, 739}, {0, 30, 1024, 738}, {1, 50, 1022, 710}},
        {"no free area known: stays", {1, 20, 1400, 900}, QRect(), {1, 20, 1400, 900}},
    };
    for (const Case& c : cases) {
        const QRect fitted = frame::WindowFit::Inside(c.client, frame, c.room);
        EXPECT_EQ(fitted, c.fitted) << c.name;
        // A default QRect is not valid and contains nothing, so the last case is left out of this
        // check.
        if (c.room.isValid()) {
            EXPECT_TRUE(c.room.contains(fitted.marginsAdded(frame))) << c.name;
        }
    }
}

}  // namespace
