// The libusb transport against the simulated instrument: finding the
// instrument, endpoints, failures while opening and transfer time-outs.
#include "SimFixture.h"

#include "DriverSettings.h"

#include <libusb.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>

using namespace qvsc;

namespace {

using TransportTest = SimTest;

// Only product 3 is tried when it is present, and a claimed interface is part of a successful
// open.
TEST_F(TransportTest, OpensFirstModel) {
  LibUsbWrapper usb;
  ASSERT_TRUE(usb.JX3USBOpen());
  EXPECT_EQ(usb.usbProductID(), kProductFirstModel);
  EXPECT_EQ(sim::OpenAttempts(), (std::vector<uint16_t>{3}));
  EXPECT_TRUE(sim::InterfaceClaimed());
  EXPECT_EQ(sim::LastLogLevel(), LIBUSB_LOG_LEVEL_ERROR);
}

// With only the second model present, product 3 is tried first and then product 7. The driver
// reports that model as device type 2.
TEST_F(TransportTest, OpensSecondModelWhenFirstIsAbsent) {
  sim::SetProduct(kProductSecondModel);
  auto driver = MakeDriver();
  ASSERT_EQ(driver->OpenConnection(0), kOk);
  EXPECT_EQ(driver->Transport().usbProductID(), kProductSecondModel);
  EXPECT_EQ(sim::OpenAttempts(), (std::vector<uint16_t>{3, 7}));
  uint32_t type = 0;
  EXPECT_EQ(driver->GetDeviceType(&type), kOk);
  EXPECT_EQ(type, 2u);
}

TEST_F(TransportTest, OpenFailuresLeaveNothingOpen) {
  struct Row {
    const char* name;
    void (*arrange)();
  };
  // In endpoint layouts, the attribute value 2 means bulk and 3 means interrupt, as in USB. So
  // "NoBulkIn" has a bulk OUT and an interrupt IN but no bulk IN.
  const Row rows[] = {
      {"NoInstrument", [] { sim::SetPresent(false); }},
      {"OtherVendor", [] { sim::SetVendorId(0x1234); }},
      {"OtherProduct", [] { sim::SetProduct(5); }},
      {"ClaimFails", [] { sim::SetClaimFails(true); }},
      {"NoDescriptor", [] { sim::SetConfigFails(true); }},
      {"NoBulkIn", [] { sim::SetEndpoints({{{{0x01, 2}, {0x83, 3}}}}); }},
      {"NoBulkOut", [] { sim::SetEndpoints({{{{0x82, 2}, {0x83, 3}}}}); }},
      {"NoEndpoints", [] { sim::SetEndpoints({}); }},
      {"UsbInitFails", [] { sim::SetInitFails(true); }},
  };
  for (const Row& row : rows) {
    sim::Reset();
    row.arrange();
    {
      auto driver = MakeDriver();
      EXPECT_EQ(driver->OpenConnection(0), kErrNotOpen) << row.name;
      EXPECT_EQ(driver->HardReset(), kErrNotOpen) << row.name;
      EXPECT_EQ(sim::OpenHandles(), 0) << row.name;
      EXPECT_FALSE(sim::InterfaceClaimed()) << row.name;
    }
    EXPECT_EQ(sim::Contexts(), 0) << row.name;
  }
}

TEST_F(TransportTest, AnInstrumentThisUserMayNotOpenSaysSo) {
  for (uint16_t product : {uint16_t{3}, uint16_t{7}}) {
    sim::Reset();
    sim::SetProduct(product);
    sim::SetAccessDenied(true);
    {
      auto driver = MakeDriver();
      // Denied access is the one open failure that comes back as libusb's own code rather than
      // kErrNotOpen. This holds for both products.
      EXPECT_EQ(driver->OpenConnection(0), LIBUSB_ERROR_ACCESS) << product;
      EXPECT_EQ(driver->HardReset(), kErrNotOpen) << product;
      EXPECT_EQ(sim::OpenHandles(), 0) << product;
    }
    EXPECT_EQ(sim::Contexts(), 0);
  }
  // Once access is granted the same instrument opens.
  sim::SetAccessDenied(false);
  auto driver = MakeDriver();
  EXPECT_EQ(driver->OpenConnection(0), kOk);
}

// The udev rule that gives a normal user access names the ids the driver
// opens, for both models.
TEST(UdevRule, NamesTheDriversVendorAndBothProducts) {
  std::ifstream rule(CVX_UDEV_RULE);
  ASSERT_TRUE(rule.is_open());
  char vendor[5];
  // The vendor id is written as four lowercase hex digits to match the rule's text. Five bytes
  // hold the four digits plus the terminator.
  std::snprintf(vendor, sizeof vendor, "%04x", kInstrumentVendorId);
  // The four hex digits after `key`, or "" when the line has none.
  auto value = [](const std::string& line, const std::string& key) {
    const size_t at = line.find(key);
    return at == std::string::npos ? std::string() : line.substr(at + key.size(), 4);
  };
  std::set<int> products;
  std::string line;
  while (std::getline(rule, line)) {
    // Every non-comment line must name the driver's vendor and the uaccess tag. Its product id is
    // read as hex.
    if (line.empty() || line[0] == '#') continue;
    EXPECT_EQ(value(line, "ATTRS{idVendor}==\""), vendor) << line;
    EXPECT_NE(line.find("TAG+=\"uaccess\""), std::string::npos) << line;
    products.insert(std::stoi(value(line, "ATTRS{idProduct}==\""), nullptr, 16));
  }
  EXPECT_EQ(products, (std::set<int>{kProductFirstModel, kProductSecondModel}));
}

// Bit 7 gives the direction and the low two attribute bits give the type. So 0x42 and 0x0E both
// count as bulk, while isochronous (1) and control (0) are skipped. A later endpoint of the same
// kind replaces an earlier one across settings and interfaces, and 0 means none was found.
TEST_F(TransportTest, EndpointVariants) {
  struct Row {
    const char* name;
    sim::EndpointLayout layout;
    uint8_t bulkIn, bulkOut, intIn, intOut;
  };
  const Row rows[] = {
      {"Default", {{{{0x01, 2}, {0x82, 2}, {0x83, 3}, {0x04, 3}}}}, 0x82, 0x01, 0x83, 0x04},
      {"NoInterrupt", {{{{0x02, 2}, {0x81, 2}}}}, 0x81, 0x02, 0, 0},
      {"LaterReplacesEarlier",
       {{{{0x01, 2}, {0x82, 2}}, {{0x05, 2}, {0x86, 2}, {0x87, 3}}}},
       0x86, 0x05, 0x87, 0},
      {"SecondInterface", {{{{0x01, 2}}}, {{{0x82, 2}, {0x83, 3}}}}, 0x82, 0x01, 0x83, 0},
      {"IsochronousAndControlIgnored",
       {{{{0x01, 2}, {0x82, 2}, {0x89, 1}, {0x0A, 0}}}}, 0x82, 0x01, 0, 0},
      {"HighAttributeBitsIgnored", {{{{0x01, 0x42}, {0x82, 0x0E}}}}, 0x82, 0x01, 0, 0},
  };
  for (const Row& row : rows) {
    sim::Reset();
    sim::SetEndpoints(row.layout);
    LibUsbWrapper usb;
    ASSERT_TRUE(usb.JX3USBOpen()) << row.name;
    EXPECT_EQ(usb.BulkIn(), row.bulkIn) << row.name;
    EXPECT_EQ(usb.BulkOut(), row.bulkOut) << row.name;
    EXPECT_EQ(usb.InterruptIn(), row.intIn) << row.name;
    EXPECT_EQ(usb.InterruptOut(), row.intOut) << row.name;
  }
}

TEST_F(TransportTest, TransfersOnClosedTransportReportNotOpen) {
  LibUsbWrapper usb;
  uint8_t data[8] = {};
  uint32_t count = 8;
  // A closed transport answers without any transfer reaching libusb, as the empty log shows.
  EXPECT_EQ(usb.JX3Read(data, &count, 1), static_cast<int64_t>(0xFFFFFFFFE0000004ull));
  EXPECT_EQ(usb.JX3Write(data, &count, 1), kErrNotOpen);
  EXPECT_TRUE(sim::Transfers().empty());
}

TEST_F(TransportTest, TransferTimeoutIsFactorSeconds) {
  LibUsbWrapper usb;
  ASSERT_TRUE(usb.JX3USBOpen());
  // No reply is queued, so each read times out. The logged time-out is factor × 1000 ms on the
  // bulk IN endpoint 0x82 of the default layout.
  for (uint8_t factor : {1, 10, 15}) {
    uint8_t data[8];
    uint32_t count = 8;
    EXPECT_EQ(usb.JX3Read(data, &count, factor), LIBUSB_ERROR_TIMEOUT);
    EXPECT_EQ(sim::Transfers().back().timeoutMs, factor * 1000u);
    EXPECT_EQ(sim::Transfers().back().endpoint, 0x82);
  }
  uint8_t frame[3] = {0, 3, 3};
  uint32_t count = 3;
  EXPECT_EQ(usb.JX3Write(frame, &count, 2), 0);
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(sim::Transfers().back().endpoint, 0x01);
  EXPECT_EQ(sim::Transfers().back().timeoutMs, 2000u);
}

TEST_F(TransportTest, CloseReleasesAndReopenWorks) {
  auto driver = MakeDriver();
  ASSERT_EQ(driver->OpenConnection(0), kOk);
  // Opening again closes the first handle first, so only one stays open.
  ASSERT_EQ(driver->OpenConnection(0), kOk);  // closes the first device before opening again
  EXPECT_EQ(sim::OpenHandles(), 1);
  EXPECT_EQ(driver->CloseConnection(), kOk);
  EXPECT_EQ(sim::OpenHandles(), 0);
  EXPECT_FALSE(sim::InterfaceClaimed());
  EXPECT_EQ(driver->HardReset(), kErrNotOpen);
  // The libusb context lives until the driver is destroyed, not merely until the connection is
  // closed.
  driver.reset();
  EXPECT_EQ(sim::Contexts(), 0);
}

}  // namespace
