/*
 * Shows or hides navigation nodes of the XML tree by writing their invisibleStatus attribute; no
 * node is removed. PruneTree works in layers in which a later write overrides an earlier one: the
 * conditional nodes are hidden first, then module codes, counter selection, HART settings and the
 * service code show theirs again, and the user level hides some last. WhyNodeHidden consults the
 * same key lists to explain a hidden node, so a change to a list or a rule has to suit both paths.
 */
#include "tolvane/dtm/PruneTreeByHardware.h"

#include <algorithm>
#include <array>

#include "platform/core/VbConv.h"
#include "platform/core/VbString.h"
#include "runtime/DTMContext.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"
#include "runtime/UserInfo.h"
#include "tolvane/dtm/DTMInformation.h"
#include "tolvane/dtm/DataFileReports.h"
#include "tolvane/dtm/NavHelpers.h"
#include "tolvane/dtm/VeltrumReadWriteIniFiles.h"

namespace tolvane {
namespace {

using Keys = std::vector<std::string_view>;

constexpr std::array<std::string_view, 4> kModuleCodeTags = {
    "p42096_32_hardware_a/p42096_32_hardware_a", "p42097_32_hardware_b/p42097_32_hardware_b",
    "p42098_32_hardware_c/p42098_32_hardware_c", "p42099_32_hardware_d/p42099_32_hardware_d"};
constexpr std::string_view kCounter1Selection = "p43330_32_zaehler_1_auswahl/p43330_32_zaehler_1_auswahl";
constexpr std::string_view kHartMode = "P14021_32_hart_op_mode/P14021_32_hart_op_mode";
constexpr std::string_view kCommunicationSelect =
    "p43333_32_communication_select/p43333_32_communication_select";
constexpr std::string_view kServicePassword = "ServicePassword";

constexpr int32_t kCurrentOutput = 1;

// The nodes of each terminal hidden first, in order.
const std::array<Keys, 4> kTerminalNodes = {
    Keys{"Node198", "Node199", "Node221", "Node242", "Node264", "Node297", "Node300"},
    Keys{"Node313", "Node314", "Node336", "Node357", "Node379", "Node412", "Node425"},
    Keys{"Node432", "Node433", "Node455", "Node491"}, Keys{"Node506", "Node527", "Node549", "Node584"}};

// The nodes a module code (1 to 6) shows in terminal A, B, C or D.
const std::array<std::array<Keys, 6>, 4> kModuleNodes = {{
    {Keys{"Node198", "Node199"}, {"Node221"}, {"Node242"}, {"Node264"}, {"Node297"}, {"Node300"}},
    {Keys{"Node313", "Node314"}, {"Node336"}, {"Node357"}, {"Node379"}, {"Node412"}, {"Node425"}},
    {Keys{"Node432", "Node433"}, {}, {}, {"Node455"}, {"Node491"}, {}},
    {Keys{}, {"Node506"}, {"Node527"}, {"Node549"}, {"Node584"}, {}},
}};

// The index is the terminal: Node1432 goes with codes[0], Node1433 with codes[1] and Node1434 with
// codes[2]. The fourth terminal has no entry, so loops over this list are bounded by its own size.
const Keys kServiceTrimNodes = {"Node1432", "Node1433", "Node1434"};
// Node199, Node314 and Node433 are also shown by module code 1, so this list has to be applied
// after the modules.
const Keys kLowLevelHidden = {"Node92", "Node93", "Node94", "Node199", "Node314", "Node433", "Node1357"};

void SetNodes(const Keys& keys, pugi::xml_document& tree, bool invisible)
{
    for (std::string_view key : keys) {
        pugi::xml_node node = NavHelpers::FindNodeByAttribute(tree, "key", key);
        if (!node) continue;
        pugi::xml_attribute status = node.attribute("invisibleStatus");
        // pugixml returns an empty handle for an absent attribute, and set_value on that stores
        // nothing, so the attribute is appended first.
        if (!status) status = node.append_attribute("invisibleStatus");
        status.set_value(invisible ? "true" : "false");
    }
}

void ShowNodes(const Keys& keys, pugi::xml_document& tree)
{
    SetNodes(keys, tree, false);
}

platform::Variant ValueOf(runtime::DTMContext& context, std::string_view tag)
{
    const auto element = context.Parameters().Find(std::string(tag));
    return element ? element->GetTransientValue() : platform::Variant();
}

// A missing element or a value that is no number counts as 0, which selects no node.
int32_t WholeNumber(runtime::DTMContext& context, std::string_view tag)
{
    try {
        return platform::CLng(ValueOf(context, tag));
    } catch (const std::exception&) {
        return 0;
    }
}

void ShowFittedModules(const std::array<int32_t, 4>& codes, pugi::xml_document& tree)
{
    for (size_t terminal = 0; terminal < codes.size(); ++terminal) {
        const int32_t code = codes[terminal];
        // Codes count from 1 and the table from 0: code 4 in terminal index 2 takes
        // kModuleNodes[2][3] and shows Node455. A code outside 1 to 6, or one with an empty entry,
        // leaves the terminal's nodes as they were.
        if (code >= 1 && code <= 6) ShowNodes(kModuleNodes[terminal][code - 1], tree);
    }
}

// Relies on PruneTree having hidden all three nodes: a selection other than 1, 2 or 3 shows none
// of them.
void ShowCounter1(int32_t selection, pugi::xml_document& tree)
{
    if (selection == 1) ShowNodes({"Node598", "Node721"}, tree);
    if (selection == 2 || selection == 3) ShowNodes({"Node659"}, tree);
}

// A node appears only if the mode is 1 and the terminal that goes with the selection has a current
// output. Selection 2 with codes[2] = 1 shows Node785; selection 2 with only codes[0] = 1 shows
// nothing.
void ShowHart(runtime::DTMContext& context, const std::array<int32_t, 4>& codes, pugi::xml_document& tree)
{
    if (WholeNumber(context, kHartMode) != 1) return;
    const int32_t selection = WholeNumber(context, kCommunicationSelect);
    if (selection == 1 && codes[0] == kCurrentOutput) ShowNodes({"Node784"}, tree);
    if (selection == 2 && codes[2] == kCurrentOutput) ShowNodes({"Node785"}, tree);
}

std::string EnteredServiceCode(runtime::DTMContext& context)
{
    try {
        return platform::CStr(ValueOf(context, kServicePassword));
    } catch (const std::exception&) {
        // An unconvertible entry becomes the empty text, which cannot match because a configured
        // code has to be non-empty.
        return {};
    }
}

const Keys kServiceNodes = {"Node1430", "Node1432", "Node1433", "Node1434", "Node1409", "Node1410"};

// With access granted this only shows nodes, so Node1432 to Node1434 of terminals without a
// current output stay hidden from PruneTree's first pass. Node1410 is absent from that pass, but
// both branches here set it.
void ApplyServiceAccess(runtime::DTMContext& context, const std::array<int32_t, 4>& codes,
                        pugi::xml_document& tree)
{
    if (!ServiceAccessGranted(EnteredServiceCode(context))) {
        SetNodesInvisible(kServiceNodes, tree);
        return;
    }
    ShowNodes({"Node1430"}, tree);
    for (size_t terminal = 0; terminal < kServiceTrimNodes.size(); ++terminal)
        if (codes[terminal] == kCurrentOutput) ShowNodes({kServiceTrimNodes[terminal]}, tree);
    ShowNodes({"Node1409", "Node1410"}, tree);
}

// Compares every character, so the time taken does not tell how much of a guess was right. `code` is
// not empty.
bool SameCode(const std::string& entered, const std::string& code)
{
    // Starting from the size difference keeps a repeated code from matching: for "abab" against
    // "ab" every character agrees through the modulo, yet 4 ^ 2 = 6 leaves diff non-zero.
    size_t diff = entered.size() ^ code.size();
    for (size_t i = 0; i < entered.size(); ++i)
        diff |= static_cast<unsigned char>(entered[i] ^ code[i % code.size()]);
    return diff == 0;
}

}  // namespace

bool TreePruningSwitchedOn()
{
    const std::string value =
        VeltrumReadWriteIniFiles::ReadIniString(DtmIniPath(), "TreeView", "HideNonActiveTreeElements");
    return platform::UCase(value) == "TRUE";
}

bool ServiceAccessGranted(const std::string& entered)
{
    const std::string code =
        VeltrumReadWriteIniFiles::ReadIniString(DtmIniPath(), "TreeView", "ServiceAccessCode");
    // The empty test has to come first, because SameCode takes a remainder by the code's size.
    return !code.empty() && SameCode(entered, code);
}

void SetNodesInvisible(const std::vector<std::string_view>& keys, pugi::xml_document& tree)
{
    SetNodes(keys, tree, true);
}

void PruneTree(runtime::DTMContext& context, pugi::xml_document& tree)
{
    // Everything conditional is hidden before any rule runs, so the Show functions need no hiding
    // branch and a module that is gone does not keep its nodes from an earlier run.
    for (const Keys& terminal : kTerminalNodes) SetNodesInvisible(terminal, tree);
    SetNodesInvisible({"Node598", "Node659"}, tree);
    SetNodesInvisible({"Node721"}, tree);
    SetNodesInvisible({"Node784", "Node785"}, tree);
    SetNodesInvisible({"Node1430", "Node1432", "Node1433", "Node1434", "Node1409"}, tree);

    std::array<int32_t, 4> codes{};
    for (size_t terminal = 0; terminal < codes.size(); ++terminal)
        codes[terminal] = WholeNumber(context, kModuleCodeTags[terminal]);
    ShowFittedModules(codes, tree);
    ShowCounter1(WholeNumber(context, kCounter1Selection), tree);
    ShowHart(context, codes, tree);
    ApplyServiceAccess(context, codes, tree);
    // Has to stay last: an earlier step may just have shown Node199, Node314 or Node433, which
    // users below level 2 are not to see.
    if (context.UserInfo().UserLevel() < 2) SetNodesInvisible(kLowLevelHidden, tree);
}

namespace {

bool Listed(const Keys& keys, std::string_view key)
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The nodes that only the fitted hardware or the device's settings show.
bool ShownByHardware(std::string_view key)
{
    // Tests membership of the lists only, not the present codes or invisibleStatus, so the answer
    // is the same whether the node is shown at the moment or not.
    for (const Keys& terminal : kTerminalNodes)
        if (Listed(terminal, key)) return true;
    return Listed({"Node598", "Node659", "Node721", "Node784", "Node785"}, key) ||
           Listed(kServiceTrimNodes, key);
}

// The order decides which reason wins. The service code is tested before the switch because
// service nodes are hidden even with pruning off. Node1432 without the code gives ServiceCode;
// with the code and pruning on it gives Hardware. Node199 gives UserLevel below level 2, otherwise
// Hardware.
NodeHiddenBy WhyThisNodeHidden(runtime::DTMContext& context, std::string_view key, bool pruning)
{
    if (Listed(kServiceNodes, key) && !ServiceAccessGranted(EnteredServiceCode(context)))
        return NodeHiddenBy::ServiceCode;
    if (!pruning) return NodeHiddenBy::Nothing;
    if (Listed(kLowLevelHidden, key) && context.UserInfo().UserLevel() < 2) return NodeHiddenBy::UserLevel;
    return ShownByHardware(key) ? NodeHiddenBy::Hardware : NodeHiddenBy::Nothing;
}

}  // namespace

NodeHiddenBy WhyNodeHidden(runtime::DTMContext& context, const pugi::xml_document& tree, std::string_view key)
{
    const bool pruning = TreePruningSwitchedOn();
    // The walk starts at the node and climbs, so the nearest reason is returned. An unknown key
    // gives an empty node and ends at Nothing. Elements without a key attribute, and the document
    // node at the top, read as "", which is in no list.
    for (pugi::xml_node node = NavHelpers::FindNodeByAttribute(tree, "key", key); node;
         node = node.parent()) {
        const NodeHiddenBy why = WhyThisNodeHidden(context, node.attribute("key").value(), pruning);
        if (why != NodeHiddenBy::Nothing) return why;
    }
    return NodeHiddenBy::Nothing;
}

// Never shows a node: with the right code the tree keeps the visibility it came with.
void HideServiceNodesWithoutCode(runtime::DTMContext& context, pugi::xml_document& tree)
{
    if (!ServiceAccessGranted(EnteredServiceCode(context))) SetNodesInvisible(kServiceNodes, tree);
}

void PruneTreeByHardware(runtime::DTMContext& context, pugi::xml_document& tree)
{
    ReportUnreadableDtmIni(context);
    if (TreePruningSwitchedOn())
        PruneTree(context, tree);
    else
        HideServiceNodesWithoutCode(context, tree);
}

}  // namespace tolvane
