// A text the drop list shows in its overlay is shown from its first letter.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "ParamixTestHost.h"
#include "paramix/ctlDropList.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/QtTextMeasure.h"
#include "platform/forms/TextBox.h"

using namespace platform;
using paramix::ctlDropList;

TEST(DropListShownText, StartsAtItsFirstLetter)
{
    FakeServices services;
    Services real = Services::Current();
    real.textMeasure = std::make_shared<QtTextMeasure>();  // the edit field draws with the real font
    ScopedServices scope(real);
    paramix::test::HostedControl<ctlDropList> list{ctlDropList::kProgId, "cboValue", 120, 21};
    ComboBox& combo = list->Combo();
    for (const std::string text : {"Off", "Forward and reverse flow", "Temperature of the electronics"}) {
        combo.AddItem(text);
        combo.SetItemData(combo.ListCount() - 1, combo.ListCount() - 1);
    }
    list->TrimDropList("...");
    auto* edit = static_cast<QLineEdit*>(list->Overlay().Widget());
    for (const int index : {1, 2, 0, 2}) {
        combo.SetListIndex(index);
        list->TrimValueText("...");
        // A choice made while the drop list holds the focus keeps its whole text selected instead.
        const bool selected = edit->hasFocus() && edit->selectedText() == edit->text();
        EXPECT_TRUE(selected || edit->cursorPosition() == 0)
            << list->Overlay().Text() << " at " << edit->cursorPosition();
    }
}
