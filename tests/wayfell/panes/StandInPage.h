#pragma once
// A displayed page for the stand-in container: answers its read/write options and logs its calls.
#include <memory>
#include <string>
#include <vector>

#include "wayfell/frame/IPrivateGUIReadWriteSaveLoad.h"

namespace wayfell::test {

class StandInPage : public IPrivateGUIReadWriteSaveLoad {
public:
    StandInPage(std::string name, ReadWriteSaveLoadFunction options, std::vector<std::string>& log)
        : name_(std::move(name)), options_(options), log_(log)
    {
    }
    ReadWriteSaveLoadFunction ReadWriteSaveLoadOption() override { return options_; }
    bool ReadParameter() override
    {
        log_.push_back(name_ + ".ReadParameter");
        return true;
    }
    bool WriteParameter() override
    {
        log_.push_back(name_ + ".WriteParameter");
        return true;
    }

private:
    std::string name_;
    ReadWriteSaveLoadFunction options_;
    std::vector<std::string>& log_;
};

}  // namespace wayfell::test
