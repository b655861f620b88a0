#include "tolvane/dtm/DataFileReports.h"

#include <filesystem>
#include <system_error>

#include "platform/core/IniFile.h"
#include "platform/core/Variant.h"
#include "runtime/DTMContext.h"
#include "runtime/Dictionary.h"
#include "tolvane/datamodel/LanguageHelpers.h"
#include "tolvane/dtm/DTMInformation.h"
#include "tolvane/dtm/DTMState.h"
#include "tolvane/dtm/TraceFile.h"
#include "tolvane/dtm/clsNavigation.h"

namespace tolvane {

std::string DtmIniProblemText(runtime::DTMContext& context)
{
    const std::filesystem::path path = DtmIniPath();
    const platform::Variant file(path.string());
    switch (platform::IniFile::Load(path).LoadProblem()) {
        case platform::IniFile::Problem::None:
            return {};
        case platform::IniFile::Problem::Missing:
            return LanguageHelpers::GetLangText(context, "dtm_ini_missing", file);
        case platform::IniFile::Problem::NotText:
            return LanguageHelpers::GetLangText(context, "dtm_ini_not_text", file);
        case platform::IniFile::Problem::TooLarge:
            return LanguageHelpers::GetLangText(context, "dtm_ini_too_large", file);
    }
    return {};
}

void ReportUnreadableDtmIni(runtime::DTMContext& context)
{
    DTMState* state = DTMStateOf(context);
    if (!state || state->DtmIniReported) return;
    const std::string text = DtmIniProblemText(context);
    if (text.empty()) return;
    state->DtmIniReported = true;
    WriteTrace("DTMState-DtmIni", text, context);
    context.ShowError(text);
}

namespace {

void ReportDictionaryOnce(runtime::DTMContext& context, bool& reported, const std::string& problem)
{
    if (reported || problem.empty()) return;
    reported = true;
    const std::string text =
        LanguageHelpers::GetLangText(context, "dictionary_unreadable", platform::Variant(problem));
    WriteTrace("clsDataModel-Dictionary", text, context);
    context.ShowError(text);
}

}  // namespace

void ReportUnreadableDictionary(runtime::DTMContext& context)
{
    DTMState* state = DTMStateOf(context);
    const runtime::Dictionary& dictionary = context.Dictionary();
    if (!state || dictionary.Document()) return;
    ReportDictionaryOnce(context, state->DictionaryReported, dictionary.LastError());
}

void ReportUnreadableDataFiles(runtime::DTMContext& context)
{
    ReportUnreadableDictionary(context);
    DTMState* state = DTMStateOf(context);
    const std::string& problem = DTMInformationProblem();
    if (!state || state->DtmInformationReported || problem.empty()) return;
    state->DtmInformationReported = true;
    const std::string text =
        LanguageHelpers::GetLangText(context, "dtm_information_unreadable", platform::Variant(problem));
    WriteTrace("DTMInformation", text, context);
    context.ShowError(text);
}

void ReportUnreadablePaneDictionary(runtime::DTMContext& context, const std::string& problem)
{
    if (DTMState* state = DTMStateOf(context))
        ReportDictionaryOnce(context, state->PaneDictionaryReported, problem);
}

bool NavTreeReadable(runtime::DTMContext& context)
{
    DTMState* state = DTMStateOf(context);
    if (!state || !state->Navigation || state->Navigation->LoadProblem().empty()) return true;
    if (state->NavTreeReported) return false;
    state->NavTreeReported = true;
    const std::string text = LanguageHelpers::GetLangText(
        context, "navtree_unreadable", platform::Variant(state->Navigation->TreeFile()),
        platform::Variant(state->Navigation->LoadProblem()));
    WriteTrace("clsNavigation-NavTree", text, context);
    context.ShowError(text);
    return false;
}

}  // namespace tolvane
