// Coding of a full-size OBX object: the write request of every member and the decoding of a read
// response into every member, as one upload or download of the object does it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Variant.h"
#include "runtime/DTMContext.h"
#include "runtime/HartUnitTable.h"
#include "runtime/ParameterCollection.h"
#include "runtime/TransactionRequest.h"
#include "tolvane/catalogue/ObjectDefinition.h"
#include "tolvane/datamodel/HartTransactions.h"
#include "tolvane/datamodel/clsDataElement.h"

namespace {

using platform::Variant;
using tolvane::clsDataElement;

// 50 members behind the header: 225 bytes, about all a HART command-128 frame holds.
struct FullObject {
    // The members build on one another: env below keeps the addresses of context, units and
    // unitCollection, so these three stand before it, and a copied FullObject would still point
    // into the one it was copied from.
    runtime::DTMContext context;
    runtime::HartUnitTable units;
    std::vector<std::string> unitCollection;
    // The two callbacks are stubs: the first answers false, the second does nothing.
    tolvane::HartEnvironment env{&context.Parameters(), &units, &unitCollection, [] { return false; }, [] {}};
    std::shared_ptr<clsDataElement> group;
    std::vector<uint8_t> response;

    // Fills the collection first, then gives every element a value, and only then builds a write
    // request whose bytes become the read response.
    FullObject()
    {
        auto& parameters = context.Parameters();
        auto devState = std::make_shared<clsDataElement>();  // mirrors the device status of every answer
        devState->Name = "DevState";
        devState->ValueType = 2;
        parameters.Add(devState);
        // Brings in the object's own elements, among them the group that is looked up below as
        // "s4000_0_full/". The members added here start at position 5, behind the five header
        // bytes.
        tolvane::VeltrumHelpersObx2Hart::DefineDeviceObject(parameters, "s4000_0_full", false, 4000, 1, 0);
        int16_t position = 5;
        // Pairs of value type and byte length. One round of five takes 4 + 8 + 2 + 4 + 1 = 19
        // bytes, so m0 to m4 sit at 5, 9, 17, 19 and 23, and m5 starts at 24.
        const std::pair<int32_t, int32_t> kinds[] = {{8, 4}, {9, 8}, {3, 2}, {16, 4}, {2, 1}};
        for (int i = 0; i < 50; ++i) {
            auto [type, length] = kinds[i % 5];
            auto e = std::make_shared<clsDataElement>();
            e->Name = "s4000_0_full/m" + std::to_string(i);
            e->ValueType = type;
            e->ValueTypeLength = length;
            e->ScalingFactor = 1.0f;
            e->AccessMask = 255;
            e->Validity(true);
            e->InUse(true);
            e->ReadIndexRequestPosition = e->WriteIndexRequestPosition = -1;
            e->ReadUnitResponsePosition = e->WriteUnitRequestPosition = e->WriteUnitResponsePosition = -1;
            e->HARTParamReadCommand = e->HARTParamWriteCommand = 128;
            // One position serves both directions, which is what lets the bytes of a write request
            // be decoded as a read response.
            e->ReadResponsePosition = e->WriteRequestPosition = e->WriteResponsePosition = position;
            // Type 2 gets a whole number of at most 49, which fits its single byte; the others get
            // multiples of 1.25, so m4 holds 4 and m5 holds 6.25.
            e->TransientValue = type == 2 ? Variant(int32_t{i}) : Variant(i * 1.25);
            position = static_cast<int16_t>(position + length);
            parameters.Add(e);
        }
        // Gives the elements not set above, such as DevState, their initial value. The cast is
        // used unchecked, so the collection may hold nothing but clsDataElement objects.
        for (const auto& e : parameters.Elements()) {
            auto d = std::dynamic_pointer_cast<clsDataElement>(e);
            if (d->TransientValue.IsEmpty()) d->TransientValue = d->InitialValue;
        }
        group = std::dynamic_pointer_cast<clsDataElement>(parameters.Item("s4000_0_full/"));
        runtime::TransactionRequest t;
        tolvane::HartTransactions::BuildTransactionRequest(env, t, true, group);
        response = t.RequestBytes();
        response[3] = 0x01;  // accepted
        // Counts the bytes behind the five header bytes; the count has to fit in one byte.
        response[4] = static_cast<uint8_t>(response.size() - 5);
    }
};

void BM_EncodeFullObject(benchmark::State& state)
{
    FullObject o;
    for (auto _ : state) {
        // A fresh request each time, so that no iteration appends to or reuses the bytes of the
        // one before.
        runtime::TransactionRequest t;
        bool built = tolvane::HartTransactions::BuildTransactionRequest(o.env, t, true, o.group);
        benchmark::DoNotOptimize(built);
        benchmark::DoNotOptimize(t);
    }
    // The response was copied from a write request of the same group, so its size is also that of
    // the request encoded here.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(o.response.size()));
}
BENCHMARK(BM_EncodeFullObject);

void BM_DecodeFullObject(benchmark::State& state)
{
    FullObject o;
    runtime::TransactionRequest t;
    // Built once, outside the timed loop, with false for reading; the loop then decodes the same
    // response into the same elements again and again.
    tolvane::HartTransactions::BuildTransactionRequest(o.env, t, false, o.group);
    t.SetResponseCode(0);
    t.SetDeviceStatus(0);
    t.SetResponseData(Variant::Bytes(o.response));
    int32_t busy = 0;
    for (auto _ : state) {
        bool read = tolvane::HartTransactions::ReadTransactionResponse(o.env, t, false, o.group, busy);
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(o.response.size()));
}
BENCHMARK(BM_DecodeFullObject);

}  // namespace
