// The second model's configuration dialog over the real driver and the
// simulated instrument: the values read, defaulted, written and refused.
#include <QTest>

#include "ConfigDialog.h"
#include "InstrumentWindowsTestSupport.h"

using namespace cvx::fw;
using namespace cvx::dialogs::testing;

namespace cvx::instrument::testing {
namespace {

// The confirmation that each push of Set raises before anything is written. Tests answer it with
// ExpectAlert, either OK or Cancel.
const char* const kQuestion = "Are you sure that you want to update the configuration in the spectro?";

// Every test here starts on the second model (product 7). The fake application's trigger values
// and the first five stored settings both hold 1, 5, 10, 10, 1, so an unchanged state reads the
// same in all three places.
class ConfigDialogTest : public InstrumentWindowTest {
protected:
    ConfigDialogTest() {
        sim::SetProduct(7);
        fakeApp.torvane = {1, 5, 10, 10, 1};
        app.fSettings.fTorvaneConfigArray = {1, 5, 10, 10, 1, 0, 0, 0, 0, 0, 0};
    }
    // The five at fields in screen order, at1 to at5, as text.
    static std::vector<std::string> Fields(ConfigDialog& d) {
        return {d.at1().Text(), d.at2().Text(), d.at3().Text(), d.at4().Text(), d.at5().Text()};
    }
    // Fills the first texts.size() fields in order. Fields past the given texts keep what they
    // showed.
    static void Type(ConfigDialog& d, const std::vector<std::string>& texts) {
        TextField* fields[] = {&d.at1(), &d.at2(), &d.at3(), &d.at4(), &d.at5()};
        for (size_t i = 0; i < texts.size(); ++i) fields[i]->SetText(texts[i]);
    }
    // Only the first five entries of the eleven-entry settings array are compared. These are the
    // ones the dialog writes; the trailing zeros are never checked.
    std::vector<int64_t> Stored() const {
        const auto& s = app.fSettings.fTorvaneConfigArray;
        return {s.begin(), s.begin() + 5};
    }
};

TEST_F(ConfigDialogTest, OpensWithTheInstrumentsValues) {
    Connect();
    ConfigDialog dialog(&owner);
    // Size, title, frame, every control's place, the default button, tooltips and labels are
    // pinned. The Render snapshot then depends on all of them.
    EXPECT_EQ(dialog.size(), QSize(624, 237));
    EXPECT_EQ(dialog.Title(), "Configure WJ");
    EXPECT_TRUE(dialog.HasCloseButton());
    EXPECT_FALSE(dialog.HasBackgroundColor());
    ExpectPlaces(dialog, {{"StaticText1", 216, 30, 205, 18}, {"GetButton", 65, 174, 106, 20},
                          {"SetButton", 216, 174, 106, 20},  {"OKButton", 464, 174, 106, 20},
                          {"v1", 40, 352, 64, 22},           {"v2", 160, 352, 64, 22},
                          {"v3", 280, 352, 64, 22},          {"v5", 508, 352, 64, 22},
                          {"DefaultsButton", 40, 48, 82, 16}, {"StaticText2", 285, 128, 84, 20},
                          {"StaticText3", 161, 128, 98, 20}, {"StaticText4", 28, 128, 120, 20},
                          {"StaticText5", 516, 128, 84, 20}, {"v4", 390, 352, 64, 22},
                          {"StaticText6", 389, 128, 114, 20}, {"at1", 42, 94, 80, 22},
                          {"at2", 179, 94, 80, 22},          {"at3", 289, 94, 80, 22},
                          {"at4", 406, 94, 80, 22},          {"at5", 516, 94, 80, 22}});
    EXPECT_TRUE(dialog.OKButton().IsDefault());
    EXPECT_EQ(dialog.at1().toolTip(), "LED warmup time in msec");
    EXPECT_EQ(dialog.v4().toolTip(), "For unstable: A/D converter counts considered a \"change\"");
    EXPECT_EQ(dialog.GetButton().toolTip(), "Get the current values from the spectro");
    EXPECT_EQ(dialog.StaticText4().Text(), "warmup_time");
    // The at fields are filled from the instrument when the dialog opens. The v fields stay empty.
    EXPECT_EQ(Fields(dialog), (std::vector<std::string>{"1", "5", "10", "10", "1"}));
    EXPECT_TRUE(dialog.v1().Text().empty());
    EXPECT_TRUE(dialog.isVisible());
    Render(dialog, "ConfigDialog");
    // OK only hides the dialog; it writes nothing.
    dialog.OKButton().Push();
    EXPECT_FALSE(dialog.isVisible());
}

// Defaults changes only the fields, so the simulated instrument still holds 1, 5, 10, 10, 1. Once
// the question is confirmed, the same five bytes reach both the instrument and the stored
// settings.
TEST_F(ConfigDialogTest, DefaultsShowWithoutWritingAndAConfirmedWriteStores) {
    Connect();
    ConfigDialog dialog(&owner);
    dialog.DefaultsButton().Push();
    EXPECT_EQ(Fields(dialog), (std::vector<std::string>{"20", "5", "10", "10", "1"}));
    EXPECT_EQ(sim::AutoTriggerParameters(), (sim::Bytes{1, 5, 10, 10, 1})) << "nothing written yet";
    ExpectAlert(kQuestion);
    dialog.SetButton().Push();
    EXPECT_EQ(sim::AutoTriggerParameters(), (sim::Bytes{20, 5, 10, 10, 1}));
    EXPECT_EQ(Stored(), (std::vector<int64_t>{20, 5, 10, 10, 1}));
    // Reading again shows what the instrument holds.
    Type(dialog, {"7", "7", "7", "7", "7"});
    dialog.GetButton().Push();
    EXPECT_EQ(Fields(dialog), (std::vector<std::string>{"20", "5", "10", "10", "1"}));
}

TEST_F(ConfigDialogTest, CancellingTheQuestionWritesNothing) {
    Connect();
    ConfigDialog dialog(&owner);
    Type(dialog, {"30", "6", "11", "12", "2"});
    // Cancel on the question is followed by a second alert, "Aborted.", which is answered OK.
    ExpectAlert(kQuestion, true);
    ExpectAlert("Aborted.");
    dialog.SetButton().Push();
    EXPECT_EQ(sim::AutoTriggerParameters(), (sim::Bytes{1, 5, 10, 10, 1}));
    EXPECT_EQ(Stored(), (std::vector<int64_t>{1, 5, 10, 10, 1}));
}

// written holds the five values expected in both the stored settings and the instrument. nullopt
// means the whole write is refused.
struct ValueCase {
    const char* label;
    std::vector<std::string> typed;
    std::optional<std::vector<int64_t>> written;  // nullopt: refused
};

// Typed text is read as follows. Decimals are cut toward zero (12.9 becomes 12). Letters and empty
// text become 0. Leading digits are kept ("7x" becomes 7). A single value of 256, or a negative
// one, refuses all five.
TEST_F(ConfigDialogTest, FieldsAreReadAsBytesAndOthersRefused) {
    const ValueCase cases[] = {
        {"decimals cut toward zero", {"12.9", "0", "255", "3", "4"}, std::vector<int64_t>{12, 0, 255, 3, 4}},
        {"letters and empty are 0", {"abc", "", "7x", "3", "4"}, std::vector<int64_t>{0, 0, 7, 3, 4}},
        {"above a byte", {"256", "5", "10", "10", "1"}, std::nullopt},
        {"negative", {"20", "-1", "10", "10", "1"}, std::nullopt},
    };
    Connect();
    ConfigDialog dialog(&owner);
    // The cases share one dialog and one instrument, so each compares against what the case before
    // left. For example, "above a byte" must leave 0, 0, 7, 3, 4 in place.
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.label);
        const sim::Bytes before = sim::AutoTriggerParameters();
        const std::vector<int64_t> storedBefore = Stored();
        Type(dialog, c.typed);
        ExpectAlert(kQuestion);
        // A refused value raises a second alert after the confirmation has been answered OK.
        if (!c.written) ExpectAlert("Each value must be a whole number from 0 to 255. Nothing was written.");
        dialog.SetButton().Push();
        if (c.written) {
            EXPECT_EQ(Stored(), *c.written);
            EXPECT_EQ(sim::AutoTriggerParameters(), sim::Bytes(c.written->begin(), c.written->end()));
        } else {
            EXPECT_EQ(Stored(), storedBefore);
            EXPECT_EQ(sim::AutoTriggerParameters(), before);
        }
    }
}

// Unplugging after Connect lets the dialog open with values read, but makes the write fail. The
// stored settings keep 1, 5, 10, 10, 1.
TEST_F(ConfigDialogTest, AFailedWriteStoresNothing) {
    Connect();
    ConfigDialog dialog(&owner);
    Type(dialog, {"30", "6", "11", "12", "2"});
    ExpectAlert(kQuestion);
    ExpectAlert("The values could not be written to the spectro. Nothing was stored.");
    sim::Unplug();
    dialog.SetButton().Push();
    EXPECT_EQ(Stored(), (std::vector<int64_t>{1, 5, 10, 10, 1}));
}

// On the first model (product 3) the fields open empty and Defaults leaves them empty. A confirmed
// Set changes neither the instrument's 1, 2, 3, 4, 5 nor the stored settings.
TEST_F(ConfigDialogTest, TheFirstModelShowsAndWritesNothing) {
    sim::SetProduct(3);
    Connect();
    ConfigDialog dialog(&owner);
    EXPECT_EQ(Fields(dialog), (std::vector<std::string>(5, "")));
    dialog.DefaultsButton().Push();
    EXPECT_EQ(Fields(dialog), (std::vector<std::string>(5, "")));
    Type(dialog, {"30", "6", "11", "12", "2"});
    ExpectAlert(kQuestion);
    dialog.SetButton().Push();
    EXPECT_EQ(sim::AutoTriggerParameters(), (sim::Bytes{1, 2, 3, 4, 5}));
    EXPECT_EQ(Stored(), (std::vector<int64_t>{1, 5, 10, 10, 1}));
}

TEST_F(ConfigDialogTest, ItStaysHiddenWithoutAWizardOrWhenTheValuesCannotBeRead) {
    {
        // With a null owner the dialog sets fGaveUp and never shows.
        ConfigDialog dialog(nullptr);
        EXPECT_TRUE(dialog.fGaveUp);
        EXPECT_FALSE(dialog.isVisible());
    }
    Connect();
    // Unplugging before the dialog is built makes its first read fail. It then gives up and leaves
    // every field empty.
    sim::Unplug();
    ConfigDialog dialog(&owner);
    EXPECT_TRUE(dialog.fGaveUp);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Fields(dialog), (std::vector<std::string>(5, "")));
}

}  // namespace
}  // namespace cvx::instrument::testing
