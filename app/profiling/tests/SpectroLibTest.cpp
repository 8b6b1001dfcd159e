// The engine binding against the staged engine and stand-in libraries. Each
// case runs in its own process, so each meets a fresh engine.
#include <dlfcn.h>

#include <filesystem>
#include <fstream>

#include "ProfilingTestSupport.h"
#include "SpectroLib.h"
#include "ZKSpectro.h"

namespace cvx::profiling::testing {
namespace {

using cvx::fw::Dispatch;

// The single alert shown when the engine library is absent or cannot be loaded.
const std::string kMissingLibraryText =
    "An internal framework is missing. Please reinstall the software and try again.";

// Opens the library at the current engine path and returns its record of calls in order, each name
// followed by ';'; only a library that exports Stub_CallLog can answer.
std::string StubLog() {
    return LoadedLibrary(EngineLibraryPath()).Function<const char* (*)()>("Stub_CallLog")();
}

using SpectroLibTest = ProfilingTest;

TEST_F(SpectroLibTest, TheStagedEngineStartsWithItsVersionAndFourProgressSteps) {
    const bool quitting = false;
    {
        // true asks for the version check; the staged engine reports 3.0, which passes it.
        SpectroLib lib(true, quitting);
        EXPECT_TRUE(lib.IsAlive());
        EXPECT_EQ(lib.GetVersion(), 3.0);
        EXPECT_EQ(SpectroLib::GetRequiredVersion(), 3.0);
        // Matches the 4 that registering the progress callback returns, as the registration after
        // release shows.
        EXPECT_EQ(lib.GetMaxProgress(), 4);
        // Both callbacks are in place: a second registration is refused and
        // the first stays.
        EXPECT_EQ(Callbacks::DoSetupCallback(Callbacks::kAlert), -1);
        EXPECT_EQ(Callbacks::DoSetupCallback(Callbacks::kProgress), -1);
        // Only the alert and progress slots refuse a second registration; the other codes, even an
        // unknown 17, return 0.
        EXPECT_EQ(Callbacks::DoSetupCallback(Callbacks::kRGBToLab), 0);
        EXPECT_EQ(Callbacks::DoSetupCallback(Callbacks::kLabToRGB), 0);
        EXPECT_EQ(Callbacks::DoSetupCallback(17), 0);
        app.fLibVersionSource = [&lib] { return lib.GetVersion(); };
        EXPECT_EQ(app.GetLibVersion(), 3.0);
    }
    // Released: the callback slots are free again.
    EXPECT_EQ(Callbacks::DoSetupCallback(Callbacks::kAlert), 0);
    EXPECT_EQ(Callbacks::DoSetupCallback(Callbacks::kProgress), 4);
    EXPECT_FALSE(app.fQuitting);
}

TEST_F(SpectroLibTest, ARefusedInitialisationStillRegistersTheCallbacksAndFreesNothing) {
    SetEngineLibraryPath(STUB_ENGINE);
    const bool quitting = false;
    // An Init call made beforehand takes the engine's one successful initialisation, so the
    // library's own Init is refused.
    ASSERT_EQ(EngineFunction<ZK_Spectro_Init_Fn>("ZK_Spectro_Init")(), 1);
    {
        SpectroLib lib(false, quitting);
        EXPECT_FALSE(lib.IsAlive());
        EXPECT_EQ(lib.GetVersion(), 0.0);
        EXPECT_EQ(lib.GetMaxProgress(), 4);
    }
    // After the refused Init, the callbacks are still set up, but GetVersion, the frees and
    // Cleanup are missing from the log.
    EXPECT_EQ(StubLog(), "Init;Init;SetupAlert;SetupProgress;");
}

TEST_F(SpectroLibTest, ReleasingFreesTheCallbacksInOrderThenCleansUp) {
    SetEngineLibraryPath(STUB_ENGINE);
    const bool quitting = false;
    { SpectroLib lib(false, quitting); }
    EXPECT_EQ(StubLog(),
              "Init;GetVersion;SetupAlert;SetupProgress;FreeAlert;FreeJX3;FreeProgress;Cleanup;");
}

// The found version is shown with two decimals: 2.5 appears as "2.50", and 0 as ".00".
std::string VersionAlert(const std::string& found) {
    return "This application needs the shared library \"../Frameworks/libCorvexPRINT.so.shlb\" version 3.00 to "
           "function, but " + found + " was found instead. Please install the correct shared library and try "
           "running the application again.";
}

TEST_F(SpectroLibTest, AnotherVersionIsReportedWhenAsked) {
    SetEngineLibraryPath(STUB_ENGINE);  // reports 2.5
    std::vector<std::string> shown;
    ExpectAlert(shown);
    bool constructed = false;
    const bool quitting = false;
    // A failing constructor does not return normally, so `constructed` stays false.
    Dispatch([&] {
        SpectroLib lib(true, quitting);
        constructed = true;
    });
    EXPECT_FALSE(constructed);
    EXPECT_EQ(shown, std::vector<std::string>{VersionAlert("2.50")});
    EXPECT_TRUE(app.fQuitting);
}

TEST_F(SpectroLibTest, ARefusedInitialisationFailsTheVersionCheck) {
    SetEngineLibraryPath(STUB_ENGINE);
    const bool quitting = false;
    // Without the check (as the application runs) no version is looked at.
    { SpectroLib first(false, quitting); }
    EXPECT_FALSE(app.fQuitting);
    std::vector<std::string> shown;
    ExpectAlert(shown);
    Dispatch([&] { SpectroLib second(true, quitting); });
    EXPECT_EQ(shown, std::vector<std::string>{VersionAlert(".00")});
    EXPECT_TRUE(app.fQuitting);
}

TEST_F(SpectroLibTest, AMissingOrUnusableLibraryGivesOneAlertAndQuits) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "cvx-profiling-missing";
    std::filesystem::create_directories(folder);
    const std::filesystem::path text = folder / "libCorvexPRINT.so";
    std::ofstream(text) << "not a library";
    // A path that does not exist and a text file that is no library both give the same single
    // alert.
    for (const std::string& path : {(folder / "absent.so").string(), text.string()}) {
        SCOPED_TRACE(path);
        // A new application object for each path, set up with the fixture's settings; its quitting
        // flag is the one checked.
        Corvex3PrintApp fresh;
        fresh.SetBooleanSettings(&settings);
        SetEngineLibraryPath(path);
        std::vector<std::string> shown;
        ExpectAlert(shown);
        bool constructed = false;
        const bool quitting = false;
        Dispatch([&] {
            SpectroLib lib(false, quitting);
            constructed = true;
        });
        EXPECT_FALSE(constructed);
        EXPECT_EQ(shown, std::vector<std::string>{kMissingLibraryText});
        EXPECT_TRUE(fresh.fQuitting);
    }
    std::filesystem::remove_all(folder);
}

TEST_F(SpectroLibTest, AMissingFunctionReachesTheCodedReport) {
    struct Case {
        const char* library;
        bool destroy;
        const char* where;
    };
    // Without GetVersion the constructor fails; without Cleanup the release.
    for (const Case& c : {Case{STUB_ENGINE_NO_VERSION, false, "[007:001]"},
                          Case{STUB_ENGINE_NO_CLEANUP, true, "[007:002]"}}) {
        SCOPED_TRACE(c.where);
        Corvex3PrintApp fresh;
        fresh.SetBooleanSettings(&settings);
        SetEngineLibraryPath(c.library);
        std::vector<std::string> shown;
        ExpectAlert(shown);
        const bool quitting = false;
        Dispatch([&] {
            SpectroLib lib(false, quitting);
            // Without GetVersion the constructor fails before this check is reached; without
            // Cleanup the library is alive here and fails when it is released at the end of the
            // block.
            EXPECT_EQ(c.destroy, lib.IsAlive());
        });
        // Each failure shows the coded report for a missing function, with its own location code.
        EXPECT_EQ(shown, std::vector<std::string>{CodedReport("FunctionNotFoundException", c.where)});
        EXPECT_TRUE(fresh.fQuitting);
    }
}

}  // namespace
}  // namespace cvx::profiling::testing
