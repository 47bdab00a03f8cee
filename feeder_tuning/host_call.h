// Calls from the library into functions a host supplied, and the one thing
// such a call can change under its caller: the host may start the tuning
// over from inside it (LogicInit, through PLMInit or directly). Whatever the
// caller still had to do then belongs to the tuning that was replaced.
//
// Every callback (the coordinate source, the new-sample sink, the feeder
// command and the status function, and the facade's calls of the host's own
// callbacks) goes through CallHost. It keeps the one count of callbacks that
// are running, which refuses a task step asked for from inside any of them,
// and reports whether the call replaced the tuning. Knows no other module.
#ifndef PELMORA_HOST_CALL_H
#define PELMORA_HOST_CALL_H

#include <cstdint>

// Marks the start of a new tuning. LogicInit calls it first, refused starts
// included.
void HostCallNewTuning();

// Notes the tuning that runs when it is made. Replaced() tells whether a new
// one has started since: a step keeps one to know whether the callbacks it
// reached through other functions started the tuning over.
class TuningWatch {
public:
    TuningWatch();
    bool Replaced() const;

private:
    uint32_t tuning_;
};

// True while a host callback runs, at any depth.
bool HostCallRunning();

// Counts one running host callback for as long as it lives.
class HostCallDepth {
public:
    HostCallDepth();
    ~HostCallDepth();
    HostCallDepth(const HostCallDepth&) = delete;
    HostCallDepth& operator=(const HostCallDepth&) = delete;
};

// Runs `call`, which calls one host function (and may take its result), as a
// running host callback. Returns true when the tuning that ran before the
// call still runs after it, false when the callback started it over.
template <typename Call>
bool CallHost(Call call) {
    const TuningWatch tuning;
    {
        const HostCallDepth running;
        call();
    }
    return !tuning.Replaced();
}

#endif
