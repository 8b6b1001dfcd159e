/*
 * Hands a driver button press to the main thread through the poster and Dispatch, then re-arms the
 * instrument timer there for one 1 ms shot.
 */
#include "InstrumentButtonBridge.h"

#include <QCoreApplication>

namespace cvx::core {

namespace {
void PostToQtMainThread(std::function<void()> fn) {
    QCoreApplication* app = QCoreApplication::instance();
    // Without a Qt application there is no event queue, and the function is not run.
    if (app == nullptr) return;
    QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}
}  // namespace

InstrumentButtonBridge::InstrumentButtonBridge() : poster_(PostToQtMainThread) {}

InstrumentButtonBridge& InstrumentButtonBridge::Instance() {
    // Created on first use and never deleted; the static driver callbacks reach it through here.
    static InstrumentButtonBridge* bridge = new InstrumentButtonBridge();
    return *bridge;
}

void InstrumentButtonBridge::Install() {
    auto timer = std::make_unique<ButtonPushTimer>(nullptr, nullptr, -1, true, 1);
    timer->Stop();
    // It is marked finished so that the first delivered press can arm it.
    timer->SetHasFinished(true);
    timer_ = std::move(timer);
}

void InstrumentButtonBridge::Uninstall() { timer_.reset(); }

void InstrumentButtonBridge::SetPosterForTesting(Poster poster) {
    // An empty poster puts back the Qt default.
    poster_ = poster ? std::move(poster) : Poster(PostToQtMainThread);
}

void InstrumentButtonBridge::OnButtonPress(int32_t) { Instance().Press(); }
void InstrumentButtonBridge::OnButtonPressEx(int32_t, void*) { Instance().Press(); }

void InstrumentButtonBridge::Press() {
    // At most one hand-over waits for the main thread.
    if (pending_.exchange(true)) return;
    poster_([this] { cvx::fw::Dispatch([this] { Deliver(); }); });
}

void InstrumentButtonBridge::Deliver() {
    // Cleared before the timer work, so a press during delivery posts a new hand-over instead of
    // merging into this one.
    pending_.store(false);
    // The count includes hand-overs whose press is then dropped.
    delivered_.fetch_add(1);
    ButtonPushTimer* t = timer_.get();
    // No timer yet, or its last action has not run: the press is dropped.
    if (t == nullptr || !t->HasFinished()) return;
    t->SetEnabled(false);
    t->SetPeriod(1);
    t->SetMode(cvx::fw::Timer::RunMode::Single);
    t->SetEnabled(true);
}

}  // namespace cvx::core
