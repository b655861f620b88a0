// The frame program's texts: FrameDictionary.xml in the session's language, the English texts built
// into the library standing in for a file that cannot be read and for a key it lacks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frame/app/session/FrameTexts.h"
#include "tests/runtime/TempFolder.h"

namespace {

TEST(FrameTexts, AFileThatCannotBeReadIsNamedAndTheBuiltInEnglishTextsStandIn)
{
    runtime::test::TempFolder folder("frame_texts");
    const auto missing = folder.Path() / "FrameDictionary.xml";
    const auto damaged = folder.Path() / "Damaged.xml";
    std::ofstream(damaged) << "<dictionary><language";
    for (const auto& file : {missing, damaged}) {
        SCOPED_TRACE(file.string());
        const frame::FrameTexts texts(0x0407, file);
        EXPECT_EQ(texts.Text("frame_Save"), "Save");
        EXPECT_EQ(texts.Text("frame_SaveFailed", "disk full"), "The project could not be saved: disk full");
        EXPECT_EQ(texts.Text("no_such_key"), "no_such_key");
        EXPECT_NE(texts.LoadProblem().find(file.string()), std::string::npos) << texts.LoadProblem();
    }
}

// The shipped file offers English only: a session in another language gets every text in English, so a
// box never starts in one language and goes on in another.
TEST(FrameTexts, ASessionInALanguageTheFileDoesNotOfferGetsEveryTextInEnglish)
{
    const frame::FrameTexts texts(0x0407);
    EXPECT_TRUE(texts.LoadProblem().empty()) << texts.LoadProblem();
    EXPECT_EQ(texts.Text("frame_Save"), "Save");
    EXPECT_EQ(texts.Text("frame_SaveFailed", "x"), "The project could not be saved: x");
    EXPECT_EQ(texts.Text("frame_SimStateNotSaved", "x"), "Not saved at the end of the run: x");
}

}  // namespace
