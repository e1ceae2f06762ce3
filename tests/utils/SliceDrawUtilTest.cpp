/*
 * Checks SliceDrawUtil's drawing helpers by reading the command list a Graphics records instead of
 * rendering it. describe formats one command as text and recorded turns a whole Graphics into a
 * list of such strings, so each test compares one expected call sequence and a failure shows the
 * drawing as readable calls. The tests cover the outlined rectangle and line helpers with default
 * and explicit styles, debug rectangles sized from a sprite's children or added as new child
 * sprites, and drawWedge's split of an arc into curves, its control points and its edge shapes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <variant>
#include <vector>

#include "platform/flash/display/Graphics.h"
#include "platform/flash/display/Sprite.h"
#include "utils/SliceDrawUtil.h"

namespace {

namespace gfx = flash::display::gfx;
using flash::display::Graphics;
using flash::display::GraphicsCommand;
using flash::display::Sprite;
using utils::SliceDrawUtil;

// Readable names for a recorded sequence, so a failure shows what was drawn.
std::string describe(const GraphicsCommand& c) {
    char buf[160];
    if (auto* s = std::get_if<gfx::LineStyle>(&c)) {
        // A LineStyle without thickness is the off switch the helpers end with, so it prints with
        // no arguments.
        if (!s->thickness) return "lineStyle()";
        std::snprintf(buf, sizeof buf, "lineStyle(%g,0x%06X,%g)", *s->thickness, s->color, s->alpha);
    } else if (auto* f = std::get_if<gfx::BeginFill>(&c)) {
        std::snprintf(buf, sizeof buf, "beginFill(0x%06X,%g)", f->color, f->alpha);
    } else if (std::holds_alternative<gfx::EndFill>(c)) {
        return "endFill()";
    } else if (auto* r = std::get_if<gfx::DrawRect>(&c)) {
        std::snprintf(buf, sizeof buf, "drawRect(%g,%g,%g,%g)", r->x, r->y, r->width, r->height);
    } else if (auto* m = std::get_if<gfx::MoveTo>(&c)) {
        // Path points use four decimals so trigonometric rounding noise cannot break the string
        // compare; rect and style values are exact and use %g.
        std::snprintf(buf, sizeof buf, "moveTo(%.4f,%.4f)", m->x, m->y);
    } else if (auto* l = std::get_if<gfx::LineTo>(&c)) {
        std::snprintf(buf, sizeof buf, "lineTo(%.4f,%.4f)", l->x, l->y);
    } else if (auto* q = std::get_if<gfx::CurveTo>(&c)) {
        std::snprintf(buf, sizeof buf, "curveTo(%.4f,%.4f,%.4f,%.4f)", q->controlX, q->controlY, q->anchorX,
                      q->anchorY);
    } else {
        return "other";
    }
    return buf;
}

std::vector<std::string> recorded(const Graphics& g) {
    std::vector<std::string> out;
    for (const auto& c : g.commands()) out.push_back(describe(c));
    return out;
}

using Calls = std::vector<std::string>;

TEST(SliceDrawUtil, DrawRectangleAddsOneOutlinedRectangleAndSwitchesTheOutlineOff) {
    Graphics g;
    SliceDrawUtil::drawRectangle(g, 1, 2, 30, 40);
    // Thickness 0 is still a real outline, printed as lineStyle(0,...), unlike the empty off
    // switch.
    SliceDrawUtil::drawRectangle(g, 0, 0, 140, 60, 0, 0x123456, 0.5, 0xABCDEF, 0.01);
    // Each call is self-contained, outline, fill, rect, endFill and a closing lineStyle(), so two
    // calls simply concatenate.
    EXPECT_EQ(recorded(g), (Calls{"lineStyle(1,0x333333,1)", "beginFill(0x666666,1)", "drawRect(1,2,30,40)",
                                  "endFill()", "lineStyle()", "lineStyle(0,0x123456,0.5)", "beginFill(0xABCDEF,0.01)",
                                  "drawRect(0,0,140,60)", "endFill()", "lineStyle()"}));
}

TEST(SliceDrawUtil, DrawlineDrawsOneSegmentAndSwitchesTheOutlineOff) {
    Graphics g;
    SliceDrawUtil::drawline(g, 1, 2, 3, 4);
    SliceDrawUtil::drawline(g, -1, -2, 5, 6, 3, 0x00FF00, 0.25);
    // drawline defaults to a 1-pixel white line and, having no fill, records only the style, the
    // segment and the off switch.
    EXPECT_EQ(recorded(g), (Calls{"lineStyle(1,0xFFFFFF,1)", "moveTo(1.0000,2.0000)", "lineTo(3.0000,4.0000)",
                                  "lineStyle()", "lineStyle(3,0x00FF00,0.25)", "moveTo(-1.0000,-2.0000)",
                                  "lineTo(5.0000,6.0000)", "lineStyle()"}));
}

TEST(SliceDrawUtil, DebugRectangleClearsThenOutlinesTheChildrensBounds) {
    for (bool centred : {false, true}) {
        SCOPED_TRACE(centred ? "centred" : "top-left");
        Sprite sprite;
        // The sprite's own drawing is far bigger than its child: it must be gone before the size is read.
        SliceDrawUtil::drawRectangle(sprite.graphics, -500, -500, 1000, 1000);
        auto child = std::make_shared<Sprite>();
        child->graphics.beginFill(0);
        child->graphics.drawRect(10, 20, 30, 40);
        child->graphics.endFill();
        sprite.addChild(child);

        SliceDrawUtil::dravDebugRectangle(sprite, centred);
        // Only the child's 30 x 40 size is used, not its offset (10, 20): top-left puts the rect
        // at 0, 0 and centred at -30/2 = -15, -40/2 = -20. The outline is 2 pixels of 0xFF3333
        // around a fill with alpha 0.
        Calls expected = {"lineStyle(2,0xFF3333,1)", "beginFill(0x000000,0)",
                          centred ? "drawRect(-15,-20,30,40)" : "drawRect(0,0,30,40)", "endFill()", "lineStyle()"};
        EXPECT_EQ(recorded(sprite.graphics), expected);
    }
}

TEST(SliceDrawUtil, DebugRectangleSpriteIsAddedLastThenPlacedAndRotated) {
    Sprite parent;
    parent.addChild(std::make_shared<Sprite>());
    // Position (5, 6) and rotation 30 are set on the new sprite, while its rectangle is drawn at
    // the sprite's own origin.
    SliceDrawUtil::addDebugRectangleSprite(parent, 5, 6, 70, 80, 30);
    SliceDrawUtil::addDebugRectangleSprite(parent, 0, 0, 1, 2, 0, 4, 0x010203, 0.5, 0x040506, 0.75);
    ASSERT_EQ(parent.numChildren(), 3);
    // Index 0 is the child added beforehand, so the new sprites sit at 1 and 2 in call order.
    auto first = std::dynamic_pointer_cast<Sprite>(parent.getChildAt(1));
    auto second = std::dynamic_pointer_cast<Sprite>(parent.getChildAt(2));
    ASSERT_TRUE(first && second);
    // The default fill here is 0xFF0000, not drawRectangle's 0x666666.
    EXPECT_EQ(recorded(first->graphics), (Calls{"lineStyle(1,0x333333,1)", "beginFill(0xFF0000,1)",
                                                "drawRect(0,0,70,80)", "endFill()", "lineStyle()"}));
    EXPECT_EQ(std::make_tuple(first->x, first->y, first->rotation), std::make_tuple(5.0, 6.0, 30.0));
    EXPECT_EQ(recorded(second->graphics), (Calls{"lineStyle(4,0x010203,0.5)", "beginFill(0x040506,0.75)",
                                                 "drawRect(0,0,1,2)", "endFill()", "lineStyle()"}));
}

TEST(SliceDrawUtil, WedgeUsesNoMoreThan45DegreesPerSegment) {
    struct Case {
        double arc;
        int segments;
    };
    // Segments = ceil(|arc| / 45): 45 needs 1, 45.5 needs 2, 360 needs 8; a negative arc counts
    // the same and arc 0 needs none.
    for (Case c : std::vector<Case>{{0, 0}, {10, 1}, {45, 1}, {45.5, 2}, {90, 2}, {90.5, 3}, {360, 8}, {-90, 2},
                                   {-45.5, 2}}) {
        SCOPED_TRACE(c.arc);
        Graphics g;
        // Centre (0, 0), start angle 30, then the arc, outer radii 50 x 40 and inner radii 20 x
        // 10.
        SliceDrawUtil::drawWedge(g, 0, 0, 30, c.arc, 50, 40, 20, 10);
        // beginFill, moveTo, lineTo, n curves, lineTo, n curves, endFill.
        ASSERT_EQ(g.commands().size(), static_cast<std::size_t>(5 + 2 * c.segments));
        int curves = 0;
        int lineStyles = 0;
        for (const auto& cmd : g.commands()) {
            curves += std::holds_alternative<gfx::CurveTo>(cmd);
            lineStyles += std::holds_alternative<gfx::LineStyle>(cmd);
        }
        EXPECT_EQ(curves, 2 * c.segments);
        EXPECT_EQ(lineStyles, 0) << "the wedge keeps whatever outline is current";
    }
}

TEST(SliceDrawUtil, WedgeOfAQuarterRing) {
    // Centre (100, 50), 0 to 90 degrees counter-clockwise on screen (towards
    // smaller y), outer circle of radius 20, inner ellipse 8 x 4.
    Graphics g;
    SliceDrawUtil::drawWedge(g, 100, 50, 0, 90, 20, 20, 8, 4, 0x00FF00, 0.5);
    const double t = std::tan(std::numbers::pi / 8);  // half a 45-degree segment
    const double h = std::sqrt(0.5);                  // cos and sin of 45 degrees
    // Each control point is where the tangents at its segment's ends meet.
    char buf[8][80];
    std::snprintf(buf[0], 80, "curveTo(%.4f,%.4f,%.4f,%.4f)", 120.0, 50 - 20 * t, 100 + 20 * h, 50 - 20 * h);
    std::snprintf(buf[1], 80, "curveTo(%.4f,%.4f,%.4f,%.4f)", 100 + 20 * t, 30.0, 100.0, 30.0);
    // The inner arc runs back from 90 to 0 degrees on the 8 x 4 ellipse, so x offsets scale by 8
    // and y offsets by 4.
    std::snprintf(buf[2], 80, "curveTo(%.4f,%.4f,%.4f,%.4f)", 100 + 8 * t, 46.0, 100 + 8 * h, 50 - 4 * h);
    std::snprintf(buf[3], 80, "curveTo(%.4f,%.4f,%.4f,%.4f)", 108.0, 50 - 4 * t, 108.0, 50.0);
    // The path starts on the inner ellipse at (108, 50), goes out to (120, 50), curves along the
    // outer circle to (100, 30), comes in to (100, 46), and curves back to the start.
    EXPECT_EQ(recorded(g), (Calls{"beginFill(0x00FF00,0.5)", "moveTo(108.0000,50.0000)", "lineTo(120.0000,50.0000)",
                                  buf[0], buf[1], "lineTo(100.0000,46.0000)", buf[2], buf[3], "endFill()"}));
}

TEST(SliceDrawUtil, WedgeEdgeShapes) {
    {
        SCOPED_TRACE("negative arc turns clockwise on screen, towards larger y");
        Graphics g;
        SliceDrawUtil::drawWedge(g, 0, 0, 0, -90, 10, 10, 0, 0);
        // commands[4] is the second outer curve; its anchor ends the arc at 0 - 90 degrees,
        // straight down on screen.
        const auto& outerEnd = std::get<gfx::CurveTo>(g.commands()[4]);
        EXPECT_NEAR(outerEnd.anchorX, 0, 1e-9);
        EXPECT_NEAR(outerEnd.anchorY, 10, 1e-9);
    }
    {
        SCOPED_TRACE("inner radii 0: a pie slice whose inner path stays at the centre");
        Graphics g;
        SliceDrawUtil::drawWedge(g, 7, 9, 0, 90, 10, 10, 0, 0);
        // With inner radii 0, the start, the inner end and every inner control point collapse onto
        // the centre (7, 9).
        EXPECT_EQ(describe(g.commands()[1]), "moveTo(7.0000,9.0000)");
        EXPECT_EQ(describe(g.commands()[5]), "lineTo(7.0000,9.0000)");
        EXPECT_EQ(describe(g.commands()[6]), "curveTo(7.0000,9.0000,7.0000,9.0000)");
    }
    {
        SCOPED_TRACE("arc 0: out along the start radius and back, no curve");
        Graphics g;
        SliceDrawUtil::drawWedge(g, 0, 0, 90, 0, 10, 10, 5, 5, 0x112233);
        // Start angle 90 points up on screen, so the inner point is (0, -5) and the outer (0,
        // -10); with no segments the path goes straight back.
        EXPECT_EQ(recorded(g), (Calls{"beginFill(0x112233,1)", "moveTo(0.0000,-5.0000)", "lineTo(0.0000,-10.0000)",
                                      "lineTo(0.0000,-5.0000)", "endFill()"}));
    }
}

}  // namespace
