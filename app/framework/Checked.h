#pragma once
// Checked access: the use of an absent object raises NilObjectException, an
// index outside a sequence OutOfBoundsException, so that such faults reach the
// error report as the kind they are instead of crashing.

#include <cstddef>
#include <memory>
#include <string>

#include "RuntimeExceptions.h"

namespace cvx::fw {

template <class T>
T& Deref(T* p) {
    if (p == nullptr) throw NilObjectException();
    return *p;
}

template <class T, class D>
T& Deref(const std::unique_ptr<T, D>& p) {
    return Deref(p.get());
}

template <class T>
T& Deref(const std::shared_ptr<T>& p) {
    return Deref(p.get());
}

// Element i of any sized, indexable sequence.
template <class Seq>
decltype(auto) At(Seq& seq, std::ptrdiff_t i) {
    if (i < 0 || static_cast<std::size_t>(i) >= std::size(seq)) {
        throw OutOfBoundsException("index " + std::to_string(i) + " out of bounds");
    }
    return seq[static_cast<std::size_t>(i)];
}

}  // namespace cvx::fw
