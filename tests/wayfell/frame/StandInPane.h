#pragma once
// A pane for tests: registers with the browser of its page under the category its "Category" param
// names, when shown, and unregisters when hidden, through the public clsNavComponents as panes of
// other libraries do.
#include <QPainter>
#include <memory>
#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/VbConv.h"
#include "platform/forms/UserControl.h"
#include "platform/html/IHtmlHostedObject.h"
#include "wayfell/frame/clsNavComponents.h"

namespace wayfell::test {

class StandInPane : public platform::UserControl,
                    public platform::IHtmlHostedObject,
                    public std::enable_shared_from_this<StandInPane> {
public:
    static constexpr const char* kProgId = "WayfellTest.StandInPane";
    static constexpr const char* kClsid = "{4F1D6C2A-7B3E-4E55-9A0C-2D8E61B7F301}";

    StandInPane() : UserControl("StandInPane") {}

    static void RegisterClass()
    {
        platform::ClassRegistry::Global().Register(kProgId, *platform::Guid::Parse(kClsid),
                                                   [] { return std::make_shared<StandInPane>(); });
    }

    void SetContainerDocument(const std::shared_ptr<platform::HtmlDocument>& document) override
    {
        document_ = document;
    }
    std::shared_ptr<platform::HtmlDocument> ContainerDocument() const { return document_.lock(); }
    const std::string& Category() const { return category_; }

protected:
    void InitProperties() override {}
    void ReadProperties(const platform::PropertyBag& bag) override
    {
        category_ = platform::CStr(bag.ReadProperty("Category", platform::Variant(std::string())));
    }
    void Show() override
    {
        clsNavComponents components;
        components.Register(components.GetNavBrowser(ContainerDocument()), ContainerDocument(),
                            shared_from_this(), category_);
    }
    // Its category in a box, so that a picture of the navigation shows where each pane lies.
    void Paint(QPainter& painter) override
    {
        const QRect r = painter.viewport().adjusted(0, 0, -1, -1);
        painter.fillRect(r, QColor(203, 225, 241));
        painter.setPen(QColor(40, 70, 110));
        painter.drawRect(r);
        painter.drawText(r, Qt::AlignCenter, QString::fromStdString(category_));
    }
    void Hide() override
    {
        clsNavComponents components;
        components.UnRegister(components.GetNavBrowser(ContainerDocument()), shared_from_this(), category_);
    }

private:
    std::weak_ptr<platform::HtmlDocument> document_;
    std::string category_;
};

}  // namespace wayfell::test
