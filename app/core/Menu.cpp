/*
 * Keeps the menu bar as a model of named items in four top menus and builds Qt menus from it. Sync
 * copies an item's enabled, visible and caption state onto its QAction once CreateMenuBar has made
 * one. The owner is reached through two callbacks. onUpdate runs through Dispatch when a menu is
 * about to show, when one of the items' shortcuts is pressed, and before each command. onCommand
 * receives the chosen item's name, only while that item still exists and is enabled.
 */
#include "Menu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include "Framework.h"
#include "TextCatalogue.h"

namespace cvx::core {

namespace {
using K = Menu::Kind;

// enabled starts at autoEnabled, so items that are not auto-enabled start disabled and their
// shortcuts do nothing until something enables them.
Menu::Item MakeItem(std::string name, K kind, std::string caption, std::string shortcut, bool autoEnabled) {
    Menu::Item item;
    item.name = std::move(name);
    item.kind = kind;
    // Separators get "-" as caption whatever is passed.
    item.caption = kind == K::Separator ? "-" : std::move(caption);
    item.shortcut = std::move(shortcut);
    item.autoEnabled = autoEnabled;
    item.enabled = autoEnabled;
    return item;
}

// Qt ignores the shortcut of a disabled action, and items that are not
// auto-enabled stay disabled until an enabling pass: before a key press of
// the bar's window is matched against the shortcuts, a press that is one of
// the items' shortcuts runs the pass, so the shortcut acts exactly when its
// item would be enabled in the open menu.
class ShortcutEnabler : public QObject {
public:
    ShortcutEnabler(Menu& menu, QMenuBar& bar) : QObject(&bar), menu_(menu), bar_(bar) {
        // Filters events for the whole application; as a child of the bar it is deleted with the
        // bar.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only ShortcutOverride is watched, the event Qt sends before it looks up shortcuts, and
        // only for widgets in the bar's window.
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() != bar_.window() || !menu_.onUpdate) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad modifier is dropped so that Ctrl with a keypad digit matches Cmd+1 to Cmd+4.
        const QKeySequence pressed(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
        if (IsItemShortcut(pressed)) cvx::fw::Dispatch(menu_.onUpdate);
        return false;  // the shortcut itself goes on as usual
    }

private:
    bool IsItemShortcut(const QKeySequence& pressed) const {
        for (const auto& top : menu_.Menus()) {
            if (top.name == "EditMenu") continue;  // the text field's own
            for (const auto& item : top.items) {
                if (!item.shortcut.empty() && Menu::ShortcutKey(item.shortcut) == pressed) return true;
            }
        }
        return false;
    }

    Menu& menu_;
    QMenuBar& bar_;
};
}  // namespace

Menu::Menu() {
    // The order of these calls is the order of the menus in the bar.
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
}

Menu::~Menu() = default;

// The named menu must already have been pushed; otherwise FindMenu returns null.
void Menu::Add(const std::string& menu, Item item) { FindMenu(menu)->items.push_back(std::move(item)); }

void Menu::Untitled0() {
    menus_.push_back({"FileMenu", NVK_21_Strings::kFile(), {}, {}});
    const std::string m = "FileMenu";
    Add(m, MakeItem("FileOpen", K::Plain, Q7R_VQ_Strings::kVQFileOpenMeasurementFile(), "Cmd+O", false));
    Add(m, MakeItem("FileSaveAs", K::Plain, NVK_21_Strings::kSaveAs(), "Cmd+S", false));
    Add(m, MakeItem("FileClose", K::Plain, NVK_21_Strings::kClose(), "Cmd+W", false));
    Add(m, MakeItem("UntitledMenu3", K::Separator, "", "", true));
    Add(m, MakeItem("EditPreferences", K::Preferences, NVK_21_Strings::kEditPreferences(), "Cmd+,", false));
    Add(m, MakeItem("UntitledSeparator", K::Separator, "", "", true));
    Add(m, MakeItem("FileOpenData", K::Plain, NVK_21_Strings::k122OpenData(), "Cmd+1", true));
    Add(m, MakeItem("FileOpenProfiles", K::Plain, NVK_21_Strings::k122OpenProfiles(), "Cmd+2", true));
    Add(m, MakeItem("FileOpenExport", K::Plain, NVK_21_Strings::k122OpenExport(), "Cmd+3", true));
    Add(m, MakeItem("FileOpenTargets", K::Plain, Q7R_VQ3_Strings::kVQ3OpenTargets(), "Cmd+4", true));
    Add(m, MakeItem("UntitledMenu2", K::Separator, "", "", true));
    Add(m, MakeItem("FilePageSetup", K::Plain, NVK_21_Strings::kFilePageSetup(), "", false));
    Add(m, MakeItem("FilePrint", K::Plain, NVK_21_Strings::kFilePrint(), "", false));
    Add(m, MakeItem("UntitledMenu1", K::Separator, "", "", true));
    Add(m, MakeItem("FileQuit", K::Quit, NVK_21_Strings::kQuit(), "Cmd+Q", false));
}

void Menu::Untitled1() {
    menus_.push_back({"EditMenu", NVK_21_Strings::kEdit(), {}, {}});
    const std::string m = "EditMenu";
    Add(m, MakeItem("EditUndo", K::Plain, NVK_21_Strings::kUndo(), "", true));
    Add(m, MakeItem("UntitledMenu0", K::Separator, "", "", false));
    Add(m, MakeItem("EditCut", K::Plain, NVK_21_Strings::kCut(), "Cmd+X", false));
    Add(m, MakeItem("EditCopy", K::Plain, NVK_21_Strings::kCopy(), "Cmd+C", false));
    Add(m, MakeItem("EditPaste", K::Plain, NVK_21_Strings::kPaste(), "Cmd+V", false));
    Add(m, MakeItem("EditClear", K::Plain, NVK_21_Strings::kClear(), "", false));
}

void Menu::Untitled2() {
    menus_.push_back({"ToolsMenu", NVK_21_Strings::kTools(), {}, {}});
    const std::string m = "ToolsMenu";
    Add(m, MakeItem("ToolsInfo", K::Plain, NVK_21_Strings::k12Information(), "Cmd+I", true));
    Add(m, MakeItem("ToolsDelete", K::Plain, NVK_21_Strings::kDeleteXML(), "Cmd+D", true));
    Add(m, MakeItem("ToolsExport", K::Plain, NVK_21_Strings::kExport(), "", true));
    Add(m, MakeItem("ToolsAverage", K::Plain, NVK_21_Strings::kAverage(), "", true));
    Add(m, MakeItem("ToolsMerge", K::Plain, Q7R_VQ_Strings::kVQMerge(), "", true));
    Add(m, MakeItem("ToolsDivider", K::Separator, "", "", true));
    Add(m, MakeItem("ToolsCalibrate", K::Plain, NVK_21_Strings::kCalibrate(), "Cmd+K", true));
    Add(m, MakeItem("ToolsMeasure", K::Plain, NVK_21_Strings::kMeasure(), "Cmd+M", true));
    Add(m, MakeItem("ToolsSpecialDivider", K::Separator, "", "", true));
    Add(m, MakeItem("ToolsGrayCurves", K::Plain, NVK_21_Strings::k11GrayCurves(), "", true));
    Add(m, MakeItem("ToolsConfigureWJ", K::Plain, "ConfigureWJ...", "", true));
}

void Menu::Untitled3() {
    menus_.push_back({"HelpMenu", NVK_21_Strings::kHelp(), {}, {}});
    const std::string m = "HelpMenu";
    Add(m, MakeItem("HelpIndex", K::Plain, NVK_21_Strings::kHelpIndex(), "", true));
    Add(m, MakeItem("VideoTutorials", K::Plain, Q7R_VQ3_Strings::kVQ3_MenuItem_VideoTutorials(), "", true));
    Add(m, MakeItem("About", K::ApplicationMenu, NVK_21_Strings::kAbout(), "", false));
    Add(m, MakeItem("SoftwareUpdate", K::ApplicationMenu, Q7R_VQ_Strings::kVQSoftwareUpdate(), "", true));
}

Menu::TopMenu* Menu::FindMenu(const std::string& name) {
    for (auto& m : menus_) {
        if (m.name == name) return &m;
    }
    return nullptr;
}

// Returns the first match in bar order. The pointer points into that menu's items vector, so
// adding or removing items there can invalidate it.
Menu::Item* Menu::Find(const std::string& name) {
    for (auto& m : menus_) {
        for (auto& item : m.items) {
            if (item.name == name) return &item;
        }
    }
    return nullptr;
}

bool Menu::Remove(const std::string& parent, const std::string& name) {
    TopMenu* menu = FindMenu(parent);
    if (menu == nullptr) return false;
    for (auto it = menu->items.begin(); it != menu->items.end(); ++it) {
        if (it->name == name) {
            // Deleting the QAction takes it out of its Qt menu; the QPointer check skips an action
            // Qt has already destroyed.
            if (it->action) delete it->action.data();
            menu->items.erase(it);
            return true;
        }
    }
    return false;
}

void Menu::Sync(Item& item) {
    // Before CreateMenuBar only the model changes; the later CreateMenuBar applies the stored
    // state.
    if (!item.action) return;
    item.action->setEnabled(item.enabled);
    item.action->setVisible(item.visible);
    // Separator actions keep Qt's separator look, so the "-" caption never appears as text.
    if (item.kind != Kind::Separator) item.action->setText(QString::fromStdString(item.caption));
}

// An unknown name is ignored here, as in SetVisible and SetCaption.
void Menu::SetEnabled(const std::string& name, bool on) {
    if (Item* item = Find(name)) {
        item->enabled = on;
        Sync(*item);
    }
}

void Menu::SetVisible(const std::string& name, bool on) {
    if (Item* item = Find(name)) {
        item->visible = on;
        Sync(*item);
    }
}

void Menu::SetCaption(const std::string& name, const std::string& caption) {
    if (Item* item = Find(name)) {
        item->caption = caption;
        Sync(*item);
    }
}

void Menu::ResetEnabling() {
    for (auto& m : menus_) {
        for (auto& item : m.items) {
            // Only auto-enabled items are switched back on; the others keep whatever state they
            // have.
            if (item.autoEnabled && !item.enabled) {
                item.enabled = true;
                Sync(item);
            }
        }
    }
}

QKeySequence Menu::ShortcutKey(const std::string& shortcut) {
    const std::string prefix = "Cmd+";
    // Only "Cmd+" followed by exactly one character converts: "Cmd+," gives Ctrl+, and "Cmd+O"
    // gives Ctrl+O. "Cmd+Shift+O", "" or "Ctrl+O" give an empty sequence, meaning no shortcut.
    if (shortcut.rfind(prefix, 0) != 0 || shortcut.size() != prefix.size() + 1) return {};
    return QKeySequence(QStringLiteral("Ctrl+") + QString::fromStdString(shortcut.substr(prefix.size())));
}

QMenuBar* Menu::CreateMenuBar(QWidget* parent) {
    auto* bar = new QMenuBar(parent);
    for (auto& top : menus_) {
        QMenu* menu = bar->addMenu(QString::fromStdString(top.caption));
        menu->setObjectName(QString::fromStdString(top.name));
        // Opening any top menu first runs the enabling pass through Dispatch.
        QObject::connect(menu, &QMenu::aboutToShow, menu, [this] {
            if (onUpdate) cvx::fw::Dispatch(onUpdate);
        });
        top.menu = menu;
        for (auto& item : top.items) {
            QAction* action = nullptr;
            if (item.kind == Kind::Separator) {
                action = menu->addSeparator();
            } else {
                action = menu->addAction(QString::fromStdString(item.caption));
                action->setShortcut(ShortcutKey(item.shortcut));
                // The Edit items belong to the focused text field.
                if (top.name != "EditMenu") {
                    // The handler captures the item's name rather than the Item and looks it up
                    // again when run. The enabling pass may have removed or disabled the item, and
                    // the items vector may have moved.
                    QObject::connect(action, &QAction::triggered, action, [this, name = item.name] {
                        cvx::fw::Dispatch([&] {
                            // A shortcut arrives without a menu showing:
                            // bring the items up to date first.
                            if (onUpdate) onUpdate();
                            Item* current = Find(name);
                            if (current != nullptr && current->enabled && onCommand) onCommand(name);
                        });
                    });
                }
            }
            // The Qt menus and actions carry the model's names, so they can be found by them.
            action->setObjectName(QString::fromStdString(item.name));
            item.action = action;
            // Applies the model's current enabled, visible and caption state to the new action.
            Sync(item);
        }
    }
    // The bar is its parent and owns it, so the filter lives as long as the bar.
    new ShortcutEnabler(*this, *bar);
    bar_ = bar;
    return bar;
}

Menu& SharedMenu() {
    // Created on first use and never deleted.
    static Menu* menu = new Menu();
    return *menu;
}

}  // namespace cvx::core
