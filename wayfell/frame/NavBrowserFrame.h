#pragma once
// The frames of the navigation browser's panes: one positioned object per browser, answering
// IPrivateNorvaneFrame for the pane of the latest GetFrame. It keeps the frame-size table, read once
// on the browser's first finished load, from which hidden frames get their sizes back.
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ComObject.h"
#include "platform/html/HtmlDocument.h"
#include "wayfell/frame/IPrivateNorvaneFrame.h"
#include "wayfell/frame/tFrameSize.h"

namespace wayfell {

class NavBrowserFrame : public IPrivateNorvaneFrame {
public:
    using DocumentSource = std::function<std::shared_ptr<platform::HtmlDocument>()>;

    // `hWnd`: the browser's window handle in the register; `document`: the frameset it shows.
    NavBrowserFrame(const QWidget* hWnd, DocumentSource document);

    void SetCurrentPane(const platform::ComObjectPtr& pane) { pane_ = pane; }
    // Builds the table on the first call that finds a document; later calls keep it.
    void ReadFrameSizes();
    bool FrameSizesRead() const { return sizesRead_; }
    const std::vector<tFrameSize>& FrameSizeTable() const { return table_; }
    // Drops the table, the pane and the link to the browser.
    void Release();

    int16_t Size() override;
    void SetSize(int16_t size) override;
    void SetVisible(bool visible) override;
    bool Visible() override;
    float ClientWidth() override;
    std::shared_ptr<platform::HtmlElement> FrameElement() override;

private:
    tFrameSize* FindFrameSize(const std::string& id);
    // `entry` replaces the entry as written when given, else the size keeps the entry's unit.
    bool SetFrameSize(const std::string& id, int16_t size, const tFrameSize& record,
                      const std::string* entry);
    void CollapseFrameSet(platform::HtmlElement& frameset);
    void RestoreFrameSizes(platform::HtmlElement& frameset);
    void SetFrameSetSize(platform::HtmlElement& frameset, int16_t size, const std::string* entry);

    const QWidget* hWnd_;
    DocumentSource document_;
    std::weak_ptr<platform::ComObject> pane_;
    std::vector<tFrameSize> table_;
    bool sizesRead_ = false;
};

}  // namespace wayfell
