/*
 * Checks how ClassifyException sorts a captured exception into an ExceptionKind, and how the
 * checked access helpers raise framework exceptions. The classification table covers several kinds
 * of input: framework exception types, their standard library counterparts, a class derived from
 * one of them, an unrelated standard error, a thrown int and a null exception_ptr. Each row prints
 * its label if it fails. The access test covers null raw and owning pointers, and indices on both
 * sides of a vector's range.
 */
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "Checked.h"
#include "RuntimeExceptions.h"

using namespace cvx::fw;

namespace {

// Takes the exception by value, and make_exception_ptr stores a copy of it. Any copyable type
// works, including the plain int used for the non-class row.
template <class E>
std::exception_ptr Make(E e) {
    return std::make_exception_ptr(e);
}

// Expected to classify as NilObject, so the mapping has to follow inheritance instead of matching
// the exact dynamic type.
class DerivedNil : public NilObjectException {};

TEST(ClassifyException, KindsOfFrameworkAndStandardErrors) {
    struct Case {
        std::exception_ptr error;
        ExceptionKind kind;
        const char* label;
    };
    const std::vector<Case> cases = {
        {Make(IllegalCastException()), ExceptionKind::IllegalCast, "illegal cast"},
        {Make(std::bad_cast()), ExceptionKind::IllegalCast, "std::bad_cast"},
        {Make(InvalidParentException()), ExceptionKind::InvalidParent, "invalid parent"},
        {Make(KeyNotFoundException()), ExceptionKind::KeyNotFound, "key not found"},
        {Make(KeychainException()), ExceptionKind::Keychain, "keychain"},
        {Make(NilObjectException()), ExceptionKind::NilObject, "nil object"},
        {Make(DerivedNil()), ExceptionKind::NilObject, "derived from nil object"},
        {Make(OLEException()), ExceptionKind::OLE, "OLE"},
        {Make(OutOfBoundsException()), ExceptionKind::OutOfBounds, "out of bounds"},
        {Make(std::out_of_range("x")), ExceptionKind::OutOfBounds, "std::out_of_range"},
        {Make(OutOfMemoryException()), ExceptionKind::OutOfMemory, "out of memory"},
        {Make(std::bad_alloc()), ExceptionKind::OutOfMemory, "std::bad_alloc"},
        {Make(RegistryAccessErrorException()), ExceptionKind::RegistryAccessError, "registry"},
        {Make(StackOverflowException()), ExceptionKind::StackOverflow, "stack overflow"},
        {Make(EndException()), ExceptionKind::End, "end"},
        {Make(FunctionNotFoundException()), ExceptionKind::FunctionNotFound, "function not found"},
        {Make(std::runtime_error("x")), ExceptionKind::Unknown, "other std exception"},
        {Make(RuntimeException()), ExceptionKind::Unknown, "plain runtime exception"},
        {Make(42), ExceptionKind::Unknown, "not an exception class"},
        {nullptr, ExceptionKind::Unknown, "no error"},
    };
    // The label is streamed into the assertion, so a failure names its row instead of only
    // printing two enum values.
    for (const Case& c : cases) EXPECT_EQ(ClassifyException(c.error), c.kind) << c.label;
}

TEST(CheckedAccess, NullAndIndexFaultsRaiseTheirKinds) {
    int* none = nullptr;
    std::unique_ptr<int> emptyOwner;
    int value = 7;
    EXPECT_THROW(Deref(none), NilObjectException);
    EXPECT_THROW(Deref(emptyOwner), NilObjectException);
    EXPECT_EQ(Deref(&value), 7);

    std::vector<int> v{1, 2, 3};
    EXPECT_EQ(At(v, 2), 3);
    EXPECT_THROW(At(v, 3), OutOfBoundsException);
    // Index 3 is one past the last element of the three-element vector. Index -1 must raise the
    // same exception, not reach an element.
    EXPECT_THROW(At(v, -1), OutOfBoundsException);
}

}  // namespace
