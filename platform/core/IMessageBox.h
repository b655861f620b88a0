#pragma once
// VB MsgBox: a modal question with VB button/icon codes and VB answer codes.
#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// Button sets (low 4 bits), icons, default button.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
    vbApplicationModal = 0,
    vbSystemModal = 4096,
};

enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

// A message that names items, one a line: the text before them, the items, a line for those left out
// (`more`, %1 their count) and the text after them. At most `mostListed` items are named.
struct ListedMessage {
    std::string head;
    std::vector<std::string> items;
    std::string more;
    std::string tail;
    size_t mostListed = 20;
};

// The message with its first `listed` items (at most `mostListed`) and, when some are left out, its
// `more` line.
std::string ListedText(const ListedMessage& message, size_t listed);
inline std::string ListedText(const ListedMessage& message)
{
    return ListedText(message, message.mostListed);
}

class IMessageBox {
public:
    virtual ~IMessageBox() = default;
    // Shows the box and returns the pressed button (MsgBoxResult). An empty title means the
    // application's title.
    virtual int Show(const std::string& prompt, int buttons = vbOKOnly, const std::string& title = {}) = 0;
    // Shows a listed message; a box that knows its room names the items that fit it.
    virtual int ShowListed(const ListedMessage& message, int buttons = vbOKOnly,
                           const std::string& title = {})
    {
        return Show(ListedText(message), buttons, title);
    }
};

// The answer a box gives when the user just presses Enter: its default button, or the first button
// when the default names a button the set does not have.
int MsgBoxDefaultAnswer(int buttons);
// Whether `answer` is one of the buttons of the set in `buttons`.
bool MsgBoxHasButton(int buttons, int answer);

}  // namespace platform
