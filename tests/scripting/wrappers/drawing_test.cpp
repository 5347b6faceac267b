/*
 * Paints from scripts onto two 40 by 40 images and checks single pixels, then tries the colour
 * helpers of TKavGraphUtil. Canvas() opens a painter on an image, wraps it in a shared surface and
 * gives the script a TKavCanvas over it. Pixels are read after the painters have ended. Script
 * colours hold red in the lowest byte, so 0x0000FF is red and 0xFF0000 would be blue.
 */
#include "scripting/wrappers/drawing.h"

#include <QImage>

#include "scripting/engine/script_control.h"
#include "tests/support/company_test.h"

namespace {

// Two canvases over pictures, as a control hands them to a script while it paints.
class Drawing : public CompanyTest {
 protected:
  Drawing() {
    target.fill(Qt::white);
    source.fill(Qt::white);
    control.AddObject("Hedef", Canvas(target, target_painter));
    control.AddObject("Kaynak", Canvas(source, source_painter));
    control.AddObject("Grafik", std::make_unique<TKavGraphUtil>());
  }

  QObject* Canvas(QImage& image, QPainter& painter) {
    painter.begin(&image);
    surfaces.push_back(
        std::make_shared<TCanvasSurface>(TCanvasSurface{.painter = &painter, .owner = &owner}));
    // The vector owns the canvases through pointers, so the address handed to the script stays
    // valid when the vector grows.
    return canvases.emplace_back(std::make_unique<TKavCanvas>(surfaces.back())).get();
  }

  QObject owner;
  QImage target{40, 40, QImage::Format_RGB32}, source{40, 40, QImage::Format_RGB32};
  // Declared after the images so that the painters are destroyed first; a QPainter must not
  // outlive the image it paints on.
  QPainter target_painter, source_painter;
  std::vector<TCanvasRef> surfaces;
  std::vector<std::unique_ptr<TKavCanvas>> canvases;
  TScriptControl control;
};

TEST_F(Drawing, PaintsWithTheBrushAndPenAndCopiesBetweenCanvases) {
  // The red square is copied from 0..10 to 20..30. The white rectangle with a black outline is
  // then filled with green from its middle: the outline stays black, and the fill doesn't leak out
  // to (15, 15).
  control.ExecuteStatement(
      "Kaynak.Brush.Color = 0x0000FF; Kaynak.Pen.Style = 5; Kaynak.Rectangle(0, 0, 10, 10);"
      "var from = Grafik.NewRect(); from.Right = 10; from.Bottom = 10;"
      "var to = Grafik.NewRect(); to.Left = 20; to.Top = 20; to.Right = 30; to.Bottom = 30;"
      "Hedef.CopyRect(to, Kaynak, from);"
      "Hedef.Pen.Color = 0; Hedef.Rectangle(0, 0, 10, 10); Hedef.Brush.Color = 0x00FF00; Hedef.FloodFill(5, "
      "5, 0, 0);");
  source_painter.end();
  target_painter.end();
  EXPECT_EQ(source.pixelColor(4, 4), QColor(Qt::red));
  EXPECT_EQ(target.pixelColor(24, 24), QColor(Qt::red));
  EXPECT_EQ(target.pixelColor(4, 4), QColor(Qt::green));
  EXPECT_EQ(target.pixelColor(0, 0), QColor(Qt::black));
  EXPECT_EQ(target.pixelColor(15, 15), QColor(Qt::white));
  EXPECT_THROW(control.Eval("Hedef.ClipRect"), EScriptError);  // the painting has ended
}

// A pen mode combines the pen's colour with what is under it: 11 is NOT (pen OR screen), 13 NOT (pen AND
// screen).
TEST_F(Drawing, ThePenModeCombinesThePenWithTheScreen) {
  // The screen is black and the pen white. Mode 11 gives NOT (white OR black), which is black, and
  // mode 13 gives NOT (white AND black), which is white. A plain pen would have drawn both lines
  // white.
  control.ExecuteStatement(
      "var all = Grafik.NewRect(); all.Right = 40; all.Bottom = 40; Hedef.Brush.Color = 0; "
      "Hedef.FillRect(all);"
      "Hedef.Pen.Color = 0xFFFFFF; Hedef.Pen.Mode = 11; Hedef.MoveTo(0, 5); Hedef.LineTo(9, 5);"
      "Hedef.Pen.Mode = 13; Hedef.MoveTo(0, 7); Hedef.LineTo(9, 7);");
  target_painter.end();
  EXPECT_EQ(target.pixelColor(3, 5), QColor(Qt::black));
  EXPECT_EQ(target.pixelColor(3, 7), QColor(Qt::white));
}

// A copy is a raster operation of the brush, the source and the destination, plain copying by default.
TEST_F(Drawing, CopiesByTheCanvasCopyMode) {
  // The same value as 0xCC0020, the plain copy used first below.
  EXPECT_EQ(control.Eval("Hedef.CopyMode"), 13369376);
  // Four copies lie side by side, ten pixels each, so the pixels at 5, 15, 25 and 35 each show one
  // mode. The source is red, the destination white and the brush green.
  control.ExecuteStatement(
      "Kaynak.Brush.Color = 0x0000FF; Kaynak.Pen.Style = 5; Kaynak.Rectangle(0, 0, 11, 11);"
      "var from = Grafik.NewRect(); from.Right = 10; from.Bottom = 10; Hedef.Brush.Color = 0x00FF00;"
      "function copy(mode, left) {"
      "  var to = Grafik.NewRect(); to.Left = left; to.Right = left + 10; to.Bottom = 10;"
      "  Hedef.CopyMode = mode; Hedef.CopyRect(to, Kaynak, from); }"
      "copy(0xCC0020, 0); copy(0x550009, 10); copy(0x660046, 20); copy(0xF00021, 30);");
  target_painter.end();
  EXPECT_EQ(target.pixelColor(5, 5), QColor(Qt::red));
  EXPECT_EQ(target.pixelColor(15, 5), QColor(Qt::black)) << "the destination inverted";
  EXPECT_EQ(target.pixelColor(25, 5), QColor(Qt::cyan)) << "red XOR white";
  EXPECT_EQ(target.pixelColor(35, 5), QColor(Qt::green)) << "the brush";
}

// The luminance moves the colour's lightness, on a scale of 240, up or down.
TEST_F(Drawing, LightensAndDarkensAColourByItsLightness) {
  // A step of 48 is a fifth of 240: black rises to 0.2, or 33 hex, and white falls to 0.8, or cc.
  // Red goes from lightness 0.5 to 0.7, which is ff6666 on the web and 6666ff in script order. A
  // negative highlight acts as a shadow, and black can't get darker.
  EXPECT_EQ(control.Eval("[Grafik.HighlightColor(0, 48), Grafik.ShadowColor(0xFFFFFF, 48),"
                         " Grafik.HighlightColor(0xFFFFFF, -48), Grafik.HighlightColor(0x0000FF, 48),"
                         " Grafik.ShadowColor(0, 48)].map(function (c) { return c.toString(16); }).join()"),
            "333333,cccccc,cccccc,6666ff,0");
}

TEST_F(Drawing, NamesColoursAsTheWebDoes) {
  // Web notation puts red first, so FF0000 becomes 255. The hash sign is optional and names ignore
  // case, but a name comes back in lower case.
  EXPECT_EQ(
      control.Eval("[Grafik.WebColorToColor('#FF0000'), Grafik.WebColorToColor('FF0000'),"
                   " Grafik.WebNameToColor('RED'), Grafik.WebNameToColor('red'), Grafik.ColorToWebName(255)]"
                   ".join()"),
      "255,255,255,255,red");
  // Too few digits, an unknown name, and a name that stands for no solid colour all fail with the
  // same message.
  for (const char* wrong : {"Grafik.WebColorToColor('FF00')", "Grafik.WebNameToColor('kirmizi')",
                            "Grafik.WebNameToColor('transparent')"}) {
    try {
      control.Eval(wrong);
      ADD_FAILURE() << wrong;
    } catch (const EScriptError& error) {
      EXPECT_EQ(error.Error().Description, "Invalid Color string");
    }
  }
  // Each read of ClipRect hands out a rectangle of its own, so changing one leaves the canvas at
  // its width of 40.
  EXPECT_EQ(control.Eval("var c = Hedef.ClipRect; c.Right = 1; Hedef.ClipRect.Right"), 40);
}

}  // namespace
