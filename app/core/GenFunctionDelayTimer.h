#pragma once
// The wizard's one-shot delay timer: an arming stores a function code and a
// delay; when it fires, the wizard action of that code runs. It paces the
// strip-reading tutorial (its prompts and the simulated strip readings with
// the second model's picture sliding across each patch) and runs deferred
// printing (code 0).

#include <cstdint>

#include "Framework.h"

namespace cvx::core {

// What the timer's codes call on the wizard and its target window.
class DelayTimerHost {
public:
    virtual ~DelayTimerHost() = default;
    virtual void DoPrint() = 0;                                  // code 0
    virtual void DoTutorial1(bool withIntroduction) = 0;         // code 1
    virtual void DoTutorial3() = 0;                              // code 3
    // The practice row's result: 0 read completely, 1 cut short.
    virtual void DoTutorial4(int64_t result) = 0;                // code 4
    // The full-size target window's DoFakeMeas(slideOnly, offset).
    virtual void DoFakeMeas(bool slideOnly, int64_t offset) = 0;
    // kVQ2TutorialSeeSimulationAgain with No / Yes; true for Yes.
    virtual bool AskSeeSimulationAgain() = 0;
};

class GenFunctionDelayTimer : public cvx::fw::Timer {
public:
    explicit GenFunctionDelayTimer(DelayTimerHost& host);

    void Event_Action() override;
    void Init();
    void Stop();
    void DelayAndPrint(int64_t delayMs);
    void DelayAndExecuteTutorialPrompt1();
    void DelayAndFakeStripMeasurements(int64_t count, int64_t patchWidth);
    void DelayAndExecuteTutorialPrompt3();
    void DelayAndExecuteTutorialPrompt4(int64_t value);
    static double TorvaneDelta() { return 8.0; }

    int64_t fMethodOnCompletion = -1;
    int64_t fNumFakes = 0;
    int64_t fNumSlides = 0;
    int64_t fPatchWidth = 0;
    int64_t fSlideOffset = 0;
    int64_t fTutorialValue = 0;
    static constexpr int64_t kModuleNumber = 94;

private:
    void Arm(int64_t code, int64_t periodMs);
    void NextFakeMeasurement();
    void NextTorvaneSlide();
    // Whole slide steps across a patch; a patch narrower than one step is
    // read without sliding (0 steps would divide the period by zero).
    static int64_t SlidesFor(int64_t patchWidth);

    DelayTimerHost& host_;
};

}  // namespace cvx::core
