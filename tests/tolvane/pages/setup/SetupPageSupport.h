#pragma once
// Setup pages on the uploaded session: placed in a host window by ProgID, what they show, and their
// pictures in the test folder.
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "tolvane/pages/PageSessionRig.h"

namespace pagetest {

// A page made by the class registry from its ProgID, placed as the page host places one.
struct RegisteredPage {
    explicit RegisteredPage(const std::string& progId, int widthPx = 680, int heightPx = 620);
    ~RegisteredPage();
    RegisteredPage(const RegisteredPage&) = delete;
    RegisteredPage& operator=(const RegisteredPage&) = delete;

    bool Init(const std::string& id = "{page}");
    paramix::ctlParameter& Row(int index, const char* array = "ctlParameter");
    // Waits until the page's read/write control has finished its exchange.
    bool WaitForReadWrite();
    // Saves the host window as <name>.png in the test folder.
    bool SavePicture(const std::string& name);

    QWidget host;
    std::shared_ptr<tolvane::DevicePage> page;
};

// Every text a person sees on the page's visible rows and labels, with where it is.
struct ShownText {
    std::string where;
    std::string text;
};
std::vector<ShownText> ShownTexts(tolvane::DevicePage& page);
// A text that is a dictionary key or a design placeholder rather than words.
bool LooksLikeRawKey(const std::string& text);

// Gives the element a new value as an edit does: the change rules run and the pages hear of it.
void ChangeElement(const std::string& name, const platform::Variant& value);

// The row's value as shown, trimmed.
std::string Shown(paramix::ctlParameter& row);

}  // namespace pagetest
