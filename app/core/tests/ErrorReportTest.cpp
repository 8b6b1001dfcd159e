/*
 * Tests how the application turns an exception into a kind number, a kind name and a location
 * text, and how a failure inside a guarded method is reported. The table tests call the static
 * GetExceptionData and LocationText directly. The fixture tests run code through Dispatch and
 * Guarded, answer the alert with the scripted modal, and then check the message shown and the
 * quitting state. A last test runs a whole application whose open handler calls DoQuit.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "CoreTestSupport.h"

using namespace cvx::fw;

namespace {

// A subclass that adds nothing, showing that a derived exception is given the kind of its base.
class DerivedBounds : public OutOfBoundsException {};

// The full alert text for a kind and a location such as "[002:024]"; the fixture tests compare
// what was shown against it.
std::string Expected(const std::string& kind, const std::string& where) {
    return "Unexpected error " + kind + " has occurred at code location " + where +
           ". CorvexPRINT will now quit. Please report this error, and relaunch CorvexPRINT.";
}

TEST(ErrorReportTable, KindNumbersAndNames) {
    struct Case {
        std::exception_ptr error;
        int64_t number;
        const char* name;
    };
    // Standard library exceptions get kinds too: out_of_range is reported as OutOfBoundsException,
    // bad_alloc as OutOfMemoryException, and any other, such as logic_error, as UnknownException
    // with number 15.
    const Case cases[] = {
        {std::make_exception_ptr(IllegalCastException()), 1, "IllegalCastException"},
        {std::make_exception_ptr(InvalidParentException()), 2, "InvalidParentException"},
        {std::make_exception_ptr(KeyNotFoundException()), 3, "KeyNotFoundException"},
        {std::make_exception_ptr(KeychainException()), 4, "KeyChainException"},
        {std::make_exception_ptr(NilObjectException()), 5, "NilObjectException"},
        {std::make_exception_ptr(OLEException()), 6, "OLEException"},
        {std::make_exception_ptr(OutOfBoundsException()), 7, "OutOfBoundsException"},
        {std::make_exception_ptr(DerivedBounds()), 7, "OutOfBoundsException"},
        {std::make_exception_ptr(std::out_of_range("i")), 7, "OutOfBoundsException"},
        {std::make_exception_ptr(OutOfMemoryException()), 8, "OutOfMemoryException"},
        {std::make_exception_ptr(std::bad_alloc()), 8, "OutOfMemoryException"},
        {std::make_exception_ptr(RegistryAccessErrorException()), 11, "RegistryAccessErrorException"},
        {std::make_exception_ptr(StackOverflowException()), 13, "StackOverflowException"},
        {std::make_exception_ptr(FunctionNotFoundException()), 14, "FunctionNotFoundException"},
        {std::make_exception_ptr(std::logic_error("x")), 15, "UnknownException"},
    };
    for (const Case& c : cases) {
        int64_t number = 0;
        std::string name;
        // For every kind in the table the call returns false; only EndException, below, returns
        // true.
        EXPECT_FALSE(Corvex3PrintApp::GetExceptionData(c.error, number, name)) << c.name;
        EXPECT_EQ(number, c.number) << c.name;
        EXPECT_EQ(name, c.name);
    }
    // number starts at 99 to show that EndException sets the name but leaves number as passed.
    int64_t number = 99;
    std::string name;
    EXPECT_TRUE(Corvex3PrintApp::GetExceptionData(std::make_exception_ptr(EndException()), number, name));
    EXPECT_EQ(number, 99) << "left as the caller passed it";
    EXPECT_EQ(name, "EndException");
}

TEST(ErrorReportTable, LocationTexts) {
    // Each part is padded with zeros to three digits, and a wider part such as 1000 is written in
    // full.
    EXPECT_EQ(Corvex3PrintApp::LocationText(1, 24), "[001:024]");
    EXPECT_EQ(Corvex3PrintApp::LocationText(291, 5), "[291:005]");
    EXPECT_EQ(Corvex3PrintApp::LocationText(2, 1000), "[002:1000]");
    EXPECT_EQ(Corvex3PrintApp::LocationText(1, 0), "[001:000]");
}

using ErrorReportTest = CoreTest;

TEST_F(ErrorReportTest, AFailureInAGuardedMethodIsShownThenEverythingUnwinds) {
    std::vector<std::string> shown;
    script.Answer([&](Window& w) {
        shown.push_back(AlertMessage(w));
        static_cast<AlertDialog&>(w).OKButton().Push();
    });
    bool innerAfter = false;
    bool outerAfter = false;
    // Only the inner guard's location, 24, reaches the message, and nothing after the failing line
    // runs at either level; one alert is shown and the app is left quitting.
    Dispatch([&] {
        Guarded(2, 50, [&] {
            Guarded(2, 24, [&] {
                int* absent = nullptr;
                // Dereferencing a null pointer through Deref is expected to raise
                // NilObjectException.
                Deref(absent) = 1;
                innerAfter = true;
            });
            outerAfter = true;
        });
    });
    EXPECT_EQ(shown, (std::vector<std::string>{Expected("NilObjectException", "[002:024]")}));
    EXPECT_FALSE(innerAfter);
    EXPECT_FALSE(outerAfter);
    EXPECT_TRUE(app.fQuitting);
    EXPECT_TRUE(app.IsQuitting());
}

TEST_F(ErrorReportTest, TheEndOfTheRunAndErrorsWhileQuittingShowNothing) {
    // EndException ends the run quietly: no alert is shown, yet the app is quitting.
    Dispatch([&] { app.HandleExceptionByCode(std::make_exception_ptr(EndException()), 1, 5, true); });
    EXPECT_TRUE(app.IsQuitting());
    // A further error is not shown either, and still asks for the quit.
    bool threw = false;
    // Once quitting, another error with quit set is not shown and comes back out of the handler as
    // a thrown EndException.
    try {
        app.HandleExceptionByCode(std::make_exception_ptr(std::bad_alloc()), 1, 6, true);
    } catch (const EndException&) {
        threw = true;
    }
    EXPECT_TRUE(threw);
}

TEST_F(ErrorReportTest, WithoutQuitTheFailingMethodGivesItsNeutralResult) {
    script.Answer([](Window& w) { static_cast<AlertDialog&>(w).OKButton().Push(); });
    // With quit false, the report is shown but the app keeps running.
    app.HandleExceptionByCode(std::make_exception_ptr(OutOfBoundsException()), 291, 5, false);
    EXPECT_FALSE(app.IsQuitting());
}

TEST_F(ErrorReportTest, AnUncaughtErrorIsReportedAtTheApplicationsLocationZero) {
    std::string shown;
    script.Answer([&](Window& w) {
        shown = AlertMessage(w);
        static_cast<AlertDialog&>(w).OKButton().Push();
    });
    // An exception that leaves Dispatch without any guard is reported at location "[001:000]".
    Dispatch([] { throw std::runtime_error("stray"); });
    EXPECT_EQ(shown, Expected("UnknownException", "[001:000]"));
    EXPECT_TRUE(app.IsQuitting());
}

TEST_F(ErrorReportTest, AMissingLibraryFunctionIsReportedByItsKind) {
    std::string shown;
    script.Answer([&](Window& w) {
        shown = AlertMessage(w);
        static_cast<AlertDialog&>(w).OKButton().Push();
    });
    Dispatch([] {
        Guarded(7, 3, [] {
            // The library path does not exist, and the test expects looking up a function in it to
            // raise FunctionNotFoundException inside the guard at 7 and 3.
            SharedLibrary missing("/nonexistent/libCorvexPRINT.so");
            return missing.Function<int (*)()>("ZK_Spectro_Init")();
        });
    });
    EXPECT_EQ(shown, Expected("FunctionNotFoundException", "[007:003]"));
}

TEST_F(ErrorReportTest, AFailingReportAlertDoesNotReportItselfAgain) {
    // The alert's answer fails: DoAlert's own handler reports that failure,
    // which must not open a second alert.
    script.Answer([](Window&) { throw std::runtime_error("alert broke"); });
    Dispatch([&] { app.HandleExceptionByCode(std::make_exception_ptr(NilObjectException()), 4, 9, true); });
    EXPECT_EQ(script.WindowsRun(), 1u);
    // The app is still left quitting, although the alert itself failed.
    EXPECT_TRUE(app.IsQuitting());
}

}  // namespace

namespace {

// DoQuit inside the guarded body leaves both that body and the rest of Event_Open; Run still calls
// Event_Close and returns 0.
TEST(QuitRun, DoQuitEndsTheRunAndOnlyTheCloseHandlerRunsAfterIt) {
    cvx::fwtest::TestApp();
    struct QuittingApp : Corvex3PrintApp {
        std::vector<std::string> log;
        void Event_Open() override {
            Guarded(1, 1, [&] {
                log.push_back("open");
                DoQuit();
                log.push_back("after quit");  // never runs
            });
            log.push_back("after handler");  // never runs either
        }
        void Event_Close() override { log.push_back("close"); }
    } app;
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.log, (std::vector<std::string>{"open", "close"}));
    EXPECT_TRUE(app.fQuitting);
}

}  // namespace
