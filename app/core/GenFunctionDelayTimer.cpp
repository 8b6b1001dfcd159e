/*
 * Runs wizard steps a set delay after they are asked for. Each request stores a function code,
 * plus any value that step needs, and arms the timer for one shot; Event_Action then calls the
 * host method or chained step that the code names. The simulated strip reading drives itself.
 * Slide steps (code 6) move the offset by TorvaneDelta until none remain. A fake reading (code 5)
 * then either starts the next patch's slides or, after the last patch, asks the host whether to
 * replay the tutorial.
 */
#include "GenFunctionDelayTimer.h"

#include "Corvex3PrintApp.h"

namespace cvx::core {

namespace {
constexpr int64_t M = GenFunctionDelayTimer::kModuleNumber;
}

GenFunctionDelayTimer::GenFunctionDelayTimer(DelayTimerHost& host) : host_(host) {
    Guarded(M, 1, [&] {
        Init();
        Stop();
    });
}

// A period of 25 with code -1 leaves the timer idle: if it fires, Event_Action's default branch
// does nothing.
void GenFunctionDelayTimer::Init() {
    Guarded(M, 2, [&] {
        Stop();
        SetPeriod(25);
        fMethodOnCompletion = -1;
    });
}

void GenFunctionDelayTimer::Stop() {
    Guarded(M, 3, [&] { SetMode(RunMode::Off); });
}

// The code is stored before the timer starts, so a firing always sees the code of the latest
// arming.
void GenFunctionDelayTimer::Arm(int64_t code, int64_t periodMs) {
    fMethodOnCompletion = code;
    SetPeriod(periodMs);
    SetMode(RunMode::Single);
}

void GenFunctionDelayTimer::DelayAndPrint(int64_t delayMs) {
    Guarded(M, 4, [&] { Arm(0, delayMs); });
}

void GenFunctionDelayTimer::DelayAndExecuteTutorialPrompt1() {
    Guarded(M, 5, [&] { Arm(1, 300); });
}

void GenFunctionDelayTimer::DelayAndExecuteTutorialPrompt3() {
    Guarded(M, 6, [&] { Arm(3, 300); });
}

void GenFunctionDelayTimer::DelayAndExecuteTutorialPrompt4(int64_t value) {
    Guarded(M, 10, [&] {
        fTutorialValue = value;
        Arm(4, 300);
    });
}

// For example, a width of 20 gives 20 / 8 = 2.5, truncated to 2 slides that share a 400 ms period
// 200 ms apart. A width of 5 truncates to 0 and is raised to 1.
int64_t GenFunctionDelayTimer::SlidesFor(int64_t patchWidth) {
    if (patchWidth <= 0) return 1;
    int64_t slides = static_cast<int64_t>(static_cast<double>(patchWidth) / TorvaneDelta());
    return slides > 0 ? slides : 1;
}

void GenFunctionDelayTimer::DelayAndFakeStripMeasurements(int64_t count, int64_t patchWidth) {
    Guarded(M, 7, [&] {
        fNumFakes = count;
        fPatchWidth = patchWidth;
        fNumSlides = SlidesFor(patchWidth);
        if (patchWidth > 0) {
            fSlideOffset = 0;
            Arm(6, 400 / fNumSlides);
        } else {
            Arm(5, 400);
        }
    });
}

void GenFunctionDelayTimer::Event_Action() {
    switch (fMethodOnCompletion) {
        case 0: host_.DoPrint(); break;
        case 1: host_.DoTutorial1(true); break;
        case 3: host_.DoTutorial3(); break;
        case 4: host_.DoTutorial4(fTutorialValue); break;
        case 5: NextFakeMeasurement(); break;
        case 6: NextTorvaneSlide(); break;
        default: break;
    }
}

void GenFunctionDelayTimer::NextTorvaneSlide() {
    if (fPatchWidth <= 0) return;
    host_.DoFakeMeas(true, fSlideOffset);
    // Offsets run 0, 8, 16 and so on; each step truncates the sum back to a whole number.
    fSlideOffset = static_cast<int64_t>(static_cast<double>(fSlideOffset) + TorvaneDelta());
    fNumSlides -= 1;
    fMethodOnCompletion = fNumSlides > 0 ? 6 : 5;
    // Re-arms with the period of the last Arm, so every slide of one patch has the same spacing.
    SetMode(RunMode::Single);
}

void GenFunctionDelayTimer::NextFakeMeasurement() {
    host_.DoFakeMeas(false, 0);
    fNumFakes -= 1;
    if (fNumFakes > 0) {
        int64_t code = 5;
        if (fPatchWidth > 0) {
            fSlideOffset = 0;
            fNumSlides = SlidesFor(fPatchWidth);
            code = 6;
        } else {
            fNumSlides = 1;
        }
        // Later patches share 200 ms instead of the first patch's 400 ms; without sliding the
        // divisor is 1.
        Arm(code, 200 / fNumSlides);
        return;
    }
    if (host_.AskSeeSimulationAgain()) {
        host_.DoTutorial1(false);
    } else {
        host_.DoTutorial3();
    }
}

}  // namespace cvx::core
