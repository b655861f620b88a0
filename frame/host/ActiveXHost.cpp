/*
 * Brings up a DTM's user interface in a window and takes it down again. Open goes from the
 * function list to the ProgID, the control, the window and Init; a failure once the control is
 * asked for ends in Discard, which puts the object back to closed. The view's resize callback and
 * Resize both end in FitControl, which needs the design and least sizes that Open records. Close
 * asks the control first and calls Discard only when it agrees.
 */
#include "frame/host/ActiveXHost.h"

#include <QPixmap>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>
#include <cmath>
#include <cstring>
#include <pugixml.hpp>

#include "frame/host/FileReplace.h"
#include "frame/host/PngBytes.h"
#include "frame/host/UserInterfaceFunctions.h"
#include "platform/core/ClassRegistry.h"
#include "platform/forms/ScrollView.h"
#include "platform/forms/Twips.h"
#include "platform/forms/UserControl.h"
#include "runtime/fdt/IDtm.h"
#include "runtime/fdt/IDtmActiveXControl.h"
#include "runtime/fdt/IDtmActiveXInformation.h"
#include "runtime/fdt/IDtmInformation.h"
#include "wayfell/frame/IPrivateGUIWholeFrame.h"

namespace frame {
namespace {

constexpr int kDefaultWidth = 1024;
constexpr int kDefaultHeight = 720;

// Matches with or without the usual prefix: "fdt:DtmDeviceType" and "DtmDeviceType" are the same
// here, while another prefix does not match.
bool IsElement(const pugi::xml_node& node, const char* name)
{
    if (node.type() != pugi::node_element) return false;
    const char* own = node.name();
    if (std::strncmp(own, "fdt:", 4) == 0) own += 4;
    return std::strcmp(own, name) == 0;
}

// The name of the first device type in the DTM's information, or empty.
std::string DeviceTypeName(const std::shared_ptr<fdt::IDtm>& dtm)
{
    const auto information = std::dynamic_pointer_cast<fdt::IDtmInformation>(dtm);
    pugi::xml_document doc;
    if (!information || !doc.load_string(information->GetInformation().c_str())) return {};
    // The parent is checked as well, so that a VersionInformation elsewhere in the document is not
    // taken for the device's. Without a match the node is null, and pugixml then gives an empty
    // name.
    const pugi::xml_node version = doc.find_node([](const pugi::xml_node& n) {
        return IsElement(n, "VersionInformation") && IsElement(n.parent(), "DtmDeviceType");
    });
    return version.attribute("name").value();
}

// A user interface laid out as a window of its own may be shorter (narrower) than its design, down to its
// least height (width).
QSize LeastSizeOf(const platform::UserControl& control, const QSize& design)
{
    const auto* window = dynamic_cast<const wayfell::IPrivateGUIWholeFrame*>(&control);
    if (!window) return design;
    const auto px = [](platform::Twips twips) {
        // Rounded up, so that the pixels never fall short of the least size: 10.2 pixels become
        // 11.
        return static_cast<int>(std::ceil(twips / platform::TwipsPerPixel));
    };
    QSize least = design;
    // A least height of zero, or one not below the control's present height, leaves the design
    // height standing; the width below is treated alike.
    if (const platform::Twips h = window->LeastHeight(); h > 0 && h < control.Height())
        least.setHeight(px(h));
    if (const platform::Twips w = window->LeastWidth(); w > 0 && w < control.Width()) least.setWidth(px(w));
    return least;
}

}  // namespace

ActiveXHost::ActiveXHost() = default;

ActiveXHost::~ActiveXHost()
{
    // A refusal cannot keep the window open once this object goes, so the control is then unloaded
    // without its consent.
    if (IsOpen() && !Close()) Discard();
}

std::string ActiveXHost::FunctionCallXml(int32_t functionId)
{
    return "<FDT><FunctionCall functionId=\"" + std::to_string(functionId) +
           "\" operationPhase=\"engineering\"/></FDT>";
}

std::optional<std::string> ActiveXHost::FunctionLabel(const std::string& functions, int32_t functionId)
{
    const auto listed = ParseFunctionList(functions);
    if (!listed) return std::nullopt;
    for (const UserInterfaceFunction& function : *listed)
        if (function.id == functionId) return function.label;
    return std::nullopt;
}

std::string ActiveXHost::Title() const
{
    // A function listed without a label is titled by its ProgID, and without a device name the
    // dash is left out too.
    const std::string& label = label_.empty() ? progId_ : label_;
    return deviceName_.empty() ? label : deviceName_ + " \u2013 " + label;
}

bool ActiveXHost::Open(const std::shared_ptr<fdt::IDtm>& dtm, int32_t functionId, const std::string& invokeId,
                       std::string& error, QWidget* parent)
{
    if (IsOpen()) {
        error = "a user interface is open already";
        return false;
    }
    const auto information = std::dynamic_pointer_cast<fdt::IDtmActiveXInformation>(dtm);
    if (!information) {
        error = "the DTM offers no user interfaces";
        return false;
    }
    const std::string functions = dtm->GetFunctions("<FDT operationPhase=\"engineering\"/>");
    if (functions.empty()) {
        error = "the DTM gives no function list";
        return false;
    }
    const std::optional<std::string> label = FunctionLabel(functions, functionId);
    if (!label) {
        error = "function " + std::to_string(functionId) + " is not in the DTM's function list";
        return false;
    }
    const std::string call = FunctionCallXml(functionId);
    // Stored before it is checked, and not cleared by Discard: after a failed Open or a Close,
    // ProgId still gives the last answer.
    progId_ = information->GetActiveXProgId(call);
    if (progId_.empty()) {
        error = "function " + std::to_string(functionId) + " has no user interface";
        return false;
    }
    std::string why;
    const platform::ComObjectPtr object = platform::ClassRegistry::Global().Create(progId_, &why);
    control_ = std::dynamic_pointer_cast<platform::UserControl>(object);
    // A plain pointer into the object that control_ keeps alive, so the two are dropped together.
    // Discard below also covers the case where only one of the casts succeeded.
    activeX_ = dynamic_cast<fdt::IDtmActiveXControl*>(object.get());
    if (!control_ || !activeX_) {
        error = "the user interface " + progId_ + " cannot be created" + (why.empty() ? "" : ": " + why);
        Discard();
        return false;
    }
    // Set before Create, so that the control has its language when it builds its content.
    if (localeId_ != 0) {
        platform::AmbientProperties ambient = control_->Ambient();
        ambient.LocaleID = localeId_;
        control_->SetHostAmbient(ambient);
    }
    label_ = *label;
    deviceName_ = DeviceTypeName(dtm);
    window_ = std::make_unique<QWidget>(parent);
    window_->setWindowTitle(QString::fromStdString(Title()));
    window_->resize(kDefaultWidth, kDefaultHeight);
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new platform::ScrollView(window_.get());
    layout->addWidget(view_);
    control_->Create(view_->Content());
    // Read right after Create and before the first FitControl: from then on the control's size
    // follows the window and no longer tells the design.
    designSize_ = QSize(platform::TwipsToPx(control_->Width()), platform::TwipsToPx(control_->Height()));
    leastSize_ = LeastSizeOf(*control_, designSize_);
    // The callback holds this object's address, which is why Discard takes it off before anything
    // else.
    view_->onViewportResized = [this](const QSize& room) { FitControl(room); };
    Resize(kDefaultWidth, kDefaultHeight);
    control_->SetShown(true);
    if (control_->Widget()) control_->Widget()->show();
    // Set before Init, so that InvokeId already answers if the control's set-up leads back here.
    invokeId_ = invokeId;
    if (!activeX_->Init(invokeId_, call, dtm)) {
        error = "the user interface " + progId_ + " refused Init";
        Discard();
        return false;
    }
    // Its set-up (its pictures) may have changed how far it can give up room.
    leastSize_ = LeastSizeOf(*control_, designSize_);
    FitControl(view_->RoomFor(leastSize_));
    // Shown only after Init has succeeded, so a user interface that refuses does not flash up and
    // vanish.
    window_->show();
    return true;
}

void ActiveXHost::Resize(int width, int height)
{
    if (!window_ || !control_) return;
    window_->resize(width, height);
    // Lays the view out at once. The window may still be hidden, and the room would otherwise be
    // measured from the old layout.
    window_->layout()->activate();
    FitControl(view_->RoomFor(leastSize_));
}

void ActiveXHost::FitControl(const QSize& room)
{
    // Not before the design size is known: a window that sizes its client area while the user interface
    // is being created would pass its own size off as the design size.
    if (!control_ || control_->Terminated() || !designSize_.isValid()) return;
    // Each direction is held to its least on its own: with a least size of 800 x 400, a room of
    // 1000 x 300 gives 1000 x 400, and the view scrolls only vertically.
    const QSize size = room.expandedTo(leastSize_);
    control_->Move(0, 0, platform::PxToTwips(size.width()), platform::PxToTwips(size.height()));
    view_->FitContent();
}

bool ActiveXHost::Grab(std::string& png, std::string& error) const
{
    if (!window_) {
        error = "no user interface is open";
        return false;
    }
    if (PngBytes(window_->grab().toImage(), png)) return true;
    error = "the window gave no picture";
    return false;
}

bool ActiveXHost::Render(const std::string& pngPath, std::string& error) const
{
    std::string png;
    return Grab(png, error) && FileReplace::Write(pngPath, png, error);
}

bool ActiveXHost::Close()
{
    if (!IsOpen()) return true;
    // Nothing has been touched when the control refuses, so it goes on working and Close can be
    // tried again later.
    if (!activeX_->PrepareToRelease()) return false;
    Discard();
    return true;
}

// Also runs on a half-opened host, hence the null checks. The order matters: the callback goes
// first so that no resize reaches a control being unloaded, and the control is unloaded and let go
// before the window that holds its widgets. The locale stays for the next Open.
void ActiveXHost::Discard()
{
    if (view_) view_->onViewportResized = nullptr;
    view_ = nullptr;
    designSize_ = QSize();
    leastSize_ = QSize();
    if (control_) control_->Unload();
    control_.reset();
    activeX_ = nullptr;
    window_.reset();
    invokeId_.clear();
    label_.clear();
    deviceName_.clear();
}

}  // namespace frame
