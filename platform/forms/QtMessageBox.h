#pragma once
// VB MsgBox on QMessageBox: the VB button set, icon and default button; the prompt and title are shown
// as plain text.
#include <QMessageBox>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/IMessageBox.h"

namespace platform {

class QtMessageBox : public IMessageBox {
public:
    // An empty title shows `applicationTitle`.
    explicit QtMessageBox(std::string applicationTitle = "Corvex") : appTitle_(std::move(applicationTitle)) {}
    int Show(const std::string& prompt, int buttons = vbOKOnly, const std::string& title = {}) override;

    // The text a button shows in place of its standard one, by the VB answer it gives.
    struct ButtonText {
        int answer;
        std::string text;
    };
    // Show with some buttons renamed (a "Save" for the Yes of a question).
    int Show(const std::string& prompt, int buttons, const std::string& title,
             const std::vector<ButtonText>& texts);

    // A listed message names the items that let its box, with the window's frame, fit the screen.
    int ShowListed(const ListedMessage& message, int buttons = vbOKOnly,
                   const std::string& title = {}) override;
    // The most items of `message` whose box is at most `height` pixels tall (without the window's frame).
    size_t ListedThatFit(const ListedMessage& message, int buttons, const std::string& title,
                         int height) const;

    // The box Show runs, not yet shown; tests inspect it instead of blocking.
    std::unique_ptr<QMessageBox> Build(const std::string& prompt, int buttons, const std::string& title,
                                       const std::vector<ButtonText>& texts = {}) const;
    // The VB answer of a pressed button.
    static int AnswerOf(QAbstractButton* pressed, const QMessageBox& box);

private:
    std::string appTitle_;
};

}  // namespace platform
