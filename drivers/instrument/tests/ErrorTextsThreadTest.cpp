// Loading the error texts while another connection opens and texts are looked
// up: runs under ThreadSanitizer too.
#include "ErrorTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

TEST(ErrorTextsThreads, LoadingOnceFromSeveralThreads) {
  constexpr uint64_t kNotOpen = 0xFFFFFFFFE0000004ull;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      wchar_t buffer[64];
      if (t % 2 == 0) qvsc::ReadLanguageFile2();
      for (int i = 0; i < 200; ++i) {
        qvsc::GetErrorMessage(kNotOpen, buffer, 64);
        const std::wstring text(buffer);
        // Either not loaded yet or the whole text, never a half-built map.
        ASSERT_TRUE(text.empty() || text == L"The device is (was) not opened.");
      }
    });
  }
  for (auto& t : threads) t.join();
  wchar_t buffer[64];
  qvsc::GetErrorMessage(kNotOpen, buffer, 64);
  EXPECT_EQ(std::wstring(buffer), L"The device is (was) not opened.");
}
