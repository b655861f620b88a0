// The parameter page placed on the data set an upload from the simulated Corvex filled: the controls
// show what the device holds (values, unit codes, units of the values, the tag), and a picture of the
// page goes into the build folder for a look.
#include <gtest/gtest.h>

#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "frame/app/session/FrameSession.h"
#include "frame/sim/ObjectStore.h"
#include "frame/sim/SimulatedDevice.h"
#include "paramix/ParamixClasses.h"
#include "platform/core/FakeServices.h"
#include "platform/core/Services.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbString.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/QtTextMeasure.h"
#include "runtime/DTMContext.h"
#include "runtime/GUIManager.h"
#include "runtime/ParameterCollection.h"
#include "tests/support/TestTmp.h"
#include "tolvane/datamodel/ObxCoding.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/pagehost/ParamLinkTestSupport.h"

namespace {

using namespace paramlinktest;
using platform::Variant;

constexpr const char* kTime = "p14403_32_skalierung_zeit/p14403_32_skalierung_zeit";
constexpr const char* kSpan = "s14404_32_skalierung_y/p_14402_32_skalierung_y_bereich";
constexpr const char* kUpper =
    "s42409_32_messbereich_a_volumendurchfluss/p42204_32_100xxwert_volumendurchfluss_a";
constexpr const char* kFlowUnit = "p42206_32_einheitxvolumendurchfluss/p42206_32_einheitxvolumendurchfluss";
constexpr const char* kTemperatureUnit = "p42214_32_einheitxtemperatur/p42214_32_einheitxtemperatur";
constexpr const char* kTag = "p14004_32_hart_tag/p14004_32_hart_tag";

// What the device holds before the upload; none of it is a factory value, so a control that shows it
// got it from the wire.
constexpr float kDeviceTime = 300.0f;
constexpr float kDeviceMean = 12.5f;
constexpr float kDeviceSpan = 80.0f;
constexpr float kDeviceUpper = 2.5f;
constexpr uint8_t kLitresPerMinute = 17;
constexpr uint8_t kFahrenheit = 33;
constexpr const char* kDeviceTag = "FLOW-22";

platform::FormTable PageForm()
{
    return {SiteRow(),
            HelpRow(),
            Param("ctlTime", 120, kTime),
            Param("ctlSpan", 480, kSpan),
            Param("ctlUpper", 840, kUpper),
            Param("ctlFlowUnit", 1200, kFlowUnit),
            Param("ctlTemperatureUnit", 1560, kTemperatureUnit),
            Param("ctlTag", 1920, kTag)};
}

std::vector<uint8_t> Floats(std::initializer_list<float> values)
{
    std::vector<uint8_t> bytes;
    for (float v : values) {
        const auto image = tolvane::ObxCoding::EncodeSingle(v);
        bytes.insert(bytes.end(), image.begin(), image.end());
    }
    return bytes;
}

void Put(frame::SimulatedDevice& device, uint16_t number, const std::vector<uint8_t>& bytes)
{
    frame::ObjectStore::Object* object = device.Objects().Find(number, 33);
    ASSERT_NE(object, nullptr) << number;
    ASSERT_EQ(object->data.size(), bytes.size()) << number;
    object->data = bytes;
}

// A number within rounding of a float, whether the control gives it as a number or as its text.
bool Near(const Variant& value, double expected)
{
    try {
        const double v =
            value.IsNumericType() ? platform::CDbl(value) : platform::CDbl(Variant(platform::CStr(value)));
        return std::abs(v - expected) <= 1e-6 * std::max(1.0, std::abs(expected));
    } catch (const std::exception&) {
        return false;
    }
}

std::filesystem::path PictureFolder()
{
    return testsupport::TestTmp();
}

// A page placed on the session's DTM, as the page host places a device page.
class PlacedPage {
public:
    explicit PlacedPage(runtime::DTMContext& context) : context_(context)
    {
        host.resize(560, 170);
        page->platform::UserControl::Create(&host);
        context_.GUIManager().RegisterGUI("{page}", gui, false);
        templ->Index = 0;
        page->Site().InitControls(context_, "{page}", templ);
        page->Site().InitLanguageDepended(0x0409);
        page->Site().UpdateParameterSet();
        page->Move(0, 0, 560 * 15.0f, 170 * 15.0f);
        page->SetShown(true);
        if (page->Widget()) page->Widget()->show();
        host.show();
    }
    ~PlacedPage()
    {
        context_.GUIManager().UnregisterGUI("{page}");
        if (page->Site().HasLinkList()) page->Site().ExitControls();
        page->Unload();
    }
    PlacedPage(const PlacedPage&) = delete;
    PlacedPage& operator=(const PlacedPage&) = delete;

    paramix::ctlParameter& Param(const std::string& name) { return page->Param(name); }
    bool Shows(const std::string& control, const std::string& key)
    {
        const QPixmap picture = page->Site().ImageListFDT()->Item(Variant(key)).Picture;
        return Param(control).StatusIcon().cacheKey() == picture.cacheKey();
    }

    QWidget host;
    std::shared_ptr<TestPage> page = std::make_shared<TestPage>(PageForm());

private:
    runtime::DTMContext& context_;
    std::shared_ptr<PageGui> gui = std::make_shared<PageGui>(*page);
    std::shared_ptr<tolvane::clsParamLink> templ = std::make_shared<tolvane::clsParamLink>();
};

TEST(ParamPageAfterUpload, ShowsTheDeviceValuesAndIsPictured)
{
    platform::FakeServices fakes;
    std::ostringstream out;
    std::ostringstream err;
    frame::SessionOptions options;
    options.verb = "upload";
    frame::FrameSession session(options, out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    frame::SimulatedDevice& device = *session.Device();
    Put(device, 14403, Floats({kDeviceTime}));
    Put(device, 14404, Floats({kDeviceMean, kDeviceSpan}));
    auto range = Floats({0.0f, kDeviceUpper});
    range.push_back(kLitresPerMinute);
    Put(device, 42409, range);
    Put(device, 42206, {kLitresPerMinute});
    Put(device, 42214, {kFahrenheit});
    ASSERT_TRUE(device.SetObjectText(14004, 33, kDeviceTag));
    ASSERT_TRUE(session.Transfer(true)) << err.str();

    runtime::DTMContext& context = *session.Dtm()->DTMContext();
    paramix::registerClasses();
    // The session is headless; a page measures its texts.
    platform::Services services = platform::Services::Current();
    services.textMeasure = std::make_shared<platform::QtTextMeasure>();
    platform::ScopedServices withTextMeasure(services);
    // The shipped dictionary has no parameter texts yet; the labels make the picture readable.
    const std::pair<const char*, const char*> labels[] = {{kTime, "Time axis"},
                                                          {kSpan, "Y range"},
                                                          {kUpper, "Range A, Qmax"},
                                                          {kFlowUnit, "Volume flow unit"},
                                                          {kTemperatureUnit, "Temperature unit"},
                                                          {kTag, "HART tag"}};
    for (const auto& [tag, label] : labels) {
        auto element = std::dynamic_pointer_cast<tolvane::clsDataElement>(context.Parameters().Item(tag));
        ASSERT_NE(element, nullptr) << tag;
        element->Label = label;
    }

    PlacedPage page(context);
    // The page shows what the device sent in the units the user chose: the time axis travels in
    // seconds and is shown in the page's minutes, the range travels in m³/s and is shown in the volume
    // flow unit the device holds. The unit lists name the device's units with the unit table's texts.
    struct Row {
        const char* control;
        double shown;
        const char* unit;
    };
    const Row rows[] = {
        {"ctlTime", kDeviceTime / 60, "min"},         {"ctlSpan", kDeviceSpan, "%"},
        {"ctlUpper", kDeviceUpper * 60000, "l/min"},  {"ctlFlowUnit", kLitresPerMinute, nullptr},
        {"ctlTemperatureUnit", kFahrenheit, nullptr},
    };
    for (const Row& r : rows) {
        const Variant shown = page.Param(r.control).Value();
        EXPECT_TRUE(Near(shown, r.shown)) << r.control << " shows " << platform::CStr(shown);
        if (r.unit) {
            EXPECT_EQ(page.Param(r.control).UnitText(), r.unit) << r.control;
        }
        EXPECT_TRUE(page.Shows(r.control, "OnlineValue")) << r.control;
    }
    const std::pair<const char*, const char*> unitLists[] = {{"ctlFlowUnit", "l/min"},
                                                             {"ctlTemperatureUnit", "°F"}};
    for (const auto& [control, text] : unitLists) {
        ASSERT_NE(page.Param(control).cboValue(), nullptr) << control;
        EXPECT_EQ(page.Param(control).cboValue()->Text(), text) << control;
    }
    EXPECT_EQ(platform::Trim(platform::CStr(page.Param("ctlTag").Value())), kDeviceTag);
    EXPECT_TRUE(page.Shows("ctlTag", "OnlineValue"));
    EXPECT_EQ(page.Param("ctlUpper").LabelText(), "Range A, Qmax");

    const QPixmap picture = page.host.grab();
    ASSERT_FALSE(picture.isNull());
    const std::filesystem::path file = PictureFolder() / "h22-param-page-after-upload.png";
    EXPECT_TRUE(picture.save(QString::fromStdString(file.string()), "PNG")) << file;
}

}  // namespace
