#include "tolvane/widgets/ExchangeFailureText.h"

#include <algorithm>
#include <memory>

#include "platform/core/Variant.h"
#include "runtime/CommError.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/LanguageHelpers.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DownloadCheck.h"

namespace tolvane::ExchangeFailureText {
namespace {

using LanguageHelpers::GetLangText;

struct Kind {
    std::string what;
    std::vector<std::string> names;
    std::vector<std::string> hidden;  // rows the page hides, named only when no shown row failed
};

// The dictionary key of what a communication error says; empty for none.
const char* CommErrorKey(int32_t statusFlags)
{
    switch ((statusFlags & runtime::CommError::kStatusMask) >> 16) {
        case runtime::ceNoAnswer:
            return "ctlReadWrite_NoAnswer";
        case runtime::ceBadResponse:
            return "ctlReadWrite_BadAnswer";
        case runtime::ceNotConnected:
            return "ctlReadWrite_NotConnected";
        case runtime::ceRequestRefused:
            return "ctlReadWrite_NotSent";
        default:
            return "";
    }
}

void AddName(std::vector<std::string>& names, const std::string& name)
{
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

// The names of an element, or of the members of a group, as a message outside a page names them.
std::vector<std::string> Labels(runtime::DTMContext& context, DownloadCheck::ValueNames& nameOf,
                                const clsDataElement& element)
{
    std::vector<std::string> labels;
    if (!element.Label.empty()) AddName(labels, nameOf(element));
    if (labels.empty())
        for (const auto& member : context.Parameters().GetGroupMembers(element.Name))
            if (const auto* own = dynamic_cast<const clsDataElement*>(member.get());
                own && !own->Label.empty())
                AddName(labels, nameOf(*own));
    return labels;
}

// The names of an element: the page's rows that its request carries (those it shows, or those it hides)
// when the page named rows, else its own name or those of its members.
std::vector<std::string> NamesOf(runtime::DTMContext& context, DownloadCheck::ValueNames& nameOf,
                                 const clsDataElement& element,
                                 const std::vector<runtime::RequestList::Row>& rows, bool shown = true)
{
    if (rows.empty()) return shown ? Labels(context, nameOf, element) : std::vector<std::string>{};
    std::vector<std::string> names;
    for (const runtime::RequestList::Row& row : rows)
        if (row.element == element.Name && row.shown == shown) AddName(names, row.label);
    return names;
}

// A page's rows are all named; a list without rows names a few and counts the rest.
std::string Names(runtime::DTMContext& context, const std::vector<std::string>& names, bool all)
{
    std::string text;
    const size_t shown = all ? names.size() : std::min(names.size(), kNamesShown);
    for (size_t i = 0; i < shown; ++i) text += (i ? ", " : "") + names[i];
    if (names.size() > shown)
        text += " " + GetLangText(context, "ctlReadWrite_AndMore",
                                  platform::Variant(static_cast<int32_t>(names.size() - shown)));
    return text;
}

std::string OneOrMore(runtime::DTMContext& context, const std::string& key, size_t count)
{
    return GetLangText(context, count == 1 ? key + "_one" : key);
}

}  // namespace

std::string LackedReason(runtime::DTMContext& context)
{
    return GetLangText(context, "ctlReadWrite_Lacked");
}

// A value no read brings (the device only takes it) is told apart by the advice it gets.
std::string UnreadLackedReason(runtime::DTMContext& context)
{
    return GetLangText(context, "ctlReadWrite_LackedGiveNext");
}

std::string LackedReason(runtime::DTMContext& context, const clsDataElement& element)
{
    const auto group = element.GetParentParameter(context.Parameters());
    const bool readable = element.HARTParamReadCommand >= 0 || (group && group->HARTParamReadCommand >= 0);
    return readable ? LackedReason(context) : UnreadLackedReason(context);
}

std::string LeftOutWithReason(runtime::DTMContext& context)
{
    return GetLangText(context, "ctlReadWrite_LeftOutWith");
}

std::string NotInDeviceReason(runtime::DTMContext& context)
{
    return GetLangText(context, "ctlReadWrite_NotInDevice");
}

Message Make(runtime::DTMContext& context, const std::vector<runtime::ExchangeFailure>& failures,
             bool writing, const std::vector<std::shared_ptr<runtime::IPrivateDataElement>>& written,
             const std::vector<runtime::RequestList::Row>& rows, const std::string& heading)
{
    runtime::ParameterCollection& parameters = context.Parameters();
    const bool page = !rows.empty();
    DownloadCheck::ValueNames nameOf(context);
    std::vector<Kind> kinds;
    for (const runtime::ExchangeFailure& failure : failures) {
        // A value refused before sending is named by its label already; the reason is the page's.
        std::string what = failure.reason;
        std::vector<std::string> names, hidden;
        if (const auto element =
                std::dynamic_pointer_cast<clsDataElement>(parameters.Find(failure.element))) {
            if (const std::string key = CommErrorKey(element->StatusFlags()); !key.empty())
                what = GetLangText(context, key);
            // A page names the rows it shows; a request that carries none of them, its hidden rows.
            names = NamesOf(context, nameOf, *element, rows);
            hidden = NamesOf(context, nameOf, *element, rows, false);
            if (names.empty() && !page) names.push_back(failure.element);
        } else {
            names.push_back(failure.element);
        }
        auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const Kind& k) { return k.what == what; });
        if (kind == kinds.end()) kind = kinds.insert(kinds.end(), Kind{what, {}, {}});
        for (const std::string& name : names) AddName(kind->names, name);
        for (const std::string& name : hidden) AddName(kind->hidden, name);
    }
    // Rows the page hides are named when nothing it shows failed: else the message would name nothing.
    const bool shownFailed =
        std::any_of(kinds.begin(), kinds.end(), [](const Kind& k) { return !k.names.empty(); });
    if (!shownFailed)
        for (Kind& kind : kinds)
            for (const std::string& name : kind.hidden)
                AddName(kind.names, GetLangText(context, "ctlReadWrite_NotShown", platform::Variant(name)));
    // Values the data set lacks: what became of them, and right after them how to give them a value.
    const std::string lackedReason = LackedReason(context);
    const std::string unreadLackedReason = UnreadLackedReason(context);
    const std::string leftOutWithReason = LeftOutWithReason(context);
    const std::string notInDeviceReason = NotInDeviceReason(context);
    const auto lacked = [&](const std::string& what) {
        return what == lackedReason || what == unreadLackedReason;
    };
    std::string text;
    bool lackedTold = false;
    for (const Kind& kind : kinds) {
        if (writing && lacked(kind.what)) {
            // One heading for every lacked value; the advice offers Read only for those a read brings.
            if (lackedTold) continue;
            lackedTold = true;
            std::vector<std::string> all, unread;
            for (const Kind& k : kinds) {
                if (!lacked(k.what)) continue;
                for (const std::string& name : k.names) AddName(all, name);
                if (k.what == unreadLackedReason)
                    for (const std::string& name : k.names) AddName(unread, name);
            }
            std::string next;
            if (unread.empty())
                next = OneOrMore(context, "ctlReadWrite_LackedNext", all.size());
            else if (unread.size() == all.size())
                next = OneOrMore(context, "ctlReadWrite_LackedGiveNext", all.size());
            else
                next = GetLangText(
                    context,
                    unread.size() == 1 ? "ctlReadWrite_LackedMixedNext_one" : "ctlReadWrite_LackedMixedNext",
                    platform::Variant(Names(context, unread, true)));
            text += "\n\n" + OneOrMore(context, "ctlReadWrite_Lacked", all.size()) + ":\n" +
                    Names(context, all, page) + "\n\n" + next;
            continue;
        }
        std::string what = kind.what;
        if (writing && what == leftOutWithReason && kind.names.size() == 1)
            what = GetLangText(context, "ctlReadWrite_LeftOutWith_one");
        if (writing && what == notInDeviceReason && kind.names.size() == 1)
            what = GetLangText(context, "ctlReadWrite_NotInDevice_one");
        text += "\n\n" + what + (kind.names.empty() ? "." : ":\n" + Names(context, kind.names, page));
    }
    std::vector<std::string> done;
    for (const auto& element : written) {
        const auto* own = dynamic_cast<const clsDataElement*>(element.get());
        if (!own) continue;
        for (const std::string& name : NamesOf(context, nameOf, *own, rows)) {
            const bool notWritten = std::any_of(kinds.begin(), kinds.end(), [&](const Kind& k) {
                return std::find(k.names.begin(), k.names.end(), name) != k.names.end();
            });
            if (!notWritten) AddName(done, name);
        }
    }
    // Values the page chose to leave out are no failure: the device keeps its own.
    const bool onlyLeftOut =
        writing && !kinds.empty() && std::all_of(kinds.begin(), kinds.end(), [&](const Kind& k) {
            return lacked(k.what) || k.what == leftOutWithReason || k.what == notInDeviceReason;
        });
    if (!heading.empty()) {
        if (writing && !done.empty())
            text +=
                "\n\n" + GetLangText(context, "ctlReadWrite_Written") + ":\n" + Names(context, done, page);
        return {heading + text, true};
    }
    if (onlyLeftOut && written.empty())
        return {GetLangText(context, "ctlReadWrite_WroteNothing", platform::Variant(text)), false};
    if (!writing || done.empty() || kinds.empty())
        return {GetLangText(context, writing ? "ctlReadWrite_WriteFailed" : "ctlReadWrite_ReadFailed",
                            platform::Variant(text)),
                true};
    text += "\n\n" + GetLangText(context, "ctlReadWrite_Written") + ":\n" + Names(context, done, page);
    return {GetLangText(context, "ctlReadWrite_WritePartly", platform::Variant(text)), !onlyLeftOut};
}

}  // namespace tolvane::ExchangeFailureText
