#pragma once
// The one QApplication of a harness's process, on the offscreen platform
// unless the environment chose another; made on first use.

#include <QApplication>

#include <cstdlib>

namespace cvx::fuzz {

inline void EnsureQtApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "cvx_fuzz";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

}  // namespace cvx::fuzz
