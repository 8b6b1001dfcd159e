// The wizard's typed view of the application's one menu bar, which its
// window shows: one accessor per named item.
#include <QMenuBar>

#include "Corvex3PrintApp.h"
#include "ProfilingMainDialog.h"

namespace cvx::wizard {

namespace {

// The window must have a QMenuBar child named "MenuBar", or NilObjectException is thrown. After
// the check, the application's menu bar is the one searched, not that child. So every accessor
// below throws on a window that has no such child.
cvx::core::Menu& MenuOf(const cvx::fw::Window& window) {
    if (window.findChild<QMenuBar*>(QStringLiteral("MenuBar")) == nullptr) {
        throw cvx::fw::NilObjectException("the window has no menu bar");
    }
    return App().MenuBar();
}

}  // namespace

// #Name makes the member's name into the string that is looked up, so the names used below must
// match the menu's own names exactly. Titles are found with FindMenu and items with Find.
#define CVX_WIZARD_MENU_TITLE(Name) \
    cvx::core::Menu::TopMenu* ProfilingMainDialog::Name() { return MenuOf(*this).FindMenu(#Name); }
#define CVX_WIZARD_MENU_ITEM(Name) \
    cvx::core::Menu::Item* ProfilingMainDialog::Name() { return MenuOf(*this).Find(#Name); }

// For example, CVX_WIZARD_MENU_ITEM(About) defines About() as returning
// MenuOf(*this).Find("About").
CVX_WIZARD_MENU_TITLE(HelpMenu)
CVX_WIZARD_MENU_ITEM(SoftwareUpdate)
CVX_WIZARD_MENU_ITEM(About)
CVX_WIZARD_MENU_ITEM(VideoTutorials)
CVX_WIZARD_MENU_ITEM(HelpIndex)
CVX_WIZARD_MENU_TITLE(ToolsMenu)
CVX_WIZARD_MENU_ITEM(ToolsConfigureWJ)
CVX_WIZARD_MENU_ITEM(ToolsGrayCurves)
CVX_WIZARD_MENU_ITEM(ToolsSpecialDivider)
CVX_WIZARD_MENU_ITEM(ToolsMeasure)
CVX_WIZARD_MENU_ITEM(ToolsCalibrate)
CVX_WIZARD_MENU_ITEM(ToolsDivider)
CVX_WIZARD_MENU_ITEM(ToolsMerge)
CVX_WIZARD_MENU_ITEM(ToolsAverage)
CVX_WIZARD_MENU_ITEM(ToolsExport)
CVX_WIZARD_MENU_ITEM(ToolsDelete)
CVX_WIZARD_MENU_ITEM(ToolsInfo)
CVX_WIZARD_MENU_TITLE(EditMenu)
CVX_WIZARD_MENU_ITEM(EditClear)
CVX_WIZARD_MENU_ITEM(EditPaste)
CVX_WIZARD_MENU_ITEM(EditCopy)
CVX_WIZARD_MENU_ITEM(EditCut)
CVX_WIZARD_MENU_ITEM(UntitledMenu0)
CVX_WIZARD_MENU_ITEM(EditUndo)
CVX_WIZARD_MENU_TITLE(FileMenu)
CVX_WIZARD_MENU_ITEM(FileQuit)
CVX_WIZARD_MENU_ITEM(UntitledMenu1)
CVX_WIZARD_MENU_ITEM(FilePrint)
CVX_WIZARD_MENU_ITEM(FilePageSetup)
CVX_WIZARD_MENU_ITEM(UntitledMenu2)
CVX_WIZARD_MENU_ITEM(FileOpenTargets)
CVX_WIZARD_MENU_ITEM(FileOpenExport)
CVX_WIZARD_MENU_ITEM(FileOpenProfiles)
CVX_WIZARD_MENU_ITEM(FileOpenData)
CVX_WIZARD_MENU_ITEM(UntitledSeparator)
CVX_WIZARD_MENU_ITEM(EditPreferences)
CVX_WIZARD_MENU_ITEM(UntitledMenu3)
CVX_WIZARD_MENU_ITEM(FileClose)
CVX_WIZARD_MENU_ITEM(FileSaveAs)
CVX_WIZARD_MENU_ITEM(FileOpen)

#undef CVX_WIZARD_MENU_TITLE
#undef CVX_WIZARD_MENU_ITEM

}  // namespace cvx::wizard
