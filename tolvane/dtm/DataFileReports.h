#pragma once
// Data files beside the library that cannot be read: each is named with what is wrong, once for a DTM.
// Resources/DTM.ini: the DTM works on its defaults (no tree pruning, the service pages hidden).
// Dictionary/DTMDictionary.xml: messages fall back to built-in English texts.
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
// Says once when the dictionary file is there but could not be loaded (damaged): the DTM's built-in
// English texts stand in for the messages that have one.
void ReportDamagedDictionary(runtime::DTMContext& context);
// False, after saying why once, when the navigation model could not load NavTree.xml.
bool NavTreeReadable(runtime::DTMContext& context);

}  // namespace tolvane
