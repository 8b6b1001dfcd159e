#pragma once
// The framework's window: Qt's events become the window events of the
// application (Event_Open, Event_Close, Event_Activate, Event_Paint,
// Event_KeyDown, Event_Moved), each run inside the entry boundary; controls
// come from a design table and are reached by name; handler tables bind
// control events to the window's methods.

#include <QPointer>
#include <QWidget>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Controls.h"
#include "Design.h"
#include "RuntimeExceptions.h"

class QEventLoop;

namespace cvx::fw {

// One row of a window's handler table: a control's event bound to a method
// of the window class W. Made by the CVX_HANDLER macro only.
template <class W>
struct HandlerBinding {
    std::string_view control;
    EventKind event;
    void (W::*plain)() = nullptr;
    bool (W::*mouse)(int, int) = nullptr;
    bool (W::*key)(const std::string&) = nullptr;
    void (W::*paint)(QPainter&, const QRect&) = nullptr;
};

// The binders check each handler's signature against its event.
#define CVX_PLAIN_BINDER(Event)                                                          \
    template <class W>                                                                   \
    constexpr HandlerBinding<W> Bind##Event(std::string_view control, void (W::*fn)()) { \
        return {control, EventKind::Event, fn, nullptr, nullptr, nullptr};               \
    }
CVX_PLAIN_BINDER(Action)
CVX_PLAIN_BINDER(Change)
CVX_PLAIN_BINDER(TextChange)
CVX_PLAIN_BINDER(MouseEnter)
CVX_PLAIN_BINDER(MouseExit)
CVX_PLAIN_BINDER(Open)
#undef CVX_PLAIN_BINDER

template <class W>
constexpr HandlerBinding<W> BindMouseDown(std::string_view control, bool (W::*fn)(int, int)) {
    return {control, EventKind::MouseDown, nullptr, fn, nullptr, nullptr};
}
template <class W>
constexpr HandlerBinding<W> BindMouseUp(std::string_view control, bool (W::*fn)(int, int)) {
    return {control, EventKind::MouseUp, nullptr, fn, nullptr, nullptr};
}
template <class W>
constexpr HandlerBinding<W> BindKeyDown(std::string_view control,
                                        bool (W::*fn)(const std::string&)) {
    return {control, EventKind::KeyDown, nullptr, nullptr, fn, nullptr};
}
template <class W>
constexpr HandlerBinding<W> BindPaint(std::string_view control,
                                      void (W::*fn)(QPainter&, const QRect&)) {
    return {control, EventKind::Paint, nullptr, nullptr, nullptr, fn};
}

// CVX_HANDLER(AlertDialog, OKButton, Action) binds OKButton's Action event to
// AlertDialog::OKButton_Action; a misspelt control or handler does not compile.
#define CVX_HANDLER(WindowClass, ControlName, Event) \
    ::cvx::fw::Bind##Event<WindowClass>(#ControlName, &WindowClass::ControlName##_##Event)

// CVX_CONTROL(PushButton, OKButton) declares the accessor OKButton() that
// returns the control of that name as a cvx::fw::PushButton.
#define CVX_CONTROL(Type, ControlName) \
    ::cvx::fw::Type& ControlName() { return this->template ControlAs<::cvx::fw::Type>(#ControlName); }

class Window : public QWidget {
public:
    explicit Window(QWidget* parent = nullptr);
    ~Window() override;

    // Window events, run inside the entry boundary when Qt raises them.
    virtual void Event_Open() {}
    virtual bool Event_CancelClose() { return false; }  // true keeps the window open
    virtual void Event_Close() {}
    virtual void Event_Activate() {}
    virtual void Event_Deactivate() {}
    virtual void Event_Paint(QPainter& g, const QRect& area) {}
    virtual bool Event_KeyDown(const std::string& key) { return false; }
    virtual void Event_Moved() {}
    // Mouse events on the window itself (not on its controls). A press that
    // returns true is taken: drag steps and one release follow it.
    virtual bool Event_MouseDown(int x, int y) { return false; }
    virtual void Event_MouseDrag(int x, int y) {}
    virtual void Event_MouseUp(int x, int y) {}
    virtual void Event_MouseMove(int x, int y) {}
    virtual void Event_MouseEnter() {}
    virtual void Event_MouseExit() {}
    // The window's content size has changed (by the user or by code); the
    // controls have followed their anchors already.
    virtual void Event_Resized() {}

    FrameKind Frame() const { return frame_; }
    bool IsModalFrame() const { return frame_ == FrameKind::MovableModal || frame_ == FrameKind::Modal; }
    bool HasCloseButton() const { return hasCloseButton_; }
    bool HasBackgroundColor() const { return hasBackgroundColor_; }
    void SetHasBackgroundColor(bool on);
    Color BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color);
    std::string Title() const { return windowTitle().toStdString(); }
    void SetTitle(const std::string& title) { setWindowTitle(QString::fromStdString(title)); }

    // Sets the content size; the controls follow their anchors at once, also
    // while the window is hidden.
    void SetSize(int width, int height);

    // Shows the window (in front); placement applies at the first showing.
    void Show();
    void Hide() { hide(); }
    // Runs the window modally until it is hidden; its results are read from
    // its properties afterwards. Goes through the modal seam.
    void ShowModal();
    // Closes the window: Event_CancelClose may keep it open; otherwise it is
    // hidden, Event_Close runs once and the window leaves the window list.
    void Close();
    bool IsClosed() const { return closed_; }

    // Controls in window order (creation order).
    const std::vector<Control*>& Controls() const { return controls_; }
    // The control of that name, or null.
    Control* ControlByName(std::string_view name) const;
    // The control of that name as class T: NilObjectException when there is
    // none, IllegalCastException when it is of another class.
    template <class T>
    T& ControlAs(std::string_view name) const {
        Control* c = ControlByName(name);
        if (c == nullptr) throw NilObjectException("no control " + std::string(name));
        T* typed = dynamic_cast<T*>(c);
        if (typed == nullptr) throw IllegalCastException("control " + std::string(name));
        return *typed;
    }

    // Windows in front-to-back order; the front window is the first.
    static std::vector<Window*> WindowList();
    static Window* FrontWindow();

protected:
    // Builds the window from its design: frame and look, then every control
    // in table order, then the handler table; then raises the controls' Open
    // events and Event_Open; last, a window designed visible shows (so its
    // controls show with it). Called from the window class's constructor.
    template <class W>
    void Create(const WindowDesign& design, std::span<const ControlDesign> controls,
                std::span<const HandlerBinding<W>> handlers) {
        ApplyDesign(design);
        BuildControls(controls);
        std::vector<std::function<void()>> opens;
        BindHandlers<W>(handlers, opens);
        for (auto& open : opens) open();
        Event_Open();
        if (design.visible) Show();
    }

    // Binds each row of a handler table to its control's event; the Open
    // handlers are collected in opens, to run once every control exists.
    template <class W>
    void BindHandlers(std::span<const HandlerBinding<W>> handlers, std::vector<std::function<void()>>& opens) {
        W& self = static_cast<W&>(*this);
        for (const HandlerBinding<W>& h : handlers) {
            Control& c = BoundControl(h.control);
            switch (h.event) {
                case EventKind::Action: c.onAction = [&self, f = h.plain] { (self.*f)(); }; break;
                case EventKind::Change: c.onChange = [&self, f = h.plain] { (self.*f)(); }; break;
                case EventKind::TextChange:
                    c.onTextChange = [&self, f = h.plain] { (self.*f)(); };
                    break;
                case EventKind::MouseEnter:
                    c.onMouseEnter = [&self, f = h.plain] { (self.*f)(); };
                    break;
                case EventKind::MouseExit:
                    c.onMouseExit = [&self, f = h.plain] { (self.*f)(); };
                    break;
                case EventKind::Open: opens.push_back([&self, f = h.plain] { (self.*f)(); }); break;
                case EventKind::MouseDown:
                    c.onMouseDown = [&self, f = h.mouse](int x, int y) { return (self.*f)(x, y); };
                    break;
                case EventKind::MouseUp:
                    c.onMouseUp = [&self, f = h.mouse](int x, int y) { return (self.*f)(x, y); };
                    break;
                case EventKind::KeyDown:
                    c.onKeyDown = [&self, f = h.key](const std::string& k) { return (self.*f)(k); };
                    break;
                case EventKind::Paint:
                    c.onPaint = [&self, f = h.paint](QPainter& g, const QRect& r) { (self.*f)(g, r); };
                    break;
            }
        }
    }

    void ApplyDesign(const WindowDesign& design);
    void BuildControls(std::span<const ControlDesign> controls);

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    friend class ModalRunner;
    Control& BoundControl(std::string_view name) const;
    void BringToFront();
    void Unlist();
    PushButton* FindButton(bool cancel) const;
    // Moves and stretches the window's own controls by the change of size
    // since the last call, as their anchors say.
    void ApplyAnchors();

    FrameKind frame_ = FrameKind::Document;
    Placement placement_ = Placement::Default;
    bool hasCloseButton_ = true;
    bool hasBackgroundColor_ = false;
    Color backgroundColor_ = 0xFFFFFF;
    bool placed_ = false;
    bool closed_ = false;
    QEventLoop* modalLoop_ = nullptr;
    QSize anchoredSize_;
    QSize resizedSize_;
    bool mousePressTaken_ = false;
    std::vector<Control*> controls_;
    std::map<std::string, Control*, std::less<>> byName_;
};

// True while a mouse button is held down (the end of a window move is
// watched with it).
bool MouseButtonDown();

// The text of a key event as the window events give it: the typed
// character, or the classic key code for special keys (Return 13, Enter 3,
// Escape 27, Tab 9, Backspace 8, Delete 127, arrows 28 to 31).
std::string KeyText(const QKeyEvent& event);

}  // namespace cvx::fw
