/*
 * Maps a caught exception to an ExceptionKind by rethrowing it against a list of catch clauses,
 * and gives a short text for logs. Both functions take an exception_ptr, so they can be used after
 * the original catch has ended.
 */
#include "RuntimeExceptions.h"

#include <new>
#include <typeinfo>

namespace cvx::fw {

// noexcept holds because the final catch (...) takes any exception the rethrow raises.
ExceptionKind ClassifyException(std::exception_ptr error) noexcept {
    if (!error) return ExceptionKind::Unknown;
    try {
        // Rethrowing is the only way to test the type held by an exception_ptr.
        std::rethrow_exception(error);
    } catch (const IllegalCastException&) {
        return ExceptionKind::IllegalCast;
    } catch (const std::bad_cast&) {
        return ExceptionKind::IllegalCast;
    } catch (const InvalidParentException&) {
        return ExceptionKind::InvalidParent;
    } catch (const KeyNotFoundException&) {
        return ExceptionKind::KeyNotFound;
    } catch (const KeychainException&) {
        return ExceptionKind::Keychain;
    } catch (const NilObjectException&) {
        return ExceptionKind::NilObject;
    } catch (const OLEException&) {
        return ExceptionKind::OLE;
    } catch (const OutOfBoundsException&) {
        return ExceptionKind::OutOfBounds;
    } catch (const std::out_of_range&) {
        return ExceptionKind::OutOfBounds;
    } catch (const OutOfMemoryException&) {
        return ExceptionKind::OutOfMemory;
    } catch (const std::bad_alloc&) {
        return ExceptionKind::OutOfMemory;
    } catch (const RegistryAccessErrorException&) {
        return ExceptionKind::RegistryAccessError;
    } catch (const StackOverflowException&) {
        return ExceptionKind::StackOverflow;
    } catch (const EndException&) {
        return ExceptionKind::End;
    } catch (const FunctionNotFoundException&) {
        return ExceptionKind::FunctionNotFound;
    } catch (...) {
        // This includes a plain RuntimeException or std::runtime_error, since only the derived
        // kinds are matched above.
        return ExceptionKind::Unknown;
    }
}

std::string DescribeException(std::exception_ptr error) {
    if (!error) return "no exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        // The framework's types default what() to their class name, so KeyNotFoundException()
        // gives "KeyNotFoundException".
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace cvx::fw
