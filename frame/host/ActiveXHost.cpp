#include "frame/host/ActiveXHost.h"

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <cstring>
#include <pugixml.hpp>

#include "platform/core/ClassRegistry.h"
#include "platform/forms/Twips.h"
#include "platform/forms/UserControl.h"
#include "runtime/fdt/IDtm.h"
#include "runtime/fdt/IDtmActiveXControl.h"
#include "runtime/fdt/IDtmActiveXInformation.h"

namespace frame {
namespace {

constexpr int kDefaultWidth = 1024;
constexpr int kDefaultHeight = 720;

// The first element of that name (with or without the "fdt:" prefix) below `node`, at any depth.
bool HasFunction(const pugi::xml_node& node, const std::string& id)
{
    for (const pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        const char* name = child.name();
        if (std::strncmp(name, "fdt:", 4) == 0) name += 4;
        const bool isFunction =
            std::strcmp(name, "Function") == 0 || std::strcmp(name, "StandardFunction") == 0;
        if (isFunction && id == child.attribute("functionId").value()) return true;
        if (HasFunction(child, id)) return true;
    }
    return false;
}

}  // namespace

ActiveXHost::ActiveXHost() = default;

ActiveXHost::~ActiveXHost()
{
    if (IsOpen() && !Close()) Discard();
}

std::string ActiveXHost::FunctionCallXml(int32_t functionId)
{
    return "<FDT><FunctionCall functionId=\"" + std::to_string(functionId) +
           "\" operationPhase=\"engineering\"/></FDT>";
}

bool ActiveXHost::InFunctionList(const std::string& functions, int32_t functionId)
{
    pugi::xml_document doc;
    if (!doc.load_string(functions.c_str())) return false;
    return HasFunction(doc, std::to_string(functionId));
}

bool ActiveXHost::Open(const std::shared_ptr<fdt::IDtm>& dtm, int32_t functionId, const std::string& invokeId,
                       std::string& error)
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
    if (!InFunctionList(dtm->GetFunctions("<FDT operationPhase=\"engineering\"/>"), functionId)) {
        error = "function " + std::to_string(functionId) + " is not in the DTM's function list";
        return false;
    }
    const std::string call = FunctionCallXml(functionId);
    progId_ = information->GetActiveXProgId(call);
    if (progId_.empty()) {
        error = "function " + std::to_string(functionId) + " has no user interface";
        return false;
    }
    std::string why;
    const platform::ComObjectPtr object = platform::ClassRegistry::Global().Create(progId_, &why);
    control_ = std::dynamic_pointer_cast<platform::UserControl>(object);
    activeX_ = dynamic_cast<fdt::IDtmActiveXControl*>(object.get());
    if (!control_ || !activeX_) {
        error = "the user interface " + progId_ + " cannot be created" + (why.empty() ? "" : ": " + why);
        Discard();
        return false;
    }
    if (localeId_ != 0) {
        platform::AmbientProperties ambient = control_->Ambient();
        ambient.LocaleID = localeId_;
        control_->SetHostAmbient(ambient);
    }
    window_ = std::make_unique<QWidget>();
    window_->setWindowTitle(QString::fromStdString(progId_));
    window_->resize(kDefaultWidth, kDefaultHeight);
    control_->Create(window_.get());
    Resize(kDefaultWidth, kDefaultHeight);
    control_->SetShown(true);
    if (control_->Widget()) control_->Widget()->show();
    invokeId_ = invokeId;
    if (!activeX_->Init(invokeId_, call, dtm)) {
        error = "the user interface " + progId_ + " refused Init";
        Discard();
        return false;
    }
    window_->show();
    return true;
}

void ActiveXHost::Resize(int width, int height)
{
    if (!window_ || !control_) return;
    window_->resize(width, height);
    control_->Move(0, 0, platform::PxToTwips(width), platform::PxToTwips(height));
}

bool ActiveXHost::Render(const std::string& pngPath, std::string& error) const
{
    if (!window_) {
        error = "no user interface is open";
        return false;
    }
    const QPixmap picture = window_->grab();
    if (picture.isNull() || !picture.save(QString::fromStdString(pngPath), "PNG")) {
        error = "cannot write " + pngPath;
        return false;
    }
    return true;
}

bool ActiveXHost::Close()
{
    if (!IsOpen()) return true;
    if (!activeX_->PrepareToRelease()) return false;
    Discard();
    return true;
}

void ActiveXHost::Discard()
{
    if (control_) control_->Unload();
    control_.reset();
    activeX_ = nullptr;
    window_.reset();
    invokeId_.clear();
}

}  // namespace frame
