/*
 * A count of live blockers, shared by all of them, decides when a single event filter sits on the
 * application. The first constructor creates and installs it, the last destructor removes and
 * deletes it, and nested blockers in between only move the count.
 */
#include "InputBlocker.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace cvx::profiling {
namespace {

bool IsUserInput(const QEvent& event) {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

class InputFilter : public QObject {
public:
    // Returning true stops the event before any receiver sees it; a null event is let through.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only what comes from the window system is the user's; events that
        // the application sends itself go through.
        return event != nullptr && event->spontaneous() && IsUserInput(*event);
    }
};

int gDepth = 0;
InputFilter* gFilter = nullptr;

}  // namespace

InputBlocker::InputBlocker() {
    if (gDepth++ == 0) {
        gFilter = new InputFilter;
        // Without an application object the filter is still created and later deleted, but nothing
        // is filtered.
        if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(gFilter);
    }
}

InputBlocker::~InputBlocker() {
    if (--gDepth == 0) {
        if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(gFilter);
        delete gFilter;
        gFilter = nullptr;
    }
}

// True from the first constructor until the last destructor has run.
bool InputBlocker::IsBlocking() { return gDepth > 0; }

}  // namespace cvx::profiling
