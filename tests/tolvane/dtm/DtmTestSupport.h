#pragma once
// Shared pieces of the DTM object tests: a DTM folder of the test's own (DTM.ini, XMLData copied from
// the build), a recording frame container and a channel that only has to exist.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "runtime/fdt/IFdtCommunication.h"
#include "runtime/fdt/IFdtContainer.h"
#include "runtime/fdt/IFdtContainerNotifications.h"
#include "runtime/fdt/IFdtDataSetRequests.h"
#include "tests/runtime/TempFolder.h"
#include "tolvane/dtm/DTMInformation.h"
#include "tolvane/dtm/TraceFile.h"

namespace tolvane::dtmtest {

// The device type a new data set is made for: the Corvex over HART.
inline constexpr const char* kDeviceType =
    "<FDT><fdt:DtmDeviceType><fdt:DeviceIdentification protocol=\"HART\" manufacturerId=\"252\""
    " deviceTypeId=\"197\" deviceRevision=\"2\"/></fdt:DtmDeviceType></FDT>";

// Creates missing parent folders and replaces an existing file. Binary mode keeps line ends as
// given, and the temporary stream is closed at the end of the statement, so the text can be read
// back at once.
inline void WriteText(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A file that cannot be opened gives an empty string, so a caller can't tell a missing file from
// an empty one.
inline std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The DTM's library folder points at a folder of the test's own while this lives.
class DtmFolder {
public:
    // The order matters: the override is cleared first so that TolvaneFolder() names the default
    // library, XMLData is copied from there, and only then is the library folder switched to the
    // new one. The trace mode is reset last, when DTM.ini is in place.
    explicit DtmFolder(const std::string& name, const std::string& dtmIni = "") : folder_("dtm_" + name)
    {
        SetTolvaneFolder({});
        const std::filesystem::path library = TolvaneFolder();
        // Without the recursive option subfolders would be left out. A missing source throws,
        // which ends the test during setup.
        std::filesystem::copy(library / "XMLData", folder_.Path() / "XMLData",
                              std::filesystem::copy_options::recursive);
        SetTolvaneFolder(folder_.Path());
        WriteIni(dtmIni);
        ResetTraceMode();
    }
    // Runs before folder_ is destroyed, so the library setting no longer points at the folder when
    // that is removed. It returns to the default and not to an earlier override, so two of these
    // must not overlap.
    ~DtmFolder()
    {
        SetTolvaneFolder({});
        ResetTraceMode();
    }
    // A copy's destructor would reset the shared library folder while the first object still needs
    // it.
    DtmFolder(const DtmFolder&) = delete;
    DtmFolder& operator=(const DtmFolder&) = delete;

    // Replaces the whole DTM.ini; earlier settings are not merged.
    void WriteIni(const std::string& text) { WriteText(folder_.Path() / "Resources" / "DTM.ini", text); }
    const std::filesystem::path& Path() const { return folder_.Path(); }
    std::string Trace() const { return ReadText(folder_.Path() / "TraceInfoFile.txt"); }

private:
    runtime::test::TempFolder folder_;
};

// One recorded call. The argument is the invoke id or the tag, depending on the call, and success
// stays false for calls that report no result.
struct Notice {
    std::string name;
    std::string argument;
    bool success = false;
};

// Implements the three container interfaces in one object and keeps the notices in order of
// arrival. Lock and unlock are granted without a notice, so they don't disturb the counts.
class RecordingContainer : public fdt::IFdtContainer,
                           public fdt::IFdtContainerNotifications,
                           public fdt::IFdtDataSetRequests {
public:
    bool LockDataSet(const std::string&) override { return true; }
    bool UnlockDataSet(const std::string&) override { return true; }
    void OnUploadFinished(const std::string& id, bool ok) override
    {
        notices.push_back({"OnUploadFinished", id, ok});
    }
    void OnDownloadFinished(const std::string& id, bool ok) override
    {
        notices.push_back({"OnDownloadFinished", id, ok});
    }
    void OnPreparedToRelease(const std::string& tag) override
    {
        notices.push_back({"OnPreparedToRelease", tag});
    }
    void OnPreparedToReleaseCommunication(const std::string& tag) override
    {
        notices.push_back({"OnPreparedToReleaseCommunication", tag});
    }
    void OnFunctionChanged(const std::string& tag) override { notices.push_back({"OnFunctionChanged", tag}); }
    void OnInvokedFunctionFinished(const std::string& id, bool ok) override
    {
        notices.push_back({"OnInvokedFunctionFinished", id, ok});
    }
    // The notice is stored before onOpen runs, and onOpen runs before the request returns. A test
    // can thus call back into the DTM while it is still waiting for this answer.
    bool OpenActiveXControlRequest(const std::string& tag, const std::string&) override
    {
        notices.push_back({"OpenActiveXControlRequest", tag});
        if (onOpen) onOpen();
        return true;
    }
    bool SaveRequest(const std::string& tag) override
    {
        notices.push_back({"SaveRequest", tag});
        return true;
    }
    size_t Count(const std::string& name) const
    {
        size_t n = 0;
        for (const Notice& notice : notices) n += notice.name == name;
        return n;
    }

    std::vector<Notice> notices;
    // Empty by default; a test that sets it must keep whatever the function captures alive until
    // it is cleared.
    std::function<void()> onOpen;
};

// A frame container without the notification interface: Environment must refuse it.
class BareContainer : public fdt::IFdtContainer {
public:
    bool LockDataSet(const std::string&) override { return true; }
    bool UnlockDataSet(const std::string&) override { return true; }
};

// A channel that is never connected.
class IdleChannel : public fdt::IFdtCommunication {
public:
    // The empty string stands for a connection that was not made, in line with the false returned
    // by the other requests.
    std::string ConnectRequest(std::shared_ptr<fdt::IFdtCommunicationEvents>, const std::string&,
                               const std::string&) override
    {
        return {};
    }
    bool DisconnectRequest(const std::string&, const std::string&) override { return false; }
    bool TransactionRequest(const std::string&, const std::string&, const std::string&) override
    {
        return false;
    }
    bool AbortRequest(const std::string&) override { return false; }
};

}  // namespace tolvane::dtmtest
