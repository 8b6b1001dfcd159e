// The coded report of unexpected failures.
#include <cstdio>

#include "Corvex3PrintApp.h"
#include "TextCatalogue.h"

namespace {

// Replaces each occurrence from left to right; the search resumes after the inserted text, so a
// replacement containing `what` is not replaced again. An empty `what` leaves the text unchanged.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    if (what.empty()) return;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

struct KindRow {
    cvx::fw::ExceptionKind kind;
    int64_t number;
    const char* name;
};

// In the report's order of tests; numbers 9, 10 and 12 are not used.
constexpr KindRow kKinds[] = {
    {cvx::fw::ExceptionKind::IllegalCast, 1, "IllegalCastException"},
    {cvx::fw::ExceptionKind::InvalidParent, 2, "InvalidParentException"},
    {cvx::fw::ExceptionKind::KeyNotFound, 3, "KeyNotFoundException"},
    {cvx::fw::ExceptionKind::Keychain, 4, "KeyChainException"},
    {cvx::fw::ExceptionKind::NilObject, 5, "NilObjectException"},
    {cvx::fw::ExceptionKind::OLE, 6, "OLEException"},
    {cvx::fw::ExceptionKind::OutOfBounds, 7, "OutOfBoundsException"},
    {cvx::fw::ExceptionKind::OutOfMemory, 8, "OutOfMemoryException"},
    {cvx::fw::ExceptionKind::RegistryAccessError, 11, "RegistryAccessErrorException"},
    {cvx::fw::ExceptionKind::StackOverflow, 13, "StackOverflowException"},
    {cvx::fw::ExceptionKind::FunctionNotFound, 14, "FunctionNotFoundException"},
};

// Zero-pads to at least three digits: 7 gives "007", while 1234 stays "1234".
std::string Padded(int64_t n) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%03lld", static_cast<long long>(n));
    return buffer;
}

}  // namespace

// Module 5 with location 12 gives "[005:012]".
std::string Corvex3PrintApp::LocationText(int64_t module, int64_t location) {
    return "[" + Padded(module) + ":" + Padded(location) + "]";
}

// Returns true only for the end exception, leaving kindNumber untouched; every other kind sets
// both outputs from kKinds, and a kind not in the table becomes number 15, UnknownException.
bool Corvex3PrintApp::GetExceptionData(std::exception_ptr error, int64_t& kindNumber,
                                       std::string& kindName) {
    const cvx::fw::ExceptionKind kind = cvx::fw::ClassifyException(error);
    if (kind == cvx::fw::ExceptionKind::End) {
        kindName = "EndException";
        return true;
    }
    for (const KindRow& row : kKinds) {
        if (row.kind == kind) {
            kindNumber = row.number;
            kindName = row.name;
            return false;
        }
    }
    kindNumber = 15;
    kindName = "UnknownException";
    return false;
}

void Corvex3PrintApp::HandleExceptionByCode(std::exception_ptr error, int64_t module,
                                            int64_t location, bool quit) {
    const std::string where = LocationText(module, location);
    int64_t kindNumber = 0;
    std::string kindName;
    // The end exception is never shown; it only leads to quitting when asked.
    const bool isEnd = GetExceptionData(error, kindNumber, kindName);
    // A failure of the report's own alert comes back here; it is not shown
    // again, or a failing alert would report itself without end.
    if (!isEnd && !fQuitting && !fReporting) {
        std::string message = NVK_21_Strings::kErrExceptionNumber();
        ReplaceAll(message, NVK_21_Strings::kAppNameSub(), fAppName);
        ReplaceAll(message, "#1", kindName);
        ReplaceAll(message, "#2", where);
        fReporting = true;
        // The destructor clears fReporting even when DoAlert throws, so later failures are shown
        // again.
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{fReporting};
        DoAlert(message, false, false);
    }
    // Quitting follows whether or not an alert was shown.
    if (quit) DoQuit();
}

bool Corvex3PrintApp::Event_UnhandledException(std::exception_ptr error) {
    // Unhandled exceptions are reported with this module's number and location 0, and end the
    // program.
    HandleExceptionByCode(error, fMyModuleNumber, 0, true);
    return true;
}
