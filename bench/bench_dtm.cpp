// The DTM object on the simulated Corvex: model creation, a full upload, the parameter XML of the
// whole data set, a parameter document that names one value many times, and the property-bag save and
// load.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>

#include <unistd.h>
#include <pugixml.hpp>

#include "bench/support/BenchSession.h"
#include "frame/app/session/FrameSession.h"
#include "frame/host/FrameContainer.h"
#include "frame/host/HartChannel.h"
#include "frame/host/ProjectInstance.h"
#include "frame/host/ProjectStorage.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/PropertyBag.h"
#include "runtime/DTMContext.h"
#include "runtime/FdtDocument.h"
#include "runtime/ParameterCollection.h"
#include "runtime/ParameterDocument.h"
#include "tolvane/datamodel/clsDataModel.h"
#include "tolvane/dtm/DTMMain.h"

namespace {

// A session of the frame on the simulated device, opened before the timed loop of one benchmark.
class OpenSession {
public:
    enum class Data { Initial, Uploaded };
    explicit OpenSession(benchmark::State& state, Data data = Data::Initial)
        : session_(bench::SessionFor("upload"), out_, err_)
    {
        if (!session_.Open() || (data == Data::Uploaded && !session_.Transfer(true)))
            state.SkipWithError(err_.str().c_str());
    }
    frame::FrameSession& operator*() { return session_; }
    std::string Errors() const { return err_.str(); }

private:
    std::ostringstream out_;
    std::ostringstream err_;
    frame::FrameSession session_;
};

void BM_CreateModel(benchmark::State& state)
{
    OpenSession open(state);
    auto& session = *open;
    runtime::DTMContext& context = *session.Dtm()->DTMContext();
    for (auto _ : state) session.Dtm()->DataModel()->CreateModel(context);
    state.counters["elements"] = context.Parameters().Count();
}
BENCHMARK(BM_CreateModel)->Unit(benchmark::kMillisecond);

void BM_FullUpload(benchmark::State& state)
{
    OpenSession open(state);
    auto& session = *open;
    double cpu = 0, wire = 0;
    size_t transactions = 0;
    for (auto _ : state) {
        const size_t before = session.Channel()->Transactions();
        const double wireBefore = session.Channel()->TotalWireTime().Milliseconds();
        const std::clock_t start = std::clock();
        if (!session.Transfer(true)) {
            state.SkipWithError(open.Errors().c_str());
            break;
        }
        cpu += 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        transactions += session.Channel()->Transactions() - before;
        wire += session.Channel()->TotalWireTime().Milliseconds() - wireBefore;
    }
    state.counters["transactions"] =
        static_cast<double>(transactions) / static_cast<double>(state.iterations());
    state.counters["wire_ms"] = wire / static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = cpu / static_cast<double>(state.iterations());
    state.counters["cpu_us_per_transaction"] =
        transactions ? 1000.0 * cpu / static_cast<double>(transactions) : 0;
    state.counters["dtm_share_of_wire_pct"] = wire > 0 ? 100.0 * cpu / wire : 0;
}
BENCHMARK(BM_FullUpload)->Unit(benchmark::kMillisecond);

void BM_ParameterXmlOfTheDataSet(benchmark::State& state)
{
    OpenSession open(state);
    auto& session = *open;
    runtime::DTMContext& context = *session.Dtm()->DTMContext();
    size_t size = 0;
    for (auto _ : state) {
        runtime::ParameterDocument document;
        size = document.GetParameters(context, "", 0).size();
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_ParameterXmlOfTheDataSet)->Unit(benchmark::kMillisecond);

void BM_GetParameters(benchmark::State& state)
{
    OpenSession open(state);
    auto& session = *open;
    for (auto _ : state) benchmark::DoNotOptimize(session.Dtm()->GetParameters(""));
}
BENCHMARK(BM_GetParameters)->Unit(benchmark::kMillisecond);

// A parameter document with the first variable of the data set given `repeats` times, one a line.
std::string RepeatedNameDocument(const std::string& parameters, int64_t repeats)
{
    pugi::xml_document doc;
    doc.load_string(parameters.c_str());
    std::ostringstream variable;
    runtime::FdtDocument::FirstElement(doc, "DtmVariable").print(variable, "", pugi::format_raw);
    std::string text = "<FDT><DtmVariables>\n";
    for (int64_t i = 0; i < repeats; ++i) text += variable.str() + "\n";
    return text + "</DtmVariables></FDT>";
}

// `set` of such a document: refused, each repeat named with its line.
void BM_SetRepeatedName(benchmark::State& state)
{
    OpenSession open(state);
    auto& session = *open;
    const std::string document = RepeatedNameDocument(session.Dtm()->GetParameters(""), state.range(0));
    for (auto _ : state) {
        if (session.Dtm()->SetParameters("", document)) {
            state.SkipWithError("the repeated name was taken");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(document.size());
}
BENCHMARK(BM_SetRepeatedName)->Arg(8000)->Arg(32000)->Arg(64000)->Unit(benchmark::kMillisecond);

void BM_PropertyBagSave(benchmark::State& state)
{
    OpenSession open(state);
    auto& session = *open;
    for (auto _ : state) {
        platform::PropertyBag bag;
        session.Dtm()->WriteProperties(bag);
        benchmark::DoNotOptimize(bag.Count());
    }
}
BENCHMARK(BM_PropertyBagSave)->Unit(benchmark::kMillisecond);

void BM_PropertyBagLoad(benchmark::State& state)
{
    OpenSession open(state, OpenSession::Data::Uploaded);
    auto& session = *open;
    platform::PropertyBag bag;
    session.Dtm()->WriteProperties(bag);
    for (auto _ : state) {
        // A load builds the model afresh, as a frame's load of a stored instance does.
        auto dtm = tolvane::DTMMain::Create();
        dtm->Environment("Bench", session.Container());
        if (!dtm->ReadProperties(bag)) state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_PropertyBagLoad)->Unit(benchmark::kMillisecond);

// The project of an uploaded device, saved to a file of its own for one benchmark and removed again
// afterwards.
class SavedProject {
public:
    explicit SavedProject(benchmark::State& state)
        : open_(state, OpenSession::Data::Uploaded),
          path_(std::filesystem::temp_directory_path() /
                ("corvex-bench-project-" + std::to_string(::getpid()) + ".xml"))
    {
        if (!Session().SaveProject(Path())) state.SkipWithError(open_.Errors().c_str());
    }
    ~SavedProject()
    {
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    SavedProject(const SavedProject&) = delete;
    SavedProject& operator=(const SavedProject&) = delete;
    frame::FrameSession& Session() { return *open_; }
    std::string Path() const { return path_.string(); }
    double Bytes() const
    {
        std::error_code ec;
        return static_cast<double>(std::filesystem::file_size(path_, ec));
    }

private:
    OpenSession open_;
    std::filesystem::path path_;
};

// What a user's frame does when it opens a stored project of an uploaded device: reads the project
// file, creates the DTM by its ProgID and hands it the stored property bag.
void BM_ProjectLoadThroughStorage(benchmark::State& state)
{
    SavedProject file(state);
    std::string error;
    for (auto _ : state) {
        frame::ProjectInstance project;
        if (!frame::ProjectStorage::Load(file.Path(), project, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        auto dtm =
            platform::ClassRegistry::Global().CreateAs<tolvane::DTMMain>(tolvane::DTMMain::kProgId, &error);
        if (!dtm || !dtm->Environment("Bench", file.Session().Container()) ||
            !dtm->ReadProperties(project.bag)) {
            state.SkipWithError("load failed");
            break;
        }
    }
    state.counters["file_bytes"] = file.Bytes();
}
BENCHMARK(BM_ProjectLoadThroughStorage)->Unit(benchmark::kMillisecond);

// The project file alone made into the frame's stored instance (file, parse, property bag), without
// the DTM: the step a bare parse compares with.
void BM_ProjectFileLoad(benchmark::State& state)
{
    SavedProject file(state);
    std::string error;
    size_t entries = 0;
    for (auto _ : state) {
        frame::ProjectInstance project;
        if (!frame::ProjectStorage::Load(file.Path(), project, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        entries = project.bag.Count();
    }
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["file_bytes"] = file.Bytes();
}
BENCHMARK(BM_ProjectFileLoad)->Unit(benchmark::kMillisecond);

// The same project file read and parsed by pugixml alone: what a load costs at the least.
void BM_ProjectBareParse(benchmark::State& state)
{
    SavedProject file(state);
    for (auto _ : state) {
        pugi::xml_document doc;
        if (!doc.load_file(file.Path().c_str())) {
            state.SkipWithError("parse failed");
            break;
        }
        benchmark::DoNotOptimize(doc.first_child());
    }
    state.counters["file_bytes"] = file.Bytes();
}
BENCHMARK(BM_ProjectBareParse)->Unit(benchmark::kMillisecond);

}  // namespace
