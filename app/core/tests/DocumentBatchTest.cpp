// Documents handed to the application: the 250 ms batch and the second
// launch's forwarding over the local socket.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "DocumentBatch.h"
#include "DocumentForwarder.h"
#include "FrameworkTestSupport.h"

using cvx::core::DocumentBatch;
using cvx::fw::VirtualClock;

namespace {

class DocumentBatchTest : public ::testing::Test {
protected:
    DocumentBatchTest()
        : batch(DocumentBatch::Actions{
              .open = [this](const std::filesystem::path& p) { log.push_back("open " + p.string()); },
              .merge = [this](const std::filesystem::path& a,
                              const std::filesystem::path& b) { log.push_back("merge " + a.string() + " " + b.string()); },
              .alert = [this](const std::string& m) { log.push_back("alert " + m); },
              .appName = "CorvexPRINT"}) {
        cvx::fwtest::TestApp();
    }
    VirtualClock clock;
    std::vector<std::string> log;
    DocumentBatch batch;
};

TEST_F(DocumentBatchTest, NothingIsDeliveredBeforeStartUpHasFinished) {
    batch.Event_OpenDocument("a.xml");
    clock.AdvanceMs(1000);
    EXPECT_TRUE(log.empty());
    batch.SetReady();
    clock.AdvanceMs(250);
    EXPECT_EQ(log, std::vector<std::string>{"open a.xml"});
}

TEST_F(DocumentBatchTest, OneOpensTwoMergeAThirdRefusesAll) {
    batch.SetReady();
    batch.Event_OpenDocument("a.xml");
    clock.AdvanceMs(249);
    EXPECT_TRUE(log.empty());
    clock.AdvanceMs(1);
    EXPECT_EQ(log, std::vector<std::string>{"open a.xml"});

    log.clear();
    batch.Event_OpenDocument("a.xml");
    clock.AdvanceMs(200);
    batch.Event_OpenDocument("b.xml");  // does not extend the batch
    clock.AdvanceMs(50);
    EXPECT_EQ(log, std::vector<std::string>{"merge a.xml b.xml"});

    log.clear();
    batch.Event_OpenDocument("a.xml");
    batch.Event_OpenDocument("b.xml");
    batch.Event_OpenDocument("c.xml");
    clock.AdvanceMs(1000);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "alert CorvexPRINT can't process more than 2 measurement files at a time. Please try again.");
    EXPECT_EQ(batch.fOpenDocumentsCount(), 0);

    log.clear();
    batch.Event_OpenDocument("d.xml");  // a new batch of one
    clock.AdvanceMs(250);
    EXPECT_EQ(log, std::vector<std::string>{"open d.xml"});
}

TEST_F(DocumentBatchTest, TwoDocumentsFarApartOpenOneByOne) {
    batch.SetReady();
    batch.Event_OpenDocument("a.xml");
    clock.AdvanceMs(300);
    batch.Event_OpenDocument("b.xml");
    clock.AdvanceMs(300);
    EXPECT_EQ(log, (std::vector<std::string>{"open a.xml", "open b.xml"}));
}

TEST(DocumentForwarderTest, ASecondLaunchForwardsItsFilesToTheRunningCopy) {
    cvx::fwtest::TestApp();
    std::vector<std::string> received;
    cvx::core::DocumentForwarder server([&](const std::filesystem::path& p) { received.push_back(p.string()); });
    QString name = cvx::core::DocumentForwarder::SocketName("CvxForwardTest") +
                   QString::number(QCoreApplication::applicationPid());
    ASSERT_TRUE(server.Listen(name));
    EXPECT_FALSE(cvx::core::DocumentForwarder::Forward(name + "-nobody", {"/x.xml"}, 500));

    // The client blocks; run it on a thread while this loop serves.
    std::atomic<bool> done{false}, ok{false};
    std::thread client([&] {
        ok = cvx::core::DocumentForwarder::Forward(name, {"/data/one.xml", "/data/two words.xml"});
        done = true;
    });
    QElapsedTimer guard;
    guard.start();
    while ((!done || received.size() < 2) && guard.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    client.join();
    EXPECT_TRUE(ok);
    EXPECT_EQ(received, (std::vector<std::string>{"/data/one.xml", "/data/two words.xml"}));
}

}  // namespace
