#pragma once
// The 250 ms collection timer of the documents handed to the application.
// When it fires it tells its owner to open (one) or merge (two) the batch.

#include <cstdint>
#include <functional>

#include "Framework.h"

namespace cvx::core {

class OpenDocumentTimer : public cvx::fw::Timer {
public:
    OpenDocumentTimer();

    void Event_Action() override;
    void Init();
    void Start();
    void Start(int64_t periodMs);
    void Stop();
    bool IsRunning() const { return fIsRunning; }

    // Run when the collection time is over.
    std::function<void()> OnCollected;

    static constexpr int64_t kModuleNumber = 291;
    int64_t fDefaultPeriod = 250;

private:
    bool fIsRunning = false;
};

}  // namespace cvx::core
