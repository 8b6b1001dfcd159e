// Fixture for driver tests against the simulated instrument.
#pragma once

#include "DriverErrors.h"
#include "JX3Driver.h"
#include "LibUsbWrapper.h"
#include "SimInstrument.h"

#include <gtest/gtest.h>

#include <memory>

class SimTest : public ::testing::Test {
 protected:
  void SetUp() override { sim::Reset(); }

  static std::unique_ptr<qvsc::CInstDriver> MakeDriver() {
    return std::make_unique<qvsc::CInstDriver>(std::make_unique<qvsc::LibUsbWrapper>());
  }

  // An open connection with the logs of the open cleared.
  static std::unique_ptr<qvsc::CInstDriver> OpenDriver() {
    auto driver = MakeDriver();
    EXPECT_EQ(driver->OpenConnection(0), qvsc::kOk);
    sim::ClearLogs();
    return driver;
  }
};
