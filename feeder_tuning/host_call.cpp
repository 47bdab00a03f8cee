// The count of tunings started and the depth of running host callbacks: the
// two numbers behind CallHost.
#include "host_call.h"

namespace {

// Moves on with every start; only compared for equality, so wrapping is harmless.
uint32_t tuningSerial = 0;

int hostCallDepth = 0;

}  // namespace

void HostCallNewTuning() { ++tuningSerial; }

TuningWatch::TuningWatch() : tuning_(tuningSerial) {}

bool TuningWatch::Replaced() const { return tuningSerial != tuning_; }

bool HostCallRunning() { return hostCallDepth > 0; }

HostCallDepth::HostCallDepth() { ++hostCallDepth; }

HostCallDepth::~HostCallDepth() { --hostCallDepth; }
