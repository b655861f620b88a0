#pragma once
// The DTM's navigation tree: the tree XML of XMLData/NavTree.xml and the current tree the main user
// interface shows, with the function nodes marked by the function list and pruned by the hardware.
#include <memory>
#include <string>

#include "platform/core/ComObject.h"
#include "tolvane/dtm/NavHelpers.h"
#include "tolvane/dtm/clsHiddenRef.h"

namespace runtime {
class DTMContext;
}

namespace tolvane {

class clsNavigation : public platform::ComObject {
public:
    // Keeps the context without owning it and loads NavTree.xml from the context's XML folder.
    void AttachDTMContext(const std::shared_ptr<runtime::DTMContext>& context);
    std::shared_ptr<runtime::DTMContext> DTMContext() const { return context_.Item(); }

    const std::string& InitialTreeStructure() const { return initialTreeStructure_; }
    // A different text is stored and pushed to every open main user interface; an equal one does nothing.
    void CurTreeStructure(const std::string& structure);
    // The stored tree with the function nodes marked visible or invisible by the current function
    // list and pruned; empty when the stored tree or the function list cannot be read.
    std::string CurTreeStructure();
    // Hands the derived tree to every open main user interface.
    void UpdateCurTreeStructure();

    // The stored current tree, unchanged by the getter.
    const std::string& StoredTreeStructure() const { return curTreeStructure_; }
    // Why NavTree.xml could not be loaded; empty when it was.
    const std::string& LoadErrorText() const { return loadError_; }
    // The file and, in a few words, what is wrong with it; both empty when it was loaded.
    const std::string& TreeFile() const { return treeFile_; }
    const std::string& LoadProblem() const { return loadProblem_; }

private:
    void ReportUnreadableTree(runtime::DTMContext& context, const NavHelpers::XmlLoadState& state);
    bool LoadStoredTree(runtime::DTMContext& context, pugi::xml_document& tree);
    std::string FunctionList(runtime::DTMContext& context) const;
    // Marks the function nodes of the tree visible or invisible; false when the list cannot be read.
    bool MarkFunctions(runtime::DTMContext& context, pugi::xml_document& tree,
                       const std::string& functions) const;

    // The last tree marked by a function list, before pruning, with the two texts it came from.
    struct MarkedTree {
        std::string stored;
        std::string functions;
        pugi::xml_document tree;
        std::string text;
        bool valid = false;
    };

    clsHiddenRef<runtime::DTMContext> context_;
    std::string initialTreeStructure_;
    std::string curTreeStructure_;
    NavHelpers::XmlLoadState fileLoad_;
    std::string loadError_;
    std::string treeFile_;
    std::string loadProblem_;
    bool treeErrorShown_ = false;
    MarkedTree marks_;
};

}  // namespace tolvane
