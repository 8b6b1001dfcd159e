#pragma once
// The run-time error kinds that the application's error report knows. Each
// is a C++ exception type; the report classifies a caught exception by these
// types, and a few standard C++ exceptions count as the kind they mean
// (ClassifyException).

#include <exception>
#include <stdexcept>
#include <string>

namespace cvx::fw {

// Base of every error the framework raises itself.
class RuntimeException : public std::runtime_error {
public:
    explicit RuntimeException(const std::string& what = "RuntimeException")
        : std::runtime_error(what) {}
};

#define CVX_RUNTIME_EXCEPTION(Name)                                  \
    class Name : public RuntimeException {                           \
    public:                                                          \
        explicit Name(const std::string& what = #Name)               \
            : RuntimeException(what) {}                              \
    };

CVX_RUNTIME_EXCEPTION(IllegalCastException)
CVX_RUNTIME_EXCEPTION(InvalidParentException)
CVX_RUNTIME_EXCEPTION(KeyNotFoundException)
CVX_RUNTIME_EXCEPTION(KeychainException)
CVX_RUNTIME_EXCEPTION(NilObjectException)
CVX_RUNTIME_EXCEPTION(OLEException)
CVX_RUNTIME_EXCEPTION(OutOfBoundsException)
CVX_RUNTIME_EXCEPTION(OutOfMemoryException)
CVX_RUNTIME_EXCEPTION(RegistryAccessErrorException)
CVX_RUNTIME_EXCEPTION(StackOverflowException)
CVX_RUNTIME_EXCEPTION(FunctionNotFoundException)
#undef CVX_RUNTIME_EXCEPTION

// Raised by the framework's quit to unwind every running handler. It is not a
// RuntimeException so that code catching those does not swallow the quit.
class EndException : public std::exception {
public:
    const char* what() const noexcept override { return "EndException"; }
};

enum class ExceptionKind {
    IllegalCast,
    InvalidParent,
    KeyNotFound,
    Keychain,
    NilObject,
    OLE,
    OutOfBounds,
    OutOfMemory,
    RegistryAccessError,
    StackOverflow,
    End,
    FunctionNotFound,
    Unknown,
};

// The kind of a caught exception. Besides the framework's own types:
// std::bad_alloc is OutOfMemory, std::out_of_range is OutOfBounds and
// std::bad_cast is IllegalCast; anything else is Unknown. A null pointer gives
// Unknown.
ExceptionKind ClassifyException(std::exception_ptr error) noexcept;

// A short text for logs and test messages: what() of a std::exception, else
// "unknown exception".
std::string DescribeException(std::exception_ptr error);

}  // namespace cvx::fw
