#pragma once

#include <memory>

#include "runtime/DTMContext.h"
#include "tolvane/datamodel/clsDataModel.h"

namespace bench {

// The whole Corvex data set with its initial values, without a DTM around it.
struct FullDataSet {
    std::shared_ptr<tolvane::clsDataModel> model = std::make_shared<tolvane::clsDataModel>();
    runtime::DTMContext context;

    FullDataSet()
    {
        context.Init(nullptr, model, nullptr, nullptr);
        model->CreateModel(context);
        context.InitNewDataSet();
    }
};

}  // namespace bench
