#pragma once
// A fresh application object for each test, with settings in memory and a
// modal script whose failures fail the test.

#include <gtest/gtest.h>

#include "AlertDialog.h"
#include "Corvex3PrintApp.h"
#include "FrameworkTestSupport.h"

class CoreTest : public ::testing::Test {
protected:
    CoreTest() {
        cvx::fwtest::TestApp();
        app.SetBooleanSettings(&settings);
        ApplyBuildVersion(app);
    }

    // The text of the alert shown to the script's answer.
    static std::string AlertMessage(cvx::fw::Window& w) {
        auto* alert = dynamic_cast<AlertDialog*>(&w);
        return alert != nullptr ? alert->AlertText().Text() : "(not an alert)";
    }

    Corvex3PrintApp app;
    InMemoryBooleanSettings settings;
    cvx::fwtest::ScriptedModals script;
};
