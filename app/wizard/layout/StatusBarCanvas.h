#pragma once
// The step status bar at the left of the wizard: one row per step of the
// profiling road, each with the picture of its state (completed, current,
// to come) and its caption.

#include <QPixmap>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "Controls.h"
#include "StatusBar.h"

namespace cvx::wizard {

class StatusBarCanvas : public cvx::fw::Canvas {
public:
    explicit StatusBarCanvas(QWidget* parent = nullptr);

    // Adds each row under its caption in lower case (a row of the same key
    // takes the place of the one held), then repaints.
    void AddStatusBars(std::span<const std::shared_ptr<StatusBar>> bars);
    // Drops every row; the next AddStatusBars repaints.
    void Clear();
    // True inside the control, its right and bottom edges included.
    bool OverMe(int64_t x, int64_t y) const;
    size_t RowCount() const { return rows_.size(); }
    const StatusBar& Row(size_t index) const { return *rows_.at(index).second; }

    const QPixmap& PictureComplete() const { return mPictureComplete; }
    const QPixmap& PictureCurrent() const { return mPictureCurrent; }
    const QPixmap& PictureIncomplete() const { return mPictureIncomplete; }
    void SetPictureComplete(const QPixmap& picture);
    void SetPictureCurrent(const QPixmap& picture);
    void SetPictureIncomplete(const QPixmap& picture);
    int64_t ProgressBarState() const { return mProgressBarState; }
    void SetProgressBarState(int64_t state);

    // Paints every row into g, top to bottom.
    void PaintRows(QPainter& g);

    bool CondenseText = false;
    int64_t mInternalCounter = 0;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<std::pair<std::string, std::shared_ptr<StatusBar>>> rows_;
    QPixmap mPictureIncomplete;
    QPixmap mPictureCurrent;
    QPixmap mPictureComplete;
    int64_t mProgressBarState = 0;
};

}  // namespace cvx::wizard
