// File names and plain file access.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "FileAccess.h"

namespace {

TEST(CFileSpecNames, CopiesAreBoundedAndTerminated) {
  // The P-string copy counts its length byte inside max: max 4 gives length 3 and "abc", and max 1
  // gives an empty string. Max 0 writes nothing, and max 256, taken as a byte, is 0 too.
  const CFileSpec spec("abcd");

  unsigned char ptext[8];
  std::memset(ptext, 0xEE, sizeof ptext);
  spec.GetNameAsPString(ptext, 4);
  EXPECT_EQ(ptext[0], 3);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(ptext + 1), 3), "abc");

  spec.GetNameAsPString(ptext, 1);
  EXPECT_EQ(ptext[0], 0);

  std::memset(ptext, 0xEE, sizeof ptext);
  spec.GetNameAsPString(ptext, 0);
  spec.GetNameAsPString(ptext, 256);  // max is taken as a byte: 0
  EXPECT_EQ(ptext[0], 0xEE);

  // The C-string copy keeps room for the terminator: max 3 gives "ab", and max 0 leaves the buffer
  // unchanged.
  char text[8];
  std::memset(text, 'z', sizeof text);
  spec.GetNameAsCString(text, 3);
  EXPECT_STREQ(text, "ab");
  spec.GetNameAsCString(text, 0);
  EXPECT_STREQ(text, "ab");
  spec.GetNameAsCString(text, 8);
  EXPECT_STREQ(text, "abcd");

  // A 2000-character name is kept only to its first 1023 characters.
  CFileSpec longSpec(std::string(2000, 'p').c_str());
  char whole[2048];
  longSpec.GetNameAsCString(whole, sizeof whole);
  EXPECT_EQ(std::string(whole), std::string(1023, 'p'));

  // A default spec differs from a named one. Set copies the name, and Clear makes it equal to a
  // default spec again.
  CFileSpec copy;
  EXPECT_FALSE(copy == spec);
  copy.Set(spec);
  EXPECT_TRUE(copy == spec);
  copy.Clear();
  EXPECT_TRUE(copy == CFileSpec());
}

class PMFFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the X's to make a unique directory, and TearDown removes it with its
    // contents.
    char pattern[] = "/tmp/cvx-pmf-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    spec_.Set((dir_ + "/data.bin").c_str());
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_;
  CFileSpec spec_;
};

TEST_F(PMFFiles, CreateWriteReadSeekDelete) {
  // With a second argument of 1, creating an existing file fails with EEXIST. With 0 it succeeds
  // over the existing file.
  EXPECT_EQ(PMF::CreateFile(spec_, 1), 0);
  EXPECT_EQ(PMF::CreateFile(spec_, 1), EEXIST);
  EXPECT_EQ(PMF::CreateFile(spec_, 0), 0);

  int handle = -1;
  // An open with 2 as its second argument fails with -1, while 1 opens the file for writing and
  // reading.
  EXPECT_EQ(PMF::OpenFile(spec_, 2, handle), -1);
  ASSERT_EQ(PMF::OpenFile(spec_, 1, handle), 0);
  long count = 5;
  EXPECT_EQ(PMF::WriteFile(handle, "hello", count), 0);
  EXPECT_EQ(count, 5);
  long length = -1;
  EXPECT_EQ(PMF::GetFileLength(handle, length), 0);
  EXPECT_EQ(length, 5);

  // A position with 3 as its second argument gives -50. With 2, the offset −3 counts back from the
  // end of the 5 bytes, so reading starts at byte 2 and returns "llo".
  EXPECT_EQ(PMF::SetFilePosition(handle, 3, 0), -50);
  EXPECT_EQ(PMF::SetFilePosition(handle, 2, -3), 0);
  char buffer[8] = {};
  count = 8;
  EXPECT_EQ(PMF::ReadFile(handle, buffer, count), 0);
  EXPECT_EQ(count, 3);
  EXPECT_STREQ(buffer, "llo");

  // Closing resets the handle to -1, so a second close fails.
  EXPECT_EQ(PMF::CloseFile(handle), 0);
  EXPECT_EQ(handle, -1);
  EXPECT_EQ(PMF::CloseFile(handle), -1);

  count = 4;
  // On a bad handle, the read count and the length are set to 0 as well as EBADF being returned.
  EXPECT_EQ(PMF::ReadFile(-1, buffer, count), EBADF);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(PMF::GetFileLength(-1, length), EBADF);
  EXPECT_EQ(length, 0);

  EXPECT_EQ(PMF::DeleteFile(spec_), 0);
  // A second delete, and an open of the deleted file, both give ENOENT.
  EXPECT_EQ(PMF::DeleteFile(spec_), ENOENT);
  EXPECT_EQ(PMF::OpenFile(spec_, 0, handle), ENOENT);
}

}  // namespace
