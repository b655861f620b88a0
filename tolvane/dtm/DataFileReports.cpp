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
            return LanguageHelpers::GetLangTextOr(
                context, "dtm_ini_missing",
                "The settings file %1 is missing or cannot be read. The DTM works with its default settings.",
                file);
        case platform::IniFile::Problem::NotText:
            return LanguageHelpers::GetLangTextOr(
                context, "dtm_ini_not_text",
                "The settings file %1 is damaged: it is not a text file. The DTM works with its default "
                "settings.",
                file);
        case platform::IniFile::Problem::TooLarge:
            return LanguageHelpers::GetLangTextOr(
                context, "dtm_ini_too_large",
                "The settings file %1 is damaged: it is larger than a settings file can be. The DTM works "
                "with its default settings.",
                file);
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

void ReportDamagedDictionary(runtime::DTMContext& context)
{
    DTMState* state = DTMStateOf(context);
    runtime::Dictionary& dictionary = context.Dictionary();
    if (!state || state->DictionaryReported || dictionary.Document() || dictionary.LastError().empty())
        return;
    std::error_code ec;
    if (!std::filesystem::exists(context.DataFolder() / "Dictionary" / "DTMDictionary.xml", ec)) return;
    state->DictionaryReported = true;
    // Without a dictionary this text can only be the built-in one.
    const std::string text = dictionary.LastError() +
                             ". The DTM shows its built-in English texts where it has them and the keys of "
                             "the other texts.";
    WriteTrace("clsDataModel-Dictionary", text, context);
    context.ShowError(text);
}

bool NavTreeReadable(runtime::DTMContext& context)
{
    DTMState* state = DTMStateOf(context);
    if (!state || !state->Navigation || state->Navigation->LoadProblem().empty()) return true;
    if (state->NavTreeReported) return false;
    state->NavTreeReported = true;
    const std::string text = LanguageHelpers::GetLangTextOr(
        context, "navtree_unreadable",
        "The navigation file %1 cannot be read: %2. The DTM cannot offer its functions, its main user "
        "interface or its documentation until the file is repaired.",
        platform::Variant(state->Navigation->TreeFile()),
        platform::Variant(state->Navigation->LoadProblem()));
    WriteTrace("clsNavigation-NavTree", text, context);
    context.ShowError(text);
    return false;
}

}  // namespace tolvane
