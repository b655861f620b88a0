#pragma once
// What a download would do wrong, found before its first write and said in the dictionary's words:
// values that fail their check or cannot be coded (the download is refused whole), values the project
// did not hold (written only when the person agrees), and elements it leaves out because the
// session's user level is below theirs or the project alone marks them as not in the device.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/IMessageBox.h"
#include "platform/core/Variant.h"
#include "runtime/HartExchange.h"
#include "runtime/ParameterDocument.h"
#include "runtime/ProcessManager.h"

namespace runtime {
class DTMContext;
class IPrivateDataElement;
}  // namespace runtime

namespace tolvane {
class clsDataElement;
}

namespace tolvane::DownloadCheck {

// The name a message that no page gives names a value by, so that the person can find it in the
// export: its descriptor (an object: its members'; an object's copy of a unit: the unit's with the
// object's), with its tag where another value of the data set goes by the same name or by the same
// label on a page. The data model keeps the count of the data set's names; one ValueNames names many
// values by the count it first took.
class ValueNames {
public:
    explicit ValueNames(runtime::DTMContext& context) : context_(context) {}
    std::string operator()(const clsDataElement& e);

private:
    const std::map<std::string, int32_t>& Uses();

    runtime::DTMContext& context_;
    std::shared_ptr<const std::map<std::string, int32_t>> uses_;
};
std::string NameOf(runtime::DTMContext& context, const clsDataElement& e);

// The lowest user level that may change an element; an element of another kind asks for none.
int32_t RequiredUserLevel(const runtime::IPrivateDataElement& element);

// The one check of what may go to the device, whatever the door (a download, a page's Write, a method):
// the input error of the value `e` holds, as its status word carries it (the load's, an upload's, a page's
// entry), or a list value of no list, or a project's order code that is none; a text typed over a value
// that passes, and not taken, does not count. 0 when it may be sent.
int32_t HeldValueCheck(runtime::DTMContext& context, const clsDataElement& e);
// The values a request of `element` writes that the check holds back, each with the download's reason.
std::vector<runtime::ExchangeFailure> HeldBack(runtime::DTMContext& context,
                                               const runtime::IPrivateDataElement& element);

// For every request that cannot be built: each written member whose value fails its check (tag, and
// label with the reason), else the request's element with the value that cannot be coded. A refusal of a
// value that fails its check carries its input error in `code` (FailsItsCheck).
std::vector<runtime::ExchangeFailure> Refusals(runtime::DTMContext& context,
                                               const std::vector<runtime::ExchangeFailure>& unbuilt);

// An input error that is the unit a value text names (unknown, of another quantity, for a value without
// a unit), and why that unit of `valueText` fails for `e`.
bool IsUnitCheck(int32_t check);
std::string UnitReason(runtime::DTMContext& context, const clsDataElement& e, int32_t check,
                       const std::string& valueText);

// Why a 4-byte float cannot hold the number given for `e` (its text, and the text of the unit given with
// it) once converted (NotHeldOnceConverted), in words that name the unit and the number so converted
// ("once converted to m³/s, the unit the device holds it in, it is 2.777778E-41: nearer to 0 than a 4-byte
// float can hold"); empty when it can.
std::string NotHeldOnceConvertedWords(runtime::DTMContext& context, const clsDataElement& e,
                                      const std::string& number, const std::string& unit);

// The ranges a number of the element must lie in, in words ("from 0 to 100, up to 5"), each limit in the
// unit the element holds its value in and written by `shown`; empty for none.
std::string RangeWords(runtime::DTMContext& context, const clsDataElement& e,
                       const std::function<std::string(const platform::Variant&)>& shown);

// Why the element would not take the value text a parameter document offers it (tag, and label with
// the reason and the text); none when it would, or when it is no data element.
std::optional<runtime::ExchangeFailure> DocumentValueRefusal(runtime::DTMContext& context,
                                                             runtime::IPrivateDataElement& element,
                                                             const std::string& valueText);

// Why the unit element `unit` would not take the unit code `newUnit`: a value that follows it cannot be
// stored in that unit as it passes its check now (ValueNotStoredInUnit). The unit's tag, and the
// message naming the unit, the new unit and the first such value (its label and value, in the unit it
// stands in); none when every one can, or `unit` is no unit element.
std::optional<runtime::ExchangeFailure> UnitChangeRefusal(runtime::DTMContext& context,
                                                          const runtime::IPrivateDataElement& unit,
                                                          int32_t newUnit);
// That message for `value` of `follower`, named in the unit the follower stands in now.
runtime::ExchangeFailure UnitNotFollowedBy(runtime::DTMContext& context, const clsDataElement& unit,
                                           int32_t newUnit, const clsDataElement& follower,
                                           const platform::Variant& value);

// Why a parameter document cannot set a variable, in the dictionary's words (tag, and label with the
// reason and the start of the value text).
runtime::ExchangeFailure DocumentRefusal(runtime::DTMContext& context,
                                         const runtime::ParameterDocument::Refused& refused);

// A failed request of a transfer in the dictionary's words: the element's label and what happened.
// A failure of no element stays as it is.
runtime::ExchangeFailure Worded(runtime::DTMContext& context, const runtime::ExchangeFailure& failure);
// The same, naming with `names` (for many failures).
runtime::ExchangeFailure Worded(runtime::DTMContext& context, const runtime::ExchangeFailure& failure,
                                ValueNames& names);

// The elements the plan leaves out, each once, when a value they write is not known to be the
// device's (tag, and label with the user level it needs).
std::vector<runtime::ExchangeFailure> LeftOut(runtime::DTMContext& context,
                                              const runtime::TransferPlan& plan);

// The elements the plan leaves out although the device has them, as far as the data set knows: a
// validity that only the project states, each once, when a value they write is not known to be the
// device's.
std::vector<runtime::ExchangeFailure> LeftOutInvalid(runtime::DTMContext& context,
                                                     const runtime::TransferPlan& plan);

// The values the project does not hold, of the elements a download writes (tag, and label with the
// initial value the load took); a value the project holds marked as lacked is known to it. A label
// that several of them share names the device object of each.
std::vector<runtime::ExchangeFailure> FellBackOnLoad(runtime::DTMContext& context);
// The values lacked because the project states them as not valid where the data set's rules make them
// valid: the project holds a value, but none of the device's.
std::vector<runtime::ExchangeFailure> StatedNotValidOnLoad(runtime::DTMContext& context);

// After a load: the values a download would send that the project alone marks as not present in the
// device (their ".Flags" without the validity bit, which no rule of the data set decides): the export
// states them "invalid", and a download and a page's Write leave them out.
std::vector<runtime::ExchangeFailure> NotValidOnLoad(runtime::DTMContext& context);

// The values marked as lacked that the plan would write while they are not known to be the device's:
// the initial value of one the project does not hold, or the value the project holds but marks.
std::vector<runtime::ExchangeFailure> FellBack(runtime::DTMContext& context,
                                               const runtime::TransferPlan& plan);

// The values marked as lacked that the plan writes, known to be the device's or not: the answer to
// their write makes them held.
std::vector<std::string> MarkedWritten(runtime::DTMContext& context, const runtime::TransferPlan& plan);

// The values the answers to the plan's writes give back otherwise than the data set holds them, when
// the device takes what it is sent (the coding drops a text's trailing blanks, rounds a number to its
// coded type), each with the value it takes: what the download changes in the project beside the marks.
using AnsweredValues = std::vector<std::pair<std::string, platform::Variant>>;
AnsweredValues Answered(runtime::DTMContext& context, const runtime::TransferPlan& plan);

// A request writes a value that the project alone marks as not in the device.
bool WritesNotValid(runtime::DTMContext& context, const runtime::IPrivateDataElement& element);

// A request a download leaves out: it writes a value the project marks as not in the device (named by
// LeftOutInvalid), or the project lacks every value it writes, so the device keeps its own. A lacked
// value whose copies other objects write is not left out: it is asked for with them.
bool Withheld(runtime::DTMContext& context, const runtime::IPrivateDataElement& element);

// A download sends the element's value as the data set holds it: the element or its object is one the
// download writes, and its request is not left out (Withheld).
bool DownloadSends(runtime::DTMContext& context, const runtime::IPrivateDataElement& element);

// The values of the requests the plan leaves out for lacking them, each named with what happens to it.
std::vector<runtime::ExchangeFailure> WithheldValues(runtime::DTMContext& context,
                                                     const runtime::TransferPlan& plan);

// Whether the project holds none of those values (else it holds some, marked as lacked).
bool AllInitial(runtime::DTMContext& context, const std::vector<runtime::ExchangeFailure>& fellBack);

// Whether a refusal (of Refusals or DocumentValueRefusal) names a value that fails its check: out of its
// range or list (a fraction for a whole number, a number its coding cannot hold too), with characters it
// may not hold, or not of its kind (no number, text or date). A value refused for its unit or a unit's
// definition, or one that is only read or not in the data set does not.
bool FailsItsCheck(const runtime::ExchangeFailure& refusal);
// The title key of a refusal that names `refusals`: `titleKey` ("... fail their check") where every one
// fails its check, else `titleKey` + "_not_taken", which says only that they were not taken.
std::string RefusalTitle(const std::string& titleKey, const std::vector<runtime::ExchangeFailure>& refusals);

// One message: the text of `titleKey` (%1 the count, %2 the user level; for a single failure the text
// of `titleKey` + "_one") and the reasons, the first kMaxListed of them, then how many more.
inline constexpr size_t kMaxListed = 20;
std::string Message(runtime::DTMContext& context, const std::string& titleKey,
                    const std::vector<runtime::ExchangeFailure>& failures);
// The same for a box that names what fits it.
platform::ListedMessage Listed(runtime::DTMContext& context, const std::string& titleKey,
                               const std::vector<runtime::ExchangeFailure>& failures);

}  // namespace tolvane::DownloadCheck
