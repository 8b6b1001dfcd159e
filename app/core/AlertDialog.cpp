#include "AlertDialog.h"

#include <QPainter>

#include "Corvex3PrintApp.h"
#include "TextCatalogue.h"

using namespace cvx::fw;

namespace {

constexpr Color kFrameColor = Rgb(47, 47, 47);
constexpr Color kLabelColor = Rgb(154, 154, 154);

const WindowDesign kDesign{
    .width = 572,
    .height = 225,
    .frame = FrameKind::MovableModal,
    .title = NVK_21_Strings::kEmptyString,
    .resizable = false,
    .hasCloseButton = false,
    .hasMinimizeButton = false,
    .hasMaximizeButton = false,
    .visible = false,
    .hasBackgroundColor = true,
    .backgroundColor = kFrameColor,
    .placement = Placement::MainScreenCentred,
};

const ControlDesign kControls[] = {
    {.name = "AlertCanvas", .kind = ControlKind::Canvas, .bounds = {30, 26, 64, 64}, .tabIndex = 0,
     .picture = "CorvexPrintLozenge", .transparent = true, .takesFocus = false},
    {.name = "AlertText", .kind = ControlKind::Label, .bounds = {120, 25, 416, 135}, .tabIndex = 1,
     .textColor = kLabelColor, .multiline = true, .transparent = true},
    {.name = "OKButton", .kind = ControlKind::PushButton, .bounds = {437, 183, 99, 22}, .tabIndex = 2,
     .text = NVK_21_Strings::kOK},
    {.name = "CancelButton", .kind = ControlKind::PushButton, .bounds = {314, 183, 99, 22},
     .tabIndex = 3, .text = NVK_21_Strings::kCancel},
    {.name = "DontShowBox", .kind = ControlKind::CheckBox, .bounds = {14, 184, 20, 20}, .tabIndex = 4,
     .visible = false},
    {.name = "DontShowText", .kind = ControlKind::Label, .bounds = {38, 183, 256, 20}, .tabIndex = 5,
     .text = NVK_21_Strings::kDontShowThisAgain, .textColor = kLabelColor, .visible = false,
     .transparent = true},
};

const HandlerBinding<AlertDialog> kHandlers[] = {
    CVX_HANDLER(AlertDialog, OKButton, Action),
    CVX_HANDLER(AlertDialog, CancelButton, Action),
    CVX_HANDLER(AlertDialog, DontShowText, MouseDown),
};

}  // namespace

const WindowDesign& AlertDialog::Design() { return kDesign; }
std::span<const ControlDesign> AlertDialog::ControlDesigns() { return kControls; }

void AlertDialog::Build() { Create<AlertDialog>(kDesign, kControls, kHandlers); }

AlertDialog::AlertDialog(const std::string& message, bool withCancel) {
    Build();
    fCancelled = false;
    fDontShowChecked = false;
    DontShowBox().SetVisible(false);
    DontShowText().SetVisible(false);
    AlertText().SetText(message);
    CancelButton().SetVisible(withCancel);
    OKButton().SetDefault(true);
    Show();
}

AlertDialog::AlertDialog(const std::string& message, bool dontShowInitial, bool withCancel) {
    Build();
    fCancelled = false;
    AlertText().SetText(message);
    DontShowBox().SetValue(dontShowInitial);
    DontShowBox().SetVisible(true);
    DontShowText().SetVisible(true);
    fDontShowChecked = dontShowInitial;
    CancelButton().SetVisible(withCancel);
    OKButton().SetDefault(true);
    Show();
}

void AlertDialog::OKButton_Action() {
    fCancelled = false;
    fDontShowChecked = DontShowBox().Value();
    Hide();
}

void AlertDialog::CancelButton_Action() {
    fCancelled = true;
    fDontShowChecked = DontShowBox().Value();
    Hide();
}

bool AlertDialog::DontShowText_MouseDown(int, int) {
    DontShowBox().SetValue(!DontShowBox().Value());
    return true;
}

void AlertDialog::Event_Open() {
    if (HasBackgroundColor()) SetHasBackgroundColor(false);
    fCancelled = false;
}

void AlertDialog::Event_Activate() {
    if (App().NeedsRefreshFix()) repaint();
}

void AlertDialog::Event_Paint(QPainter& g, const QRect&) {
    g.fillRect(0, 0, width() + 1, height() + 1, QColor(47, 47, 47));
}
