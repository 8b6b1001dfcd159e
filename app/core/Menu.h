#pragma once
// The application's one menu bar: File, Edit, Tools and Help with their
// named items. Code finds items by name; the enabling pass switches them on
// and off; a chosen item reaches the handler registered for its name. On
// Linux there is no application menu: Preferences and Quit stay in File,
// About and Software Update in Help. "Cmd+" shortcuts become Ctrl.

#include <QKeySequence>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace cvx::core {

class Menu {
public:
    enum class Kind { Plain, Separator, Preferences, Quit, ApplicationMenu };

    struct Item {
        std::string name;
        std::string caption;
        std::string shortcut;  // "Cmd+O"; empty for none
        bool autoEnabled = true;
        bool visible = true;
        bool enabled = true;
        Kind kind = Kind::Plain;
        QPointer<QAction> action;
    };

    struct TopMenu {
        std::string name;
        std::string caption;
        std::vector<Item> items;
        QPointer<QMenu> menu;
    };

    // Builds the four menus (Untitled0 to Untitled3).
    Menu();
    ~Menu();

    const std::vector<TopMenu>& Menus() const { return menus_; }
    TopMenu* FindMenu(const std::string& name);
    // The item of that name in any menu, or null.
    Item* Find(const std::string& name);
    bool Has(const std::string& name) { return Find(name) != nullptr; }
    // Takes the item out of its parent menu; false when either is missing.
    bool Remove(const std::string& parent, const std::string& name);
    void SetEnabled(const std::string& name, bool on);
    void SetVisible(const std::string& name, bool on);
    void SetCaption(const std::string& name, const std::string& caption);
    // Auto-enabled items on, the others off, before the enabling rules run.
    void ResetEnabling();

    // "Cmd+O" as a key sequence (Ctrl+O); empty for none.
    static QKeySequence ShortcutKey(const std::string& shortcut);

    // A Qt menu bar for a window; the actions follow the model. A chosen item
    // calls onCommand with its name; a menu about to show, the press of an
    // item's shortcut in the window (before Qt looks for an enabled action)
    // and a shortcut before its command call onUpdate.
    QMenuBar* CreateMenuBar(QWidget* parent);
    std::function<void(const std::string&)> onCommand;
    std::function<void()> onUpdate;

private:
    void Untitled0();
    void Untitled1();
    void Untitled2();
    void Untitled3();
    void Add(const std::string& menu, Item item);
    void Sync(Item& item);

    std::vector<TopMenu> menus_;
    QPointer<QMenuBar> bar_;
};

// The application's shared menu bar.
Menu& SharedMenu();

}  // namespace cvx::core
