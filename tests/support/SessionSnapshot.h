#pragma once
// What the tests on one shared uploaded session change of it, taken once after the upload and put
// back before each test: every element's values, unit, status, attributes, load marks and value list,
// the data set's states, the project the data state is measured against, and the simulated device's
// memory with what it is yet to tell or do by itself. A test then finds the session as the upload left
// it, whatever ran before.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frame/sim/ObjectStore.h"
#include "frame/sim/SimDeviceState.h"
#include "frame/sim/SimulatedDevice.h"
#include "platform/core/Variant.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/ElementFlags.h"
#include "tolvane/datamodel/StoredDataSet.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/datamodel/clsDataModel.h"
#include "tolvane/dtm/DTMMain.h"

namespace testsupport {

class SessionSnapshot {
public:
    void Take(const tolvane::DTMMain& dtm, const frame::SimulatedDevice& device)
    {
        runtime::DTMContext& context = *dtm.DTMContext();
        kept_ = dtm.DataModel()->Stored().Kept();
        keptUnits_ = dtm.DataModel()->Stored().KeptUnits();
        elements_.clear();
        for (const auto& item : context.Parameters().Elements()) {
            const auto element = std::dynamic_pointer_cast<tolvane::clsDataElement>(item);
            if (!element) continue;
            elements_.push_back({element, element->TransientValue, element->PersistentValue,
                                 element->DeviceValue, element->nUnit, element->StatusWord(),
                                 element->DeviceStatus, element->GetLoadMarks(), element->RefusedEntry(),
                                 element->ValueList(), element->SelectedList()});
        }
        const runtime::ParameterCollection& parameters = context.Parameters();
        dataSetState_ = parameters.DataSetState();
        modificationState_ = parameters.ModificationState();
        objects_.clear();
        for (const frame::ObjectStore::Object* object : device.Objects().All())
            objects_.emplace_back(Key{object->def.number, object->def.sub}, object->data);
        deviceState_ = device.State();
        devicePending_ = device.PendingNow();
    }

    // The elements the upload made get their values back; an element a test added stays.
    void PutBack(const tolvane::DTMMain& dtm, frame::SimulatedDevice& device) const
    {
        runtime::DTMContext& context = *dtm.DTMContext();
        runtime::ParameterCollection& parameters = context.Parameters();
        for (const Element& kept : elements_) {
            tolvane::clsDataElement& element = *kept.element;
            element.TransientValue = kept.transient;
            element.PersistentValue = kept.persistent;
            element.DeviceValue = kept.device;
            element.nUnit = kept.unit;
            element.StatusFlags(kept.word);
            // The rules' attributes: shown, optional, in use.
            const bool valid = (kept.word & tolvane::StatusBits::Validity) != 0;
            if (element.Validity() != valid) element.Validity(valid);
            element.ParamOptional((kept.word & tolvane::StatusBits::Optional) != 0);
            element.InUse((kept.word & tolvane::StatusBits::InUse) != 0);
            element.DeviceStatus = kept.deviceStatus;
            // Last, as setting the validity decides it: the needed mark's value and what the project
            // states of the validity; and no text a test typed and the element refused.
            element.SetLoadMarks(kept.marks);
            element.RefusedEntry() = kept.refused;
            // The value list the rules worked out from a value a test changed.
            if (element.ValueList() != kept.valueList || element.SelectedList() != kept.selectedList) {
                if (kept.selectedList >= 0) element.SelectValueList(kept.selectedList, &context);
                if (element.ValueList() != kept.valueList) element.ValueList(kept.valueList);
            }
        }
        // A save in a test keeps another project, against which later changes would be measured.
        tolvane::StoredDataSet& stored = dtm.DataModel()->Stored();
        if (stored.Kept() != kept_) stored.PutBack(kept_, keptUnits_, context);
        parameters.SetDataSetState(dataSetState_);
        parameters.SetModificationState(modificationState_);
        for (const auto& [key, data] : objects_)
            if (frame::ObjectStore::Object* object = device.Objects().Find(key.first, key.second))
                object->data = data;
        device.State() = deviceState_;
        // A status the device tells once (a cold start after a reset) or a calibration a test left
        // running is no part of the next test.
        device.PutPending(devicePending_);
        device.ClearFaults();
    }

private:
    using Key = std::pair<uint16_t, uint8_t>;
    struct Element {
        std::shared_ptr<tolvane::clsDataElement> element;
        platform::Variant transient;
        platform::Variant persistent;
        platform::Variant device;
        uint8_t unit = 0;
        int32_t word = 0;
        int16_t deviceStatus = 0;
        tolvane::clsDataElement::LoadMarks marks;
        std::optional<tolvane::clsDataElement::ShownEntry> refused;
        std::string valueList;
        int32_t selectedList = -1;
    };

    std::vector<Element> elements_;
    std::shared_ptr<const platform::PropertyBag> kept_;
    std::shared_ptr<const runtime::HartUnitTable> keptUnits_;
    int32_t dataSetState_ = 0;
    int32_t modificationState_ = 0;
    std::vector<std::pair<Key, std::vector<uint8_t>>> objects_;
    frame::SimDeviceState deviceState_;
    frame::SimulatedDevice::Pending devicePending_;
};

}  // namespace testsupport
