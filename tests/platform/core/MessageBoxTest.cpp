/*
 * Checks how a message box answers without a user. The default answer is worked out from the
 * button set and the default-button flag alone, and the scripted box uses it once its prepared
 * answers are used up.
 */
#include "platform/core/ScriptedMessageBox.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(MessageBox, DefaultAnswerFollowsButtonsAndDefaultButton)
{
    struct Case {
        int buttons;
        int answer;
    } cases[] = {
        {vbOKOnly, vbOK},
        {vbOKCancel | vbQuestion, vbOK},
        {vbOKCancel | vbDefaultButton2, vbCancel},
        {vbYesNo | vbExclamation, vbYes},
        {vbYesNo | vbDefaultButton2, vbNo},
        {vbYesNoCancel | vbDefaultButton3, vbCancel},
        {vbAbortRetryIgnore | vbDefaultButton2 | vbCritical, vbRetry},
        {vbRetryCancel, vbRetry},
        {vbYesNo | vbDefaultButton3, vbYes},  // no third button: the first
        {vbOKOnly | vbDefaultButton2 | vbInformation, vbOK},
    };
    // Each case combines a button set with flags; the icon flags must not change the answer.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttons);
        EXPECT_EQ(MsgBoxDefaultAnswer(c.buttons), c.answer);
    }
}

TEST(MessageBox, ScriptedBoxRecordsEveryCallAndAnswersFromScriptThenDefault)
{
    ScriptedMessageBox box;
    box.Script({vbNo, vbCancel});
    EXPECT_EQ(box.Show("Save changes?", vbYesNo | vbQuestion, "Corvex"), vbNo);
    // vbCancel is no button of a vbYesNo box, so this call also lands in mismatches.
    EXPECT_EQ(box.Show("Really?", vbYesNo), vbCancel);  // returned, but marked as a test mistake
    EXPECT_EQ(box.Show("Done"), vbOK);
    // The script is empty by now, so the answer follows the second button of Retry and Cancel.
    EXPECT_EQ(box.Show("Retry?", vbRetryCancel | vbDefaultButton2), vbCancel);

    ASSERT_EQ(box.calls.size(), 4u);
    EXPECT_EQ(box.calls[0].prompt, "Save changes?");
    EXPECT_EQ(box.calls[0].buttons, vbYesNo | vbQuestion);
    EXPECT_EQ(box.calls[0].title, "Corvex");
    EXPECT_EQ(box.calls[0].answer, vbNo);
    ASSERT_EQ(box.mismatches.size(), 1u);
    EXPECT_EQ(box.mismatches[0].prompt, "Really?");
    EXPECT_EQ(box.ScriptLeft(), 0u);
}
