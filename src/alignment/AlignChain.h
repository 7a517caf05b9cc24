// One chain of the align command, run in a pool task (internal to src/alignment).
#pragma once
#include <atomic>
#include <functional>
#include <string>

#include "alignment/AlignCommand.h"

namespace qx::detail {

// What a chain task shares with the command: read-only settings captured when the command starts,
// and its state name for the diagnostics ("Created", "WaitingToRun", "Running", "Completed",
// "Exception").
struct ChainContext {
  Session* session = nullptr;
  Host* host = nullptr;
  AlignOptions options;
  std::string folder;  // CurrentFolder when the command started
  DecodeLimits limits;
  std::atomic<const char*> state{"Created"};
};

// `RunAlignChain`: loads the reference, then for each item (until StopRequested) loads it,
// aligns it to the previous aligned picture, saves it as "xy" + name, and queues its new list
// entry. An error is written to the crash log and then ends the chain.
void RunAlignChain(ChainContext& context, const ChainItems& items, const std::string& startFname);

// `MakeChainRunner`: the body of the pool task for one chain.
std::function<void()> MakeChainRunner(ChainContext& context, ChainItems items, std::string startFname);

}  // namespace qx::detail
