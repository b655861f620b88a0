/*
 * Carries a user control through its life cycle and keeps the controls on its form. Three flags
 * steer it: created_ lets resize, visibility and locale changes through to the hooks, shown_
 * filters out repeated Show and Hide calls, and terminated_ ends both for good. Creating, showing
 * and unloading pass down to nested user controls, while ambient values are looked up the other
 * way, through the parents. The widget half paints through its owner and hands keyboard focus on.
 */
#include "platform/forms/UserControl.h"

#include <QFocusEvent>
#include <QPainter>

#include "platform/core/ClassRegistry.h"

#include "platform/forms/FocusTracker.h"
#include "platform/forms/FormBuilder.h"
#include "platform/forms/Menu.h"
#include "platform/forms/PopupMenuPresenter.h"
#include "platform/forms/StandardControls.h"
#include "platform/forms/UserControlWidget.h"

namespace platform {

void UserControlWidget::paintEvent(QPaintEvent*)
{
    // The owner detaches itself on destruction, so a paint event arriving after that finds null
    // here.
    if (!owner_) return;
    QPainter painter(this);
    owner_->RaisePaint(painter);
}

void UserControlWidget::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Passes nest (a page in a pane in a window); a chain of nothing but empty stops ends here.
    static int passing = 0;
    const bool forward = event->reason() == Qt::TabFocusReason;
    const bool byKey = forward || event->reason() == Qt::BacktabFocusReason;
    const bool nothingToShow = width() == 0 || height() == 0;
    // Only Tab and Backtab pass the focus on; a mouse click leaves it here. A control of normal
    // size with no tab stop inside keeps the focus itself. The counter is shared by all these
    // widgets because focusNextPrevChild can re-enter this handler in another one before it
    // returns.
    if (byKey && passing < 64 && (nothingToShow || HoldsATabStop())) {
        ++passing;
        focusNextPrevChild(forward);
        --passing;
    }
}

// Visibility and enabling are tested relative to this widget, so a hidden or disabled ancestor
// does not change the answer.
bool UserControlWidget::HoldsATabStop() const
{
    for (const QWidget* w : findChildren<QWidget*>())
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisibleTo(this) && w->isEnabledTo(this))
            return true;
    return false;
}

UserControl::UserControl(std::string typeName)
    : Control(ControlKind::UserControl), typeName_(std::move(typeName))
{
    auto* w = new UserControlWidget(this);
    w->setAutoFillBackground(true);
    AttachWidget(w);
    FocusTracker::Install();
}

// The widget is detached first so that it no longer calls into an object being destroyed. Nested
// user controls are unloaded here, but this control's own Terminate is not run: a derived class's
// override is already out of reach in a base destructor, which is why the host calls Unload
// beforehand.
UserControl::~UserControl()
{
    if (auto* w = dynamic_cast<UserControlWidget*>(Widget())) w->Detach();
    for (const auto& c : controls_) {
        if (auto* uc = dynamic_cast<UserControl*>(c.get())) uc->Unload();
    }
    // Inner widgets go before their containers.
    while (!controls_.Empty()) controls_.Remove(controls_.Item(controls_.Count() - 1));
}

const FormTable& UserControl::Form() const
{
    // Static because the caller receives a reference that must outlive the call.
    static const FormTable empty;
    return empty;
}

AmbientProperties UserControl::Ambient() const
{
    const UserControl* host = Parent();
    if (!host) return hostAmbient_;
    // Recursion reaches the top control, whose host supplied the remaining values such as
    // LocaleID; each level then overwrites colours, font and name with its own, so the nearest
    // form wins.
    AmbientProperties a = host->Ambient();
    a.BackColor = host->BackColor();
    a.ForeColor = host->ForeColor();
    a.Font = host->Font();
    a.DisplayName = Name();
    return a;
}

void UserControl::SetHostAmbient(const AmbientProperties& ambient)
{
    // Compared before the old values are overwritten, and stored before notifying, so a handler
    // that reads Ambient() gets the new locale.
    const bool localeChanged = ambient.LocaleID != hostAmbient_.LocaleID;
    hostAmbient_ = ambient;
    if (localeChanged && created_) NotifyLocaleChanged();
}

void UserControl::NotifyLocaleChanged()
{
    AmbientChanged("LocaleID");
    for (const auto& c : controls_) {
        if (auto* uc = dynamic_cast<UserControl*>(c.get()); uc && uc->created_) uc->NotifyLocaleChanged();
    }
}

void UserControl::Create(QWidget* hostWidget, const PropertyBag* bag)
{
    if (created_) return;
    // A widget that already has a parent stays where it is.
    if (hostWidget && Widget() && !Widget()->parentWidget()) {
        Widget()->setParent(hostWidget);
        ApplyGeometry();
    }
    FormBuilder::Build(*this, Form());
    Initialize();
    if (bag)
        ReadProperties(*bag);
    else
        InitProperties();
    // Set only after the hooks, so size changes made while building do not reach Resize; the
    // single call below covers them.
    created_ = true;
    Resize();
}

void UserControl::Save(PropertyBag& bag)
{
    WriteProperties(bag);
    // Cleared after writing, so a PropertyChanged raised by WriteProperties itself does not leave
    // the control marked as changed.
    propertiesChanged_ = false;
}

void UserControl::SetShown(bool shown)
{
    if (shown == shown_ || terminated_) return;
    // Changed before the hooks run, so a nested call with the same value returns at once. Show
    // runs outermost first, Hide innermost first. Hiding also reaches nested controls that are not
    // Visible.
    shown_ = shown;
    if (shown) Show();
    for (const auto& c : controls_) {
        auto* uc = dynamic_cast<UserControl*>(c.get());
        if (uc && uc->created_ && (!shown || uc->Visible())) uc->SetShown(shown);
    }
    if (!shown) Hide();
}

void UserControl::Unload()
{
    if (terminated_) return;
    // Hide has to come before terminated_ is set, since SetShown refuses afterwards. Setting the
    // flag before Terminate makes a repeated Unload from within that hook return at once.
    if (shown_) SetShown(false);
    terminated_ = true;
    if (created_) Terminate();
    for (const auto& c : controls_) {
        if (auto* uc = dynamic_cast<UserControl*>(c.get())) uc->Unload();
    }
}

void UserControl::PropertyChanged(const std::string& propertyName)
{
    propertiesChanged_ = true;
    PropertyChangedNotify.Raise(propertyName);
}

void UserControl::Resized()
{
    if (created_ && !terminated_) Resize();
}

void UserControl::VisibleChanged()
{
    // A control without a parent is not affected here; its host calls SetShown.
    if (created_ && ParentShown()) SetShown(Visible());
}

bool UserControl::ParentShown() const
{
    return Parent() && Parent()->Shown();
}

void UserControl::Place(Control& control, const std::string& name, int index, Control* container)
{
    control.name_ = name;
    control.index_ = index;
    // The parent is this form even when the control sits inside another container on it.
    control.parent_ = this;
    control.SetContainer(container);
}

Control& UserControl::AddControl(std::shared_ptr<Control> control, const std::string& name, int index,
                                 Control* container)
{
    if (name.empty()) throw VbError(vbErrInvalidArgument, TypeName(), "A control needs a name");
    // A negative index means a plain control, whose name alone must be free; otherwise the pair of
    // name and index must be.
    if ((index < 0 ? controls_.Find(name) : controls_.Find(name, index)) != nullptr)
        throw VbError(360, name, "Object already loaded");
    Control& c = *control;
    Place(c, name, index, container);
    // Added before Create, so the collection already holds the control when its hooks run. The
    // reference stays good because the collection takes over the same object.
    controls_.Add(std::move(control));
    if (auto* uc = dynamic_cast<UserControl*>(&c)) {
        uc->Create(nullptr, nullptr);
        if (shown_ && uc->Visible()) uc->SetShown(true);
    }
    return c;
}

Control& UserControl::AddControl(const std::string& progId, const std::string& name, Control* container)
{
    std::string error;
    auto control = ClassRegistry::Global().CreateAs<Control>(progId, &error);
    if (!control) throw VbError(711, TypeName(), "Invalid class string \"" + progId + "\": " + error);
    return AddControl(std::move(control), name, -1, container);
}

Control& UserControl::LoadArrayMember(const std::string& name, int index)
{
    const auto members = controls_.Array(name);
    if (members.empty()) throw VbError(340, name, "Control array element '" + name + "' doesn't exist");
    if (controls_.Find(name, index)) throw VbError(360, name, "Object already loaded");
    // The first member of the array serves as the pattern, and its container is reused too.
    const Control& lowest = *members.front();
    auto copy = CreateStandardControl(lowest.Kind());
    if (!copy) throw VbError(vbErrInvalidArgument, name, "Cannot load a member of " + name);
    Control& c = *copy;
    Place(c, name, index, lowest.Container());
    // UnloadArrayMember accepts only members carrying this mark.
    c.loadedAtRunTime_ = true;
    c.SetFont(lowest.Font());
    c.Move(lowest.Left(), lowest.Top(), lowest.Width(), lowest.Height());
    c.SetBackColor(lowest.BackColor());
    c.SetForeColor(lowest.ForeColor());
    if (HasCaption(lowest.Kind())) c.SetCaption(lowest.Caption());
    c.SetToolTipText(lowest.ToolTipText());
    c.SetTag(lowest.Tag());
    c.SetEnabled(lowest.Enabled());
    c.SetTabStop(lowest.TabStop());
    c.SetVisible(lowest.Kind() == ControlKind::Menu ? lowest.Visible() : false);
    controls_.Add(std::move(copy));
    return c;
}

void UserControl::UnloadArrayMember(const std::string& name, int index)
{
    Control* c = controls_.Find(name, index);
    if (!c) throw VbError(340, name, "Control array element '" + name + "' doesn't exist");
    if (!c->loadedAtRunTime_) throw VbError(362, name, "Can't unload controls created at design time");
    controls_.Remove(*c);
}

void UserControl::PopupMenu(Menu& menu)
{
    std::vector<Menu*> items;
    for (const auto& c : controls_) {
        auto* m = dynamic_cast<Menu*>(c.get());
        // Only direct children of the menu are offered; items of its submenus have a different
        // container. Disabled items are listed, but choosing one raises nothing.
        if (m && m->Container() == &menu && m->Visible()) items.push_back(m);
    }
    if (items.empty()) return;
    if (Menu* chosen = CurrentPopupMenuPresenter().Choose(Widget(), items); chosen && chosen->Enabled()) {
        chosen->Click.Raise();
    }
}

}  // namespace platform
