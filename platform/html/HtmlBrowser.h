#pragma once
// The web browser control of the navigation: shows a local frameset (or page) from the data folder,
// lays its frames out by their rows and cols, creates each OBJECT's classid through the class
// registry with its PARAMs as the property bag, and shows those objects while the browser is shown.
// No scripts, no network. DownloadBegin and DocumentComplete arrive through the dispatcher; what
// could not be loaded or created is reported (Reports, LoadReport) and the rest loads. A frame scrolls
// when its page needs more room than it has, unless its scrolling is "no" or its body's scroll is "no".
#include <QPointer>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/ScrollView.h"
#include "platform/forms/UserControl.h"
#include "platform/html/HtmlWindow.h"

namespace platform {

class HtmlBrowser : public UserControl {
public:
    HtmlBrowser();
    ~HtmlBrowser() override;
    static std::shared_ptr<Control> Create();

    // Pages load only from inside this folder; by default the folder of the libraries, where the
    // data files lie.
    void SetDataFolder(const std::filesystem::path& folder) { dataFolder_ = folder; }
    const std::filesystem::path& DataFolder() const { return dataFolder_; }

    // Starts loading; the old pages go when the load runs. False (reported) when the URL is refused.
    bool Navigate(const std::string& url);
    // The window of the shown document; null while the browser shows none.
    std::shared_ptr<HtmlWindow> TopWindow() const { return top_; }
    std::shared_ptr<HtmlDocument> Document() const { return top_ ? top_->Document() : nullptr; }

    // Lays the frames out anew (the documents call it when rows or cols change).
    void Relayout();
    // A layout is under way: a change of the frames now would be overwritten by it.
    bool LayingOut() const { return layingOut_; }

    const std::vector<std::string>& Reports() const { return reports_; }

    Event<> DownloadBegin;
    // The window whose document completed (each frame, then the top window) and its URL.
    Event<const std::shared_ptr<HtmlWindow>&, const std::string&> DocumentComplete;
    Event<const std::string&> LoadReport;

protected:
    void Show() override;
    void Hide() override;
    void Resize() override;
    void Terminate() override;

private:
    struct FrameView {
        std::weak_ptr<HtmlElement> frame;
        QPointer<ScrollView> widget;
    };

    void RunLoad(const std::filesystem::path& file);
    void Report(const std::string& text);
    void Release();
    void CreateObjects(const std::shared_ptr<HtmlWindow>& window);
    void CreateObject(const std::shared_ptr<HtmlElement>& object,
                      const std::shared_ptr<HtmlDocument>& document, QWidget* view);
    void ShowObjects(bool shown);
    void ShowBodyColors();
    void PostDocumentComplete(const std::shared_ptr<HtmlWindow>& window);
    void LayoutWindow(const std::shared_ptr<HtmlWindow>& window, const QRect& rect, QWidget* view);
    void LayoutFrameSet(const std::shared_ptr<HtmlElement>& frameset, const QRect& rect);
    void LayoutBody(const std::shared_ptr<HtmlElement>& body, const QRect& rect, QWidget* view,
                    const std::shared_ptr<HtmlElement>& frame);
    // The frame's view, made on first use; its content holds the frame page's objects.
    ScrollView* ViewOf(const std::shared_ptr<HtmlElement>& frame);
    std::vector<ComObjectPtr> Objects() const;

    std::filesystem::path dataFolder_;
    std::shared_ptr<HtmlWindow> top_;
    std::vector<FrameView> views_;
    std::vector<std::string> reports_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool layingOut_ = false;
};

}  // namespace platform
