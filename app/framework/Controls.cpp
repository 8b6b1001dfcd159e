/*
 * Maps each framework control's bounds, visibility and enabled state onto its Qt widget, and
 * paints the controls that draw themselves. Control positions are in window coordinates, so every
 * getter and setter goes through ParentOrigin to convert to and from the parent widget's
 * coordinates. Buttons and the page panel pass their Action and Change events through Dispatch
 * rather than calling handlers in place. Pictures come from one program-wide provider:
 * SetPictureProvider replaces it, and FindPicture asks it for a name.
 */
#include "Controls.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include "Application.h"
#include "Window.h"

namespace cvx::fw {

namespace {
// Takes the 0x00RRGGBB layout of Color: 0x123456 gives red 0x12, green 0x34 and blue 0x56. Any top
// byte is ignored.
QColor ToQColor(Color c) { return QColor((c >> 16) & 255, (c >> 8) & 255, c & 255); }

// The window-coordinate origin of a control's parent widget.
QPoint ParentOrigin(const QWidget* w) {
    // A widget with no parent, a top-level widget, or a child placed directly on its window
    // already uses window coordinates, so its origin is (0, 0).
    const QWidget* parent = w->parentWidget();
    if (parent == nullptr || w->isWindow()) return {};
    const QWidget* top = w->window();
    if (parent == top) return {};
    // Example: a parent at (10, 20) inside the window, with the widget at x 5 in it, gives Left()
    // 15; SetLeft(15) moves it back to x 5.
    return parent->mapTo(top, QPoint(0, 0));
}

PictureProvider& Provider() {
    // A function-local static, so there is one provider for the whole program; it stays empty
    // until SetPictureProvider is called.
    static PictureProvider provider;
    return provider;
}
}  // namespace

int Control::Left() const { return Widget()->x() + ParentOrigin(Widget()).x(); }
int Control::Top() const { return Widget()->y() + ParentOrigin(Widget()).y(); }
int Control::Width() const { return Widget()->width(); }
int Control::Height() const { return Widget()->height(); }

void Control::SetLeft(int left) {
    QWidget* w = Widget();
    w->move(left - ParentOrigin(w).x(), w->y());
}
void Control::SetTop(int top) {
    QWidget* w = Widget();
    w->move(w->x(), top - ParentOrigin(w).y());
}
// A negative width is clamped to 0 before the resize, and SetHeight does the same.
void Control::SetWidth(int width) { Widget()->resize(std::max(width, 0), Widget()->height()); }
void Control::SetHeight(int height) { Widget()->resize(Widget()->width(), std::max(height, 0)); }

bool Control::Visible() const {
    // Children of a window not shown yet count as hidden to Qt; the control's
    // own flag is what was last set on it (visible unless hidden on purpose).
    const QWidget* w = Widget();
    return !(w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden));
}
void Control::SetVisible(bool visible) { Widget()->setVisible(visible); }
bool Control::Enabled() const { return Widget()->isEnabled(); }
void Control::SetEnabled(bool enabled) { Widget()->setEnabled(enabled); }

void Control::RaiseAction() {
    if (onAction) onAction();
}

void Label::SetText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    // The CR LF pair is replaced first. Otherwise "a\r\nb" would become two line breaks instead of
    // one.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setText(shown);
}

void Label::SetTextAlign(Align align) {
    align_ = align;
    // Default and Left both give left alignment; align_ still records which one was set. Text is
    // always aligned to the top.
    Qt::Alignment h = align == Align::Center  ? Qt::AlignHCenter
                      : align == Align::Right ? Qt::AlignRight
                                              : Qt::AlignLeft;
    setAlignment(h | Qt::AlignTop);
}

void Rectangle::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), ToQColor(BorderColor));
    // The border colour fills the whole widget and the fill colour then covers it, inset by
    // BorderWidth on every side. For example, a 100 by 50 control with width 1 leaves a 98 by 48
    // fill.
    g.fillRect(rect().adjusted(BorderWidth, BorderWidth, -BorderWidth, -BorderWidth),
               ToQColor(FillColor));
}

void Canvas::paintEvent(QPaintEvent* event) {
    QPainter g(this);
    // The backdrop is drawn unscaled at the top-left corner, underneath whatever the Paint handler
    // draws; the handler gets the painter and the area to repaint.
    if (!Backdrop.isNull()) g.drawPixmap(0, 0, Backdrop);
    if (onPaint) {
        QRect area = event->rect();
        Dispatch([this, &g, area] { onPaint(g, area); });
    }
}

void PagePanel::SetPageCount(int count) {
    // The panel only grows: a smaller count leaves the existing pages in place. Each new page
    // fills the panel, and it starts visible only if its index equals the current value.
    while (static_cast<int>(pages_.size()) < count) {
        auto* page = new QWidget(this);
        page->setGeometry(rect());
        page->setVisible(static_cast<int>(pages_.size()) == value_);
        pages_.push_back(page);
    }
}

QWidget* PagePanel::Page(int index) const {
    // An index out of range gives null instead of a page.
    if (index < 0 || index >= static_cast<int>(pages_.size())) return nullptr;
    return pages_[static_cast<size_t>(index)];
}

void PagePanel::SetValue(int index) {
    // Setting the current index again, or an index out of range, changes nothing and raises no
    // Change.
    if (index == value_ || index < 0 || index >= PageCount()) return;
    value_ = index;
    for (size_t i = 0; i < pages_.size(); ++i) pages_[i]->setVisible(static_cast<int>(i) == index);
    if (onChange) Dispatch([this] { onChange(); });
}

void PagePanel::resizeEvent(QResizeEvent*) {
    // Pages have no layout, so each one is resized to the panel's full area here.
    for (QWidget* page : pages_) page->setGeometry(rect());
}

void PushButton::Push() {
    // A disabled button ignores a push from code, just as it ignores a click.
    if (!isEnabled()) return;
    Dispatch([this] { RaiseAction(); });
}

int BevelButton::TextSize() const { return font().pixelSize(); }

void BevelButton::Push() {
    if (!isEnabled()) return;
    Dispatch([this] { RaiseAction(); });
}

void BevelButton::paintEvent(QPaintEvent*) {
    QPainter g(this);
    // The 1-pixel inset of the face lets the background colour show as the button's edge. A
    // disabled face is 25% darker.
    if (autoFillBackground()) g.fillRect(rect(), palette().color(QPalette::Button));
    const bool pressed = isDown() || isChecked();
    QColor face = pressed ? QColor(150, 150, 150) : QColor(222, 222, 222);
    if (!isEnabled()) face = face.darker(125);
    g.fillRect(rect().adjusted(1, 1, -1, -1), face);
    g.setFont(font());
    g.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    g.drawText(rect(), Qt::AlignCenter, text());
}

void Line::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), ToQColor(LineColor));
}

void ProgressWheel::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(palette().color(QPalette::WindowText), 2));
    // The outline is inset by 2 pixels so the 2-pixel pen stays inside the widget.
    g.drawEllipse(rect().adjusted(2, 2, -2, -2));
}

void SetPictureProvider(PictureProvider provider) { Provider() = std::move(provider); }

QPixmap FindPicture(std::string_view name) {
    // An empty name, or no provider set, gives a null pixmap without calling the provider.
    if (name.empty() || !Provider()) return {};
    return Provider()(name);
}

}  // namespace cvx::fw
