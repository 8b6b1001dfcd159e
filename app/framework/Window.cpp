/*
 * Keeps one front-to-back list of all windows, builds a window's frame from its design, places and
 * shows windows so that any open modal window stays in front, and turns Qt's events into the
 * window's Event_ methods through Dispatch. Activation and showing move a window to the list's
 * front; Close and destruction take it out. A change of size moves and stretches anchored controls
 * by the difference from the last size seen. Keys become text through KeyText, and Return, Enter
 * and Escape push the default or cancel button when Event_KeyDown does not take the key.
 */
#include "Window.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "Application.h"
#include "ModalSeam.h"

namespace cvx::fw {

namespace {
// A function-local static shared by every window, made on first use; index 0 is the front window.
std::vector<Window*>& List() {
    static std::vector<Window*> windows;
    return windows;
}
// Color is packed as 0xRRGGBB: 0xFFFFFF gives (255, 255, 255), and bits above the low 24 are
// dropped.
QColor ToQColor(Color c) { return QColor((c >> 16) & 255, (c >> 8) & 255, c & 255); }

bool IsShownModal(const Window& w) { return w.isVisible() && w.windowModality() != Qt::NonModal; }

// The open modal window nearest the front, other than `except`.
Window* TopModal(const Window* except) {
    // The list is front to back, so the first match is the modal window nearest the front.
    for (Window* w : List()) {
        if (w != except && IsShownModal(*w)) return w;
    }
    return nullptr;
}

// The window that a window shown now belongs to: the open modal window in
// front, else the front window on the screen.
Window* OwnerOf(const Window* window) {
    // A shown modal window wins even over a non-modal window that stands nearer the front.
    if (Window* modal = TopModal(window)) return modal;
    for (Window* w : List()) {
        if (w != window && w->isVisible()) return w;
    }
    return nullptr;
}

// Space between a window and the dialog it stands beside.
constexpr int kBesideGap = 8;

// Makes `window` belong to `owner` (its transient parent), so that the
// window system keeps it in front of that window.
void AttachTo(Window& window, Window* owner) {
    if (owner == nullptr || owner == &window) return;
    // Forces the native window to exist, so windowHandle is not null for a window not yet shown.
    window.winId();  // the native window, made now
    QWindow* mine = window.windowHandle();
    QWindow* theirs = owner->windowHandle();
    if (mine == nullptr || theirs == nullptr) return;
    // Never to a window that belongs to this one.
    for (QWindow* w = theirs; w != nullptr; w = w->transientParent()) {
        if (w == mine) return;
    }
    mine->setTransientParent(theirs);
}

// Where a window centred over `owner` first stands. Over a dialog of about
// its own size it would hide part of it: it stands below the dialog
// instead, or above it when the screen has no room below.
QPoint PlaceOver(const Window& window, const Window& owner) {
    const QRect frame = owner.frameGeometry();
    // Centred on the owner's frame: a 200x100 window over a frame centred at (400,300) starts at
    // (300,250).
    QPoint place = frame.center() - QPoint(window.width() / 2, window.height() / 2);
    QScreen* screen = owner.screen();
    if (owner.IsModalFrame() && screen != nullptr) {
        const QRect room = screen->availableGeometry();
        // Height with the window's own frame decoration added; the difference is clamped at 0
        // before the native frame exists.
        const int tall = window.height() + std::max(window.frameGeometry().height() - window.height(), 0);
        // For example, an owner frame ending at y 500 and a 120-tall window on a screen whose room
        // ends at 700 fit below (500+8+120=628), so y becomes 509.
        if (frame.bottom() + kBesideGap + tall <= room.bottom()) {
            place.setY(frame.bottom() + 1 + kBesideGap);
        } else if (frame.top() - kBesideGap - tall >= room.top()) {
            place.setY(frame.top() - kBesideGap - tall);
        }
    }
    return place;
}
}  // namespace

Window::Window(QWidget* parent) : QWidget(parent, Qt::Window) {
    // Qt's close never deletes the window; Close only hides it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setMouseTracking(true);
}

// Leaves no dangling pointer in the shared list.
Window::~Window() { Unlist(); }

std::vector<Window*> Window::WindowList() { return List(); }

Window* Window::FrontWindow() { return List().empty() ? nullptr : List().front(); }

void Window::BringToFront() {
    // A closed window never returns to the list; Unlist first keeps it from appearing twice.
    if (closed_) return;
    Unlist();
    List().insert(List().begin(), this);
}

// Erase-remove takes out every entry for this window.
void Window::Unlist() { List().erase(std::remove(List().begin(), List().end(), this), List().end()); }

void Window::ApplyDesign(const WindowDesign& d) {
    frame_ = d.frame;
    placement_ = d.placement;
    hasCloseButton_ = d.hasCloseButton;
    hasBackgroundColor_ = d.hasBackgroundColor;
    backgroundColor_ = d.backgroundColor;

    Qt::WindowFlags flags = Qt::Window;
    switch (d.frame) {
        case FrameKind::Document: flags = Qt::Window; break;
        case FrameKind::MovableModal: flags = Qt::Dialog; break;
        case FrameKind::Modal: flags = Qt::Dialog | Qt::FramelessWindowHint; break;
        case FrameKind::Floating: flags = Qt::Tool; break;
        case FrameKind::Plain: flags = Qt::Window | Qt::FramelessWindowHint; break;
    }
    // With CustomizeWindowHint only the title and the buttons added below appear.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (d.hasCloseButton) flags |= Qt::WindowCloseButtonHint;
    if (d.hasMinimizeButton) flags |= Qt::WindowMinimizeButtonHint;
    if (d.hasMaximizeButton) flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
    // Modal frames block the whole application; other frames keep whatever modality they already
    // had.
    if (IsModalFrame()) setWindowModality(Qt::ApplicationModal);
    if (d.resizable) {
        // A limit of 0 means none: maxWidth 0 with maxHeight 500 leaves the width unbounded.
        if (d.minWidth > 0 || d.minHeight > 0) setMinimumSize(d.minWidth, d.minHeight);
        if (d.maxWidth > 0 || d.maxHeight > 0) {
            setMaximumSize(d.maxWidth > 0 ? d.maxWidth : QWIDGETSIZE_MAX, d.maxHeight > 0 ? d.maxHeight : QWIDGETSIZE_MAX);
        }
        resize(d.width, d.height);
    } else {
        setFixedSize(d.width, d.height);
    }
    SetTitle(d.title.Resolve());
}

void Window::SetSize(int width, int height) {
    resize(width, height);
    // Qt may hold a hidden window's resize event until it shows, so anchors are applied here at
    // once; the later resizeEvent then sees no difference.
    ApplyAnchors();
}

void Window::ApplyAnchors() {
    const QSize now = size();
    // The first call only records the size.
    if (!anchoredSize_.isValid()) anchoredSize_ = now;
    // For example, from 400x300 to 500x300 dw is 100: a left-and-right anchored control 80 wide
    // becomes 180, a right-only one moves 100 right.
    const int dw = now.width() - anchoredSize_.width();
    const int dh = now.height() - anchoredSize_.height();
    anchoredSize_ = now;
    if (dw == 0 && dh == 0) return;
    for (Control* c : controls_) {
        const ControlDesign* d = c->Design();
        // Controls with a parent name sit inside another control and are not moved here.
        if (d == nullptr || !d->parent.empty()) continue;
        QRect r = c->Widget()->geometry();
        const bool left = d->anchors & kAnchorLeft, right = d->anchors & kAnchorRight;
        const bool top = d->anchors & kAnchorTop, bottom = d->anchors & kAnchorBottom;
        if (left && right) {
            r.setWidth(std::max(r.width() + dw, 0));
        } else if (right) {
            r.moveLeft(r.left() + dw);
        }
        if (top && bottom) {
            r.setHeight(std::max(r.height() + dh, 0));
        } else if (bottom) {
            r.moveTop(r.top() + dh);
        }
        c->Widget()->setGeometry(r);
    }
}

void Window::SetHasBackgroundColor(bool on) {
    hasBackgroundColor_ = on;
    // Schedules a repaint so paintEvent uses the new setting.
    update();
}

void Window::SetBackgroundColor(Color color) {
    backgroundColor_ = color;
    update();
}

void Window::Show() {
    if (closed_) return;
    // The owner is found before showing, while this window is not yet counted as shown.
    Window* owner = OwnerOf(this);
    const bool modal = IsModalFrame() || windowModality() != Qt::NonModal;
    // Only a modal window being made visible is attached to its owner.
    if (modal && !isVisible()) AttachTo(*this, owner);
    // Placement applies only at the first showing; later showings keep the current position.
    if (!placed_) {
        placed_ = true;
        QScreen* screen = QGuiApplication::primaryScreen();
        if (placement_ == Placement::ParentCentred && owner != nullptr) {
            move(PlaceOver(*this, *owner));
        } else if (placement_ != Placement::Default && screen != nullptr) {
            move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
        }
    }
    // The headless platform used by the tests cannot raise windows.
    const bool canRaise = QGuiApplication::platformName() != QLatin1String("offscreen");
    // A non-modal window shown while a modal one is open goes behind it.
    Window* blocking = modal ? nullptr : TopModal(this);
    show();
    if (blocking == nullptr) {
        if (canRaise) raise();
        activateWindow();
        BringToFront();
        return;
    }
    // An open modal window stays in front of every other window: this one
    // is shown behind it, and the modal windows come forward again should
    // the showing have put it above them.
    std::vector<Window*> modals;
    for (Window* w : List()) {
        if (w != this && IsShownModal(*w)) modals.push_back(w);
    }
    // Back to front, so the frontmost modal window is raised last and ends first in the list,
    // undoing show()'s own move of this window to the front.
    for (auto it = modals.rbegin(); it != modals.rend(); ++it) {
        if (canRaise) (*it)->raise();
        (*it)->BringToFront();
    }
}

void Window::ShowModal() { RunModalWindow(*this); }

void Window::Close() {
    if (closed_) return;
    // Event_CancelClose returning true leaves the window open and listed.
    if (Event_CancelClose()) return;
    // Set before Event_Close runs, so a Close called from inside it returns at once.
    closed_ = true;
    hide();
    Unlist();
    Event_Close();
}

Control* Window::ControlByName(std::string_view name) const {
    // The transparent std::less<> comparator lets a string_view be looked up without making a
    // string.
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

Control& Window::BoundControl(std::string_view name) const {
    Control* c = ControlByName(name);
    // Used by BindHandlers, so a handler row naming no control fails while the window is built.
    if (c == nullptr) throw KeyNotFoundException("handler for unknown control " + std::string(name));
    return *c;
}

PushButton* Window::FindButton(bool cancel) const {
    for (Control* c : controls_) {
        auto* button = dynamic_cast<PushButton*>(c);
        if (button == nullptr || !button->isEnabled() || !button->isVisible()) continue;
        // In control order, the first enabled, visible button marked cancel or default wins.
        if (cancel ? button->IsCancel() : button->IsDefault()) return button;
    }
    return nullptr;
}

bool Window::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        // The list is reordered before Event_Activate runs, so FrontWindow already gives this
        // window.
        BringToFront();
        Dispatch([this] { Event_Activate(); });
    } else if (e->type() == QEvent::WindowDeactivate) {
        Dispatch([this] { Event_Deactivate(); });
    }
    return QWidget::event(e);
}

void Window::showEvent(QShowEvent* e) {
    BringToFront();
    QWidget::showEvent(e);
}

void Window::hideEvent(QHideEvent* e) {
    // Hiding ends a running modal loop, which is how ShowModal returns.
    if (modalLoop_ != nullptr) modalLoop_->exit(0);
    QWidget::hideEvent(e);
}

void Window::closeEvent(QCloseEvent* e) {
    // Only the window system closes through Qt; code calls Close(). A window
    // without a close button stays open.
    e->ignore();
    if (!hasCloseButton_) return;
    // Going through Close lets Event_CancelClose keep the window open.
    Dispatch([this] { Close(); });
}

void Window::paintEvent(QPaintEvent* e) {
    QPainter g(this);
    // The background is filled first, so Event_Paint draws over it.
    if (hasBackgroundColor_) g.fillRect(rect(), ToQColor(backgroundColor_));
    QRect area = e->rect();
    Dispatch([this, &g, area] { Event_Paint(g, area); });
}

void Window::keyPressEvent(QKeyEvent* e) {
    const std::string key = KeyText(*e);
    Dispatch([this, &key] {
        if (Event_KeyDown(key)) return;
        // The framework's own dialog keys: Return and Enter push the default
        // button, Escape the cancel button.
        const char code = key.empty() ? 0 : key[0];
        // 13 is Return and 3 Enter as KeyText gives them; a key with no text gives code 0 and
        // pushes nothing.
        if (code == 13 || code == 3) {
            if (PushButton* b = FindButton(false)) b->Push();
        } else if (code == 27) {
            if (PushButton* b = FindButton(true)) b->Push();
        }
    });
}

void Window::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    // Only moves from the window system raise Event_Moved, not moves made by code such as
    // placement in Show.
    if (isVisible() && e->spontaneous()) Dispatch([this] { Event_Moved(); });
}

void Window::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    ApplyAnchors();
    // Anchors follow every resize, but Event_Resized fires only when the size differs from the
    // last one reported.
    if (size() == resizedSize_) return;
    resizedSize_ = size();
    Dispatch([this] { Event_Resized(); });
}

void Window::mousePressEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    bool taken = false;
    Dispatch([&] { taken = Event_MouseDown(p.x(), p.y()); });
    // Stored so that drag steps and the release go to Event_ methods only after a taken press.
    mousePressTaken_ = taken;
}

void Window::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    // Moves with no button held are plain moves; moves with a button held count as drags only
    // after a taken press.
    if (e->buttons() == Qt::NoButton) {
        Dispatch([&] { Event_MouseMove(p.x(), p.y()); });
    } else if (mousePressTaken_) {
        Dispatch([&] { Event_MouseDrag(p.x(), p.y()); });
    }
}

void Window::mouseReleaseEvent(QMouseEvent* e) {
    if (!mousePressTaken_) return;
    // Cleared so only one Event_MouseUp follows each taken press.
    mousePressTaken_ = false;
    const QPoint p = e->position().toPoint();
    Dispatch([&] { Event_MouseUp(p.x(), p.y()); });
}

void Window::enterEvent(QEnterEvent* e) {
    QWidget::enterEvent(e);
    Dispatch([this] { Event_MouseEnter(); });
}

void Window::leaveEvent(QEvent* e) {
    QWidget::leaveEvent(e);
    Dispatch([this] { Event_MouseExit(); });
}

// Reads the application's global button state, not a single event's.
bool MouseButtonDown() { return QGuiApplication::mouseButtons() != Qt::NoButton; }

std::string KeyText(const QKeyEvent& e) {
    switch (e.key()) {
        case Qt::Key_Return: return "\r";
        case Qt::Key_Enter: return std::string(1, '\x03');
        case Qt::Key_Escape: return "\x1b";
        case Qt::Key_Tab: return "\t";
        case Qt::Key_Backspace: return "\b";
        case Qt::Key_Delete: return "\x7f";
        case Qt::Key_Left: return std::string(1, '\x1c');
        case Qt::Key_Right: return std::string(1, '\x1d');
        case Qt::Key_Up: return std::string(1, '\x1e');
        case Qt::Key_Down: return std::string(1, '\x1f');
        // Other keys give their typed text, which is empty for keys such as Shift.
        default: return e.text().toStdString();
    }
}

}  // namespace cvx::fw
