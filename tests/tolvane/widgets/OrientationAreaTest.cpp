// The orientation area: every block kind with its picture and tool tip, the two layouts, the branch
// line, the corner captions, a fresh start on each Configure, and its pictures for a person to look at.
#include <QPainter>

#include "platform/core/VbError.h"
#include "platform/forms/Image.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/SvgPicture.h"
#include "tests/tolvane/widgets/WidgetFixture.h"
#include "tolvane/widgets/TolvanePictures.h"
#include "tolvane/widgets/ctlOrientationArea.h"

namespace tolvane::widgettest {
namespace {

using Blocks = ctlOrientationArea::BlockImages;

// The chain every page shows, with the page's own block highlighted.
constexpr Blocks kSampleChain = {oabim_Sensor_N,   oabim_Calib_N,     oabim_Filter_N,
                                 oabim_Selftest_N, oabim_Selection_N, oabim_Filter_N,
                                 oabim_Scaling_N,  oabim_Selftest_H,  oabim_Current_Out_A_N,
                                 oabim_None,       oabim_None,        oabim_None,
                                 oabim_None,       oabim_None};

// Gives each test an initialised area, because Configure throws before Init and after a release.
// Tests that need the released state call PrepareToRelease themselves.
class OrientationArea : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        area = Make<ctlOrientationArea>();
        ASSERT_TRUE(area->Init("{page}.1$", "<call/>", dtm));
    }
    void TearDown() override
    {
        // The area is unloaded and dropped while the fixture it registered with still exists.
        area->Unload();
        area.reset();
        WidgetFixture::TearDown();
    }
    // Fetches a picture by its number in one of the control's lists. Copies of a QPixmap share
    // their cacheKey, so comparing keys shows that a control displays this very list entry and not
    // just a similar one.
    const QPixmap& ListPicture(const char* list, int index) const
    {
        return area->Controls()
            .Get<platform::ImageList>(list)
            .Item(platform::Variant(int32_t{index}))
            .Picture;
    }
    // Turns pixels into twips at 15 per pixel, the ratio at 96 dpi: 45 pixels become 675.
    static platform::Twips Px(int pixels) { return platform::Twips(pixels * 15); }

    std::shared_ptr<ctlOrientationArea> area;
};

TEST_F(OrientationArea, EveryBlockKindShowsItsOwnPictureAndToolTip)
{
    // Goes through all picture values in groups as large as the diagram. With 14 blocks and 38
    // pictures the groups start at 1, 15 and 29, and the last one fills ten positions.
    for (int first = 1; first <= ctlOrientationArea::kBlockPictures; first += ctlOrientationArea::kBlocks) {
        // Starts with all zeros, so positions the last group does not reach count as empty blocks
        // and take the hidden branch below.
        Blocks blocks{};
        for (int i = 0; i < ctlOrientationArea::kBlocks && first + i <= ctlOrientationArea::kBlockPictures;
             ++i)
            blocks[i] = static_cast<OrientationAreaBlockImage>(first + i);
        area->Configure(oast_Size150, oabrp_None, slt_Standard, slt_Standard, slt_Standard, blocks);
        for (int i = 0; i < ctlOrientationArea::kBlocks; ++i) {
            const int v = blocks[i];
            SCOPED_TRACE("block value " + std::to_string(v));
            platform::Image& img = area->ImgBlock(i);
            EXPECT_EQ(img.Visible(), v != 0);
            if (v == 0) {
                EXPECT_EQ(img.ToolTipText(), "");
                continue;
            }
            ASSERT_FALSE(img.Picture().isNull());
            EXPECT_EQ(img.Picture().cacheKey(), ListPicture("ListImgBlocks", v).cacheKey());
            EXPECT_EQ(img.Width(), Px(45));
            EXPECT_EQ(img.Height(), Px(36));
            const std::string tip = img.ToolTipText();
            EXPECT_EQ(tip, Text(ctlOrientationArea::BlockTextKey(v)));
            // Needed besides the comparison, since a text missing on both sides would compare
            // equal as two empty strings.
            EXPECT_FALSE(tip.empty());
        }
    }
}

TEST_F(OrientationArea, BlockValuesShareTheirToolTipKeyByPairAndTerminal)
{
    struct Case {
        int32_t value;
        const char* key;
    };
    // Mostly the edges of each range: 5 and 12 are the first and last value of one output kind, 13
    // and 20 of the next, 21 and 28 of the third. Zero, 39 and -1 lie outside the pictures and
    // give an empty key.
    const Case cases[] = {{0, ""},
                          {1, "ctlOrientationArea_tooltipCalibration"},
                          {4, "ctlOrientationArea_tooltipFilter"},
                          {5, "ctlOrientationArea_tooltipPulsFreqOutput"},
                          {12, "ctlOrientationArea_tooltipPulsFreqOutput"},
                          {13, "ctlOrientationArea_tooltipCurrentOutput"},
                          {20, "ctlOrientationArea_tooltipCurrentOutput"},
                          {21, "ctlOrientationArea_tooltipStatusOutput"},
                          {28, "ctlOrientationArea_tooltipStatusOutput"},
                          {29, "ctlOrientationArea_tooltipScaling"},
                          {32, "ctlOrientationArea_tooltipSelection"},
                          {33, "ctlOrientationArea_tooltipSelftest"},
                          {36, "ctlOrientationArea_tooltipSensor"},
                          {38, "ctlOrientationArea_tooltipSum"},
                          {39, ""},
                          {-1, ""}};
    for (const auto& c : cases) EXPECT_EQ(ctlOrientationArea::BlockTextKey(c.value), c.key) << c.value;
    // Picture keys are finer than tool tip keys: 21 has its own picture but shares its tool tip
    // with the values up to 28.
    EXPECT_EQ(ctlOrientationArea::BlockPictureKey(21), "oabim_Digital_Status_Out_a_H");
    EXPECT_EQ(ctlOrientationArea::CornerTextKey(2), "ctlOrientationArea_tooltipPROFIbus");
    EXPECT_EQ(ctlOrientationArea::CornerTextKey(9), "");
}

TEST_F(OrientationArea, TheSmallLayoutIsStyleOneOnlyEveryOtherStyleGivesTheTallOne)
{
    struct Case {
        int32_t style;
        int height, inputTop, upperTop, arrow0Top, arrow1Top, labelLeft, busHeight;
        bool tall;
    };
    // Expected positions in pixels. Styles 0 and 3 match style 2 in every column, so only the
    // value 1 selects the small layout.
    const Case cases[] = {{1, 125, 50, 50, 60, 60, 400, 95, false},
                          {2, 150, 55, 37, 65, 47, 376, 118, true},
                          {0, 150, 55, 37, 65, 47, 376, 118, true},
                          {3, 150, 55, 37, 65, 47, 376, 118, true}};
    Blocks blocks{};
    // Every position is filled, so all three groups of blocks are in use while their places are
    // measured.
    blocks.fill(oabim_Filter_N);
    for (const auto& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.style));
        area->Configure(static_cast<OrientationAreaStyle>(c.style), oabrp_None, slt_Standard, slt_Standard,
                        slt_Standard, blocks);
        EXPECT_EQ(area->Width(), Px(560));
        EXPECT_EQ(area->Height(), Px(c.height));
        // Blocks 0 to 3 form the input part, 4 to 8 the upper row and 9 to 13 the lower row; the
        // first and last of each are checked. The lower row stays at 86 in both layouts, while the
        // upper one moves from 50 to 37.
        EXPECT_EQ(area->ImgBlock(0).Top(), Px(c.inputTop));
        EXPECT_EQ(area->ImgBlock(3).Top(), Px(c.inputTop));
        EXPECT_EQ(area->ImgBlock(4).Top(), Px(c.upperTop));
        EXPECT_EQ(area->ImgBlock(8).Top(), Px(c.upperTop));
        EXPECT_EQ(area->ImgBlock(9).Top(), Px(86));
        EXPECT_EQ(area->ImgBlock(13).Top(), Px(86));
        EXPECT_EQ(area->ImgArrow(0).Top(), Px(c.arrow0Top));
        EXPECT_EQ(area->ImgArrow(1).Top(), Px(c.arrow1Top));
        EXPECT_EQ(area->ImgArrow(2).Visible(), c.tall);
        EXPECT_EQ(area->Corner("lblDevice").Visible(), c.tall);
        EXPECT_TRUE(area->Corner("lblIO").Visible());
        EXPECT_TRUE(area->Corner("lblProcInput").Visible());
        EXPECT_EQ(area->Corner("lblIO").Left(), Px(c.labelLeft));
        // The device label is placed even in the small layout, where it is hidden.
        EXPECT_EQ(area->Corner("lblDevice").Left(), Px(c.labelLeft));
        EXPECT_EQ(area->Corner("lblProcInput").Left(), Px(8));
        EXPECT_TRUE(area->ImgOBXBus().Visible());
        EXPECT_EQ(area->ImgOBXBus().Height(), Px(c.busHeight));
    }
}

TEST_F(OrientationArea, ConfigureWithNothingElseShowsLabelsArrowsAndBusOnly)
{
    // The omitted arguments fall back to standard captions and to no blocks at all.
    area->Configure(oast_Size125, oabrp_None);
    for (int i = 0; i < ctlOrientationArea::kBlocks; ++i) EXPECT_FALSE(area->ImgBlock(i).Visible()) << i;
    EXPECT_TRUE(area->ImgArrow(0).Visible());
    EXPECT_TRUE(area->ImgArrow(1).Visible());
    EXPECT_FALSE(area->ImgArrow(2).Visible());
    EXPECT_FALSE(area->ImgLine().Visible());
    EXPECT_EQ(area->ImgOBXBus().Picture().cacheKey(), ListPicture("ListImgOBXBus", 1).cacheKey());
    EXPECT_EQ(area->Corner("lblProcInput").Caption(), Text("ctlOrientationArea_lblProcInput"));
    EXPECT_EQ(area->Corner("lblIO").Caption(), Text("ctlOrientationArea_lblIO"));
}

TEST_F(OrientationArea, TheBranchLineSitsRightOfItsBlockOrStaysWhereItWas)
{
    // Read before the first Configure, because the first case expects the line to stay at its
    // design position.
    const platform::Twips designLeft = area->ImgLine().Left();
    struct Case {
        int32_t position;
        bool shown;
        platform::Twips left;
    };
    // The order of the cases matters, since they share one area. Position 1 runs first and expects
    // the line unmoved. Positions 2 to 5 put it at the block's left edge plus its width of 45, so
    // 2 gives 272 + 45 = 317. Values 0 and 6 follow 5 and expect the line at 479, where 5 had put
    // it.
    const Case cases[] = {{1, false, designLeft},  {2, true, Px(272 + 45)}, {3, true, Px(326 + 45)},
                          {4, true, Px(380 + 45)}, {5, true, Px(434 + 45)}, {0, true, Px(434 + 45)},
                          {6, true, Px(434 + 45)}};
    for (const auto& c : cases) {
        SCOPED_TRACE("branch " + std::to_string(c.position));
        area->Configure(oast_Size150, static_cast<OrientationAreaBranchPos>(c.position));
        EXPECT_EQ(area->ImgLine().Visible(), c.shown);
        EXPECT_EQ(area->ImgLine().Left(), c.left);
        // The top is checked only while the line is shown.
        if (c.shown) {
            EXPECT_EQ(area->ImgLine().Top(), Px(75));
        }
    }
}

TEST_F(OrientationArea, CornerSelectionsReplaceTheCaptionAlsoAfterALanguageChange)
{
    // The three selections are the standard one, which keeps the usual caption, a named one with
    // fixed text, and 9, which has no text key and so leaves the caption empty.
    area->Configure(oast_Size150, oabrp_None, slt_Standard, slt_HART, static_cast<SpecificLabelText>(9));
    EXPECT_EQ(area->Corner("lblProcInput").Caption(), Text("ctlOrientationArea_lblProcInput"));
    EXPECT_EQ(area->Corner("lblIO").Caption(), "HART");
    EXPECT_EQ(area->Corner("lblDevice").Caption(), "");

    // A language change writes the captions anew. It has to apply the selections again, or the
    // standard texts would replace "HART" and the empty caption.
    area->SetLanguage(9);
    EXPECT_EQ(area->Corner("lblIO").Caption(), "HART");
    EXPECT_EQ(area->Corner("lblDevice").Caption(), "");
    EXPECT_NE(Trace().find("ctlOrientationArea-IPrivateGUI_SetLanguage"), std::string::npos);
}

TEST_F(OrientationArea, ANewLocaleOfTheContainerTranslatesOnlyAnInitialisedArea)
{
    area->Configure(oast_Size125, oabrp_None, slt_Standard, slt_ProfiBus);
    // Blanked by hand, so a translation shows itself by bringing the text back.
    area->Corner("lblIO").SetCaption("");
    platform::AmbientProperties ambient;
    ambient.LocaleID = 2057;
    area->SetHostAmbient(ambient);
    EXPECT_EQ(area->Corner("lblIO").Caption(), "PROFIBUS");

    ASSERT_TRUE(area->PrepareToRelease());
    area->Corner("lblIO").SetCaption("");
    // A locale different from the one before, so the blank caption cannot be explained by the
    // locale being unchanged.
    ambient.LocaleID = 1033;
    area->SetHostAmbient(ambient);
    EXPECT_EQ(area->Corner("lblIO").Caption(), "");
}

TEST_F(OrientationArea, ASecondConfigureLeavesNoTraceOfTheFirst)
{
    // The first set-up uses what the second does not: the tall layout, the branch line and blocks
    // at both ends of the lower row.
    area->Configure(
        oast_Size150, oabrp_AfterBlockImage5, slt_Standard, slt_Standard, slt_Standard,
        {oabim_Sensor_H, oabim_Calib_N, oabim_None, oabim_None, oabim_Sum_N, oabim_None, oabim_None,
         oabim_None, oabim_None, oabim_Scaling_N, oabim_None, oabim_None, oabim_None, oabim_Sum_H});
    // Only two blocks are listed and the rest of the array is zero, so whatever the first call had
    // shown there must be cleared actively.
    area->Configure(oast_Size125, oabrp_None, slt_Standard, slt_Standard, slt_Standard,
                    {oabim_None, oabim_Calib_H});
    EXPECT_FALSE(area->ImgBlock(0).Visible());
    EXPECT_EQ(area->ImgBlock(0).ToolTipText(), "");
    EXPECT_EQ(area->BlockValue(0), oabim_None);
    EXPECT_TRUE(area->ImgBlock(1).Visible());
    EXPECT_EQ(area->BlockValue(1), oabim_Calib_H);
    EXPECT_FALSE(area->ImgBlock(9).Visible());
    EXPECT_FALSE(area->ImgBlock(13).Visible());
    EXPECT_FALSE(area->ImgLine().Visible());
    EXPECT_FALSE(area->Corner("lblDevice").Visible());
}

TEST_F(OrientationArea, ABlockValueWithoutPictureIsRefusedBeforeAnythingChanges)
{
    area->Configure(oast_Size125, oabrp_None, slt_Standard, slt_Standard, slt_Standard, kSampleChain);
    Blocks bad = kSampleChain;
    // One above the last value that has a picture. It sits at position 3, behind valid blocks, so
    // checking blocks one by one while applying them would already have changed the diagram.
    bad[3] = static_cast<OrientationAreaBlockImage>(39);
    EXPECT_THROW(area->Configure(oast_Size150, oabrp_None, slt_Standard, slt_Standard, slt_Standard, bad),
                 platform::VbError);
    // The refused call asked for the tall layout, so a height still at 125 shows that the check
    // comes before the layout as well.
    EXPECT_EQ(area->Height(), Px(125));
    EXPECT_EQ(area->BlockValue(3), oabim_Selftest_N);
    EXPECT_TRUE(area->ImgBlock(3).Visible());
}

TEST_F(OrientationArea, ConfigureOutsideInitAndReleaseFailsToTheCaller)
{
    EXPECT_TRUE(area->PrepareToRelease());
    // After the release the area counts as not set up, and Configure reports this by throwing.
    EXPECT_THROW(area->Configure(oast_Size125, oabrp_None), platform::VbError);
    // A second release still agrees and merely notes in the trace that no id was held, so callers
    // may release twice.
    EXPECT_TRUE(area->PrepareToRelease());
    EXPECT_NE(Trace().find("ctlOrientationArea-IDtmActiveXControl_PrepareToRelease: m_InvokeId not "
                           "available-Return Value = TRUE"),
              std::string::npos);
}

TEST_F(OrientationArea, ALockChangeLeavesTheDiagramAsItIs)
{
    area->Configure(oast_Size125, oabrp_None, slt_Standard, slt_Standard, slt_Standard, kSampleChain);
    area->LockStateChanged(true);
    // The sample chain fills positions 0 to 8; the rest are empty and hidden anyway.
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(area->ImgBlock(i).Visible()) << i;
    // Position 7 holds the highlighted block.
    EXPECT_TRUE(area->ImgBlock(7).Enabled());
}

TEST_F(OrientationArea, PicturesForAPerson)
{
    area->Configure(oast_Size125, oabrp_None, slt_Standard, slt_Standard, slt_Standard, kSampleChain);
    SavePicture(area->Widget(), "orientation_area_125.png");
    SavePicture(area->Widget(), "orientation_area_125@2x.png", 2.0);

    // Mixes highlighted and normal blocks, fills both rows except position 9, and adds the branch
    // line and two corner selections, so one picture shows nearly every part of the tall layout.
    area->Configure(
        oast_Size150, oabrp_AfterBlockImage4, slt_Standard, slt_HART, slt_TOTBlock,
        {oabim_Sensor_N, oabim_Calib_H, oabim_Filter_N, oabim_Selftest_N, oabim_Selection_N,
         oabim_Pulse_Freq_B_H, oabim_Digital_Status_Out_C_N, oabim_Scaling_N, oabim_Current_Out_D_N,
         oabim_None, oabim_Sum_N, oabim_Sum_H, oabim_Digital_Status_Out_d_H, oabim_Pulse_Freq_C_N});
    SavePicture(area->Widget(), "orientation_area_150.png");

    // Every picture of the diagram at 100 % and 200 %, block values in rows of pairs.
    for (const qreal scale : {1.0, 2.0}) {
        // The image grows with the scale, and the device pixel ratio set below keeps the drawing
        // coordinates the same: at 2.0 it has 800 by 660 pixels but is still painted as 400 by
        // 330.
        QImage sheet(QSize(8 * 50, 330) * scale, QImage::Format_ARGB32_Premultiplied);
        sheet.setDevicePixelRatio(scale);
        sheet.fill(platform::ToQColor(ctlOrientationArea::kBackground));
        QPainter p(&sheet);
        for (int v = 1; v <= ctlOrientationArea::kBlockPictures; ++v) {
            const QPixmap pic =
                TolvanePictures::Load("OrientationArea", ctlOrientationArea::BlockPictureKey(v), {}, scale);
            ASSERT_FALSE(pic.isNull()) << v;
            // Eight pictures per row in cells of 50 by 40. Value 10 lands at x = 1 * 50 + 2 = 52
            // and y = 1 * 40 + 2 = 42; value 38 is in the fifth row at y = 162, clear of the extra
            // pictures at 205.
            p.drawPixmap(((v - 1) % 8) * 50 + 2, ((v - 1) / 8) * 40 + 2, pic);
        }
        int x = 2;
        for (const char* key :
             {"oabus_Size125", "oabus_Size150", "oaar_RightArrow", "oabrs_TopToRight_90_Deg"}) {
            const QPixmap pic = TolvanePictures::Load("OrientationArea", key, {}, scale);
            ASSERT_FALSE(pic.isNull()) << key;
            p.drawPixmap(x, 205, pic);
            // Advances by the logical width, because a picture loaded for 200 % has twice as many
            // pixels as it takes up on the sheet.
            x += int(pic.deviceIndependentSize().width()) + 10;
        }
        // Painting is ended before the image is saved, so that all drawing has reached it.
        p.end();
        // Each scale has its own file name, so the second pass does not overwrite the first.
        EXPECT_TRUE(sheet.save(QString::fromStdString(
            (TestTmp() / (scale == 1.0 ? "orientation_pictures.png" : "orientation_pictures@2x.png"))
                .string())));
    }
}

}  // namespace
}  // namespace tolvane::widgettest
