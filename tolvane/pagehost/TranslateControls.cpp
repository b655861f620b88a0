/*
 * Sets the captions of a page's controls from the dictionary. Each control that takes a caption
 * gets a key, the text under that key is passed through TranslateDocument, and the result becomes
 * the caption. A control without a text keeps the caption it has.
 */
#include "tolvane/pagehost/TranslateControls.h"

#include "runtime/DTMContext.h"
#include "runtime/Dictionary.h"

namespace tolvane {

namespace {

bool TakesCaption(const platform::Control& c)
{
    using platform::ControlKind;
    switch (c.Kind()) {
        case ControlKind::Frame:
        case ControlKind::CommandButton:
        case ControlKind::Label:
        case ControlKind::CheckBox:
        case ControlKind::OptionButton:
        case ControlKind::Menu:
            return true;
        case ControlKind::UserControl:
            // User controls share one kind, so the separator is recognised by its type name.
            return c.TypeName() == "ctlSeparator";
        default:
            return false;
    }
}

}  // namespace

std::string ControlTextKey(const std::string& prefix, const platform::Control& control)
{
    std::string key = prefix + control.Name();
    // With prefix "pg", a single control "opt" gives "pgopt", and the array member with index 2
    // gives "pgopt_2".
    if (control.IsArrayMember()) key += "_" + std::to_string(control.Index());
    return key;
}

void TranslateControls(runtime::DTMContext& context, const std::string& prefix,
                       const platform::ControlCollection& pageControls)
{
    runtime::Dictionary& dictionary = context.Dictionary();
    const runtime::DictionarySection keys = dictionary.Section("keys");
    for (const auto& c : pageControls) {
        if (!TakesCaption(*c)) continue;
        try {
            const std::string key = ControlTextKey(prefix, *c);
            // A nameless control outside an array adds nothing to the prefix, so there is no key
            // to look up.
            if (key.size() <= prefix.size()) continue;
            const platform::Variant t = dictionary.GetText(keys, key, "text");
            const auto* text = t.Get<std::string>();
            if (!text || text->empty()) continue;
            // TranslateDocument works on the string it is given, so it gets a copy and not the
            // constant variant's text.
            std::string caption = *text;
            dictionary.TranslateDocument(context, caption, keys.Name(), "text");
            c->SetCaption(caption);
        } catch (const std::exception&) {
            // A control whose caption cannot be set keeps the one it has; the others are still translated.
        }
    }
}

}  // namespace tolvane
