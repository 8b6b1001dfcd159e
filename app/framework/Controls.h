#pragma once
// The framework's control classes. Each is a Qt widget plus the common
// Control part: its name and kind, its window, its bounds in window
// coordinates and the events that a window binds to its handlers.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTextBrowser>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "Design.h"

class QPainter;

namespace cvx::fw {

class Window;

// Events a window can bind on its controls.
enum class EventKind { Action, Change, TextChange, KeyDown, MouseDown, MouseUp, MouseEnter, MouseExit, Paint, Open };

using PaintHandler = std::function<void(QPainter&, const QRect&)>;

class Control {
public:
    virtual ~Control() = default;
    virtual QWidget* Widget() = 0;
    const QWidget* Widget() const { return const_cast<Control*>(this)->Widget(); }

    const std::string& Name() const { return name_; }
    ControlKind Kind() const { return kind_; }
    Window* OwnerWindow() const { return window_; }
    const ControlDesign* Design() const { return design_; }
    int TabIndex() const { return tabIndex_; }

    // Bounds in window coordinates.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);

    bool Visible() const;  // the control's own flag, not its window's
    void SetVisible(bool visible);
    bool Enabled() const;
    void SetEnabled(bool enabled);

    // Event callbacks, set by the window's handler table. Each runs inside
    // the entry boundary.
    std::function<void()> onAction, onChange, onTextChange, onMouseEnter, onMouseExit, onOpen;
    std::function<bool(int, int)> onMouseDown, onMouseUp;
    std::function<bool(const std::string&)> onKeyDown;
    PaintHandler onPaint;

    // Raises the Action event directly (a push from code runs the handler as
    // a click would, inside the caller's own entry).
    void RaiseAction();

private:
    friend class ControlBuilder;
    std::string name_;
    ControlKind kind_ = ControlKind::Label;
    Window* window_ = nullptr;
    const ControlDesign* design_ = nullptr;
    int tabIndex_ = 0;
};

// The Qt widget of a control kind. The mixin order keeps the QObject first.
template <class QtWidget>
class ControlOf : public QtWidget, public Control {
public:
    explicit ControlOf(QWidget* parent = nullptr) : QtWidget(parent) {}
    QWidget* Widget() override { return this; }
};

class Label : public ControlOf<QLabel> {
public:
    using ControlOf::ControlOf;
    std::string Text() const { return text().toStdString(); }
    // A carriage return, the catalogue's line break, starts a new line.
    void SetText(const std::string& text);
    Align TextAlign() const { return align_; }
    void SetTextAlign(Align align);

private:
    Align align_ = Align::Default;
};

class TextField : public ControlOf<QLineEdit> {
public:
    using ControlOf::ControlOf;
    std::string Text() const { return text().toStdString(); }
    void SetText(const std::string& text) { setText(QString::fromStdString(text)); }
};

// A filled rectangle with a border; it may hold other controls.
class Rectangle : public ControlOf<QWidget> {
public:
    using ControlOf::ControlOf;
    Color FillColor = Grey(77);
    Color BorderColor = Grey(47);
    int BorderWidth = 1;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A drawing surface with an optional backdrop picture and a Paint handler.
class Canvas : public ControlOf<QWidget> {
public:
    using ControlOf::ControlOf;
    QPixmap Backdrop;
    void Invalidate() { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A stack of pages; one is shown at a time.
class PagePanel : public ControlOf<QWidget> {
public:
    explicit PagePanel(QWidget* parent = nullptr) : ControlOf(parent) {}
    void SetPageCount(int count);
    int PageCount() const { return static_cast<int>(pages_.size()); }
    QWidget* Page(int index) const;
    int Value() const { return value_; }
    void SetValue(int index);  // raises Change when it changes

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<QWidget*> pages_;
    int value_ = 0;
};

class PopupMenu : public ControlOf<QComboBox> {
public:
    using ControlOf::ControlOf;
    int ListIndex() const { return currentIndex(); }
    void SetListIndex(int index) { setCurrentIndex(index); }
    std::string RowText(int index) const { return itemText(index).toStdString(); }
    void AddRow(const std::string& text) { addItem(QString::fromStdString(text)); }
};

class PushButton : public ControlOf<QPushButton> {
public:
    using ControlOf::ControlOf;
    std::string Caption() const { return text().toStdString(); }
    void SetCaption(const std::string& caption) { setText(QString::fromStdString(caption)); }
    bool IsDefault() const { return isDefault(); }
    void SetDefault(bool on) { setDefault(on); }
    bool IsCancel() const { return cancel_; }
    void SetCancel(bool on) { cancel_ = on; }
    // Runs the button's action as a click would (nothing when disabled).
    void Push();

private:
    bool cancel_ = false;
};

// A flat button with a caption; not a push button for the dialog keys. Its
// background colour shows as the edge around a light face, darker while
// pressed, so a caption in the text colour stays readable.
class BevelButton : public ControlOf<QPushButton> {
public:
    using ControlOf::ControlOf;
    std::string Caption() const { return text().toStdString(); }
    void SetCaption(const std::string& caption) { setText(QString::fromStdString(caption)); }
    int TextSize() const;
    void Push();

protected:
    void paintEvent(QPaintEvent* event) override;
};

class RadioButton : public ControlOf<QRadioButton> {
public:
    using ControlOf::ControlOf;
    bool Value() const { return isChecked(); }
    void SetValue(bool on) { setChecked(on); }
};

class CheckBox : public ControlOf<QCheckBox> {
public:
    using ControlOf::ControlOf;
    bool Value() const { return isChecked(); }
    void SetValue(bool on) { setChecked(on); }
};

class GroupBox : public ControlOf<QGroupBox> {
public:
    using ControlOf::ControlOf;
};

class Line : public ControlOf<QWidget> {
public:
    using ControlOf::ControlOf;
    Color LineColor = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class ProgressWheel : public ControlOf<QWidget> {
public:
    using ControlOf::ControlOf;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class ProgressBar : public ControlOf<QProgressBar> {
public:
    using ControlOf::ControlOf;
};

class Slider : public ControlOf<QSlider> {
public:
    explicit Slider(QWidget* parent = nullptr) : ControlOf(parent) { setOrientation(Qt::Horizontal); }
};

class TextViewer : public ControlOf<QTextBrowser> {
public:
    using ControlOf::ControlOf;
};

// Pictures by name. The application sets the provider (its picture
// resources); without one, or for a name it does not know, the result is a
// null pixmap and the control shows no picture.
using PictureProvider = std::function<QPixmap(std::string_view name)>;
void SetPictureProvider(PictureProvider provider);
QPixmap FindPicture(std::string_view name);

}  // namespace cvx::fw
