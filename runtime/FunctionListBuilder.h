#pragma once
// The FDT function list of the DTM (IDtm::GetFunctions). The functions are those of the navigation
// tree XMLData/NavTree.xml (every "node" with a "functionId", the first node of an id naming it by
// its attribute "functionName", else "key") and those added here. Each is listed as
//
//   <FDT xmlns="x-schema:DTMFunctionsSchema.xml" xmlns:fdt="...">
//     <Functions>
//       <Function functionId="40" name="Observe" label="..."><Status enabled="1" visible="1"/></Function>
//       <StandardFunction functionId="..." .../>
//     </Functions>
//   </FDT>
//
// enabled unless SetFunctionEnabled said otherwise; RemoveFunction takes back what SetFunctionEnabled
// said, so the function is listed enabled again. Names compare without letter case.
#include <cstdint>
#include <string>
#include <vector>

namespace runtime {

class DTMContext;

class FunctionListBuilder {
public:
    void AddFunction(int32_t functionId, const std::string& name, bool standard = false);
    void SetFunctionEnabled(const std::string& name, bool enabled, bool visible);
    void RemoveFunction(const std::string& name);

    // `section` is the dictionary section of the labels (key "func_" and the id, attribute "label").
    std::string Build(DTMContext& context, const std::string& section);

private:
    struct Entry {
        int32_t functionId = 0;
        std::string name;
        bool standard = false;
    };
    struct Setting {
        std::string name;
        bool enabled = true;
        bool visible = true;
    };

    Setting& SettingOf(const std::string& name);
    const Setting* FindSetting(const std::string& name) const;

    std::vector<Entry> added_;
    std::vector<Setting> settings_;
};

}  // namespace runtime
