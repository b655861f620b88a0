// Renders the value controls in their states into the build folder (paramix_value_controls.png), so
// that a person can look at them, and checks their registration. Nothing here compares pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>
#include <cstdlib>

#include "ParamixTestHost.h"
#include "paramix/ctlBitList.h"
#include "paramix/ctlCheckBox.h"
#include "paramix/ctlDropList.h"
#include "paramix/ctlParamHelp.h"
#include "paramix/ctlParamSite.h"
#include "paramix/ctlParameter.h"
#include "platform/core/ClassRegistry.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ListView.h"
#include "platform/forms/QtTextMeasure.h"
#include "tests/support/TestTmp.h"

using namespace platform;
using namespace paramix;

namespace {

std::string OutputFolder()
{
    return testsupport::TestTmp().string();
}

// The cast is to a reference, so a program id registered for another class throws std::bad_cast
// here instead of handing on a null pointer. Places are given in pixels and turned into twips, the
// unit Move takes.
template <typename T>
T& Add(test::Host& host, const std::string& name, int x, int y, int w, int h)
{
    auto& c = dynamic_cast<T&>(host.AddControl(T::kProgId, name));
    c.Move(PxToTwips(x), PxToTwips(y), PxToTwips(w), PxToTwips(h));
    return c;
}

// The name is made from y ("chk8", "chk30"), so two check boxes of one host need different heights
// to have different names.
ctlCheckBox& AddCheck(test::Host& host, const std::string& caption, int y)
{
    auto& check = Add<ctlCheckBox>(host, "chk" + std::to_string(y), 8, y, 150, 21);
    check.TrimCaption(caption, "...");
    return check;
}

// Each item is a pair of its data number and its text. The choice is a position in the list, not a
// data number: with {-1, "User value"} first, choice 0 picks that item.
ctlDropList& AddDropList(test::Host& host, int y, const std::vector<std::pair<int32_t, std::string>>& items,
                         int choice)
{
    auto& list = Add<ctlDropList>(host, "cbo" + std::to_string(y), 170, y, 140, 21);
    ComboBox& combo = list.Combo();
    for (const auto& [data, text] : items) {
        combo.AddItem(text);
        // The data belongs to the item just added, which is the last one as long as the combo
        // keeps items in the order they are added.
        combo.SetItemData(combo.ListCount() - 1, data);
    }
    list.TrimDropList("...");
    combo.SetListIndex(choice);
    list.TrimValueText("...");
    return list;
}

// The name comes from x, so the lists at 8 and 170 are "lst8" and "lst170". The entry for bit -1
// stands for no bit set and stays unchecked, while bits 0 and 2 are checked by their keys.
ctlBitList& AddBitList(test::Host& host, int x, bool enabled)
{
    auto& bits = Add<ctlBitList>(host, "lst" + std::to_string(x), x, 120, 150, 80);
    bits.AddEntry(-1, "No error");
    bits.AddEntry(0, "Empty pipe");
    bits.AddEntry(1, "Coil current out of range");
    bits.AddEntry(2, "Electrode fault");
    bits.List().Item(Variant("Entry0")).SetChecked(true);
    bits.List().Item(Variant("Entry2")).SetChecked(true);
    // Enabled is set first, so that the images and the lock of the no-bit entry are worked out for
    // the state that is to be shown.
    bits.SetEnabled(enabled);
    bits.UpdateImages();
    bits.SetEntryNoBitsSetIsLocked(true);
    return bits;
}

}  // namespace

// Program ids are matched without regard to case but as a whole: "Paramix.ctlDropLists" finds
// nothing. CreateAs also gives null when the id is known but its class is not the type asked for,
// as with ctlCheckBox for the drop list's id.
TEST(ParamixClasses, ValueControlsAreCreatedByTheirProgIds)
{
    ClassRegistry::Global().Unregister(ctlParameter::kProgId);  // a test before may have registered it alone
    registerClasses();
    registerClasses();  // again: nothing changes
    FakeServices services;
    const auto& registry = ClassRegistry::Global();
    EXPECT_NE(registry.CreateAs<ctlDropList>("Paramix.ctlDropList"), nullptr);
    EXPECT_NE(registry.CreateAs<ctlBitList>("paramix.ctlbitlist"), nullptr);
    EXPECT_NE(registry.CreateAs<ctlCheckBox>("PARAMIX.CTLCHECKBOX"), nullptr);
    EXPECT_EQ(registry.CreateAs<ctlCheckBox>("Paramix.ctlDropList"), nullptr);
    EXPECT_EQ(registry.CreateAs<ctlDropList>("Paramix.ctlDropLists"), nullptr);
    auto parameter = registry.CreateAs<ctlParameter>("Paramix.ctlParameter");
    ASSERT_NE(parameter, nullptr);
    EXPECT_EQ(registry.ClsidFromProgId("paramix.ctlparameter"), Guid::Parse(ctlParameter::kClsid));
    EXPECT_NE(registry.CreateByName(std::string("clsid:") + ctlParameter::kClsid), nullptr);
    EXPECT_NE(registry.CreateAs<ctlParamSite>("Paramix.ctlParamSite"), nullptr);
    EXPECT_NE(registry.CreateAs<ctlParamHelp>("Paramix.ctlParamHelp"), nullptr);
}

TEST(ParamixPicture, WritesAPngOfTheValueControlsInTheirStates)
{
    FakeServices services;
    // Only the text measure is exchanged; the other services are copied from the fakes now in
    // force. The scope is declared after the fakes and so ends before them, putting them back
    // while they still exist.
    Services real = Services::Current();
    real.textMeasure = std::make_shared<QtTextMeasure>();  // the picture shows real fonts
    ScopedServices scope(real);
    registerClasses();

    auto host = std::make_shared<test::Host>();
    host->Move(0, 0, PxToTwips(330), PxToTwips(210));
    host->Create(nullptr);

    AddCheck(*host, "Unchecked", 8);
    AddCheck(*host, "Checked", 30).SetValue(1);
    auto& disabled = AddCheck(*host, "Disabled and checked", 52);
    disabled.SetValue(1);
    disabled.SetEnabled(false);
    auto& locked = AddCheck(*host, "Locked (read only) and checked", 74);
    locked.SetValue(1);
    locked.SetLocked(true);
    auto& pressed = AddCheck(*host, "Space held down", 96);
    // The key is held down until the picture has been taken, as the pressed look lasts only that
    // long.
    QTest::keyPress(pressed.Widget(), Qt::Key_Space);

    AddDropList(*host, 8, {{0, "Off"}, {1, "Temperature of the electronics"}}, 1);
    AddDropList(*host, 40, {{-1, "User value"}, {0, "Off"}}, 0);
    auto& lockedList = AddDropList(*host, 72, {{0, "Off"}, {1, "On"}}, 1);
    lockedList.SetValueBackColor(vbButtonFace);

    AddBitList(*host, 8, true);
    AddBitList(*host, 170, false);

    host->SetShown(true);
    host->Widget()->show();
    // Lets the events queued by showing the host run before its picture is grabbed.
    QApplication::processEvents();
    const QImage image = host->Widget()->grab().toImage();
    ASSERT_FALSE(image.isNull());
    const std::string path = OutputFolder() + "/paramix_value_controls.png";
    EXPECT_TRUE(image.save(QString::fromStdString(path))) << path;
    // Letting go of the key completes the stroke, which turns the box from 0 to 1. This comes
    // after the grab, so the picture does not show the check.
    QTest::keyRelease(pressed.Widget(), Qt::Key_Space);
    EXPECT_EQ(pressed.Value(), 1);
    // The references taken above point to controls that the host holds, so it is unloaded only
    // after their last use.
    host->Unload();
}
