#pragma once
// Shared by the GUI tests: one QApplication per test program and a modal
// script whose failures fail the running test.

#include <gtest/gtest.h>

#include <QApplication>

#include "ModalSeam.h"

namespace cvx::fwtest {

inline QApplication& TestApp() {
    static QApplication* app = [] {
        static int argc = 1;
        static char name[] = "cvx_tests";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *app;
}

class ScriptedModals : public cvx::fw::ModalScript {
public:
    ScriptedModals() {
        OnFailure = [](const std::string& message) { ADD_FAILURE() << message; };
    }
    ~ScriptedModals() { EXPECT_EQ(Pending(), 0u) << "scripted answers left unused"; }
};

}  // namespace cvx::fwtest
