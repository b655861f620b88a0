#pragma once
// What the output page tests do on the uploaded session: change an element as the rules see it, type
// into a row, read back what the device holds, and keep a picture of a page.
#include <QPixmap>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "paramix/ctlParameter.h"
#include "platform/core/VbConv.h"
#include "runtime/ParameterCollection.h"
#include "tests/support/TestTmp.h"
#include "tolvane/datamodel/DataModelHelpers.h"
#include "tolvane/pages/PageSessionRig.h"
#include "tolvane/widgets/ctlReadWrite.h"

namespace pagetest {

inline std::filesystem::path PictureFolder()
{
    return testsupport::TestTmp();
}

// A change as the rules see one: the value taken, the rules run, the pages told.
inline void Change(const std::string& tag, const platform::Variant& value)
{
    auto element = Session().Element(tag);
    ASSERT_TRUE(element) << tag;
    element->TransientValue = value;
    tolvane::DataModelHelpers::ApplyElementChange(element, Session().Context(), 0);
    Session().Context().Parameters().NotifyChanged(element, "");
}

// What the user does in a row: starts editing, types, leaves the row.
inline void Type(paramix::ctlParameter& row, const platform::Variant& value)
{
    row.StartEdit.Raise();
    row.SetValue(value);
    row.Change.Raise();
    row.EndEdit.Raise(true);
}

inline double Value(const std::string& tag)
{
    return platform::CDbl(Session().Element(tag)->TransientValue);
}

// The element's bytes in the device's object, where the read response carries them.
inline std::vector<uint8_t> DeviceBytes(const std::string& tag, int length)
{
    const auto element = Session().Element(tag);
    const std::string group = tag.substr(0, tag.find('/'));
    const auto number = static_cast<uint16_t>(std::stoi(group.substr(1, 5)));
    const frame::ObjectStore::Object* object = Session().Device().Objects().Find(number, 33);
    if (!object) return {};
    const int offset = element->ReadResponsePosition - 5;
    if (offset < 0 || offset + length > static_cast<int>(object->data.size())) return {};
    return {object->data.begin() + offset, object->data.begin() + offset + length};
}

template <typename Page>
bool WaitForReadWrite(PlacedPage<Page>& p)
{
    return Session().RunUntil([&] { return !p.page->ReadWrite()->IsBusy(); });
}

template <typename Page>
void SavePicture(PlacedPage<Page>& p, const char* file)
{
    QPixmap picture = p.host.grab();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QString::fromStdString((PictureFolder() / file).string())));
}

// A session test that gives the named elements their values and validity back after each test.
class OutputPageTest : public SessionTest {
protected:
    explicit OutputPageTest(std::vector<std::string> kept) : kept_(std::move(kept)) {}
    void SetUp() override
    {
        SessionTest::SetUp();
        for (const std::string& tag : kept_) {
            const auto element = Session().Element(tag);
            saved_.push_back({tag, element->TransientValue, element->Validity()});
        }
    }
    void TearDown() override
    {
        for (const Saved& s : saved_) Change(s.tag, s.value);
        for (const Saved& s : saved_) {
            Session().Element(s.tag)->Validity(s.valid);
            Session().Context().Parameters().NotifyChanged(Session().Element(s.tag), "");
        }
    }

private:
    struct Saved {
        std::string tag;
        platform::Variant value;
        bool valid;
    };
    std::vector<std::string> kept_;
    std::vector<Saved> saved_;
};

}  // namespace pagetest
