#pragma once
// The user the frame configured (IDtm::Config): FDT user information XML with the attributes
// userName and userLevel on an element UserInformation (prefix fdt: or none), for example
//   <FDT><UserInformation userName="Miller" userLevel="maintenance"/></FDT>
// Levels: observer 0, operator 1, maintenance 2, planningEngineer 3, administrator 4, OEMService 5;
// a decimal number is taken as the level itself. 0 until the frame configures a user.
#include <cstdint>
#include <string>

namespace runtime {

class DTMContext;

class UserInfo {
public:
    // False when the XML does not parse or names no known level; the user then stays as it was.
    bool Config(const std::string& userInformation, DTMContext& context);

    int32_t UserLevel() const { return userLevel_; }
    void SetUserLevel(int32_t level) { userLevel_ = level; }
    const std::string& UserName() const { return userName_; }

private:
    int32_t userLevel_ = 0;
    std::string userName_;
};

}  // namespace runtime
