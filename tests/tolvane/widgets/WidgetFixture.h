#pragma once
// A DTM object of its own (trace on, in a folder of the test's own) with the library's dictionary, fake
// services, and a host window for the widgets; pictures of the widgets go to CORVEX_TEST_TMP.
#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/FakeServices.h"
#include "platform/core/VbConv.h"
#include "platform/forms/UserControl.h"
#include "runtime/DTMContext.h"
#include "runtime/Dictionary.h"
#include "runtime/GUIManager.h"
#include "runtime/IPrivateGUI.h"
#include "tests/tolvane/dtm/DtmTestSupport.h"
#include "tolvane/dtm/DTMInformation.h"
#include "tolvane/dtm/DTMMain.h"

namespace tolvane::widgettest {

// The dictionary beside the library, found before a test points the library folder elsewhere.
inline const std::filesystem::path& LibraryDictionary()
{
    static const std::filesystem::path file = [] {
        SetTolvaneFolder({});
        return TolvaneFolder() / "Dictionary" / "DTMDictionary.xml";
    }();
    return file;
}

// A page that owns an invoke id, for ids that are taken.
class OtherPage : public runtime::IPrivateGUI {
public:
    bool CloseGUI() override { return true; }
    void LockStateChanged(bool) override {}
    void ParameterChanged(const std::shared_ptr<runtime::IPrivateDataElement>&) override {}
    void ParameterSetChanged() override {}
    void ValidateParameters() override {}
    void SetLanguage(int32_t) override {}
};

class WidgetFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::filesystem::path dictionary = LibraryDictionary();
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        folder = std::make_unique<dtmtest::DtmFolder>(name, "[TimeCritical]\r\nTrace=ExternalFile\r\n");
        dtm = DTMMain::Create();
        ASSERT_TRUE(Context().Dictionary().LoadFile(dictionary)) << Context().Dictionary().LastError();
        host.resize(700, 300);
    }
    void TearDown() override
    {
        dtm.reset();
        folder.reset();
    }

    runtime::DTMContext& Context() { return *dtm->DTMContext(); }
    runtime::GUIManager& Gui() { return Context().GUIManager(); }
    std::string Trace() const { return folder->Trace(); }
    std::string Text(const std::string& key)
    {
        auto& d = Context().Dictionary();
        return platform::CStr(d.GetText(d.Section("keys"), key, "text"));
    }

    // A widget created as a top control in the host window.
    template <typename T>
    std::shared_ptr<T> Make()
    {
        auto widget = std::make_shared<T>();
        widget->platform::UserControl::Create(&host);
        widget->SetShown(true);
        return widget;
    }

    static std::filesystem::path TestTmp()
    {
        const char* tmp = std::getenv("CORVEX_TEST_TMP");
        auto path = std::filesystem::path(tmp ? tmp : std::filesystem::temp_directory_path().string());
        std::filesystem::create_directories(path);
        return path;
    }
    // The widget's window as a person sees it, at a display scale.
    static void SavePicture(QWidget* widget, const std::string& name, qreal scale = 1.0)
    {
        QImage image(widget->size() * scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::white);
        widget->render(&image);
        EXPECT_TRUE(image.save(QString::fromStdString((TestTmp() / name).string()))) << name;
    }

    platform::FakeServices services;
    std::unique_ptr<dtmtest::DtmFolder> folder;
    std::shared_ptr<DTMMain> dtm;
    QWidget host;
};

}  // namespace tolvane::widgettest
