/*
 * Holds the wizard's step rows and paints them on a dark fill, top to bottom, each with the
 * picture for its state and its caption. Rows keep the order they were first added in and are
 * keyed by lower-cased caption, so re-adding a caption replaces that row in place. Rows are shared
 * pointers, so a later edit to a StatusBar shows at the next repaint. The current-step picture's
 * size sets the caption column and the row spacing.
 */
#include "StatusBarCanvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cctype>

#include "Fonts.h"

namespace cvx::wizard {

namespace {
const QColor kBackground(15, 15, 15);

std::string Lower(std::string text) {
    // Each char goes through unsigned char so bytes above 127 reach tolower as valid values; only
    // single-byte case changes are made.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Colours are packed as 0xRRGGBB: 0x336699 gives red 51, green 102, blue 153; bits above the low
// 24 are dropped.
QColor ToQColor(cvx::fw::Color c) { return QColor((c >> 16) & 255, (c >> 8) & 255, c & 255); }
}  // namespace

cvx::fw::Control* MakeStatusBarCanvas(QWidget* parent) { return new StatusBarCanvas(parent); }

StatusBarCanvas::StatusBarCanvas(QWidget* parent) : Canvas(parent) {}

void StatusBarCanvas::AddStatusBars(std::span<const std::shared_ptr<StatusBar>> bars) {
    for (const auto& bar : bars) {
        // Null entries are skipped rather than stored.
        if (!bar) continue;
        std::string key = Lower(bar->Caption);
        // A linear search; because both keys are lower-cased, captions that differ only in case
        // are the same row.
        auto held = std::find_if(rows_.begin(), rows_.end(), [&](const auto& row) { return row.first == key; });
        if (held != rows_.end()) {
            held->second = bar;
        } else {
            rows_.emplace_back(std::move(key), bar);
        }
    }
    repaint();
}

void StatusBarCanvas::Clear() { rows_.clear(); }

bool StatusBarCanvas::OverMe(int64_t x, int64_t y) const {
    return x >= 0 && x <= width() && y >= 0 && y <= height();
}

void StatusBarCanvas::SetPictureComplete(const QPixmap& picture) {
    mPictureComplete = picture;
    repaint();
}

void StatusBarCanvas::SetPictureCurrent(const QPixmap& picture) {
    mPictureCurrent = picture;
    repaint();
}

void StatusBarCanvas::SetPictureIncomplete(const QPixmap& picture) {
    mPictureIncomplete = picture;
    repaint();
}

void StatusBarCanvas::SetProgressBarState(int64_t state) {
    mProgressBarState = state;
    repaint();
}

void StatusBarCanvas::paintEvent(QPaintEvent*) {
    QPainter g(this);
    PaintRows(g);
}

void StatusBarCanvas::PaintRows(QPainter& g) {
    // The current-step picture lays out every row: its width is the caption
    // column and half its height the gap between rows. Without one the rows
    // stack on their line heights alone.
    const int x0 = mPictureCurrent.width();
    const double halfPicture = mPictureCurrent.height() / 2.0;
    g.fillRect(QRect(0, 0, width(), height()), kBackground);
    int y = 0;
    for (const auto& [key, bar] : rows_) {
        const QFont font = cvx::fw::DesignFont(bar->FontName, static_cast<int>(bar->FontSize), bar->FontBold, false, false);
        g.setFont(font);
        const QFontMetricsF metrics(font);
        const double lineHeight = metrics.height();
        // Example: a 20-point line height and a 24-point current picture put the first row's
        // baseline at 20 and its picture's top at 0, and move y to 32 for the next row.
        const int baseline = static_cast<int>(y + lineHeight);
        const QPixmap& picture = bar->ProgressBarState == StatusBar::kCurrent    ? mPictureCurrent
                                 : bar->ProgressBarState == StatusBar::kComplete ? mPictureComplete
                                                                                 : mPictureIncomplete;
        if (!picture.isNull()) g.drawPixmap(0, baseline - static_cast<int>(lineHeight), picture);
        g.setPen(ToQColor(bar->ProgressBarState == StatusBar::kCurrent ? bar->ForeColorCurrent : bar->ForeColor));
        const QString caption = QString::fromStdString(bar->Caption);
        const double top = baseline + bar->CaptionOffsetY - metrics.ascent();
        // Wrapped ten points inside the control, and never past its edge.
        const int left = x0 + static_cast<int>(bar->CaptionOffsetX);
        // Example: width 200 and left 30 give min(190, 170) = 170; the width stays at least 1 even
        // when left passes the edge.
        const int wrapWidth = std::max(std::min(width() - 10, width() - left), 1);
        const int flags = Qt::AlignLeft | Qt::AlignTop | (CondenseText ? Qt::TextSingleLine : Qt::TextWordWrap);
        g.drawText(QRectF(left, top, wrapWidth, height()), flags, caption);
        y = static_cast<int>(baseline + halfPicture);
        // A caption wider than the whole control is taken to wrap, so the next row moves down 10
        // more.
        if (metrics.horizontalAdvance(caption) > width()) y += 10;
    }
}

}  // namespace cvx::wizard
