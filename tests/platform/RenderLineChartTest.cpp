/*
 * Checks where LineChart puts its points and that lines, dots and axes are drawn there. The
 * fixture places a 220 by 120 chart at (100, 100), so the tests add 100 to chart positions to get
 * screen pixels.
 */
#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "platform/ui/LineChart.h"

namespace folimo {
namespace {

using test::kBlue;
using test::kRed;
using test::kBlack;
using test::ScreenPixel;

class RenderLineChart : public test::RenderTest {
protected:
    LineChart* chart = nullptr;
    void SetUp() override {
        Node* area = test::MakeScreenCanvas("Canvas");
        Node* box = test::MakeBox(*area, "Chart", 100, 100, 220, 120);
        chart = box->AddComponent<LineChart>();
        chart->color = {1, 0, 0, 1};
        // Lines and dots differ in colour from the red axes, so a probed pixel tells which was
        // hit.
        chart->lineColor = chart->dotColor = {0, 0, 1, 1};
        chart->dotSize = 10;
        chart->lineWidth = 4;
    }
};

TEST_F(RenderLineChart, PointsSpreadAcrossTheWidthAndRiseToTheMaximum) {
    for (double v : {0.0, 5.0, 10.0}) chart->AddData(0, v);
    chart->SetYMax(10);
    // Half a dot in from each edge: x from 5 to 215, y from 5 to 115.
    struct Case {
        int index;
        Vector2 at;
    };
    // A width of 220 less one dot leaves 210, so three points lie 105 apart: 5, 110 and 215. The
    // value 5 of 10 sits at 5 + 0.5 * 110 = 60.
    const Case cases[] = {{0, {5, 5}}, {1, {110, 60}}, {2, {215, 115}}};
    for (const auto& c : cases) {
        const Vector2 p = chart->PointPosition(0, c.index);
        EXPECT_DOUBLE_EQ(p.x, c.at.x) << c.index;
        EXPECT_DOUBLE_EQ(p.y, c.at.y) << c.index;
    }
    const ImageData& frame = test::DrawScreen();
    EXPECT_EQ(ScreenPixel(frame, 100 + 215, 100 + 115), kBlue) << "the top dot";
    EXPECT_EQ(ScreenPixel(frame, 100 + 160, 100 + 87), kBlue) << "on the line between the last two";
    EXPECT_EQ(ScreenPixel(frame, 100 + 160, 100 + 20), kBlack) << "below the line";
    EXPECT_EQ(ScreenPixel(frame, 100 + 150, 100), kRed) << "the x axis";
    EXPECT_EQ(ScreenPixel(frame, 100, 100 + 100), kRed) << "the y axis";
}

TEST_F(RenderLineChart, AZeroMaximumLaysThePointsOnTheAxisAndClearingEmptiesIt) {
    chart->AddData(0, 3);
    chart->AddData(0, 150);
    chart->SetYMax(0);
    // A maximum of 0 gives no ratio to scale by, so the point stays at the bottom.
    EXPECT_DOUBLE_EQ(chart->PointPosition(0, 1).y, 5);
    chart->SetYMax(100);
    EXPECT_DOUBLE_EQ(chart->PointPosition(0, 1).y, 115) << "a value above the maximum stays at the top";
    chart->ClearData();
    EXPECT_TRUE(chart->Series(0).empty());
    const ImageData& frame = test::DrawScreen();
    // Before clearing, the line from about (5, 8) to (215, 115) ran through this point.
    EXPECT_EQ(ScreenPixel(frame, 100 + 110, 100 + 60), kBlack);
}

}  // namespace
}  // namespace folimo
