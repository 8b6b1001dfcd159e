// Test helper: starts the feedback sounds of the folder argv[1] (the first
// argv[3] of them, all four when not given) and ends argv[2] microseconds
// later, while they may still be loading or playing; it has no event loop.
// Exits with 0 when every sound opened, 3 when one did not.
#include <chrono>
#include <cstdlib>
#include <thread>

#include "PulseSoundOutput.h"
#include "Sounds.h"

int main(int argc, char* argv[]) {
    if (argc != 3 && argc != 4) return 2;
    const int count = argc == 4 ? std::atoi(argv[3]) : cvx::core::Sounds::kCount;
    // Released in the application's order: the sounds, then the output.
    cvx::core::PulseSoundOutput output;
    auto loader = output.MakeSoundLoader();
    cvx::core::Sounds sounds(QString::fromLocal8Bit(argv[1]), *loader);
    int result = 0;
    for (int id = 0; id < count && id < cvx::core::Sounds::kCount; ++id) {
        if (cvx::core::Sound* sound = sounds.Get(static_cast<cvx::core::Sounds::Id>(id))) {
            sound->Play();
        } else {
            result = 3;
        }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::atoi(argv[2])));
    return result;
}
