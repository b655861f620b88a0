// Renders a form with one parameter control of each control type in normal, locked and error states
// into the build folder (parameter_controls.png), so that a person can look at it. Nothing here
// compares pixels.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "paramix/ParamixClasses.h"
#include "paramix/ctlParameter.h"
#include "paramix/ctlParameterClass.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/FakeServices.h"
#include "platform/forms/Label.h"
#include "platform/forms/QtTextMeasure.h"
#include "platform/forms/UserControl.h"
#include "tests/support/TestTmp.h"

using namespace platform;
using paramix::ctlParameter;

namespace {

std::string OutputFolder()
{
    return testsupport::TestTmp().string();
}

// Draws a filled disc with a short mark on it. The transparent fill has to come first, because a
// new QPixmap holds undefined pixels and the corners outside the disc must let the form show
// through.
QPixmap StatusPicture(const QColor& color, const QString& mark)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(color);
    // Keeps the disc free of an outline; the text needs a pen again, so one is set before
    // drawText.
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(1, 1, 14, 14);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, mark);
    return p;
}

// One row of the picture. The list holds key:text entries joined by bars; the key is an item
// number or, for the bit list, a bit position, with -1 for the entry that stands for no bits set.
struct Sample {
    int type;
    const char* label;
    const char* unit;
    const char* list;
    Variant value;
};

}  // namespace

TEST(ParameterControlPicture, WritesAPngOfEveryControlTypeInEveryState)
{
    FakeServices services;
    Services real = Services::Current();
    // Captions are cut by measured width, so only the text measurement is replaced in this copy of
    // the current services; scope then puts the copy in force for the rest of the test.
    real.textMeasure = std::make_shared<QtTextMeasure>();
    ScopedServices scope(real);
    // The parameter controls are added below by kProgId, so their class has to be registered
    // before the form is filled.
    paramix::registerClasses();
    paramix::registerParameterControl(ClassRegistry::Global());

    const std::vector<Sample> samples = {
        {paramix::ctltNone, "No value control", "", "", Variant()},
        {paramix::ctltText, "Volume flow", "m3/h", "", Variant(12.34567)},
        {paramix::ctltCheck, "Low flow cut-off active", "", "", Variant(true)},
        {paramix::ctltList, "Flow direction", "",
         "0:Forward|1:Reverse|2:Forward and reverse, with a long text", Variant(int32_t{2})},
        {paramix::ctltBits, "Device status", "", "0:Empty pipe|1:Coil error|2:Overflow|-1:No error",
         Variant("1|0|1")},
        {paramix::ctltButton, "Reset counter", "", "", Variant()},
    };
    const char* states[] = {"normal", "locked", "error"};
    const int columnWidth = 330;
    const int rowHeight = 28;
    const int bitsHeight = 76;

    auto form = std::make_shared<UserControl>("frmParameters");
    // The rows start at 28 px; five of 28 and the bit list's 76 + 7 reach 251, within the form's 5
    // * 28 + 76 + 60 = 276 px.
    form->Move(0, 0, PxToTwips(3 * columnWidth + 20), PxToTwips(5 * rowHeight + bitsHeight + 60));
    form->Create(nullptr);
    form->SetBackColor(vbButtonFace);

    for (int s = 0; s < 3; ++s) {
        auto& heading = static_cast<Label&>(
            form->AddControl(std::make_shared<Label>(), std::string("lblState") + states[s], -1));
        heading.SetCaption(states[s]);
        heading.Move(PxToTwips(10 + s * columnWidth), PxToTwips(6), PxToTwips(200), PxToTwips(16));
        int top = 28;
        for (size_t i = 0; i < samples.size(); ++i) {
            const Sample& k = samples[i];
            // Column and row together keep the names on the form apart: ctlParameter2_4 is the bit
            // list in the error column.
            const std::string name = "ctlParameter" + std::to_string(s) + "_" + std::to_string(i);
            auto& c = dynamic_cast<ctlParameter&>(form->AddControl(ctlParameter::kProgId, name));
            const int height = k.type == paramix::ctltBits ? bitsHeight : 21;
            c.Move(PxToTwips(10 + s * columnWidth), PxToTwips(top), PxToTwips(columnWidth - 20),
                   PxToTwips(height));
            if (k.type == paramix::ctltBits) c.SetLabelStyle(paramix::ctlsTopLeftAdjust);
            // Type, list and format go in before the value, so that SetValue finds the child and
            // the entries it has to show. The flow of 12.34567 then appears as 12.346, and 2
            // selects the longest list entry.
            c.SetControlType(k.type);
            c.SetLabelText(k.label);
            c.SetUnitText(k.unit);
            c.SetValueList(k.list);
            c.SetValueFormat(k.type == paramix::ctltText ? "0.0##" : "");
            c.SetValue(k.value);
            c.SetStatusIcon(StatusPicture(QColor(0, 120, 215), "i"));
            c.SetStatusIconToolTip("Saved value");
            if (s == 1) {
                c.SetLocked(true);
                c.SetStatusIcon(StatusPicture(QColor(110, 110, 110), "L"));
            } else if (s == 2) {
                // No separate error property is set: red text, another icon and another tool tip
                // make up this state.
                c.SetValueForeColor(vbRed);
                c.SetStatusIcon(StatusPicture(QColor(220, 0, 0), "!"));
                c.SetStatusIconToolTip("Communication error");
            }
            // 21 + 7 gives the rowHeight of 28 that the form's height is computed with, so the two
            // have to change together.
            top += height + 7;
        }
    }
    form->SetShown(true);

    // QWidget::grab renders the widget and its children into a pixmap, so the picture does not
    // depend on what covers the window.
    const QImage image = form->Widget()->grab().toImage();
    ASSERT_FALSE(image.isNull());
    const std::string path = OutputFolder() + "/parameter_controls.png";
    EXPECT_TRUE(image.save(QString::fromStdString(path))) << path;
    form->Unload();
}
