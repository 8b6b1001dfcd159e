/*
 * Checks that the log window starts empty and scrolled to the top, writes each text and blank line
 * on its own line, appends a dashed separator line, and empties and scrolls back to the top when
 * Clear is pressed.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "FrameworkTestSupport.h"
#include "LogWindow.h"

namespace {

TEST(LogWindow, LinesAreAppendedClearedAndSeparated) {
    cvx::fwtest::TestApp();
    LogWindow log;
    EXPECT_EQ(log.Title(), "CorvexPRINT Log");
    QTest::mousePress(&log.ClearButton(), Qt::LeftButton);
    EXPECT_EQ(log.LogText().toPlainText(), "");
    EXPECT_EQ(log.ScrollPosition(), 0);

    log.AddText("first");
    log.AddText("");
    log.BlankLine();
    log.AddText("two\nlines");
    QTest::mousePress(&log.SeparatorButton(), Qt::LeftButton);
    // AddText ends every call with a newline, so the log reads "first\n", then "\n" for the empty
    // text, "\n" for BlankLine, "two\nlines\n", and then the separator line.
    EXPECT_EQ(log.LogText().toPlainText(), "first\n\n\ntwo\nlines\n---------------\n");

    QTest::mousePress(&log.ClearButton(), Qt::LeftButton);
    EXPECT_EQ(log.LogText().toPlainText(), "");
    EXPECT_EQ(log.ScrollPosition(), 0);
}

}  // namespace
