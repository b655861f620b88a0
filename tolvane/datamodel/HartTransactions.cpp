/*
 * Turns data elements into HART request bytes, and device responses back into element values and
 * status. Building encodes against a separate probe request and hands command and bytes to the
 * transaction once encoding has succeeded. Reading classifies the response code, settles the busy
 * retry, checks that the response fits the request, and then decodes and writes status, error text
 * and change notifications for the element or the group members taking part. No state is kept here
 * between calls: the caller owns the busy counter and must pass the same one from answer to
 * answer.
 */
#include "tolvane/datamodel/HartTransactions.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "runtime/ByteBuffer.h"
#include "runtime/TransactionRequest.h"
#include "tolvane/datamodel/HartCoding.h"
#include "tolvane/datamodel/clsDataElement.h"

namespace tolvane::HartTransactions {

using platform::Variant;
using Bytes = std::vector<uint8_t>;
using ElementPtr = std::shared_ptr<clsDataElement>;

namespace {

constexpr int16_t kObxCommand = 128;
constexpr int16_t kObxFunctionCommand = 129;
constexpr uint8_t kControlRead = 0xC0;
// Doubles in CheckResponse as the mask for the control bits that decide acceptance.
constexpr uint8_t kControlWrite = 0xC1;
constexpr uint8_t kControlBusy = 0x84;
// Class 5 in its nibble (5 << 20), the same bits that response code 5 yields.
constexpr int32_t kFailedTransaction = 0x500000;
// Class 2 in its nibble; classes 3, 6, 7 and 15 contain this bit as well.
constexpr int32_t kBusyBit = 0x200000;
const char kSource[] = "HartTransactions";
// Name of the element whose error list is asked when the transaction's own element has no text for
// a code.
const char kCommandErrorTexts[] = "~/Tag";

bool EndsWith(const std::string& text, const std::string& end)
{
    // The length test must come first: for a text shorter than the ending the unsigned difference
    // would wrap.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool IsGroup(const clsDataElement& e)
{
    return EndsWith(e.Name, "/");
}
bool IsHeader(const clsDataElement& e)
{
    return EndsWith(e.Name, "header");
}

// The 5 bytes of an object header from its current value.
Bytes HeaderBytes(const clsDataElement& header)
{
    const Variant value = header.GetTypedValue(header.TransientValue, 1);
    const auto* bytes = value.Get<platform::ByteArray>();
    if (!bytes || bytes->data.size() < 5)
        throw platform::VbError(platform::vbErrSubscriptOutOfRange, kSource,
                                "The object header \"" + header.Name + "\" holds no 5 bytes");
    return bytes->data;
}

// Sets the control byte for the direction before BuildRequestData encodes the header. A read puts
// an altered copy straight into the buffer. A write of an OBX group stores the altered bytes as
// the header's transient value, so that the EncodeElement call that follows works on them; with
// another write command the header stays as it is.
void PrepareHeader(runtime::ByteBuffer& buffer, const clsDataElement& group, clsDataElement& header,
                   bool bWrite)
{
    Bytes bytes = HeaderBytes(header);
    if (!bWrite) {
        // The element keeps its value; only the bytes sent ask for a read.
        bytes[3] = kControlRead;
        bytes[4] = 0;
        buffer.WriteBytes(bytes, -1);
    } else if (group.HARTParamWriteCommand == kObxCommand) {
        bytes[3] = kControlWrite;
        header.TransientValue = Variant::Bytes(bytes);
    }
}

Bytes BuildRequestData(const HartEnvironment& env, const runtime::TransactionRequest& probe,
                       clsDataElement& element, bool bWrite)
{
    runtime::ByteBuffer buffer;
    if (!IsGroup(element)) {
        HartCoding::EncodeElement(env, buffer, probe, element, bWrite);
    } else {
        // The order of the members is the order of the bytes sent, so the header has to be listed
        // ahead of the values it describes.
        for (const ElementPtr& member : env.GroupMembers(element.Name)) {
            if (IsHeader(*member)) PrepareHeader(buffer, element, *member, bWrite);
            HartCoding::EncodeElement(env, buffer, probe, *member, bWrite);
        }
    }
    Bytes data = buffer.Bytes();
    // The length byte can be filled in only now that the data is complete. The write command marks
    // an OBX object in both directions, so reads pass here too. A request of 12 bytes gets 12 - 5
    // = 7 at index 4; 260 bytes are the most that fit, giving 255.
    if (element.HARTParamWriteCommand == kObxCommand) {
        if (data.size() < 5)
            throw platform::VbError(platform::vbErrSubscriptOutOfRange, kSource,
                                    "No object header in the request of \"" + element.Name + "\"");
        if (data.size() - 5 > 255)
            throw platform::VbError(
                platform::vbErrOverflow, kSource,
                "The request of \"" + element.Name + "\" is too long for its length byte");
        data[4] = static_cast<uint8_t>(data.size() - 5);
    }
    return data;
}

// Whether a response answers the request it belongs to.
enum class Fit { Answers, TooShort, Foreign };

// Compares the echoed header first and the length afterwards, so a response for another object is
// reported as Foreign even if it is also too short. The header check needs a header among the
// members, one of the two object commands and a request of at least 5 bytes; otherwise only the
// length counts. The control byte is looked at for command 128 alone: 0x01 And 0xC1 gives 0x01 and
// is accepted, while an echoed 0xC0 stays 0xC0 and is Foreign.
Fit CheckResponse(const std::vector<clsDataElement*>& decoded, const Bytes& request, const Bytes& response,
                  int32_t command, bool bWrite, bool withHeader)
{
    if (withHeader && (command == kObxCommand || command == kObxFunctionCommand) && request.size() >= 5) {
        if (response.size() < 5) return Fit::TooShort;
        if (!std::equal(request.begin(), request.begin() + 3, response.begin())) return Fit::Foreign;
        // Accepted is (control And 0xC1) = 0x01; a busy device answers 0x84, which only a write
        // takes into its header (the calibration pages look for it there).
        if (command == kObxCommand) {
            const uint8_t control = response[3];
            const bool accepted = (control & kControlWrite) == 0x01;
            const bool fits = accepted || (bWrite && control == kControlBusy);
            if (!fits) return Fit::Foreign;
        }
    }
    int32_t needed = 0;
    // The largest single need decides, not the sum: with members needing 5, 9 and 7 bytes, a
    // response of 8 is TooShort. With no members the need is 0 and any length passes.
    for (const clsDataElement* e : decoded)
        needed = std::max(needed, HartCoding::ResponseBytesNeeded(*e, bWrite));
    return static_cast<int32_t>(response.size()) < needed ? Fit::TooShort : Fit::Answers;
}

// Facts about one response, worked out once and then applied unchanged to each element that takes
// part in it.
struct Response {
    ResponseClass rc;
    int32_t command = 0;
    int16_t deviceStatus = 0;
    bool hasDeviceStatus = false;
    Fit fit = Fit::Answers;
    bool refused = false;  // values were to be decoded, but the response does not answer the request
};

// What the response did for one element: the class-5 marker of a decoding that failed under a
// success code, and whether the element took a value from it.
struct Decoded {
    int32_t extra = 0;
    bool value = false;
};

// The status word after a response: old device/command error replaced. Only a value decoded for the
// element ends its needed mark; a refused, busy or not-implemented answer obtained nothing. A refused
// response carries the communication error, unless an error code already explains the missing data.
void ApplyStatus(const HartEnvironment& env, clsDataElement& e, const Response& r, const Decoded& d)
{
    int32_t word = e.StatusFlags();
    // Withdraws only the mismatch error that an earlier response left here; another communication
    // error stays in the word.
    if ((word & StatusBits::CommErrorMask) == kCommErrorResponseMismatch) word &= ~StatusBits::CommErrorMask;
    word &= ~StatusBits::DeviceErrorMask;
    if (d.value) word &= ~StatusBits::Needed;
    // Two classes cannot mix in the nibble: extra is nonzero only under class 0, whose own bits
    // are 0. A failed decoding under code 0 therefore ends as 0x500000.
    word |= r.rc.StatusBits | d.extra;
    // A short response with code 5 keeps just its class bits, because the code already accounts
    // for the missing data. A Foreign response gets the mismatch error whatever its code.
    if (r.refused && (r.fit == Fit::Foreign || r.rc.Class == 0))
        word = (word & ~StatusBits::CommErrorMask) | kCommErrorResponseMismatch;
    // The device answered a value the project alone marked as not in it: the answer ends the mark.
    const bool answeredNotValid = d.value && e.NotValidByProject();
    e.StatusFlags(word);
    if (answeredNotValid) e.EndNotValidByProject();
    if (d.value && env.IsUploadRunning()) e.TakeUploadedForm();
}

// Success clears the old text, so an error does not outlive the next good answer. For other
// classes the element's own list goes first; the shared element is fetched only if that yields
// nothing, and Item raises when the data set lacks it.
void SetCommandError(const HartEnvironment& env, clsDataElement& e, int32_t responseCode,
                     const ResponseClass& rc)
{
    if (rc.Class == 0) {
        e.CmdErr.clear();
        return;
    }
    std::string text = e.GetStringFromCmdErrList(responseCode);
    if (text.empty()) text = env.Item(kCommandErrorTexts)->GetStringFromCmdErrList(responseCode);
    e.CmdErr = text;
}

// Decodes one element when the response holds what it should.
Decoded DecodeInto(const HartEnvironment& env, runtime::ByteBuffer& buffer,
                   const runtime::TransactionRequest& t, clsDataElement& e, bool bWrite, const Response& r)
{
    // Returns before the device status is stored: a refused response may belong to another
    // request, so nothing from it reaches the element except the error bits.
    if (r.refused) return {r.rc.Class == 0 ? kFailedTransaction : 0, false};
    if (r.hasDeviceStatus) e.DeviceStatus = r.deviceStatus;
    // A busy or not-implemented answer is no value, whatever bytes it carries: nothing is decoded.
    if (!r.rc.DecodeSingle) return {};
    // Must happen before ApplyStatus, which reads the whole status word, changes it and writes it
    // back. A write response drops this flag even when the decoding then fails.
    if (bWrite) e.ClearStatusFlag(StatusBits::OnlineValueTaken);
    const bool decoded = r.fit == Fit::Answers && HartCoding::DecodeElement(env, buffer, t, e, bWrite);
    const bool failed = r.fit == Fit::Answers && !decoded;
    return {failed && r.rc.Class == 0 ? kFailedTransaction : 0, decoded};
}

// Copies the device status and bits 16 to 23 of the requested element's status word to the mirror
// element, leaving its other bits alone. With an old word of 0x300004 and a requested word of
// 0x500001 the new word is 0x500004. Runs after ApplyStatus, so a single element hands over the
// bits of this very response.
void MirrorDeviceStatus(const HartEnvironment& env, const runtime::TransactionRequest& t,
                        const clsDataElement& requested)
{
    if (t.DeviceStatus().IsEmpty()) return;
    ElementPtr devState = env.Item(kDeviceStatusElement);
    const Variant& status = t.DeviceStatus();
    const int32_t oldWord = devState->StatusFlags();
    const int32_t mirrored = 0xFF0000;
    const int32_t newWord = (oldWord & ~mirrored) | (requested.StatusFlags() & mirrored);
    // Empty is tested separately because VB treats Empty as equal to 0: a first status of 0 would
    // otherwise look unchanged and never be stored. Listeners are notified only on a real
    // difference.
    const bool changed = devState->TransientValue.IsEmpty() || devState->DeviceValue.IsEmpty() ||
                         !platform::VbEquals(devState->TransientValue, status) ||
                         !platform::VbEquals(devState->DeviceValue, status) ||
                         !devState->PersistentValue.IsEmpty() || newWord != oldWord;
    if (!changed) return;
    devState->TransientValue = status;
    devState->DeviceValue = status;
    devState->PersistentValue = Variant();
    devState->StatusFlags(newWord);
    env.NotifyChanged(devState);
}

// The body of the response processing; `retry` asks for the transaction again. False when the
// response was refused.
bool ReadResponseData(const HartEnvironment& env, const runtime::TransactionRequest& t,
                      const ElementPtr& element, bool bWrite, bool& retry, int32_t& BusyRetryCount)
{
    retry = false;
    const int32_t responseCode = platform::CLng(t.ResponseCode());
    Response r;
    r.rc = ClassifyResponseCode(responseCode & 127);
    r.command = platform::CLng(t.CommandNumber());
    if (!t.DeviceStatus().IsEmpty()) {
        r.deviceStatus = platform::CInt(t.DeviceStatus());
        r.hasDeviceStatus = true;
    }
    const Bytes request = t.RequestBytes();
    const Bytes response = t.ResponseBytes();
    // An object request the device puts off with its busy control byte is busy as much as code 32.
    const bool busy = (responseCode & 127) == 32 || (r.command == kObxCommand && (responseCode & 127) == 0 &&
                                                     response.size() >= 5 && response[3] == kControlBusy);
    if (busy) {
        // Starting from 0, six busy answers in a row raise the counter to 6 and each asks for a
        // repeat. The seventh asks for none and sets the counter back to 0, so the next
        // transaction has its full number of tries.
        if (BusyRetryCount < kMaxBusyRetries) {
            ++BusyRetryCount;
            retry = true;
        } else {
            BusyRetryCount = 0;
        }
    }
    // A busy control byte comes with code 0, whose class would reset the counter, hence the extra
    // test; without it such a device would be asked again without limit.
    if (r.rc.ResetsBusyCounter && !busy) BusyRetryCount = 0;

    SetCommandError(env, *element, responseCode, r.rc);
    runtime::ByteBuffer buffer(response);

    if (!IsGroup(*element)) {
        if (r.rc.DecodeSingle) {
            // No header is compared for a single element, so only a response that is too short can
            // be refused here. DecodeInto runs as an argument, that is, before ApplyStatus reads
            // the status word.
            r.fit = CheckResponse({element.get()}, request, response, r.command, bWrite, false);
            r.refused = r.fit != Fit::Answers;
            ApplyStatus(env, *element, r, DecodeInto(env, buffer, t, *element, bWrite, r));
        } else {
            // Codes 32 and 64 change only the status word: value, device status and needed mark
            // stay as they were.
            ApplyStatus(env, *element, r, {});
        }
        env.NotifyChanged(element);
    } else {
        std::vector<ElementPtr> members;
        std::vector<clsDataElement*> decodedMembers;
        bool withHeader = false;
        for (const ElementPtr& m : env.GroupMembers(element->Name)) {
            // Members left out here get no status, error text or notification, and their length
            // needs do not count in the check either.
            if (!HartCoding::TakesPartInResponse(*m, r.command, bWrite)) continue;
            members.push_back(m);
            decodedMembers.push_back(m.get());
            withHeader = withHeader || IsHeader(*m);
        }
        // The check covers the group as a whole: one member whose bytes are missing refuses the
        // response for all members taking part, so the group is not left half updated by a short
        // answer.
        r.fit = CheckResponse(decodedMembers, request, response, r.command, bWrite, withHeader);
        // A busy or not-implemented answer carries no data to speak of: what it lacks is no error.
        r.refused = r.rc.DecodeSingle && r.fit != Fit::Answers;
        bool answered = false;
        for (const ElementPtr& m : members) {
            const Decoded decoded = DecodeInto(env, buffer, t, *m, bWrite, r);
            // The text was looked up once for the group element; members share it and do not
            // consult their own lists.
            m->CmdErr = element->CmdErr;
            ApplyStatus(env, *m, r, decoded);
            answered = answered || decoded.value;
            env.NotifyChanged(m);
        }
        // An object the device answered is in it, whatever the project marked of the object itself.
        if (answered && element->NotValidByProject()) {
            element->EndNotValidByProject();
            env.NotifyChanged(element);
        }
    }
    // Comes after the status updates, since it reads the requested element's status word. After
    // code 32 or 64 the mirror keeps the state of an earlier answer.
    if (r.rc.DecodeSingle) MirrorDeviceStatus(env, t, *element);
    return !r.refused;
}

}  // namespace

// Expects the code already reduced to its lower 7 bits. Code 2 gives class 4 and status bits
// 0x400000, which lack 0x200000, so the busy counter may be reset. Code 7 gives class 3 and
// 0x300000, which contain that bit, so the counter is kept. Codes not listed fall to class 7 from
// 8 to 15 and to class 15 otherwise: 9 gives 0x700000, 20 gives 0xF00000.
ResponseClass ClassifyResponseCode(int32_t code)
{
    ResponseClass rc;
    switch (code) {
        case 0:
            rc.Class = 0;
            break;
        case 2:
        case 3:
        case 4:
            rc.Class = 4;
            break;
        case 5:
            rc.Class = 5;
            break;
        case 6:
            rc.Class = 6;
            break;
        case 7:
        case 16:
            rc.Class = 3;
            break;
        case 32:
            rc.Class = 2;
            rc.DecodeSingle = false;
            break;
        case 64:
            rc.Class = 1;
            rc.DecodeSingle = false;
            break;
        default:
            rc.Class = (code >= 8 && code <= 15) ? 7 : 15;
            break;
    }
    rc.StatusBits = rc.Class << 20;
    rc.ResetsBusyCounter = (rc.StatusBits & kBusyBit) == 0;
    return rc;
}

bool BuildTransactionRequest(const HartEnvironment& env, runtime::TransactionRequest& transaction,
                             bool bWrite, const std::shared_ptr<clsDataElement>& element)
{
    if (!element) return false;
    const int32_t command = bWrite ? element->HARTParamWriteCommand : element->HARTParamReadCommand;
    // An element without a command for this direction ends here, with no build error set; a
    // request that fails to encode does leave its description in the transaction.
    if (command < 0 || command > 255) return false;
    try {
        // Encoding can throw halfway, so it sees only the probe. The real transaction gets its
        // command number after the bytes exist and never holds a new command with old data.
        runtime::TransactionRequest probe;
        probe.SetCommandNumber(command);
        Bytes data = BuildRequestData(env, probe, *element, bWrite);
        transaction.SetCommandNumber(command);
        transaction.SetRequestData(Variant::Bytes(std::move(data)));
        return true;
    } catch (const platform::VbError& e) {
        transaction.SetBuildError(e.Description());
        return false;
    } catch (const std::exception& e) {
        transaction.SetBuildError(e.what());
        return false;
    }
}

bool ReadTransactionResponse(const HartEnvironment& env, runtime::TransactionRequest& transaction,
                             bool bWrite, const std::shared_ptr<clsDataElement>& element,
                             int32_t& BusyRetryCount)
{
    // Without a command or response code there is nothing to judge: the elements and the busy
    // counter stay untouched.
    if (!element || transaction.CommandNumber().IsEmpty() || transaction.ResponseCode().IsEmpty())
        return false;
    bool retry = false;
    const bool answered = ReadResponseData(env, transaction, element, bWrite, retry, BusyRetryCount);
    // Asked for last, when status and notifications of this answer are done. The repeat does not
    // depend on the return value: a read put off by its control byte is refused and still
    // repeated.
    if (retry && env.RepeatTransaction) env.RepeatTransaction();
    return answered;
}

bool BuildTransactionRequest(const HartEnvironment& env, runtime::TransactionRequest& transaction,
                             bool bWrite, const std::shared_ptr<runtime::IPrivateDataElement>& element)
{
    // A failed cast gives a null pointer, which the overload called here answers with False.
    return BuildTransactionRequest(env, transaction, bWrite,
                                   std::dynamic_pointer_cast<clsDataElement>(element));
}

bool ReadTransactionResponse(const HartEnvironment& env, runtime::TransactionRequest& transaction,
                             bool bWrite, const std::shared_ptr<runtime::IPrivateDataElement>& element,
                             int32_t& BusyRetryCount)
{
    // As for building, a failed cast arrives as null and is answered with False before anything is
    // read.
    return ReadTransactionResponse(env, transaction, bWrite,
                                   std::dynamic_pointer_cast<clsDataElement>(element), BusyRetryCount);
}

}  // namespace tolvane::HartTransactions
