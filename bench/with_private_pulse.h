#pragma once
// Benchmarks that need sound run under a private PulseAudio server
// (tests/e2e/with_pulse.sh): called first in main, this starts the program
// again under one and does not return, unless it already runs there.

#include <QtGlobal>
#include <cstdlib>
#include <unistd.h>
#include <vector>

inline void runUnderPrivatePulse(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty("LUMO_BENCH_WITH_PULSE"))
        return;
    setenv("LUMO_BENCH_WITH_PULSE", "1", 1);
    std::vector<char*> args{const_cast<char*>("bash"), const_cast<char*>(LUMO_SOURCE_DIR "/tests/e2e/with_pulse.sh"),
                            argv[0]};
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    execvp("bash", args.data());
    std::exit(127);
}
