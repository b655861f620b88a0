#pragma once
// Data files beside the library that cannot be read: each is named with what is wrong, once for a DTM.
// Resources/DTM.ini: the DTM works on its defaults (no tree pruning, the service pages hidden).
// Dictionary/DTMDictionary.xml, WayfellDictionary.xml: the built-in English texts stand in.
// XMLData/DTMInformation.xml: without it the DTM has no name and supports no device type.
// XMLData/NavTree.xml: without it the DTM has no main user interface, function list or documentation.
#include <string>

namespace runtime {
class DTMContext;
}

namespace tolvane {

// Why DTM.ini cannot be read, naming the file; empty when it can.
std::string DtmIniProblemText(runtime::DTMContext& context);
// Traces the problem and shows it once for the DTM of the context; nothing when the file is read.
void ReportUnreadableDtmIni(runtime::DTMContext& context);
// Says once when the dictionary file could not be loaded (missing or damaged): the built-in English
// texts stand in.
void ReportUnreadableDictionary(runtime::DTMContext& context);
// The same, then once when XMLData/DTMInformation.xml could not be read: the DTM has no name for its
// trace and finds no device type it supports.
void ReportUnreadableDataFiles(runtime::DTMContext& context);
// Says once for the DTM that the panes' dictionary file could not be loaded, `problem` naming it.
void ReportUnreadablePaneDictionary(runtime::DTMContext& context, const std::string& problem);
// False, after saying why once, when the navigation model could not load NavTree.xml.
bool NavTreeReadable(runtime::DTMContext& context);

}  // namespace tolvane
