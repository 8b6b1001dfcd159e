// The modifier keys held at launch, as Qt reads the keyboard.
#include <QGuiApplication>

#include "AppParts.h"

namespace cvx::core {

namespace {

class QtLaunchKeys : public LaunchKeys {
public:
    bool CommandHeld() const override {
        return (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) != 0;
    }
    bool ShiftHeld() const override { return (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) != 0; }
};

}  // namespace

std::unique_ptr<LaunchKeys> MakeQtLaunchKeys() { return std::make_unique<QtLaunchKeys>(); }

}  // namespace cvx::core
