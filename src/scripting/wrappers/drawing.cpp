/*
 * Lets scripts paint with the QPainter of a control, using plain numbers for colours and styles
 * and small objects for rectangles, points, fonts, pens and brushes. A canvas and its brush and
 * pen share one TCanvasSurface; drawing goes through PainterOf, which raises a warning once the
 * painter or its owner is gone. Brush, pen and font settings live in the painter itself, whereas
 * the pen position, copy mode and lock count live in the surface. Rectangles arrive through
 * ScriptRect, which turns the script's outer right and bottom edges into the inclusive corners of
 * QRect.
 */
#include "scripting/wrappers/drawing.h"

#include <QImage>
#include <QLinearGradient>
#include <QRegularExpression>
#include <QtMath>

#include "core/baselib/warning.h"
#include "platform/base/text.h"

namespace {

// Raised when a script still holds a font, brush, pen or canvas whose control or painter can no
// longer be used.
constexpr int kObjectGone = -94402;

// The position in the table is the number a script uses, so the order must stay: 0 is solid, 1 is
// no brush. The entries differ, so each number that is set reads back as itself.
constexpr Qt::BrushStyle kBrushStyles[] = {Qt::SolidPattern, Qt::NoBrush,         Qt::HorPattern,
                                           Qt::VerPattern,   Qt::FDiagPattern,    Qt::BDiagPattern,
                                           Qt::CrossPattern, Qt::DiagCrossPattern};
// Ordinals 0 and 6 are both a solid line, so a pen set to 6 reads back as 0.
constexpr Qt::PenStyle kPenStyles[] = {Qt::SolidLine,      Qt::DashLine, Qt::DotLine,  Qt::DashDotLine,
                                       Qt::DashDotDotLine, Qt::NoPen,    Qt::SolidLine};

// The pen modes by their ordinals, from pmBlack to pmNotXor.
constexpr QPainter::CompositionMode kPenModes[] = {
    QPainter::CompositionMode_Clear,
    QPainter::RasterOp_SourceOrDestination,  // white: approximated
    QPainter::CompositionMode_Destination,     QPainter::RasterOp_NotDestination,
    QPainter::CompositionMode_SourceOver,      QPainter::RasterOp_NotSource,
    QPainter::RasterOp_SourceOrNotDestination, QPainter::RasterOp_SourceAndNotDestination,
    QPainter::RasterOp_NotSourceOrDestination, QPainter::RasterOp_NotSourceAndDestination,
    QPainter::RasterOp_SourceOrDestination,    QPainter::RasterOp_NotSourceAndNotDestination,
    QPainter::RasterOp_SourceAndDestination,   QPainter::RasterOp_NotSourceOrNotDestination,
    QPainter::RasterOp_SourceXorDestination,   QPainter::RasterOp_NotSourceXorDestination,
};

// Turns a Qt value back into its ordinal; the first match wins. A value outside the table, such as
// a gradient brush or a custom dash, reads as 0.
template <typename Table>
int IndexIn(const Table& table, auto value) {
  for (int i = 0; i < static_cast<int>(std::size(table)); ++i)
    if (table[i] == value) return i;
  return 0;
}

// The way in for ordinals from scripts. Callers look the value up before they touch the painter,
// so a number out of range throws and leaves the old setting in place.
template <typename Table>
auto Checked(const Table& table, int ordinal) {
  if (ordinal < 0 || ordinal >= static_cast<int>(std::size(table)))
    throw EConvertError(QString("%1 is out of range").arg(ordinal));
  return table[ordinal];
}

// A copy mode is a raster operation: bit (pattern << 2 | source << 1 | destination) of its third byte is the
// result for those three bits. The pattern is the brush's colour.
QRgb RasterOperation(quint8 operation, QRgb pattern, QRgb source, QRgb destination) {
  // Built up as an OR of the input combinations whose bit is set, on all 32 bits of the pixel at
  // once. Operation 0x66 has bits 1, 2, 5 and 6: bits 1 and 5 keep destination without source,
  // bits 2 and 6 source without destination, which together is XOR whatever the pattern.
  QRgb result = 0;
  for (int i = 0; i < 8; ++i) {
    if ((operation >> i & 1) == 0) continue;
    result |=
        (i & 4 ? pattern : ~pattern) & (i & 2 ? source : ~source) & (i & 1 ? destination : ~destination);
  }
  // The inverted terms also work on the alpha byte, so it is set to opaque whatever the operation
  // made of it.
  return 0xFF000000 | result;
}

// Bits 2k and 2k+1 differ only in the destination, so the operation depends on it just when some
// such pair is unequal. The shift lays each odd bit over its even neighbour and 0x55 keeps the
// even places: 0xCC gives 0, 0x66 gives 0x55.
bool ReadsDestination(quint8 operation) { return ((operation >> 1 ^ operation) & 0x55) != 0; }

// The lightness on a scale of 240, moved by the luminance.
int MovedLightness(int color, int luminance) {
  float hue = 0, saturation = 0, lightness = 0;
  ColorOf(color).getHslF(&hue, &saturation, &lightness);
  // A luminance of 48 adds 0.2; a lightness of 0.9 would reach 1.1 and stops at 1, which is white.
  lightness = std::clamp(lightness + luminance / 240.0F, 0.0F, 1.0F);
  // Greys have no hue and getHslF reports -1 for them; 0 does as well, because their saturation is
  // 0.
  return ColorNumber(QColor::fromHslF(std::max(hue, 0.0F), saturation, lightness));
}

// Marked noreturn so that the lambdas that end with it need no return value.
[[noreturn]] void InvalidColor() { throw EConvertError("Invalid Color string"); }

// The single check before a painter is used. The painter is a raw pointer that does not clear
// itself, so the owner is tested before isActive() looks into it. The last line relies on
// RaiseWarning not returning.
QPainter& PainterOf(const TCanvasRef& canvas) {
  if (!canvas->painter || !canvas->owner || !canvas->painter->isActive()) RaiseWarning(kObjectGone);
  return *canvas->painter;
}

}  // namespace

// Red is the low byte, so 0x0000FF is red and 0xFF0000 is blue. The top byte is dropped and the
// colour is always opaque.
QColor ColorOf(int color) {
  const auto value = static_cast<quint32>(color);
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// The inverse of ColorOf for opaque colours. Alpha is lost, and an invalid colour comes out as 0,
// like black.
int ColorNumber(const QColor& color) { return color.red() | color.green() << 8 | color.blue() << 16; }

QRect ScriptRect(QObject* rect) {
  // qobject_cast gives null for a null pointer too, so a missing rectangle ends in the same
  // exception as an object of another type.
  const auto* script_rect = qobject_cast<TKavRect*>(rect);
  if (!script_rect) throw Exception("A rectangle of the drawing library is needed");
  return script_rect->Rect();
}

TKavFont::TKavFont(QObject* owner, std::function<QFont()> read, std::function<void(const QFont&)> write)
    : owner_(owner), read_(std::move(read)), write_(std::move(write)) {}

// The owner is tested before read_ runs, because the function may reach into the owner.
QFont TKavFont::Font() const {
  if (!owner_) RaiseWarning(kObjectGone);
  return read_();
}

// The setters all come through here: take the whole font, alter one attribute, hand the whole font
// back. Font() does the owner check, so write_ is not reached when the owner is gone.
void TKavFont::Change(const std::function<void(QFont&)>& change) {
  QFont font = Font();
  change(font);
  write_(font);
}

QString TKavFont::Get_Name() const {
  return Call([&] { return Font().family(); });
}
void TKavFont::Set_Name(const QString& name) {
  Call([&] { Change([&](QFont& f) { f.setFamily(name); }); });
}
// Qt gives -1 for a font whose size was set in pixels.
int TKavFont::Get_Size() const {
  return Call([&] { return Font().pointSize(); });
}
void TKavFont::Set_Size(int size) {
  // Qt refuses point sizes of 0 or less, so the smallest size is 1.
  Call([&] { Change([&](QFont& f) { f.setPointSize(std::max(1, size)); }); });
}
bool TKavFont::Get_Bold() const {
  return Call([&] { return Font().bold(); });
}
void TKavFont::Set_Bold(bool on) {
  Call([&] { Change([&](QFont& f) { f.setBold(on); }); });
}
bool TKavFont::Get_Italic() const {
  return Call([&] { return Font().italic(); });
}
void TKavFont::Set_Italic(bool on) {
  Call([&] { Change([&](QFont& f) { f.setItalic(on); }); });
}
bool TKavFont::Get_Underline() const {
  return Call([&] { return Font().underline(); });
}
void TKavFont::Set_Underline(bool on) {
  Call([&] { Change([&](QFont& f) { f.setUnderline(on); }); });
}
bool TKavFont::Get_Strikethrough() const {
  return Call([&] { return Font().strikeOut(); });
}
void TKavFont::Set_Strikethrough(bool on) {
  Call([&] { Change([&](QFont& f) { f.setStrikeOut(on); }); });
}

// QRect::right() is the last column inside, so the outer edge is computed from the width.
// QRect(10, 20, 30, 40) gives right 40 and bottom 60, and Rect() turns these back into the same
// rectangle.
void TKavRect::Set(const QRect& rect) {
  left_ = rect.left();
  top_ = rect.top();
  right_ = rect.left() + rect.width();
  bottom_ = rect.top() + rect.height();
}

int TKavBrush::Get_Color() const {
  return Call([&] { return ColorNumber(PainterOf(canvas_).brush().color()); });
}

void TKavBrush::Set_Color(int color) {
  Call([&] {
    QPainter& painter = PainterOf(canvas_);
    QBrush brush = painter.brush();
    // A painter starts without a brush, where a colour would not show. Choosing a colour therefore
    // also makes the brush solid; another pattern keeps its style.
    if (brush.style() == Qt::NoBrush) brush.setStyle(Qt::SolidPattern);
    brush.setColor(ColorOf(color));
    painter.setBrush(brush);
  });
}

int TKavBrush::Get_Style() const {
  return Call([&] { return IndexIn(kBrushStyles, PainterOf(canvas_).brush().style()); });
}

void TKavBrush::Set_Style(int style) {
  Call([&] {
    QPainter& painter = PainterOf(canvas_);
    QBrush brush = painter.brush();
    // A colour set earlier stays in the brush when the style changes, even to no brush and back.
    brush.setStyle(Checked(kBrushStyles, style));
    painter.setBrush(brush);
  });
}

int TKavPen::Get_Color() const {
  return Call([&] { return ColorNumber(PainterOf(canvas_).pen().color()); });
}

// Unlike the brush, a pen whose style is none stays invisible after a new colour.
void TKavPen::Set_Color(int color) {
  Call([&] {
    QPainter& painter = PainterOf(canvas_);
    QPen pen = painter.pen();
    pen.setColor(ColorOf(color));
    painter.setPen(pen);
  });
}

void TKavPen::Set_Mode(int mode) {
  Call([&] {
    // The composition mode belongs to the painter, so it affects fills, text and images as well as
    // lines. mode_ is stored only after the table lookup and the painter check have passed; it is
    // needed because ordinals 1 and 10 share one Qt mode and could not be told apart afterwards.
    PainterOf(canvas_).setCompositionMode(Checked(kPenModes, mode));
    mode_ = mode;
  });
}

int TKavPen::Get_Style() const {
  return Call([&] { return IndexIn(kPenStyles, PainterOf(canvas_).pen().style()); });
}

void TKavPen::Set_Style(int style) {
  Call([&] {
    QPainter& painter = PainterOf(canvas_);
    QPen pen = painter.pen();
    pen.setStyle(Checked(kPenStyles, style));
    painter.setPen(pen);
  });
}

int TKavPen::Get_Width() const {
  // Qt uses width 0 for a hairline pen; a script sees that as 1.
  return Call([&] { return std::max(1, PainterOf(canvas_).pen().width()); });
}

void TKavPen::Set_Width(int width) {
  Call([&] {
    QPainter& painter = PainterOf(canvas_);
    QPen pen = painter.pen();
    pen.setWidth(std::max(1, width));
    painter.setPen(pen);
  });
}

// brush_ and pen_ are built from the member canvas_, not from the parameter, which has been moved
// from by then. This works because canvas_ is declared before them.
TKavCanvas::TKavCanvas(TCanvasRef canvas)
    : canvas_(std::move(canvas)), brush_(new TKavBrush(canvas_)), pen_(new TKavPen(canvas_)) {
  // The parent deletes the two objects with the canvas, and keeps the JavaScript engine from
  // taking ownership of them when a getter returns them.
  brush_->setParent(this);
  pen_->setParent(this);
}

QPainter& TKavCanvas::Painter() const { return PainterOf(canvas_); }

QImage* TKavCanvas::Image() const {
  QPaintDevice* device = Painter().device();
  // The cast is valid only for an image device. A widget or any other device gives null, and the
  // callers that need pixels must handle that.
  return device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
}

QJSValue TKavCanvas::Get_Font() {
  return Call([&] {
    // The lambdas hold the shared surface rather than this wrapper, so the font object can outlive
    // the canvas object. Each use goes through PainterOf again and raises the warning when
    // painting is over.
    TCanvasRef canvas = canvas_;
    return ToScript(new TKavFont(
        canvas->owner, [canvas] { return PainterOf(canvas).font(); },
        [canvas](const QFont& font) { PainterOf(canvas).setFont(font); }));
  });
}

int TKavCanvas::Get_Pixels(int x, int y) {
  return Call([&] {
    const QImage* image = Image();
    // -1 is no colour number that ColorNumber can give, so a script can tell a missing pixel from
    // black. The coordinates are those of the image, without the painter's transformation.
    if (!image || !image->valid(x, y)) return -1;
    return ColorNumber(image->pixelColor(x, y));
  });
}

void TKavCanvas::Set_Pixels(int x, int y, int color) {
  Call([&] {
    QPainter& painter = Painter();
    // The point is drawn with the painter, so clipping, transformation and pen mode apply; save
    // and restore keep the script's pen.
    painter.save();
    painter.setPen(ColorOf(color));
    painter.drawPoint(x, y);
    painter.restore();
  });
}

QJSValue TKavCanvas::Get_PenPos() {
  // The point is a copy: changing it does not move the pen, only MoveTo, LineTo and TextOut do.
  return Call([&] { return ToScript(new TKavPoint(canvas_->pen_position)); });
}

QJSValue TKavCanvas::Get_ClipRect() {
  return Call([&] {
    QPainter& painter = Painter();
    // clipBoundingRect() means something only while clipping is on; otherwise the whole device
    // counts. A fractional clip is widened to whole pixels.
    const QRect clip = painter.hasClipping()
                           ? painter.clipBoundingRect().toAlignedRect()
                           : QRect(0, 0, painter.device()->width(), painter.device()->height());
    return ToScript(new TKavRect(clip));
  });
}

bool TKavCanvas::TryLock() {
  return Call([&] {
    // Succeeds only at a count of 0, whereas Lock() always adds one. The drawing methods do not
    // look at the count.
    if (canvas_->lock_count > 0) return false;
    ++canvas_->lock_count;
    return true;
  });
}

int TKavCanvas::TextWidth(const QString& text) {
  return Call([&] { return Painter().fontMetrics().horizontalAdvance(text); });
}

int TKavCanvas::TextHeight(const QString& text) {
  return Call([&] { return Painter().fontMetrics().boundingRect(text).height(); });
}

void TKavCanvas::TextRect(QObject* rect, int x, int y, const QString& text) {
  Call([&] {
    QPainter& painter = Painter();
    // Read before save(), since ScriptRect may throw and the save would then have no restore.
    const QRect bounds = ScriptRect(rect);
    painter.save();
    // Intersecting keeps a clip that is already set, so text cannot spill outside the area being
    // painted.
    painter.setClipRect(bounds, Qt::IntersectClip);
    // The text box runs from the given point to the last pixel of the rectangle. With a script
    // rectangle from 10 to 50 and x at 12, bounds.right() is 49 and the width is 49 - 12 + 1 = 38.
    painter.drawText(QRect(x, y, bounds.right() - x + 1, bounds.bottom() - y + 1),
                     Qt::AlignLeft | Qt::AlignTop, text);
    painter.restore();
  });
}

void TKavCanvas::TextOut(int x, int y, const QString& text) {
  Call([&] {
    QPainter& painter = Painter();
    const QRect bounds = painter.fontMetrics().boundingRect(text);
    const QRect place(x, y, bounds.width() + 1, painter.fontMetrics().height());
    // The background behind the text is filled only when there is a brush; with no brush the text
    // is drawn over what is there.
    if (painter.brush().style() != Qt::NoBrush) painter.fillRect(place, painter.brush());
    painter.drawText(place, Qt::AlignLeft | Qt::AlignTop, text);
    // A LineTo after this starts where the text ended: text 40 wide written at x = 10 leaves the
    // pen at 50, at the same y.
    canvas_->pen_position = {x + painter.fontMetrics().horizontalAdvance(text), y};
  });
}

void TKavCanvas::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) {
  // x3 and y3 are the full width and height of the corner ellipse; Qt wants radii, hence the
  // halves.
  Call([&] { Painter().drawRoundedRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), x3 / 2.0, y3 / 2.0); });
}

void TKavCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  // An outline drawn by drawRect is one pixel larger than its QRect. For 0, 0, 10, 10 the QRect is
  // 9 wide and a pen of width 1 marks columns 0 and 9, so x2 and y2 stay outside.
  Call([&] { Painter().drawRect(QRect(QPoint(x1, y1), QPoint(x2 - 2, y2 - 2))); });
}

void TKavCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  Call([&] { Painter().drawEllipse(QRect(QPoint(x1, y1), QPoint(x2 - 2, y2 - 2))); });
}

void TKavCanvas::MoveTo(int x, int y) {
  Call([&] {
    // Called for its check alone, so that moving on a canvas that is gone raises the warning like
    // drawing does.
    Painter();
    canvas_->pen_position = {x, y};
  });
}

void TKavCanvas::LineTo(int x, int y) {
  Call([&] {
    Painter().drawLine(canvas_->pen_position, QPoint(x, y));
    canvas_->pen_position = {x, y};
  });
}

// The same three tests as in PainterOf, answered with false instead of a warning, so a script can
// ask before it draws.
bool TKavCanvas::HandleAllocated() const {
  return canvas_->painter && canvas_->owner && canvas_->painter->isActive();
}

void TKavCanvas::FrameRect(QObject* rect) {
  Call([&] {
    QPainter& painter = Painter();
    painter.save();
    painter.setPen(painter.brush().color());
    painter.setBrush(Qt::NoBrush);
    // One pixel less each way, because the outline falls outside the QRect: a script rectangle
    // from 0 to 10 gets its border on columns 0 and 9.
    painter.drawRect(ScriptRect(rect).adjusted(0, 0, -1, -1));
    painter.restore();
  });
}

void TKavCanvas::FillRect(QObject* rect) {
  // A fill covers just the QRect, so nothing is subtracted here; without a brush nothing is
  // painted.
  Call([&] { Painter().fillRect(ScriptRect(rect), Painter().brush()); });
}

void TKavCanvas::DrawFocusRect(QObject* rect) {
  Call([&] {
    QPainter& painter = Painter();
    painter.save();
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(ScriptRect(rect).adjusted(0, 0, -1, -1));
    painter.restore();
  });
}

void TKavCanvas::FloodFill(int x, int y, int color, int fill_style) {
  Call([&] {
    QPainter& painter = Painter();
    QImage* image = Image();
    if (!image) throw Exception("This surface cannot be flood-filled");
    // Style 0 fills up to the border colour, style 1 the area of the colour at the point.
    const QRgb border = ColorOf(color).rgb();
    // Only the brush's colour is used; a pattern is not filled in.
    const QRgb fill = painter.brush().color().rgb();
    const QBrush brush = painter.brush();
    const QPen pen = painter.pen();
    const QFont font = painter.font();
    // The fill writes pixels directly, so the painter is ended first. Ending it loses its
    // settings, which is why brush, pen and font were copied above and are set again after
    // begin().
    painter.end();
    // For a point outside the image the value does not matter: the loop drops that point at once.
    const QRgb start = image->valid(x, y) ? image->pixel(x, y) : border;
    // A stack of its own instead of recursion, so that a large area does not exhaust the call
    // stack.
    std::vector<QPoint> stack{{x, y}};
    while (!stack.empty()) {
      const QPoint p = stack.back();
      stack.pop_back();
      if (!image->valid(p)) continue;
      const QRgb here = image->pixel(p);
      // The spread stops at the fill colour, whether it was there before or has just been set.
      // Beyond that, style 0 stops at the border colour and style 1 at anything other than the
      // starting colour.
      if (here == fill || (fill_style == 0 ? here == border : here != start)) continue;
      image->setPixel(p, fill);
      // Neighbours are added unchecked; those outside the image are dropped when they are taken
      // off the stack.
      stack.insert(stack.end(),
                   {{p.x() + 1, p.y()}, {p.x() - 1, p.y()}, {p.x(), p.y() + 1}, {p.x(), p.y() - 1}});
    }
    painter.begin(image);
    painter.setBrush(brush);
    painter.setPen(pen);
    painter.setFont(font);
  });
}

void TKavCanvas::CopyRect(QObject* destination, QObject* source_canvas, QObject* source) {
  Call([&] {
    auto* from = qobject_cast<TKavCanvas*>(source_canvas);
    if (!from) throw Exception("A canvas of the drawing library is needed");
    const QImage* image = from->Image();
    if (!image) throw Exception("This canvas cannot be copied from");
    const QRect to = ScriptRect(destination);
    QPainter& painter = Painter();
    // The plain copy needs no pixel arithmetic: Qt scales the image to the target. The source area
    // is copied out first, so both canvases may be the same one.
    if (canvas_->copy_mode == kSourceCopy) {
      painter.drawImage(to, image->copy(ScriptRect(source)));
      return;
    }
    // The default mode 0x00CC0020 would give 0xCC here.
    const auto operation = static_cast<quint8>(canvas_->copy_mode >> 16);
    // Scaled to the target first, so that source and destination pixels pair up one to one.
    QImage copied = image->copy(ScriptRect(source)).scaled(to.size()).convertToFormat(QImage::Format_RGB32);
    QImage under;
    // The target has to be an image only when the operation needs its pixels. Otherwise under
    // stays null and 0 is passed instead, which cannot change the result.
    if (ReadsDestination(operation)) {
      const QImage* target = Image();
      if (!target) throw Exception("This canvas cannot be copied to in this mode");
      under = target->copy(to).convertToFormat(QImage::Format_RGB32);
    }
    const QRgb pattern = painter.brush().color().rgb();
    for (int y = 0; y < copied.height(); ++y)
      for (int x = 0; x < copied.width(); ++x)
        copied.setPixel(
            x, y,
            RasterOperation(operation, pattern, copied.pixel(x, y), under.isNull() ? 0 : under.pixel(x, y)));
    painter.save();
    // The operation has already mixed in the destination, so the result replaces the pixels; the
    // pen mode would blend it a second time.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(to.topLeft(), copied);
    painter.restore();
  });
}

void TKavCanvas::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  Call([&] { DrawArc(ArcKind::kChord, x1, y1, x2, y2, x3, y3, x4, y4); });
}

void TKavCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  Call([&] { DrawArc(ArcKind::kArc, x1, y1, x2, y2, x3, y3, x4, y4); });
}

void TKavCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  Call([&] { DrawArc(ArcKind::kPie, x1, y1, x2, y2, x3, y3, x4, y4); });
}

// From the start radial (x3, y3) to the end radial (x4, y4), anticlockwise.
void TKavCanvas::DrawArc(ArcKind kind, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  const QRectF box(QPointF(x1, y1), QPointF(x2 - 1, y2 - 1));
  const QPointF centre = box.center();
  // Degrees anticlockwise from three o'clock, as Qt counts them. Screen y grows downwards, so it
  // is subtracted from the centre: a point straight above the centre gives 90.
  const auto angle = [&](int x, int y) {
    return qRadiansToDegrees(std::atan2(centre.y() - y, x - centre.x()));
  };
  const double start = angle(x3, y3);
  double span = angle(x4, y4) - start;
  // The span ends up above 0 and at most 360. From 90 to 0 the difference is -90 and becomes 270;
  // equal radials give the whole ellipse.
  if (span <= 0) span += 360;
  // Qt takes sixteenths of a degree, so 90 becomes 1440.
  const int a = qRound(start * 16), b = qRound(span * 16);
  QPainter& painter = Painter();
  if (kind == ArcKind::kArc) painter.drawArc(box, a, b);
  if (kind == ArcKind::kChord) painter.drawChord(box, a, b);
  if (kind == ArcKind::kPie) painter.drawPie(box, a, b);
}

int TKavGraphUtil::HighlightColor(int color, int luminance) {
  return Call([&] { return MovedLightness(color, luminance); });
}

int TKavGraphUtil::ShadowColor(int color, int luminance) {
  // The same move with the sign turned, so a negative luminance lightens here and darkens in
  // HighlightColor.
  return Call([&] { return MovedLightness(color, -luminance); });
}

void TKavGraphUtil::GradientFill(QObject* canvas, int start, int end, QObject* rect, int direction) {
  Call([&] {
    auto* target = qobject_cast<TKavCanvas*>(canvas);
    if (!target) throw Exception("A canvas of the drawing library is needed");
    const QRect area = ScriptRect(rect);
    // Direction 0 runs from left to right, any other value from top to bottom.
    QLinearGradient gradient(area.topLeft(), direction == 0 ? area.topRight() : area.bottomLeft());
    gradient.setColorAt(0, ColorOf(start));
    gradient.setColorAt(1, ColorOf(end));
    target->Painter().fillRect(area, gradient);
  });
}

QString TKavGraphUtil::ColorToWebName(int color) {
  return Call([&] {
    const QColor wanted = ColorOf(color);
    // The first name in Qt's list wins where two share a colour, so cyan comes back as "aqua". A
    // colour without a name is returned as "#rrggbb".
    for (const QString& name : QColor::colorNames())
      if (QColor::fromString(name) == wanted) return name;
    return wanted.name();
  });
}

int TKavGraphUtil::WebNameToColor(const QString& name) {
  return Call([&] {
    // "transparent" names no colour: a number cannot hold it.
    for (const QString& known : QColor::colorNames())
      if (known != u"transparent" && SameText(known, name.trimmed()))
        return ColorNumber(QColor::fromString(known));
    InvalidColor();
  });
}

int TKavGraphUtil::WebColorToColor(const QString& text) {
  return Call([&] {
    static const QRegularExpression form("^[#0-9A-Fa-f]{6,7}$");
    QString digits = text;
    digits.remove('#');
    // The pattern alone would let "1234567" or "#12345" through; counting what is left without the
    // '#' demands exactly six digits.
    if (!form.match(text).hasMatch() || digits.size() != 6) InvalidColor();
    // Web order has red first, the result has red in the low byte: "#FF8000" gives 0x0080FF.
    return ColorNumber(QColor::fromString("#" + digits));
  });
}

QJSValue TKavGraphUtil::NewPoint() {
  return Call([&] { return ToScript(new TKavPoint); });
}

QJSValue TKavGraphUtil::NewRect() {
  return Call([&] { return ToScript(new TKavRect); });
}
