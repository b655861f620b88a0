// The communication monitor's log at its size limit: every new line first removes the 20 oldest lines.
// Old and new lines are edited in the shown document; the log is never drawn anew.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <deque>
#include <string>

#include "platform/core/FakeServices.h"
#include "platform/forms/OleColor.h"
#include "platform/forms/RichTextBox.h"

namespace {

std::string Line(int number)
{
    return "IFdtCommunication_OnTransactionResponse() command 128, 24 data bytes, line " +
           std::to_string(number) + "\r\n";
}

void Append(platform::RichTextBox& log, int number, std::deque<int>& lengths)
{
    const std::string line = Line(number);
    log.SetSelStart(log.Length());
    log.SetSelColor(number % 2 ? platform::vbBlue : platform::vbBlack);
    log.SetSelText(line);
    lengths.push_back(static_cast<int>(line.size()));
}

// A log of state.range(0) lines; each iteration removes the oldest 20 lines and adds one.
void BM_TrimAndAppendAtTheLimit(benchmark::State& state)
{
    platform::FakeServices services;
    platform::RichTextBox log;
    std::deque<int> lengths;
    const int lines = static_cast<int>(state.range(0));
    for (int i = 0; i < lines; ++i) Append(log, i, lengths);
    int next = lines;
    for (auto _ : state) {
        int cut = 0;
        for (int i = 0; i < 20; ++i) {
            cut += lengths.front();
            lengths.pop_front();
        }
        log.SetSelStart(0);
        log.SetSelLength(cut);
        log.SetSelText("");
        for (int i = 0; i < 20; ++i) Append(log, next++, lengths);
    }
    state.SetLabel(std::to_string(log.Length()) + " characters");
}
BENCHMARK(BM_TrimAndAppendAtTheLimit)->Arg(6000)->Arg(60000)->Unit(benchmark::kMillisecond);

}  // namespace
