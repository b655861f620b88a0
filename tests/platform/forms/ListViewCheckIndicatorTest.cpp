// A list view shows check indicators only with Checkboxes on; the items' Checked state is kept
// either way.
#include <gtest/gtest.h>
#include <QImage>
#include <QListWidget>
#include <QStyledItemDelegate>

#include "platform/forms/ListView.h"

using namespace platform;

namespace {

// The delegate's own decision whether an item gets a check indicator.
class IndicatorProbe : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::initStyleOption;
};

struct List {
    List()
    {
        View()->resize(200, 80);
        list.Add("Entry0", "Bit zero");
        list.Add("Entry1", "Bit one");
    }
    QListWidget* View() const { return static_cast<QListWidget*>(list.Widget()); }
    bool ShowsIndicator(int row) const
    {
        IndicatorProbe probe;
        QStyleOptionViewItem option;
        probe.initStyleOption(&option, View()->model()->index(row, 0));
        return (option.features & QStyleOptionViewItem::HasCheckIndicator) != 0;
    }
    QImage Picture() const { return View()->grab().toImage(); }

    ListView list;
};

}  // namespace

TEST(ListViewCheckIndicator, WithoutCheckboxesACheckedItemShowsNoIndicator)
{
    List l;
    const QImage unchecked = l.Picture();
    l.list.Item(Variant("Entry0")).SetChecked(true);
    EXPECT_TRUE(l.list.Item(Variant("Entry0")).Checked());
    EXPECT_FALSE(l.ShowsIndicator(0));
    EXPECT_FALSE(l.ShowsIndicator(1));
    EXPECT_FALSE(l.View()->item(0)->data(Qt::CheckStateRole).isValid());
    EXPECT_EQ(l.Picture(), unchecked);
}

TEST(ListViewCheckIndicator, SwitchingCheckboxesShowsAndHidesTheKeptStates)
{
    List l;
    ListItem& first = l.list.Item(Variant("Entry0"));
    first.SetChecked(true);

    l.list.SetCheckboxes(true);
    EXPECT_TRUE(l.ShowsIndicator(0));
    EXPECT_TRUE(l.ShowsIndicator(1));
    EXPECT_EQ(l.View()->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(l.View()->item(1)->checkState(), Qt::Unchecked);
    const QImage shown = l.Picture();
    first.SetChecked(false);  // with boxes on a change by code shows at once
    EXPECT_EQ(l.View()->item(0)->checkState(), Qt::Unchecked);
    EXPECT_NE(l.Picture(), shown);
    first.SetChecked(true);

    l.list.SetCheckboxes(false);
    EXPECT_FALSE(l.ShowsIndicator(0));
    EXPECT_TRUE(first.Checked());
    first.SetChecked(false);
    first.SetChecked(true);  // changes by code while the boxes are off stay in the model
    EXPECT_FALSE(l.ShowsIndicator(0));

    l.list.SetCheckboxes(true);
    EXPECT_EQ(l.View()->item(0)->checkState(), Qt::Checked);
}
