/*
 * Checks the modal prompt that asks for a file name. It covers its fixed design and the length
 * limit its name field takes from a name's last four characters. It also checks how that limit
 * cuts a proposed name and follows later edits, and what DoTextPrompt answers for OK and Cancel.
 * The fixture installs the prompt factory on app so that DoTextPrompt builds this window. Each
 * DoTextPrompt case then works the window through a scripted answer before clicking a button.
 */
#include <QTest>

#include "DialogsTestSupport.h"
#include "TextPromptWindowModal.h"

using namespace cvx::fw;
using namespace cvx::dialogs::testing;

namespace {

class TextPromptWindowTest : public DialogTest {
protected:
    // Installing the factory is what lets app.DoTextPrompt open a TextPromptWindowModal in these
    // tests.
    TextPromptWindowTest() { app.fTextPromptFactory = cvx::dialogs::TextPromptWindowFactory(); }
};

TEST_F(TextPromptWindowTest, ControlsSitWhereTheDesignPutsThem) {
    // The first argument is the prompt text and the second the proposed name, as the PromptText
    // and ProfileNameText checks show.
    TextPromptWindowModal prompt("Name?", "Luster.icc");
    EXPECT_EQ(prompt.size(), QSize(527, 153));
    EXPECT_EQ(prompt.minimumSize(), prompt.maximumSize());
    EXPECT_EQ(prompt.Frame(), FrameKind::MovableModal);
    EXPECT_FALSE(prompt.HasCloseButton());
    EXPECT_FALSE(prompt.HasBackgroundColor());
    EXPECT_EQ(prompt.Title(), "");
    EXPECT_EQ(prompt.fMyModuleNumber, 17);
    ExpectPlaces(prompt, {{"IconCanvas", 30, 26, 64, 64},
                          {"PromptText", 123, 26, 375, 28},
                          {"ProfileNameText", 123, 67, 375, 22},
                          {"OKButton", 345, 111, 99, 22},
                          {"CancelButton", 217, 111, 99, 22}});
    // Neither button is default or cancel, which is why Return and Escape press nothing in the
    // DoTextPrompt test.
    for (PushButton* b : {&prompt.OKButton(), &prompt.CancelButton()}) {
        EXPECT_FALSE(b->IsDefault());
        EXPECT_FALSE(b->IsCancel());
    }
    EXPECT_EQ(prompt.PromptText().Text(), "Name?");
    EXPECT_EQ(prompt.ProfileNameText().Text(), "Luster.icc");
    EXPECT_EQ(prompt.ProfileNameText().palette().color(QPalette::Text), Colour(220, 220, 220));
    EXPECT_EQ(prompt.ProfileNameText().palette().color(QPalette::Base), Colour(62, 62, 62));
    EXPECT_TRUE(prompt.isVisible());
    // Before any button is clicked, the prompt counts as not cancelled and its reply is empty.
    EXPECT_FALSE(prompt.DidCancel());
    EXPECT_EQ(prompt.Reply(), "");
}

struct LimitCase {
    std::string text;
    int limit;
};

TEST_F(TextPromptWindowTest, TheLastFourCharactersDecideTheLimit) {
    // A name ending in one of the extensions shown gets 255: .icc, .icm, .amp, .txt or .xml, in
    // any letter case. Anything else gets 251, including .png, .jpeg, a trailing space, or icc
    // without its dot. 251 is 255 - 4, which leaves room for a four-character extension.
    const LimitCase cases[] = {
        {"Luster.icc", 255}, {"Luster.ICC", 255}, {"Luster", 251}, {".icm", 255}, {"abc", 251},
        {"Luster.xml ", 251}, {"Photo.jpeg", 251}, {"Photo.png", 251}, {"a.Amp", 255}, {"notes.TXT", 255},
        {"", 251}, {"icc", 251},
    };
    for (const LimitCase& c : cases) {
        EXPECT_EQ(cvx::dialogs::NameLengthLimit(QString::fromStdString(c.text)), c.limit) << c.text;
    }
}

TEST_F(TextPromptWindowTest, TheProposedNameIsCutToItsLimit) {
    const struct {
        std::string proposed;
        size_t expectLength;
        int expectLimit;
    } cases[] = {
        {std::string(296, 'a') + ".icc", 255, 255},
        {std::string(252, 'a'), 251, 251},
        {std::string(251, 'a') + ".xml", 255, 255},
        {"Short", 5, 251},
    };
    // The limit comes from the proposed name before it is cut. 296 a's plus .icc is 300 characters
    // ending in .icc, so the limit is 255 and the name is cut to 255 a's. 252 a's get 251 and lose
    // one. 251 a's plus .xml is exactly 255 and stays whole.
    for (const auto& c : cases) {
        TextPromptWindowModal prompt("Name?", c.proposed);
        EXPECT_EQ(prompt.ProfileNameText().Text().size(), c.expectLength);
        EXPECT_EQ(prompt.ProfileNameText().Text(), c.proposed.substr(0, c.expectLength));
        EXPECT_EQ(prompt.ProfileNameText().Limit(), c.expectLimit);
    }
}

TEST_F(TextPromptWindowTest, AChangeResetsTheLimitWithoutShorteningTheText) {
    // The 300-character name lost its extension when it was cut.
    TextPromptWindowModal prompt("Name?", std::string(296, 'a') + ".icc");
    {
        // The cut name now ends in a's, yet the field still holds the 255 limit taken from the
        // dropped .icc.
        cvx::dialogs::NameField& field = prompt.ProfileNameText();
        EXPECT_EQ(field.Limit(), 255);
        // A new text recomputes the limit from that text, 251 here, but the text already held is
        // not shortened to it.
        field.setText(QString(255, QLatin1Char('b')));
        EXPECT_EQ(field.Limit(), 251);
        EXPECT_EQ(field.text().size(), 255) << "the field keeps what it holds";
    }

    TextPromptWindowModal typing("Name?", std::string(200, 'a'));
    cvx::dialogs::NameField& field = typing.ProfileNameText();
    field.setFocus();
    field.end(false);
    EXPECT_EQ(field.Limit(), 251);
    // 200 a's plus .tx is 203 characters whose last four, a.tx, are no extension, so the limit
    // stays 251.
    QTest::keyClicks(&field, ".tx");
    EXPECT_EQ(field.Limit(), 251);
    QTest::keyClick(&field, 't');
    EXPECT_EQ(field.Limit(), 255) << "raised as the extension's last letter is typed";
    // Removing the t leaves 203 characters and drops the limit back to 251.
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.Limit(), 251);
    EXPECT_EQ(field.text().size(), 203);

    // Typing stops at the limit.
    TextPromptWindowModal full("Name?", std::string(251, 'a'));
    cvx::dialogs::NameField& fullField = full.ProfileNameText();
    fullField.setFocus();
    fullField.end(false);
    // At 251 characters with no extension the field is full, so both keys are refused.
    QTest::keyClicks(&fullField, "zz");
    EXPECT_EQ(fullField.text().size(), 251);
}

TEST_F(TextPromptWindowTest, EditingInTheMiddleKeepsTheCursorWhereItIs) {
    TextPromptWindowModal prompt("Name?", std::string(247, 'a') + ".ic");
    cvx::dialogs::NameField& field = prompt.ProfileNameText();
    field.setFocus();
    field.end(false);
    QTest::keyClick(&field, 'c');  // now ends in ".icc": the limit rises
    EXPECT_EQ(field.Limit(), 255);
    // Deleting here changes the text, so the field recomputes its limit, and the cursor must stay
    // where the edit left it rather than jump to the end.
    field.setCursorPosition(3);
    QTest::keyClick(&field, Qt::Key_Delete);
    EXPECT_EQ(field.cursorPosition(), 3);
}

enum class Finish { OK, Cancel };

struct PromptCase {
    const char* label;
    std::string proposed;
    std::string typed;  // replaces the field's text when not empty; "<clear>" empties it
    Finish finish;
    bool expectCancelled;
    std::string expectReply;
};

// DoTextPrompt returns whether the user cancelled and sets app.fUserCancel to the same value. On
// OK it replaces the reply with the field's text as typed, even when empty; on Cancel it empties
// the reply.
TEST_F(TextPromptWindowTest, DoTextPromptGivesTheAnswerOfEachButton) {
    const PromptCase cases[] = {
        {"OK keeps the proposed name", "Luster.icc", "", Finish::OK, false, "Luster.icc"},
        {"OK takes the typed name untrimmed", "Luster.icc", " Matte ", Finish::OK, false, " Matte "},
        {"OK with an empty field", "Luster.icc", "<clear>", Finish::OK, false, ""},
        {"Cancel empties the reply", "Luster.icc", "", Finish::Cancel, true, ""},
        {"Cancel after typing", "Luster.icc", "Matte", Finish::Cancel, true, ""},
    };
    for (const PromptCase& c : cases) {
        SCOPED_TRACE(c.label);
        script.Answer([&](Window& w) {
            auto& prompt = static_cast<TextPromptWindowModal&>(w);
            // The prompt shows the message passed to DoTextPrompt.
            EXPECT_EQ(prompt.PromptText().Text(), "Please name it:");
            if (c.typed == "<clear>") {
                prompt.ProfileNameText().clear();
            } else if (!c.typed.empty()) {
                prompt.ProfileNameText().SetText(c.typed);
            }
            // OK stays enabled whatever the field holds, an empty field included.
            EXPECT_TRUE(prompt.OKButton().Enabled()) << "nothing is validated";
            // Neither key presses a button, from the window or the field.
            QTest::keyClick(&prompt, Qt::Key_Return);
            QTest::keyClick(&prompt, Qt::Key_Escape);
            prompt.ProfileNameText().setFocus();
            QTest::keyClick(&prompt.ProfileNameText(), Qt::Key_Return);
            QTest::keyClick(&prompt.ProfileNameText(), Qt::Key_Enter);
            QTest::keyClick(&prompt.ProfileNameText(), Qt::Key_Escape);
            // After all five key presses the window must still be open, so only the mouse click
            // below ends it.
            EXPECT_TRUE(prompt.isVisible());
            QTest::mouseClick(c.finish == Finish::OK ? &prompt.OKButton() : &prompt.CancelButton(),
                              Qt::LeftButton);
        });
        // reply goes in holding the proposed name, which the window shows in its field, and comes
        // back holding the answer.
        std::string reply = c.proposed;
        // fUserCancel starts at the opposite of the expected value, proving DoTextPrompt writes
        // it.
        app.fUserCancel = !c.expectCancelled;
        EXPECT_EQ(app.DoTextPrompt("Please name it:", reply), c.expectCancelled);
        EXPECT_EQ(app.fUserCancel, c.expectCancelled);
        EXPECT_EQ(reply, c.expectReply);
    }
}

TEST_F(TextPromptWindowTest, RendersOffscreenToAPicture) {
    TextPromptWindowModal prompt(
        "Please enter a file name to save your \"blank\" measurement file template into:", "Luster 3880.xml");
    const QImage image = Render(prompt, "TextPromptWindowModal");
    EXPECT_EQ(image.size(), QSize(527, 153));
    EXPECT_EQ(image.pixelColor(5, 5), Colour(47, 47, 47));
    EXPECT_EQ(image.pixelColor(60, 56), PictureColour("CorvexPrintLozenge"));
    // (493, 78) lies inside ProfileNameText at (123, 67, 375, 22), near its right end, so it shows
    // the field's fill.
    EXPECT_EQ(image.pixelColor(123 + 370, 67 + 11), Colour(62, 62, 62)) << "the name field's fill";
}

}  // namespace
