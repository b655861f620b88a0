#include "frame/app/session/FrameTexts.h"

#include <map>

#include "platform/core/LibraryFolder.h"
#include "platform/core/VbConv.h"

namespace frame {
namespace {

const std::map<std::string, std::string>& BuiltIn()
{
    static const std::map<std::string, std::string> texts = {
        {"frame_SaveQuestion", "Save changes to the project?"},
        {"frame_Save", "Save"},
        {"frame_DontSave", "Don't save"},
        {"frame_Cancel", "Cancel"},
        {"frame_SaveFailed", "The project could not be saved: %1"},
        {"frame_CloseRefused", "The window cannot be closed now: the user interface is still busy."},
        {"frame_MenuDevice", "&Device"},
        {"frame_Connect", "&Connect"},
        {"frame_Disconnect", "&Disconnect"},
        {"frame_ConnectRefused", "The device cannot be connected now."},
        {"frame_DisconnectRefused", "The device cannot be disconnected now."},
        {"frame_ConnectNoAnswer", "The device could not be connected: no device answers at polling address %1."},
        {"frame_ConnectFailed", "The device could not be connected: it answered the identification with response code %1."},
        {"frame_MenuFunctions", "&Functions"},
    };
    return texts;
}

}  // namespace

FrameTexts::FrameTexts(int32_t languageId)
{
    static const int anchor = 0;
    loaded_ = dictionary_.LoadFile(platform::LibraryFolder(&anchor) / "FrameDictionary.xml");
    if (loaded_) dictionary_.SelectLanguage(languageId, false);
}

std::string FrameTexts::Text(const std::string& key, const std::string& argument) const
{
    std::string text;
    if (loaded_) {
        const platform::Variant found = dictionary_.GetText("keys", key, "text");
        if (!found.IsEmpty()) text = platform::CStr(found);
    }
    if (text.empty()) {
        const auto builtIn = BuiltIn().find(key);
        text = builtIn != BuiltIn().end() ? builtIn->second : key;
    }
    if (const size_t at = text.find("%1"); at != std::string::npos) text.replace(at, 2, argument);
    return text;
}

}  // namespace frame
