// The engine library loaded from the staged tree by name, as the application
// loads it; each case runs in its own process and so starts with it fresh.
#pragma once

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <string>

namespace cvxtest {

class StagedLibrary : public ::testing::Test {
protected:
    // Call as ASSERT_NO_FATAL_FAILURE(Open()) so a SetUp stops where loading failed.
    void Open()
    {
        const char* stage = std::getenv("CVX_STAGE_DIR");
        const std::string path = stage != nullptr
                                     ? std::string(stage) + "/Frameworks/libCorvexPRINT.so"
                                     : std::string(CVX_ENGINE_LIBRARY);
        handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
    }

    template <typename Fn>
    Fn Resolve(const char* name)
    {
        void* symbol = dlsym(handle, name);
        EXPECT_NE(symbol, nullptr) << name;
        return reinterpret_cast<Fn>(symbol);
    }

    void* handle = nullptr;
};

}  // namespace cvxtest
