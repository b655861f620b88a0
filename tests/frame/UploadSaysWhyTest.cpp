// What an upload says, run as a person runs the program: a refused upload says only why; a unit that states
// no size is named by its code; a value that fails its check is said in one box, the order code too; a value
// the upload does not read keeps its size through the device's unit, or is lacked and named. And the load
// names a line of the device's bytes it cannot use.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "tests/runtime/TempFolder.h"

namespace uploadsayswhy {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// The 4 bytes of a float as the device memory file states them (least significant first).
std::string FloatData(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", bits & 0xFF, (bits >> 8) & 0xFF, (bits >> 16) & 0xFF,
                  bits >> 24);
    return text;
}

// Gives the device object number/sub the bytes `data`, in its memory file.
void SetObject(const fs::path& memory, int number, int sub, const std::string& data)
{
    std::string text = Read(memory);
    const std::string head =
        "<Object number=\"" + std::to_string(number) + "\" sub=\"" + std::to_string(sub) + "\" data=\"";
    const size_t at = text.find(head);
    ASSERT_NE(at, std::string::npos) << head;
    const size_t end = text.find('"', at + head.size());
    text.replace(at + head.size(), end - at - head.size(), data);
    Write(memory, text);
}

// The project's line of `name`: its kind and value ("Single 1.5"), or "" when it has none.
std::string LineOf(const fs::path& project, const std::string& name)
{
    const std::string text = Read(project);
    const size_t at = text.find("<Property name=\"" + name + "\" ");
    if (at == std::string::npos) return "";
    const std::string line = text.substr(at, text.find("/>", at) - at);
    const auto attribute = [&](const std::string& key) {
        const size_t from = line.find(key + "=\"");
        if (from == std::string::npos) return std::string();
        const size_t start = from + key.size() + 2;
        return line.substr(start, line.find('"', start) - start);
    };
    return attribute("type") + " " + attribute("value");
}

// States the line of `name` (added when the project has none) as a hand edit does.
void Restate(const fs::path& project, const std::string& name, const std::string& kind,
             const std::string& value)
{
    std::string text = Read(project);
    const std::string line =
        "<Property name=\"" + name + "\" type=\"" + kind + "\" value=\"" + value + "\" />";
    const size_t at = text.find("<Property name=\"" + name + "\" ");
    if (at == std::string::npos) {
        const size_t end = text.rfind("</PropertyBag>");
        ASSERT_NE(end, std::string::npos);
        text.insert(end, line + "\n");
    } else {
        text.replace(at, text.find("/>", at) + 2 - at, line);
    }
    Write(project, text);
}

class UploadSaysWhyTest : public ::testing::Test {
protected:
    // A healthy device's memory, and the project of its upload.
    static void SetUpTestSuite()
    {
        const frametest::ProgramRun made = frametest::RunProgram(
            {"--project", "made.xml", "--sim-state", "made.mem", "upload"}, Folder().Path());
        ASSERT_EQ(made.status, 0) << made.err;
    }
    static const runtime::test::TempFolder& Folder()
    {
        static const runtime::test::TempFolder folder("upload_says_why");
        return folder;
    }
    fs::path Path(const std::string& name) const { return Folder().Path() / name; }
    // Copies of the healthy device's memory and project, named after `name`.
    void Copies(const std::string& name)
    {
        memory = Path(name + ".mem");
        project = Path(name + ".xml");
        fs::copy_file(Path("made.mem"), memory, fs::copy_options::overwrite_existing);
        fs::copy_file(Path("made.xml"), project, fs::copy_options::overwrite_existing);
    }
    frametest::ProgramRun Run(const std::vector<std::string>& args) const
    {
        return frametest::RunProgram(args, Folder().Path());
    }

    fs::path memory;
    fs::path project;
};

constexpr int kVolumeFlowUnit = 42206;
constexpr int kDensityUnit = 42197;
constexpr int kVolumeFlowFactor = 32389;
constexpr int kSub = 33;

const char* const kRefused =
    "corvex-frame: The project cannot hold every value the device holds, so the upload is refused and the "
    "project is left as it was:\n";
const std::string kVolumeFlowFamily =
    "corvex-frame: Unit of the volume flow values: the project cannot hold the values the device gives in "
    "this "
    "unit (";
const char* const kNoneOf33 = "), so the upload took none of these 33 values:\n";

// Every device state the project cannot hold: the upload ends 1, makes no project and says only why: the
// refusal first, the family with its reason once, no box of values that fail their check (the factor -2
// does, but it is not taken). A unit that states no size is named by its code with its text, and a family of
// one value is counted in words that read right.
TEST_F(UploadSaysWhyTest, ARefusedUploadSaysOnlyWhyItWasRefused)
{
    const std::string factorNamed =
        "Conversion factor of the free volume flow unit "
        "(p32389_32_user_unit_factor_volumenfluss/p32389_32_user_unit_factor_volumenfluss), the factor of "
        "the unit "
        "hl/s, is ";
    struct Case {
        const char* what;
        int unitObject;
        const char* unitCode;
        std::optional<float> factor;
        std::string family;  // the line that names the family and why
    };
    const std::string noSize = "states no size, so no value is held in it";
    const std::vector<Case> cases = {
        {"free unit, factor -2", kVolumeFlowUnit, "F5", -2.0f,
         kVolumeFlowFamily + factorNamed + "-2, and a unit's factor is a number above 0" + kNoneOf33},
        {"free unit, factor 0", kVolumeFlowUnit, "F5", 0.0f,
         kVolumeFlowFamily + factorNamed + "0, and a unit's factor is a number above 0" + kNoneOf33},
        {"free unit, factor not a number", kVolumeFlowUnit, "F5", std::nanf(""),
         kVolumeFlowFamily + factorNamed + "NaN, and a unit's factor is a number above 0" + kNoneOf33},
        {"free unit, factor infinite", kVolumeFlowUnit, "F5", HUGE_VALF,
         kVolumeFlowFamily + factorNamed + "Infinity, and a unit's factor is a number above 0" + kNoneOf33},
        {"code 0", kVolumeFlowUnit, "00", std::nullopt,
         kVolumeFlowFamily + "the unit #0 " + noSize + kNoneOf33},
        {"code 250", kVolumeFlowUnit, "FA", std::nullopt,
         kVolumeFlowFamily + "the unit #250 \"not used\" " + noSize + kNoneOf33},
        {"code 251", kVolumeFlowUnit, "FB", std::nullopt,
         kVolumeFlowFamily + "the unit #251 \"none\" " + noSize + kNoneOf33},
        {"code 252", kVolumeFlowUnit, "FC", std::nullopt,
         kVolumeFlowFamily + "the unit #252 \"unknown\" " + noSize + kNoneOf33},
        {"the density, one value, code 250", kDensityUnit, "FA", std::nullopt,
         "corvex-frame: Unit of the density values: the project cannot hold the value the device gives in "
         "this "
         "unit (the unit #250 \"not used\" " +
             noSize + "), so the upload did not take it:\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Copies("refused");
        fs::remove(project);
        SetObject(memory, c.unitObject, kSub, c.unitCode);
        if (c.factor) SetObject(memory, kVolumeFlowFactor, kSub, FloatData(*c.factor));
        const frametest::ProgramRun run =
            Run({"--project", project.string(), "--sim-state", memory.string(), "upload"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err.rfind(kRefused, 0), 0u) << run.err;
        EXPECT_EQ(Count(run.err, c.family), 1u) << run.err;
        EXPECT_EQ(Count(run.err, "MESSAGE"), 0u) << run.err;
        EXPECT_EQ(Count(run.err, "fails its check"), 0u) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(fs::exists(project));
    }
}

// The device objects of the families' units, as the project's headers of them state them ("A4DE21...":
// object 42206, sub 33).
std::vector<std::pair<int, int>> UnitObjects(const fs::path& project)
{
    std::vector<std::pair<int, int>> objects;
    const std::string text = Read(project);
    const std::string tail = "/header\" type=\"String\" value=\"";
    for (size_t at = text.find("_32_einheitx"); at != std::string::npos;
         at = text.find("_32_einheitx", at + 1)) {
        const size_t header = text.find(tail, at);
        if (header == std::string::npos || text.find('"', at) < header) continue;
        const std::string value = text.substr(header + tail.size(), 6);
        objects.emplace_back(std::stoi(value.substr(0, 4), nullptr, 16),
                             std::stoi(value.substr(4, 2), nullptr, 16));
    }
    return objects;
}

// Every family the device gives in a code that states no size (each unit object of the data set at once)
// names that code, with the text the table gives it, and never a unit of its own (code 0 is no m³/s, kg/s,
// m/s...).
TEST_F(UploadSaysWhyTest, EveryFamilyNamesAUnitThatStatesNoSizeByItsCode)
{
    const std::vector<std::pair<int, int>> objects = UnitObjects(Path("made.xml"));
    ASSERT_GE(objects.size(), 9u);
    const std::vector<std::pair<const char*, std::string>> codes = {
        {"00", "#0"}, {"FA", "#250 \"not used\""}, {"FB", "#251 \"none\""}, {"FC", "#252 \"unknown\""}};
    for (const auto& [code, named] : codes) {
        SCOPED_TRACE(named);
        Copies("nosize");
        fs::remove(project);
        for (const auto& [number, sub] : objects) SetObject(memory, number, sub, code);
        const frametest::ProgramRun run =
            Run({"--project", project.string(), "--sim-state", memory.string(), "upload"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(Count(run.err, "(the unit " + named + " states no size, so no value is held in it)"),
                  objects.size())
            << run.err;
        EXPECT_EQ(Count(run.err, "states no size"), objects.size()) << run.err;
    }
}

// Values the upload reads that the project holds as the device does but that fail their check are said in
// one box, and nothing else: a unit off its list, and the order code in the same way. A healthy device says
// nothing.
TEST_F(UploadSaysWhyTest, AnUploadSaysAValueThatFailsItsCheckTheOrderCodeToo)
{
    const std::string box =
        "MESSAGE Corvex: The project holds a value as the device holds it that fails its check: a download "
        "is "
        "refused until it is corrected.\\n";
    struct Case {
        const char* what;
        const char* unitCode;   // of the volume flow, none for the device's own
        const char* orderCode;  // --sim-order-code, none for the device's own
        std::string said;
    };
    const std::vector<Case> cases = {
        {"a healthy device", nullptr, nullptr, ""},
        {"the volume flow in unit 23", "17", nullptr,
         box + "Unit of the volume flow values: the value \"23\" fails its check: it is no value of its list "
               "[OK] "
               "-> Ok\n"},
        {"the order code tx52011100", nullptr, "tx52011100",
         box + "Order code (C number) detected in the device (TC_C_Number_Detected/C_NUMBER_DETECTED): the "
               "order "
               "code \"tx52011100\" fails its check: an order code has 10 capital letters and digits [OK] -> "
               "Ok\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Copies("failing");
        if (c.unitCode) SetObject(memory, kVolumeFlowUnit, kSub, c.unitCode);
        std::vector<std::string> args = {"--project", project.string(), "--sim-state", memory.string(),
                                         "upload"};
        if (c.orderCode) args.insert(args.end(), {"--sim-order-code", c.orderCode});
        const frametest::ProgramRun run = Run(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, c.said);
        EXPECT_EQ(run.out.rfind("upload: 387 values read from the device", 0), 0u) << run.out;
    }
}

// A value the upload does not read (a counter's set command) stands at its size through the unit the device
// gives its family, as the project's own factor gave it: the number it then is where a 4-byte float holds it,
// else its initial value, marked as lacked and named in one box. Generated from the factors the project
// holds, compared with the number that was given.
TEST_F(UploadSaysWhyTest, AnUploadLeavesAValueItDoesNotReadAtItsSizeOrSaysWhyNot)
{
    // The project of the healthy device with its five free units selected (the device keeps its own).
    Copies("free");
    Write(Path("free.units.xml"),
          "<FDT xmlns=\"x-schema:DTMParameterSchema.xml\" "
          "xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\"><DtmVariables>"
          "<DtmVariable "
          "name=\"p42206_32_einheitxvolumendurchfluss/p42206_32_einheitxvolumendurchfluss\"><fdt:Value>"
          "<fdt:Display string=\"245\"/></fdt:Value></DtmVariable>"
          "<DtmVariable "
          "name=\"p42210_32_einheitxmassendurchfluss/p42210_32_einheitxmassendurchfluss\"><fdt:Value>"
          "<fdt:Display string=\"247\"/></fdt:Value></DtmVariable>"
          "<DtmVariable name=\"p42198_32_einheitxvolumen/p42198_32_einheitxvolumen\"><fdt:Value>"
          "<fdt:Display string=\"242\"/></fdt:Value></DtmVariable>"
          "<DtmVariable name=\"p42199_32_einheitxmasse/p42199_32_einheitxmasse\"><fdt:Value>"
          "<fdt:Display string=\"244\"/></fdt:Value></DtmVariable>"
          "<DtmVariable name=\"p42197_32_einheitxdichte/p42197_32_einheitxdichte\"><fdt:Value>"
          "<fdt:Display string=\"248\"/></fdt:Value></DtmVariable>"
          "</DtmVariables></FDT>");
    const frametest::ProgramRun selected = Run({"--project", project.string(), "set", "free.units.xml"});
    ASSERT_EQ(selected.status, 0) << selected.err;
    fs::copy_file(project, Path("selected.xml"), fs::copy_options::overwrite_existing);

    // Each value in its family's free unit, whose factor counts free units per m³ (kg, m³/s); the device
    // gives the families in m³, kg and m³/h. Mirrored presets (those of the counter the device measures) are
    // left out. The simulated volume flow is a setting of the DTM's own, which the project does not mark as
    // lacked.
    enum Factor { Volume, Mass, Flow };
    struct Value {
        std::string name;
        Factor factor;
        const char* kind;
        double perBase;       // the device's unit per the factor's base unit
        const char* initial;  // its line once it cannot stand at its size
        bool marked;          // marked as lacked then
        std::string named;    // how the box names it
    };
    const char* const factors[] = {
        "p32381_32_user_unit_factor_volume/p32381_32_user_unit_factor_volume",
        "p32385_32_user_unit_factor_mass/p32385_32_user_unit_factor_mass",
        "p32389_32_user_unit_factor_volumenfluss/p32389_32_user_unit_factor_volumenfluss"};
    const std::string presetA = "p6146_28_Set_Zaehler_A_volume/p6146_28_Set_Zaehler_A_volume";
    const std::string presetB = "p6402_28_Set_Zaehler_B_mass/p6402_28_Set_Zaehler_B_mass";
    const std::string presetC = "p10242_28_Set_Zaehler_C_mass/p10242_28_Set_Zaehler_C_mass";
    const Value volumeA = {presetA, Volume, "Double", 1, "Double 100", true, presetA + ": "};
    const Value massB = {presetB, Mass, "Double", 1, "Double 100", true, presetB + ": "};
    const Value massC = {presetC, Mass, "Double", 1, "Double 100", true, presetC + ": "};
    const Value flow = {"simulation_volume_flow",    Flow, "Single", 3600, "Single 360", false,
                        "(simulation_volume_flow): "};
    struct Given {
        const Value* value;
        double number;
        bool lacked = false;  // marked as lacked, as an upload into a new project leaves a preset
    };
    struct Case {
        float factor[3];
        std::vector<Given> given;
    };
    const std::vector<Case> cases = {
        {{1e-45f, 2.0f, 10.0f}, {{&volumeA, 200}, {&massB, 3e38}, {&massC, -7.25}, {&flow, 1}}},
        {{1e-37f, 1e-30f, 1e-45f}, {{&volumeA, 200}, {&massB, 200}, {&massC, 0}, {&flow, 1}}},
        {{2.0f, 1e-38f, 1e-30f}, {{&volumeA, 200}, {&massB, 5}, {&massC, -5}, {&flow, 0.25}}},
        {{3600.0f, 3e38f, 3e38f}, {{&volumeA, -7.25}, {&massB, 3e38}, {&massC, 1e-30}, {&flow, 3e38}}},
        {{1e-45f, 1e-38f, 10.0f}, {{&volumeA, 200, true}, {&massB, 5, true}, {&massC, 1e-30, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("factors " + std::to_string(c.factor[0]) + ", " + std::to_string(c.factor[1]) + ", " +
                     std::to_string(c.factor[2]));
        fs::copy_file(Path("selected.xml"), project, fs::copy_options::overwrite_existing);
        fs::copy_file(Path("made.mem"), memory, fs::copy_options::overwrite_existing);
        char text[32];
        for (const Factor f : {Volume, Mass, Flow}) {
            std::snprintf(text, sizeof text, "%.9g", c.factor[f]);
            Restate(project, factors[f], "Single", text);
        }
        for (const Given& g : c.given) {
            std::snprintf(text, sizeof text, "%.17g", g.number);
            Restate(project, g.value->name, g.value->kind, text);
            Restate(project, g.value->name + ".Flags", "Long", g.lacked ? "83886088" : "83886080");
        }
        const frametest::ProgramRun run =
            Run({"--project", project.string(), "--sim-state", memory.string(), "upload"});
        ASSERT_EQ(run.status, 0) << run.err;
        size_t lacked = 0;
        for (const Given& g : c.given) {
            SCOPED_TRACE(g.value->name + " given " + std::to_string(g.number));
            const double size = g.number / static_cast<double>(c.factor[g.value->factor]) * g.value->perBase;
            const std::string line = LineOf(project, g.value->name);
            const long flags = std::stol(LineOf(project, g.value->name + ".Flags").substr(5));
            const std::string kind = std::string(g.value->kind) + " ";
            if (std::isfinite(static_cast<float>(size))) {
                ASSERT_EQ(line.rfind(kind, 0), 0u) << line;
                const double tolerance = g.value->kind == std::string("Single") ? 1e-6 : 1e-12;
                EXPECT_NEAR(std::stod(line.substr(kind.size())), size, std::fabs(size) * tolerance);
                EXPECT_EQ(flags & 0x8, g.lacked ? 0x8 : 0) << "held, or marked as lacked as it was";
                EXPECT_EQ(Count(run.err, g.value->named), 0u) << run.err;
            } else {
                ++lacked;
                EXPECT_EQ(line, g.value->initial) << "its initial value";
                EXPECT_EQ(flags & 0x8, g.value->marked ? 0x8 : 0) << "marked as lacked";
                char shown[32];
                std::snprintf(shown, sizeof shown, "%.6E", size);
                std::string number = shown;  // as the messages give 7 digits: 1.427248E+47, 5E+38
                const size_t e = number.find('E');
                size_t last = number.find_last_not_of('0', e - 1);
                if (number[last] == '.') --last;
                number = number.substr(0, last + 1) + number.substr(e);
                EXPECT_EQ(Count(run.err, g.value->named), 1u) << run.err;
                EXPECT_EQ(Count(run.err, " is " + number + " ["), 1u) << run.err;
            }
        }
        // One box names them all, the other presets the family's new unit leaves beyond a float too.
        if (lacked > 0) {
            EXPECT_EQ(Count(run.err, "MESSAGE Corvex: The upload does not read "), 1u) << run.err;
        }
    }
}

// A line of the device's bytes that the load cannot use (no bytes, bytes that cannot be read, of another
// length, or coding another value than the one held) is named by the load with what a download sends
// instead, the nearest coding of the value held; and the download sends that. The line as the upload
// wrote it is used without a word.
TEST_F(UploadSaysWhyTest, TheLoadNamesALineOfTheDevicesBytesItCannotUse)
{
    // Range A 0.15 m³/s shown in gal/h: the project holds 142652.9 and the device's bytes beside it.
    Copies("coded");
    fs::remove(project);
    SetObject(memory, kVolumeFlowUnit, kSub, "88");
    ASSERT_EQ(Run({"--project", project.string(), "--sim-state", memory.string(), "upload"}).status, 0);
    fs::copy_file(memory, Path("coded.device.mem"), fs::copy_options::overwrite_existing);
    const std::string range =
        "s42409_32_messbereich_a_volumendurchfluss/p42204_32_100xxwert_volumendurchfluss_a";
    ASSERT_EQ(LineOf(project, range), "Single 142652.9");
    ASSERT_EQ(LineOf(project, range + ".Coding"), "Bytes 9A99193E");
    fs::copy_file(project, Path("coded.kept.xml"), fs::copy_options::overwrite_existing);

    const std::string noBytes = "its line of the device's bytes (.Coding) holds no bytes that can be read";
    struct Case {
        const char* kind;
        const char* line;
        std::string why;  // none: the line is used
    };
    const std::vector<Case> cases = {
        {"Bytes", "9A99193E", ""},
        {"Bytes", "9A99193", noBytes},
        {"Bytes", "9A99193G", noBytes},
        {"String", "9A99193E", noBytes},
        {"Long", "5", noBytes},
        {"Bytes", "9A99193E00",
         "its line of the device's bytes (.Coding), 9A99193E00, holds 5 bytes where the value's coding has "
         "4"},
        {"Bytes", "9A99",
         "its line of the device's bytes (.Coding), 9A99, holds 2 bytes where the value's coding has 4"},
        {"Bytes", "0000803F",
         "its line of the device's bytes (.Coding), 0000803F, codes another value than the one held"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.line);
        fs::copy_file(Path("coded.kept.xml"), project, fs::copy_options::overwrite_existing);
        Restate(project, range + ".Coding", c.kind, c.line);
        const frametest::ProgramRun run = Run({"--project", project.string(), "parameters"});
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string said =
            c.why.empty() ? ""
                          : "MESSAGE Corvex: The project states the device's bytes of one value in a line "
                            "the load cannot "
                            "use: a download sends the nearest coding of the value the project holds "
                            "instead, and the next "
                            "save drops the line.\\nValue of the volume flow at 100 % of the output (" +
                                range + "): " + c.why +
                                "; a download sends 9999193E, the nearest coding of 142652.9 [gal/h] "
                                "[OK] -> Ok\n";
        EXPECT_EQ(run.err, said);
    }
    // What the download of a project with a line it cannot use sends: the nearest coding it named.
    fs::copy_file(Path("coded.kept.xml"), project, fs::copy_options::overwrite_existing);
    fs::copy_file(Path("coded.device.mem"), memory, fs::copy_options::overwrite_existing);
    Restate(project, range + ".Coding", "Bytes", "0000803F");
    const frametest::ProgramRun download =
        Run({"--project", project.string(), "--sim-state", memory.string(), "download"});
    EXPECT_EQ(download.status, 0) << download.err;
    EXPECT_NE(Read(memory).find("<Object number=\"42409\" sub=\"33\" data=\"000000009999193E"),
              std::string::npos);
}

}  // namespace
}  // namespace uploadsayswhy
