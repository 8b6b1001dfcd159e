// The driver over this machine's real libusb, where no instrument is attached
// (the vendor identifier is one no device answers to).
#include "DriverErrors.h"
#include "JX3Driver.h"
#include "LibUsbWrapper.h"

#include <gtest/gtest.h>

using namespace qvsc;

TEST(RealUsbSmoke, OpenFindsNoInstrument) {
  for (int i = 0; i < 2; ++i) {
    CInstDriver driver(std::make_unique<LibUsbWrapper>());
    EXPECT_EQ(driver.OpenConnection(0), static_cast<int64_t>(0xFFFFFFFFE0000004ull));
    EXPECT_EQ(driver.HardReset(), kErrNotOpen);
    EXPECT_EQ(driver.SetApplicationCallback([](int32_t) {}), kOk);
    EXPECT_EQ(driver.CloseConnection(), kOk);
  }
}
