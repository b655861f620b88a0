/*
 * Turns the rows of a form table into controls on a form, one row at a time in table order. A
 * row's container is looked up among the controls already built, so it has to stand earlier in the
 * table. Each row is created, positioned, given its properties and then added, with user controls
 * taking a longer path than standard ones. A VbError stops the build and leaves with the form and
 * control named in its text.
 */
#include "platform/forms/FormBuilder.h"

#include <charconv>

#include "platform/core/VbError.h"
#include "platform/forms/StandardControls.h"
#include "platform/forms/UserControl.h"

namespace platform {

namespace {

bool IsExtenderProperty(const std::string& name)
{
    return name == "Visible" || name == "Enabled" || name == "TabStop" || name == "ToolTipText" ||
           name == "Tag";
}

std::string RowName(const FormRow& row)
{
    return row.index < 0 ? row.name : row.name + "(" + std::to_string(row.index) + ")";
}

// "fraA" or "fraA(2)".
Control* FindContainer(const UserControl& form, const std::string& ref)
{
    const auto open = ref.find('(');
    if (open == std::string::npos || ref.back() != ')') return form.Controls().Find(ref);
    int index = -1;
    const char* first = ref.data() + open + 1;
    const char* last = ref.data() + ref.size() - 1;
    // The number must reach up to the closing bracket: "fraA(2)" gives 2, while "fraA(2x)" stops
    // at the x and finds nothing. For "fraA()" index stays -1, which matches no array member.
    if (std::from_chars(first, last, index).ptr != last) return nullptr;
    return form.Controls().Find(std::string_view(ref).substr(0, open), index);
}

std::shared_ptr<Control> Create(const FormRow& row)
{
    if (row.factory) return row.factory();
    return CreateStandardControl(row.kind);
}

}  // namespace

void FormBuilder::BuildRow(UserControl& form, const FormRow& row)
{
    if (row.name.empty()) throw VbError(vbErrInvalidArgument, "", "a row without a name");
    Control* container = nullptr;
    if (!row.container.empty()) {
        container = FindContainer(form, row.container);
        if (!container)
            throw VbError(vbErrInvalidArgument, "", "container " + row.container + " not found before it");
    }
    auto control = Create(row);
    if (!control) throw VbError(vbErrInvalidArgument, "", "no factory for a user control");
    if (control->Kind() != row.kind) throw VbError(vbErrInvalidArgument, "", "factory made another kind");
    control->Move(row.left, row.top, row.width, row.height);

    auto* uc = dynamic_cast<UserControl*>(control.get());
    PropertyBag bag;
    for (const auto& p : row.properties) {
        // A user control's own properties are gathered in the bag for Create below; the extender
        // ones are set on it directly, as for a standard control.
        if (uc && !IsExtenderProperty(p.name))
            bag.WriteProperty(p.name, p.value);
        else
            control->SetDesignProperty(p.name, p.value);
    }
    if (uc) {
        // Sited on the form first, so that its own build and ReadProperties see their container.
        form.Place(*uc, row.name, row.index, container);
        uc->Create(nullptr, &bag);
        form.controls_.Add(std::move(control));
    } else {
        form.AddControl(std::move(control), row.name, row.index, container);
    }
}

void FormBuilder::Build(UserControl& form, const FormTable& table)
{
    for (const auto& row : table) {
        const auto& controls = form.Controls();
        // A plain name clashes with a plain control or any array of that name. An array member
        // clashes with its own index or a plain control, so cmd(0) and cmd(1) can stand together.
        const bool taken = row.index < 0 ? controls.Find(row.name) || !controls.Array(row.name).empty()
                                         : controls.Find(row.name, row.index) || controls.Find(row.name);
        try {
            if (taken) throw VbError(360, "", "name used twice");
            BuildRow(form, row);
        } catch (const VbError& e) {
            // The error number is kept; only source and description are replaced.
            throw VbError(e.Number(), form.TypeName(),
                          "Form " + form.TypeName() + ", control " + RowName(row) + ": " + e.Description());
        }
    }
}

}  // namespace platform
