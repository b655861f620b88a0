/*
 * Decodes the VB MsgBox button flags into answer codes and builds the text of messages that list
 * items.
 */
#include <algorithm>
#include <vector>

#include "platform/core/IMessageBox.h"

namespace platform {

namespace {

std::vector<int> ButtonsOf(int buttons)
{
    switch (buttons & 0xF) {
        case vbOKCancel:
            return {vbOK, vbCancel};
        case vbAbortRetryIgnore:
            return {vbAbort, vbRetry, vbIgnore};
        case vbYesNoCancel:
            return {vbYes, vbNo, vbCancel};
        case vbYesNo:
            return {vbYes, vbNo};
        case vbRetryCancel:
            return {vbRetry, vbCancel};
        default:
            return {vbOK};
    }
}

}  // namespace

int MsgBoxDefaultAnswer(int buttons)
{
    const auto set = ButtonsOf(buttons);
    // Bits 8 and 9 hold the default button's position: vbYesNo + 256 gives index 1, so vbNo. A
    // position beyond the set falls back to the first button.
    const size_t index = static_cast<size_t>((buttons >> 8) & 0x3);
    return index < set.size() ? set[index] : set.front();
}

std::string ListedText(const ListedMessage& message, size_t listed)
{
    listed = std::min({listed, message.mostListed, message.items.size()});
    std::string text = message.head;
    for (size_t i = 0; i < listed; ++i) text += "\n" + message.items[i];
    // With 12 items and 5 listed, the first "%1" in the closing line becomes 7, the number left
    // out.
    if (listed < message.items.size()) {
        std::string more = message.more;
        if (const size_t at = more.find("%1"); at != std::string::npos)
            more.replace(at, 2, std::to_string(message.items.size() - listed));
        text += "\n" + more;
    }
    return text + message.tail;
}

bool MsgBoxHasButton(int buttons, int answer)
{
    for (int b : ButtonsOf(buttons)) {
        if (b == answer) return true;
    }
    return false;
}

}  // namespace platform
