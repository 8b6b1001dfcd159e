/*
 * Checks three things against the small test library whose path CVX_TEST_LIBRARY gives: the check
 * that a file is a loadable shared object, symbol look-up by name, and paths relative to the
 * executable's folder.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "RuntimeExceptions.h"
#include "SharedLibrary.h"

using namespace cvx::fw;

namespace {

TEST(SharedLibraryTest, FileCheckAcceptsOnlyLoadableSharedObjects) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "cvx_libcheck";
    std::filesystem::create_directories(dir);
    const std::string text = (dir / "not-a-library.so").string();
    std::ofstream(text) << "just some text\n";
    const std::string shortFile = (dir / "short.so").string();
    // The short file holds only the first three bytes of the ELF magic number, so it has to be
    // rejected as not a shared object.
    std::ofstream(shortFile) << "\x7f" "EL";

    EXPECT_EQ(CheckLibraryFile(CVX_TEST_LIBRARY), LibraryCheck::Ok);
    EXPECT_TRUE(IsUsableLibraryFile(CVX_TEST_LIBRARY));
    EXPECT_EQ(CheckLibraryFile(text), LibraryCheck::NotSharedObject);
    EXPECT_EQ(CheckLibraryFile(shortFile), LibraryCheck::NotSharedObject);
    EXPECT_EQ(CheckLibraryFile((dir / "missing.so").string()), LibraryCheck::Missing);
    // A directory gives Missing, the same result as a path that does not exist, instead of
    // NotSharedObject.
    EXPECT_EQ(CheckLibraryFile(dir.string()), LibraryCheck::Missing) << "a folder is no file";
    std::filesystem::remove_all(dir);
}

TEST(SharedLibraryTest, FunctionsResolveByNameAndMissingOnesRaiseTheirKind) {
    SharedLibrary lib(CVX_TEST_LIBRARY);
    ASSERT_TRUE(lib.IsLoaded()) << lib.LoadError();
    // Function looks the name up and returns it as the given function pointer type.
    auto answer = lib.Function<int (*)()>("cvx_test_answer");
    EXPECT_EQ(answer(), 42);
    EXPECT_THROW(lib.Symbol("cvx_no_such_function"), FunctionNotFoundException);

    SharedLibrary missing("/nonexistent/lib.so");
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_FALSE(missing.LoadError().empty());
    // A library that failed to load still answers Symbol, and raises the same exception as an
    // unknown name does in a loaded library.
    EXPECT_THROW(missing.Symbol("cvx_test_answer"), FunctionNotFoundException);
}

TEST(SharedLibraryTest, PathsAreTakenFromTheExecutablesFolder) {
    const std::string folder = ExecutableFolder();
    EXPECT_TRUE(std::filesystem::exists(folder + "/cvx_framework_tests"));
    // A relative path is joined to the executable's folder, so ".." reaches that folder's parent.
    EXPECT_EQ(PathFromExecutable("../Frameworks/qvscdrv.so"),
              (std::filesystem::path(folder).parent_path() / "Frameworks/qvscdrv.so").string());
}

}  // namespace
