// A device's texts of one byte a character come back as the device holds them, whatever their bytes: an
// upload, a set of the project's own export, a save and load of the project and a download leave the
// device's bytes as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "DeviceWrites.h"
#include "UploadedProject.h"
#include "frame/app/session/FrameSession.h"
#include "frame/sim/ObjectStore.h"
#include "frame/sim/SimulatedDevice.h"
#include "platform/core/Cp1252.h"
#include "platform/core/FakeServices.h"
#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "tests/runtime/TempFolder.h"
#include "tests/support/TextBytes.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMMain.h"

namespace {

using frame::FrameSession;
using Bytes = std::vector<uint8_t>;
constexpr int16_t kObxDataStart = 5;  // the bytes before an object's data in a response

// A text of the device: its element and where the device keeps its bytes.
struct TextOfDevice {
    std::string name;
    uint16_t object = 0;
    uint8_t sub = 0;
    size_t offset = 0;  // of the text in the object's data
    size_t length = 0;
};

std::shared_ptr<tolvane::clsDataElement> Element(FrameSession& session, const std::string& name)
{
    return std::dynamic_pointer_cast<tolvane::clsDataElement>(
        session.Dtm()->DTMContext()->Parameters().Find(name));
}

// Every text of the catalogue that an upload reads from a device object one byte a character, but the
// order code, which the transfer itself checks before it reads anything.
std::vector<TextOfDevice> DeviceTexts(FrameSession& session)
{
    runtime::DTMContext& context = *session.Dtm()->DTMContext();
    std::vector<TextOfDevice> texts;
    for (const auto& item : context.Parameters().Elements()) {
        const auto e = std::dynamic_pointer_cast<tolvane::clsDataElement>(item);
        if (!e || !e->HoldsDeviceTextBytes() || e->HARTParamReadCommand != 128) continue;
        if (e->Name.ends_with("/C_NUMBER_DETECTED")) continue;
        const std::string group = e->Name.substr(0, e->Name.rfind('/') + 1);
        const auto groupElement = Element(session, group);
        const auto header = Element(session, group + "header");
        if (!groupElement || !groupElement->IsUploadParam(&context) || !header) continue;
        const auto* address = header->InitialValue.Get<platform::ByteArray>();
        if (!address || address->data.size() != 5) continue;
        texts.push_back({e->Name, static_cast<uint16_t>(address->data[0] << 8 | address->data[1]),
                         address->data[2], static_cast<size_t>(e->ReadResponsePosition - kObxDataStart),
                         static_cast<size_t>(e->ValueTypeLength)});
    }
    return texts;
}

// Byte patterns: NULs first, inside and trailing, blanks before NULs, only NULs, 0xFF, control characters,
// DEL, the undefined codes of cp1252, only blanks, and a printable text of full length.
std::vector<Bytes> Patterns(size_t length)
{
    const auto text = [length](std::initializer_list<uint8_t> start) {
        return testsupport::Padded(length, start);
    };
    Bytes controls = {0x01, 0x09, 0x0A, 0x0D, 0x1B, 0x1F, 0x7F, 0x02,
                      0x03, 0x07, 0x08, 0x0B, 0x0C, 0x10, 0x1A, 0x1E};
    Bytes printable = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    controls.resize(length, ' ');
    printable.resize(length, ' ');
    return {text({0x00, 'A', 'B', 'C'}),
            text({'A', 0x00, 'B'}),
            text({'L', '/', 'S', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
            text({'A', ' ', ' ', 0x00}),
            Bytes(length, 0x00),
            text({0xFF, 0x01, 0xFF}),
            controls,
            text({0x81, 0x8D, 0x8F, 0x90, 0x9D}),
            Bytes(length, ' '),
            printable,
            Bytes(length, 0xFF)};
}

// A text without control characters whose characters fall outside the element's range of characters
// (0xFF for the tag) fails its check: a download of it is refused, as one of any value that fails it.
bool PassesCheck(tolvane::clsDataElement& e, const Bytes& bytes)
{
    if (testsupport::HoldsControl(bytes)) return true;
    platform::Variant lo, hi;
    for (const uint8_t b : bytes) {
        bool inside = !e.GetRange(0, lo, hi);
        for (int32_t i = 0; !inside && e.GetRange(i, lo, hi); ++i)
            inside = (lo.IsEmpty() || platform::CLng(lo) <= b) && (hi.IsEmpty() || b <= platform::CLng(hi));
        if (!inside) return false;
    }
    return true;
}

// Each variable of a document by name: its value.
std::map<std::string, std::string> VariablesOf(const std::string& document)
{
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(document.c_str()));
    std::map<std::string, std::string> values;
    for (const pugi::xpath_node& v : doc.select_nodes("//DtmVariable"))
        values[v.node().attribute("name").value()] =
            v.node().child("fdt:Value").child("fdt:Display").attribute("string").value();
    return values;
}

class DeviceTextBytesTest : public frametest::UploadedProjectTest {
protected:
    std::unique_ptr<FrameSession> Session(const std::filesystem::path& project)
    {
        frame::SessionOptions o;
        o.verb = "parameters";
        o.project = project.string();
        auto session = std::make_unique<FrameSession>(o, out_, err_);
        EXPECT_TRUE(session->Open()) << err_.str();
        return session;
    }

    platform::FakeServices fakes_;
    runtime::test::TempFolder folder_{"device_text_bytes"};
    std::ostringstream out_;
    std::ostringstream err_;
};

// Every text the device holds takes every pattern in one of the rounds (one upload and one download a
// round): the upload holds it as its characters, or as the text of its bytes where a document cannot carry
// them; the project's own export set back changes nothing; the project saved and loaded again holds the
// same; and the download leaves every byte of the device as it was.
TEST_F(DeviceTextBytesTest, EveryTextOfTheDeviceComesBackAsItsBytesThroughExportProjectAndDownload)
{
    frame::SessionOptions o;
    o.verb = "parameters";
    auto session = SessionOnCopy(folder_.Path(), out_, err_, o);
    ASSERT_TRUE(session->Open()) << err_.str();
    const std::vector<TextOfDevice> texts = DeviceTexts(*session);
    ASSERT_GE(texts.size(), 10u);
    const size_t rounds = Patterns(7).size();
    int walked = 0, raw = 0;
    for (size_t round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<Bytes> given;
        for (size_t i = 0; i < texts.size(); ++i) {
            const TextOfDevice& t = texts[i];
            Bytes bytes = Patterns(t.length)[(i + round) % rounds];
            if (!PassesCheck(*Element(*session, t.name), bytes)) bytes.assign(t.length, ' ');
            frame::ObjectStore::Object* object = session->Device()->Objects().Find(t.object, t.sub);
            ASSERT_NE(object, nullptr) << t.name;
            ASSERT_LE(t.offset + t.length, object->data.size()) << t.name;
            std::copy(bytes.begin(), bytes.end(), object->data.begin() + static_cast<long>(t.offset));
            given.push_back(bytes);
        }
        ASSERT_TRUE(session->Transfer(true)) << err_.str();
        ASSERT_TRUE(frametest::UploadedProject::StatePreambles(*session));
        const std::string exported = session->Dtm()->GetParameters("");
        const std::map<std::string, std::string> stated = VariablesOf(exported);
        for (size_t i = 0; i < texts.size(); ++i) {
            SCOPED_TRACE(texts[i].name + ": " + testsupport::SpacedHex(given[i]));
            const std::string held = platform::CStr(Element(*session, texts[i].name)->TransientValue);
            if (testsupport::HoldsControl(given[i])) {
                ++raw;
                std::string hex = testsupport::SpacedHex(given[i]);
                std::erase(hex, ' ');
                EXPECT_EQ(held, "0x" + hex);
            } else {
                std::string characters =
                    platform::Cp1252ToUtf8(std::string(given[i].begin(), given[i].end()));
                characters.erase(characters.find_last_not_of(' ') + 1);
                EXPECT_EQ(held, characters);
            }
            EXPECT_FALSE(testsupport::ShowsControl(held));
            EXPECT_EQ(stated.at(texts[i].name), held);
            ++walked;
        }
        ASSERT_TRUE(session->Dtm()->SetParameters("", exported)) << session->Dtm()->LastSetParametersError();
        EXPECT_EQ(session->Dtm()->GetParameters(""), exported);

        const std::filesystem::path project = folder_.Path() / "saved.xml";
        ASSERT_TRUE(session->SaveProject(project.string())) << err_.str();
        {
            err_.str({});
            auto loaded = Session(project);
            EXPECT_EQ(err_.str().find("fails its check"), std::string::npos) << err_.str();
            // The DTM's own tag is the device's.
            EXPECT_TRUE(Element(*loaded, "~/Tag")
                            ->TransientValue.SameAs(
                                Element(*loaded, "p14004_32_hart_tag/p14004_32_hart_tag")->TransientValue));
            for (const TextOfDevice& t : texts) {
                SCOPED_TRACE(t.name);
                EXPECT_TRUE(Element(*loaded, t.name)
                                ->TransientValue.SameAs(Element(*session, t.name)->TransientValue));
                EXPECT_EQ(VariablesOf(loaded->Dtm()->GetParameters("")).at(t.name), stated.at(t.name));
            }
            EXPECT_TRUE(loaded->Close());
        }

        const std::string device = frametest::DeviceObjects(*session->Device());
        const size_t mark = session->Log()->Logged();
        ASSERT_TRUE(session->Transfer(false)) << err_.str();
        EXPECT_FALSE(frametest::Writes(*session, mark).empty());
        EXPECT_EQ(frametest::DeviceObjects(*session->Device()), device) << "the download changed the device";
        for (size_t i = 0; i < texts.size(); ++i) {
            const frame::ObjectStore::Object* object =
                session->Device()->Objects().Find(texts[i].object, texts[i].sub);
            EXPECT_EQ(testsupport::SpacedHex(
                          Bytes(object->data.begin() + static_cast<long>(texts[i].offset),
                                object->data.begin() + static_cast<long>(texts[i].offset + texts[i].length))),
                      testsupport::SpacedHex(given[i]))
                << texts[i].name;
        }
    }
    EXPECT_EQ(walked, static_cast<int>(texts.size() * rounds));
    EXPECT_GT(raw, static_cast<int>(texts.size() * 5));
    EXPECT_TRUE(session->Close());
}

}  // namespace
