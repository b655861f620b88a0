// The labels of the trend chart: no two touch and all stay on the chart, whatever its size and scales.
#include <QWidget>
#include <memory>

#include <gtest/gtest.h>

#include "platform/forms/Twips.h"
#include "tolvane/online/ctlTrendChart.h"

namespace {

TEST(ctlTrendChart, NoTwoLabelsOverlapAndAllStayOnTheChart)
{
    struct Case {
        int width, height;
        double lo0, hi0, lo1, hi1;
    };
    // Each row gives the two curves scales of very different size or digits, so the widths of
    // their labels differ too.
    const Case cases[] = {
        {700, 300, 3.239169, 12.92193, 0, 0.000123},
        {700, 300, -12345.678, 98765.4, 19.5, 20.5},
        {300, 90, 0, 1e-4, -1, 1},
        {250, 60, 0.001, 0.002, 1e6, 2e6},  // too short for a label on every tick
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        QWidget host;
        host.resize(c.width, c.height);
        auto chart = std::make_shared<tolvane::ctlTrendChart>();
        chart->platform::UserControl::Create(&host);
        // The host is sized in pixels and the chart in twips; both must describe the same area,
        // since the label rectangles are checked against the pixel size below.
        chart->SetWidth(platform::PxToTwips(c.width));
        chart->SetHeight(platform::PxToTwips(c.height));
        chart->SetScaleMin(0, c.lo0);
        chart->SetScaleMax(0, c.hi0);
        chart->SetScaleMin(1, c.lo1);
        chart->SetScaleMax(1, c.hi1);
        for (int curve : {0, 1}) {
            chart->SetNextTime(curve, 1000.0);
            chart->AddValue(curve, c.lo0);
        }
        // Rendering the host paints its children as well, without showing a window, so a paint has
        // run before the label rectangles are read.
        host.grab();
        const std::vector<QRectF>& labels = chart->LabelRects();
        // Two curves with two value labels each and one time label make 5. Without this check an
        // empty list would pass the loops below.
        ASSERT_GE(labels.size(), 5u) << "two value labels per curve and a time label at least";
        const QRectF whole(0, 0, c.width, c.height);
        for (size_t i = 0; i < labels.size(); ++i) {
            EXPECT_TRUE(whole.contains(labels[i])) << i;
            // Starting at i + 1 takes each pair once and never compares a label with itself.
            for (size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(labels[i].intersects(labels[j])) << i << " " << j;
        }
    }
}

}  // namespace
