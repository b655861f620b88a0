#pragma once
// A DTM context around the real data model, with the library folder moved into a temporary folder
// (DTM.ini, DTMInformation.xml and the trace file of the test live there) and a DTM state stand-in.
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/core/ComObject.h"
#include "platform/core/FakeServices.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "runtime/DTMContext.h"
#include "runtime/Dictionary.h"
#include "runtime/GUIManager.h"
#include "runtime/IPrivateGUI.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/DataModelSite.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/datamodel/clsDataModel.h"
#include "tolvane/dtm/DTMInformation.h"
#include "tolvane/dtm/TraceFile.h"

namespace tolvane::test {

// A fresh folder below the build's test folder (or the system's temporary folder), removed at the end.
class TempFolder {
public:
    TempFolder()
    {
        static std::atomic<int> counter{0};
        const char* base = std::getenv("CORVEX_TEST_TMP");
        std::filesystem::path root =
            base ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
        path_ = root / ("h9-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
}

inline std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The library folder of the DTM points at a temporary folder while this lives; the trace switch and
// the DTM name start afresh.
class ScopedDtmFolder {
public:
    explicit ScopedDtmFolder(const std::string& dtmIni = "")
    {
        SetTolvaneFolder(folder_.Path());
        if (!dtmIni.empty()) WriteIni(dtmIni);
        ResetTraceMode();
        SetTraceDTMName("");
    }
    ~ScopedDtmFolder()
    {
        SetTolvaneFolder({});
        ResetTraceMode();
        SetTraceDTMName("");
    }
    void WriteIni(const std::string& text) { WriteFile(folder_.Path() / "Resources" / "DTM.ini", text); }
    const std::filesystem::path& Path() const { return folder_.Path(); }

private:
    TempFolder folder_;
};

// The DTM state as the data model sees it.
class FakeSite : public platform::ComObject, public IDataModelSite {
public:
    void UpdateCurTreeStructure() override { ++treeUpdates; }
    bool AutoSwitchOptionalParameters() const override { return autoSwitch; }
    std::vector<std::string>& UnitCollection() override { return units; }

    int treeUpdates = 0;
    bool autoSwitch = true;
    std::vector<std::string> units;
};

inline const char* kTestDictionary = R"XML(<?xml version="1.0" encoding="utf-8"?>
<dictionary defaultLanguage="en">
  <language name="en" id="9" caption="English">
    <section name="keys">
      <entry key="error_codes" text="0:ok|64:not implemented"/>
      <entry key="hello" text="Hello %1 and %2"/>
      <entry key="unit_word" text="Unit"/>
    </section>
    <section name="parameters">
      <entry key="~/Tag" label="Tag" description="Device tag"/>
    </section>
    <section name="units">
      <entry key="unit_39" text="mA (en)"/>
    </section>
  </language>
  <language name="de" id="1031" caption="Deutsch">
    <section name="keys">
      <entry key="unit_word" text="Einheit"/>
    </section>
    <section name="parameters">
      <entry key="~/Tag" label="Messstellenname" description="Geraetename"/>
    </section>
    <section name="units">
      <entry key="unit_39" text="mA (de)"/>
    </section>
  </language>
</dictionary>)XML";

// A context bound to a clsDataModel, with a fake clock and a DTM-state stand-in.
struct ModelContext {
    explicit ModelContext(const std::string& dtmIni = "[TimeCritical]\nTrace=Off\n") : folder(dtmIni)
    {
        context.Init(nullptr, model, nullptr, nullptr);
        context.SetState(site);
        context.SetDataFolder(folder.Path());
    }

    std::shared_ptr<clsDataElement> Element(const std::string& name)
    {
        return std::dynamic_pointer_cast<clsDataElement>(context.Parameters().Item(name));
    }
    runtime::ParameterCollection& Parameters() { return context.Parameters(); }
    void LoadDictionary(const char* xml = kTestDictionary)
    {
        ASSERT_TRUE(context.Dictionary().LoadText(xml)) << context.Dictionary().LastError();
    }

    ScopedDtmFolder folder;
    platform::FakeServices services;
    std::shared_ptr<clsDataModel> model = std::make_shared<clsDataModel>();
    std::shared_ptr<FakeSite> site = std::make_shared<FakeSite>();
    runtime::DTMContext context;
};

// A suite whose tests that only read share one T, built on first use and dropped when the suite ends;
// a test that changes it builds its own.
template <class T>
class SharedFixture : public ::testing::Test {
protected:
    static T& Shared()
    {
        if (!shared_) shared_ = std::make_unique<T>();
        return *shared_;
    }
    static void TearDownTestSuite() { shared_.reset(); }

private:
    static inline std::unique_ptr<T> shared_;
};

// Records the name of every element the pages hear of, in order, with the data-set state then.
class RecordingPage : public runtime::IPrivateGUI {
public:
    explicit RecordingPage(runtime::ParameterCollection& p) : parameters(p) {}
    bool CloseGUI() override { return true; }
    void LockStateChanged(bool) override {}
    void ParameterChanged(const std::shared_ptr<runtime::IPrivateDataElement>& element) override
    {
        names.push_back(element->GetName());
        states.push_back(parameters.DataSetState());
    }
    void ParameterSetChanged() override {}
    void ValidateParameters() override {}
    void SetLanguage(int32_t) override {}

    runtime::ParameterCollection& parameters;
    std::vector<std::string> names;
    std::vector<int32_t> states;
};

}  // namespace tolvane::test
