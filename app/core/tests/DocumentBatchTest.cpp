// Documents handed to the application: the 250 ms batch and the second
// launch's forwarding over the local socket.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QTemporaryDir>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "DocumentBatch.h"
#include "FileTypes.h"
#include "DocumentForwarder.h"
#include "FrameworkTestSupport.h"

using cvx::core::DocumentBatch;
using cvx::fw::VirtualClock;

namespace {

// Each test gets a fresh batch whose open, merge and alert actions only append a line to log, so a
// test checks what the batch decided by comparing log with the lines it expects.
class DocumentBatchTest : public ::testing::Test {
protected:
    DocumentBatchTest()
        : batch(DocumentBatch::Actions{
              .open = [this](const std::filesystem::path& p) { log.push_back("open " + p.filename().string()); },
              .merge = [this](const std::filesystem::path& a,
                              const std::filesystem::path& b) {
                  log.push_back("merge " + a.filename().string() + " " + b.filename().string());
              },
              .alert = [this](const std::string& m) { log.push_back("alert " + m); },
              .appName = "CorvexPRINT"}) {
        cvx::fwtest::TestApp();
        FileTypes::_Initialize();
        // The four documents are made as empty files because the batch refuses paths that do not
        // exist, and a to d cover the largest batch these tests build.
        for (const char* name : {"a.xml", "b.xml", "c.xml", "d.xml"}) {
            QFile file(dir.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    // A handed-over document in the test's folder.
    std::filesystem::path Doc(const char* name) const { return dir.filePath(name).toStdString(); }

    // These members are declared before batch, so the folder, the clock and log exist before the
    // batch whose actions write into log, and outlive it.
    QTemporaryDir dir;
    VirtualClock clock;
    std::vector<std::string> log;
    DocumentBatch batch;
};

// A document that arrives before SetReady is held however long the clock runs; it is opened only
// once the batch is ready and 250 ms more have passed.
TEST_F(DocumentBatchTest, NothingIsDeliveredBeforeStartUpHasFinished) {
    batch.Event_OpenDocument(Doc("a.xml"));
    clock.AdvanceMs(1000);
    EXPECT_TRUE(log.empty());
    batch.SetReady();
    clock.AdvanceMs(250);
    EXPECT_EQ(log, std::vector<std::string>{"open a.xml"});
}

TEST_F(DocumentBatchTest, OneOpensTwoMergeAThirdRefusesAll) {
    batch.SetReady();
    batch.Event_OpenDocument(Doc("a.xml"));
    // The batch closes 250 ms after its first document: at 249 ms nothing has happened, and one
    // more millisecond delivers it.
    clock.AdvanceMs(249);
    EXPECT_TRUE(log.empty());
    clock.AdvanceMs(1);
    EXPECT_EQ(log, std::vector<std::string>{"open a.xml"});

    log.clear();
    batch.Event_OpenDocument(Doc("a.xml"));
    // Both documents reach merge together, a first and b second, when a's 250 ms are up.
    clock.AdvanceMs(200);
    batch.Event_OpenDocument(Doc("b.xml"));  // does not extend the batch
    clock.AdvanceMs(50);
    EXPECT_EQ(log, std::vector<std::string>{"merge a.xml b.xml"});

    log.clear();
    batch.Event_OpenDocument(Doc("a.xml"));
    batch.Event_OpenDocument(Doc("b.xml"));
    batch.Event_OpenDocument(Doc("c.xml"));
    // Three documents are more than the batch takes, so none is opened or merged: one alert is the
    // only result, and the count of held documents goes back to zero.
    clock.AdvanceMs(1000);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "alert CorvexPRINT can't process more than 2 measurement files at a time. Please try again.");
    EXPECT_EQ(batch.fOpenDocumentsCount(), 0);

    log.clear();
    batch.Event_OpenDocument(Doc("d.xml"));  // a new batch of one
    clock.AdvanceMs(250);
    EXPECT_EQ(log, std::vector<std::string>{"open d.xml"});
}

// 300 ms is longer than the 250 ms window, so a is delivered alone before b starts a batch of its
// own.
TEST_F(DocumentBatchTest, TwoDocumentsFarApartOpenOneByOne) {
    batch.SetReady();
    batch.Event_OpenDocument(Doc("a.xml"));
    clock.AdvanceMs(300);
    batch.Event_OpenDocument(Doc("b.xml"));
    clock.AdvanceMs(300);
    EXPECT_EQ(log, (std::vector<std::string>{"open a.xml", "open b.xml"}));
}

TEST_F(DocumentBatchTest, PathsThatAreNoMeasurementFileAreRefusedWithTheReason) {
    // A folder whose name ends in .xml must be refused as a folder, not judged by its name.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.xml"));
    for (const char* name : {"chart.txt", "chart", "chart.abcd"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Each refusal starts with the app name and the quoted full path of the document.
    const std::string prefix = "alert CorvexPRINT can't open \"" + dir.path().toStdString() + "/";
    // Each case hands its names in as one batch; when several are refused, the alert joins their
    // reasons with a line break, each repeating the app name, as the last case shows.
    const struct {
        std::vector<const char*> names;
        std::string expected;
    } cases[] = {
        {{"none.xml"}, prefix + "none.xml\": there is no such file."},
        {{"folder.xml"}, prefix + "folder.xml\": it is a folder, not a measurement file."},
        {{"chart.txt"}, prefix + "chart.txt\": only measurement files (\".xml\") can be opened."},
        {{"chart"}, prefix + "chart\": only measurement files (\".xml\") can be opened."},
        {{"chart.abcd"}, prefix + "chart.abcd\": only measurement files (\".xml\") can be opened."},
        // One refused document stops its whole batch, with one alert.
        {{"a.xml", "none.xml"}, prefix + "none.xml\": there is no such file."},
        {{"chart", "folder.xml"},
         prefix + "chart\": only measurement files (\".xml\") can be opened.\nCorvexPRINT can't open \"" +
             dir.path().toStdString() + "/folder.xml\": it is a folder, not a measurement file."},
    };
    batch.SetReady();
    // Each case starts with a clean log and runs its full 250 ms, so no document is carried into
    // the next case, and the held count must be zero after every refusal.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names[0]);
        log.clear();
        for (const char* name : c.names) batch.Event_OpenDocument(Doc(name));
        clock.AdvanceMs(250);
        EXPECT_EQ(log, std::vector<std::string>{c.expected});
        EXPECT_EQ(batch.fOpenDocumentsCount(), 0);
    }
    // A measurement file with a capital extension is tried.
    QFile upper(dir.filePath("UPPER.XML"));
    ASSERT_TRUE(upper.open(QIODevice::WriteOnly));
    log.clear();
    batch.Event_OpenDocument(Doc("UPPER.XML"));
    clock.AdvanceMs(250);
    EXPECT_EQ(log, std::vector<std::string>{"open UPPER.XML"});
}

// A second launch hands three files over while the user takes a moment to
// answer the refusal: the alert's loop runs on while that launch's socket
// closes and the collection time passes. Nothing is merged, and the running
// copy survives the socket going away under the alert.
TEST_F(DocumentBatchTest, ThreeForwardedFilesAreRefusedWhileTheAlertRuns) {
    std::atomic<bool> done{false}, ok{false};
    int alerts = 0;
    // This batch has an alert that does not return at once: it runs a nested event loop, so the
    // socket server keeps serving and the clock keeps moving while the alert is up.
    DocumentBatch handed(DocumentBatch::Actions{
        .open = [this](const std::filesystem::path& p) { log.push_back("open " + p.filename().string()); },
        .merge = [this](const std::filesystem::path&, const std::filesystem::path&) { log.push_back("merge"); },
        .alert =
            [&](const std::string& m) {
                ++alerts;
                log.push_back("alert " + m);
                QEventLoop loop;
                QElapsedTimer waited;
                waited.start();
                QTimer poll;
                // Every 10 ms of real time the poll moves the virtual clock 100 ms, so the batch's
                // 250 ms pass within a few polls inside the alert; the loop ends 300 ms after the
                // client has finished, or after 10 s in any case.
                QObject::connect(&poll, &QTimer::timeout, [&] {
                    clock.AdvanceMs(100);
                    if ((done && waited.elapsed() > 300) || waited.elapsed() > 10000) loop.quit();
                });
                poll.start(10);
                cvx::fw::EventLoopLevel level;
                loop.exec();
            },
        .appName = "CorvexPRINT"});
    handed.SetReady();
    // The server passes each forwarded path straight to the batch, so forwarded documents go the
    // same way as ones opened directly.
    cvx::core::DocumentForwarder server([&](const std::filesystem::path& p) { handed.Event_OpenDocument(p); });
    // The process id in the name keeps this socket apart from one made by the same test running in
    // another process.
    const QString name = cvx::core::DocumentForwarder::SocketName("CvxForwardThree") +
                         QString::number(QCoreApplication::applicationPid());
    ASSERT_TRUE(server.Listen(name));
    // Forward blocks until the exchange ends, so it runs on its own thread while this thread
    // serves the socket.
    std::thread client([&] {
        ok = cvx::core::DocumentForwarder::Forward(name, {Doc("a.xml"), Doc("b.xml"), Doc("c.xml")});
        done = true;
    });
    QElapsedTimer guard;
    guard.start();
    // Events are served until the client is done and the alert has been shown, capped at 10 s so
    // that a hang fails the test instead of stalling it.
    while ((!done || alerts == 0) && guard.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    client.join();
    // After the join, extra clock time and one more round of events let any late timer fire, so a
    // merge or a second alert coming after the client left would still show in log.
    clock.AdvanceMs(1000);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ok);
    EXPECT_EQ(log, std::vector<std::string>{
                       "alert CorvexPRINT can't process more than 2 measurement files at a time. Please try again."});
    EXPECT_EQ(handed.fOpenDocumentsCount(), 0);
}

// Forward to a name nobody listens on must return false rather than succeed; 500 is passed as its
// third argument.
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
        // The path with a space checks that each path arrives whole, and the order in received
        // checks that paths come in the order they were sent.
        ok = cvx::core::DocumentForwarder::Forward(name, {"/data/one.xml", "/data/two words.xml"});
        done = true;
    });
    QElapsedTimer guard;
    guard.start();
    // Serving stops once both paths are in and the client has returned, with the same 10 s cap.
    while ((!done || received.size() < 2) && guard.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    client.join();
    EXPECT_TRUE(ok);
    EXPECT_EQ(received, (std::vector<std::string>{"/data/one.xml", "/data/two words.xml"}));
}

}  // namespace
