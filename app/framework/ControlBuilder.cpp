// Builds a window's controls from its design table, in table order.
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "Application.h"
#include "Controls.h"
#include "Fonts.h"
#include "Window.h"

namespace cvx::fw {

namespace {

// Color holds red, green and blue in bits 16–23, 8–15 and 0–7; for example 0x2F2F2F gives 47, 47,
// 47.
QColor ToQColor(Color c) { return QColor((c >> 16) & 255, (c >> 8) & 255, c & 255); }

// Turns mouse, key and pointer events of a control into its bound events.
class ControlEventFilter : public QObject {
public:
    // One filter object serves the widgets of every control. It is made on first use and never
    // deleted, so no widget is left pointing at a destroyed filter.
    static ControlEventFilter& Instance() {
        static ControlEventFilter* filter = new ControlEventFilter();
        return *filter;
    }

    // Objects that are not Controls pass through untouched. A press, release or key event counts
    // as consumed only when its bound handler returns true, which stops Qt from delivering it
    // further. Enter and leave never consume. Each handler runs as one Dispatch entry.
    bool eventFilter(QObject* object, QEvent* event) override {
        Control* c = dynamic_cast<Control*>(object);
        if (c == nullptr) return false;
        bool handled = false;
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                if (c->onMouseDown) {
                    // The position is in the control's own coordinates.
                    QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
                    // handled is written inside the entry; if the handler throws and Dispatch
                    // stops the error, handled stays false and Qt still delivers the event.
                    Dispatch([&] { handled = c->onMouseDown(p.x(), p.y()); });
                }
                break;
            case QEvent::MouseButtonRelease:
                if (c->onMouseUp) {
                    QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
                    Dispatch([&] { handled = c->onMouseUp(p.x(), p.y()); });
                }
                break;
            case QEvent::Enter:
                if (c->onMouseEnter) Dispatch([&] { c->onMouseEnter(); });
                break;
            case QEvent::Leave:
                if (c->onMouseExit) Dispatch([&] { c->onMouseExit(); });
                break;
            case QEvent::KeyPress:
                if (c->onKeyDown) {
                    // The key is turned into text before the entry, so the handler only sees the
                    // string.
                    std::string key = KeyText(*static_cast<QKeyEvent*>(event));
                    Dispatch([&] { handled = c->onKeyDown(key); });
                }
                break;
            default:
                break;
        }
        return handled;
    }
};

// Both the active and inactive groups get the colour, so the text looks the same when the window
// loses focus; the disabled group keeps its default.
void SetTextColor(QWidget* w, Color color) {
    QPalette p = w->palette();
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Active, role, ToQColor(color));
        p.setColor(QPalette::Inactive, role, ToQColor(color));
    }
    w->setPalette(p);
}

// Without autoFillBackground the palette's Window colour would not be painted behind a plain
// widget.
void SetFill(QWidget* w, Color color) {
    QPalette p = w->palette();
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) p.setColor(role, ToQColor(color));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

}  // namespace

class ControlBuilder {
public:
    // A design's own factory takes priority over its kind. A kind value outside the listed cases
    // throws InvalidParentException rather than returning null.
    static Control* Make(const ControlDesign& d, QWidget* parent) {
        if (d.factory != nullptr) return d.factory(parent);
        switch (d.kind) {
            case ControlKind::Label: return new Label(parent);
            case ControlKind::TextField: return new TextField(parent);
            case ControlKind::Rectangle: return new Rectangle(parent);
            case ControlKind::Canvas: return new Canvas(parent);
            case ControlKind::PagePanel: return new PagePanel(parent);
            case ControlKind::PopupMenu: return new PopupMenu(parent);
            case ControlKind::PushButton: return new PushButton(parent);
            case ControlKind::BevelButton: return new BevelButton(parent);
            case ControlKind::RadioButton: return new RadioButton(parent);
            case ControlKind::CheckBox: return new CheckBox(parent);
            case ControlKind::GroupBox: return new GroupBox(parent);
            case ControlKind::Line: return new Line(parent);
            case ControlKind::ProgressWheel: return new ProgressWheel(parent);
            case ControlKind::ProgressBar: return new ProgressBar(parent);
            case ControlKind::Slider: return new Slider(parent);
            case ControlKind::TextViewer: return new TextViewer(parent);
        }
        throw InvalidParentException("unknown control kind");
    }

    // Design bounds are in window coordinates. A control inside a container is moved by the
    // container's top-left: a child designed at 120,70 inside a container at 100,50 is placed at
    // 20,20. Containers are found by name among the controls built so far, so a container must
    // come before its children in the table, or this throws.
    static void Build(Window& window, const ControlDesign& d, std::vector<Control*>& controls,
                      std::map<std::string, Control*, std::less<>>& byName) {
        QWidget* parent = &window;
        QPoint origin(0, 0);
        if (!d.parent.empty()) {
            auto it = byName.find(d.parent);
            if (it == byName.end()) {
                throw InvalidParentException("no container " + std::string(d.parent) + " for " +
                                             std::string(d.name));
            }
            Control* container = it->second;
            origin = QPoint(container->Left(), container->Top());
            parent = container->Widget();
            // Designs number pages from 1, so panel 1 is Page(0); a page that does not exist
            // throws instead of leaving the control without a parent.
            if (auto* panel = dynamic_cast<PagePanel*>(container)) {
                parent = panel->Page(d.panel - 1);
                if (parent == nullptr) {
                    throw InvalidParentException("no page " + std::to_string(d.panel) + " in " +
                                                 std::string(d.parent));
                }
            }
        }
        Control* c = Make(d, parent);
        QWidget* w = c->Widget();
        c->name_ = std::string(d.name);
        c->kind_ = d.kind;
        c->window_ = &window;
        c->design_ = &d;
        c->tabIndex_ = d.tabIndex;
        // The widget's object name is the design name, so the widget can be looked up under the
        // name used in the design.
        w->setObjectName(QString::fromUtf8(d.name.data(), static_cast<int>(d.name.size())));
        controls.push_back(c);
        byName.emplace(std::string(d.name), c);

        w->setFont(DesignFont(d.fontName, d.fontSize, d.bold, d.italic, d.underline));
        if (d.textColor) SetTextColor(w, *d.textColor);
        if (d.tooltip.IsSet()) w->setToolTip(QString::fromStdString(d.tooltip.Resolve()));
        ApplyKind(*c, d);
        w->setGeometry(d.bounds.left - origin.x(), d.bounds.top - origin.y(), d.bounds.width,
                       d.bounds.height);
        // A control leaves the keyboard chain if it either takes no focus or is no tab stop;
        // ApplyTabOrder then skips it, because it filters on NoFocus.
        if (!d.takesFocus || !d.tabStop) w->setFocusPolicy(Qt::NoFocus);
        if (!d.enabled) w->setEnabled(false);
        if (!d.visible) w->setVisible(false);
        w->installEventFilter(&ControlEventFilter::Instance());
        // Signals are connected last, so the initial text, ticks, values and rows set by ApplyKind
        // raise no bound events.
        Connect(*c);
    }

    // The kinds are tried in turn with dynamic_cast, and only the first match is set up; the
    // design text is resolved once and shared by all branches.
    static void ApplyKind(Control& c, const ControlDesign& d) {
        const std::string text = d.text.Resolve();
        const QString qtext = QString::fromStdString(text);
        if (auto* label = dynamic_cast<Label*>(&c)) {
            // Plain text format shows any markup in a design string literally.
            label->setTextFormat(Qt::PlainText);
            label->SetText(text);
            label->setWordWrap(d.multiline);
            label->SetTextAlign(d.align);
            if (d.selectable) label->setTextInteractionFlags(Qt::TextSelectableByMouse);
            // A label, like a canvas, is filled only when the design gives a fill and does not
            // mark it transparent.
            if (d.fillColor && !d.transparent) SetFill(label, *d.fillColor);
        } else if (auto* field = dynamic_cast<TextField*>(&c)) {
            field->setText(qtext);
            if (d.maxLength > 0) field->setMaxLength(d.maxLength);
            if (d.fillColor) {
                SetFill(field, *d.fillColor);
                // The frame is dropped when a fill is given, so the fill reaches the field's
                // edges.
                field->setFrame(false);
            }
            if (d.align == Align::Center) field->setAlignment(Qt::AlignCenter);
            if (d.align == Align::Right) field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        } else if (auto* rect = dynamic_cast<Rectangle*>(&c)) {
            if (d.fillColor) rect->FillColor = *d.fillColor;
            if (d.borderColor) rect->BorderColor = *d.borderColor;
        } else if (auto* canvas = dynamic_cast<Canvas*>(&c)) {
            canvas->Backdrop = FindPicture(d.picture);
            if (d.fillColor && !d.transparent) SetFill(canvas, *d.fillColor);
        } else if (auto* panel = dynamic_cast<PagePanel*>(&c)) {
            // A panel always has at least one page, even when the design gives zero or fewer.
            panel->SetPageCount(std::max(d.panels, 1));
        } else if (auto* popup = dynamic_cast<PopupMenu*>(&c)) {
            for (const Text& row : d.rows) popup->AddRow(row.Resolve());
            // The first row is chosen only when the list has rows; an empty popup keeps Qt's
            // no-selection index.
            if (popup->count() > 0) popup->setCurrentIndex(0);
        } else if (auto* push = dynamic_cast<PushButton*>(&c)) {
            push->setText(qtext);
            // With autoDefault off, a focused button does not take Return; SetDefault alone
            // decides which button Return presses.
            push->setAutoDefault(false);
            push->SetDefault(d.isDefault);
            push->SetCancel(d.isCancel);
        } else if (auto* bevel = dynamic_cast<BevelButton*>(&c)) {
            bevel->setText(qtext);
            bevel->setAutoDefault(false);
            bevel->setFlat(true);
            if (d.checked) {
                // A bevel button becomes checkable only when its design starts it checked.
                bevel->setCheckable(true);
                bevel->setChecked(true);
            }
            if (d.fillColor) SetFill(bevel, *d.fillColor);
        } else if (auto* radio = dynamic_cast<RadioButton*>(&c)) {
            radio->setText(qtext);
            radio->setChecked(d.checked);
        } else if (auto* box = dynamic_cast<CheckBox*>(&c)) {
            box->setText(qtext);
            box->setChecked(d.checked);
        } else if (auto* group = dynamic_cast<GroupBox*>(&c)) {
            group->setTitle(qtext);
        } else if (auto* line = dynamic_cast<Line*>(&c)) {
            if (d.borderColor) line->LineColor = *d.borderColor;
        } else if (auto* bar = dynamic_cast<ProgressBar*>(&c)) {
            bar->setRange(d.minimum, d.maximum);
            bar->setValue(d.value);
            bar->setTextVisible(false);
        } else if (auto* slider = dynamic_cast<Slider*>(&c)) {
            slider->setRange(d.minimum, d.maximum);
            slider->setValue(d.value);
        } else if (auto* viewer = dynamic_cast<TextViewer*>(&c)) {
            viewer->setPlainText(qtext);
        }
    }

    // Qt's signals raise the bound events, each as one entry.
    static void Connect(Control& c) {
        Control* p = &c;
        // Each signal raises its bound event as its own Dispatch entry, so an error or quit inside
        // a handler is handled there and does not cross Qt's signal code.
        auto action = [p] { Dispatch([p] { p->RaiseAction(); }); };
        auto change = [p] {
            if (p->onChange) Dispatch([p] { p->onChange(); });
        };
        if (auto* push = dynamic_cast<PushButton*>(p)) {
            QObject::connect(push, &QPushButton::clicked, push, action);
        } else if (auto* bevel = dynamic_cast<BevelButton*>(p)) {
            QObject::connect(bevel, &QPushButton::clicked, bevel, action);
        } else if (auto* radio = dynamic_cast<RadioButton*>(p)) {
            // toggled fires both for the radio button turned off and for the one turned on, so
            // only the one turning on raises its action and a group change raises one action.
            QObject::connect(radio, &QRadioButton::toggled, radio, [action](bool on) {
                if (on) action();
            });
        } else if (auto* box = dynamic_cast<CheckBox*>(p)) {
            // A check box raises its action on both ticking and unticking.
            QObject::connect(box, &QCheckBox::toggled, box, [action](bool) { action(); });
        } else if (auto* popup = dynamic_cast<PopupMenu*>(p)) {
            // Popups and sliders raise onChange instead of the action, and only when a handler is
            // bound.
            QObject::connect(popup, &QComboBox::currentIndexChanged, popup, [change](int) { change(); });
        } else if (auto* slider = dynamic_cast<Slider*>(p)) {
            QObject::connect(slider, &QSlider::valueChanged, slider, [change](int) { change(); });
        } else if (auto* field = dynamic_cast<TextField*>(p)) {
            // A text field raises only onTextChange, once for each change of its text, including
            // changes made by code.
            QObject::connect(field, &QLineEdit::textChanged, field, [p](const QString&) {
                if (p->onTextChange) Dispatch([p] { p->onTextChange(); });
            });
        }
    }

    // The keyboard order: by the tab indexes from the outermost container
    // down to the control.
    static void ApplyTabOrder(const std::vector<Control*>& controls,
                              const std::map<std::string, Control*, std::less<>>& byName) {
        // Each focusable control's key is the path of tab indexes from its outermost container
        // down to itself.
        std::vector<std::pair<std::vector<int>, QWidget*>> order;
        for (Control* c : controls) {
            QWidget* w = c->Widget();
            if (w->focusPolicy() == Qt::NoFocus) continue;
            std::vector<int> key;
            // The walk goes up by parent names and puts each index in front. For example, tab 2
            // inside a group with tab 5 gives {5, 2}, which sorts after {5} and before {6}. It
            // stops when a container name is not found.
            for (const Control* at = c; at != nullptr;) {
                key.insert(key.begin(), at->TabIndex());
                const ControlDesign* d = at->Design();
                if (d == nullptr || d->parent.empty()) break;
                auto it = byName.find(d->parent);
                at = it == byName.end() ? nullptr : it->second;
            }
            order.emplace_back(std::move(key), w);
        }
        // Keys compare element by element, and stable_sort keeps table order for equal keys.
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // Chaining each neighbouring pair sets the whole order; with fewer than two focusable
        // controls nothing changes.
        for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1].second, order[i].second);
    }
};

// Every control is built first, and the tab order is set only once the whole table exists, because
// keys refer to containers by name.
void Window::BuildControls(std::span<const ControlDesign> controls) {
    for (const ControlDesign& d : controls) ControlBuilder::Build(*this, d, controls_, byName_);
    ControlBuilder::ApplyTabOrder(controls_, byName_);
    // Anchors measure from the size the controls were designed in.
    anchoredSize_ = size();
}

}  // namespace cvx::fw
