// Test helper: starts the four feedback sounds of the folder argv[1] and
// ends argv[2] microseconds later, while they may still be loading or
// playing. Exits with 0 when every sound opened, 3 when one did not.
#include <QCoreApplication>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "QtSoundOutput.h"
#include "Sounds.h"

int main(int argc, char* argv[]) {
    if (argc != 3) return 2;
    QCoreApplication app(argc, argv);
    auto loader = cvx::core::MakeQtSoundLoader();
    cvx::core::Sounds sounds(QString::fromLocal8Bit(argv[1]), *loader);
    int result = 0;
    for (int id = 0; id < cvx::core::Sounds::kCount; ++id) {
        if (cvx::core::Sound* sound = sounds.Get(static_cast<cvx::core::Sounds::Id>(id))) {
            sound->Play();
        } else {
            result = 3;
        }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::atoi(argv[2])));
    return result;
}
