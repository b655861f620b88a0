// Controls whose drawings Qt's style caches by palette hand the style one palette per set of colours, so
// a control made again with the same colours reuses the cached drawing instead of adding one.
#include <gtest/gtest.h>

#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>
#include <functional>
#include <memory>
#include <ostream>

#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/OleColor.h"

using namespace platform;

namespace {

// Notes the palette of the last option the style was asked to draw a whole control with.
class RecordingStyle : public QProxyStyle {
public:
    // Naming the base style keeps the drawing path the same whatever style the desktop would
    // choose.
    RecordingStyle() : QProxyStyle("Fusion") {}
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        // Copying a QPalette shares its data and keeps its cache key, so the key read later is the
        // one the style was given.
        if (element == CE_PushButton) palette = option->palette;
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        if (control == CC_ComboBox) palette = option->palette;
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
    // Mutable because the drawing functions are const. It keeps the last palette noted, so one
    // recorder can serve several controls in turn.
    mutable QPalette palette;
};

// The key identifies shared palette data, not colour values: two palettes built separately from
// equal colours have different keys but still compare equal. That is why key and colours are
// recorded apart.
struct Drawn {
    qint64 key = 0;
    QPalette::ColorGroup group = QPalette::Active;
    bool sameColoursAsTheWidget = false;
};

Drawn Draw(Control& control, RecordingStyle& style)
{
    QWidget* widget = control.Widget();
    widget->setStyle(&style);
    widget->resize(120, 24);
    // Grabbing renders the widget at once without showing it, so the recorder has its palette
    // before the next statement reads it.
    widget->grab();
    Drawn drawn{style.palette.cacheKey(), style.palette.currentColorGroup(),
                style.palette == widget->palette()};
    // A widget does not own the style set on it, and this one may be destroyed right after the
    // call, so it goes back to the application's style first.
    widget->setStyle(nullptr);
    return drawn;
}

struct Case {
    const char* name;
    // A factory rather than a control, because a test needs several fresh controls from one
    // parameter and gtest copies its parameters.
    std::function<std::unique_ptr<Control>()> make;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class StylePaletteTest : public ::testing::TestWithParam<Case> {
protected:
    std::unique_ptr<Control> Make(OleColor back, OleColor fore, bool enabled = true) const
    {
        auto control = GetParam().make();
        control->SetBackColor(back);
        control->SetForeColor(fore);
        control->SetEnabled(enabled);
        return control;
    }
    RecordingStyle style;
};

TEST_P(StylePaletteTest, ControlsOfEqualColoursShareThePaletteTheStyleCachesBy)
{
    // The temporary control is destroyed at the end of this statement, so equal keys below mean
    // that a second, separate control was given the same palette data.
    const Drawn first = Draw(*Make(0x00FFFFFF, 0x00000000), style);
    const Drawn again = Draw(*Make(0x00FFFFFF, 0x00000000), style);
    const Drawn otherBack = Draw(*Make(0x00C0FFFF, 0x00000000), style);
    const Drawn otherFore = Draw(*Make(0x00FFFFFF, 0x000000FF), style);
    EXPECT_TRUE(first.sameColoursAsTheWidget);
    EXPECT_TRUE(otherBack.sameColoursAsTheWidget);
    EXPECT_EQ(again.key, first.key);
    // Different colours must not share a key, or the style would take a cached drawing in the
    // wrong colours.
    EXPECT_NE(otherBack.key, first.key);
    EXPECT_NE(otherFore.key, first.key);
    EXPECT_NE(otherFore.key, otherBack.key);
}

TEST_P(StylePaletteTest, ADisabledControlIsDrawnWithItsDisabledColours)
{
    const Drawn enabled = Draw(*Make(0x00FFFFFF, 0x00000000), style);
    const Drawn disabled = Draw(*Make(0x00FFFFFF, 0x00000000, false), style);
    EXPECT_EQ(disabled.group, QPalette::Disabled);
    // The widget is never shown, so the test does not insist on the active group, just on one that
    // is not disabled.
    EXPECT_NE(enabled.group, QPalette::Disabled);
    EXPECT_TRUE(disabled.sameColoursAsTheWidget);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, StylePaletteTest,
    ::testing::Values(Case{"ComboBox", [] { return std::unique_ptr<Control>(std::make_unique<ComboBox>()); }},
                      Case{"CommandButton",
                           [] { return std::unique_ptr<Control>(std::make_unique<CommandButton>()); }}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
