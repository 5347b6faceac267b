/*
 * Declares the objects through which scripts draw: a canvas with its brush, pen and font, plus
 * rectangles, points and colour helpers. Brush, pen and canvas are views that hold the same shared
 * TCanvasSurface, so a change made through one is seen by the others, while rectangles and points
 * are independent copies. Members are offered both as properties and as Get_ and Set_ methods, so
 * a script can use either form. The surface refers to a painter it does not own, so drawing works
 * only while that painter is active and its control lives.
 */
#pragma once

#include <QPainter>
#include <QPointer>
#include <QRect>
#include <functional>
#include <memory>

#include "scripting/engine/automation_object.h"

// The copy mode that copies the source as it is.
constexpr int kSourceCopy = 0x00CC0020;

// A surface that a script draws on: the painter of a control while it paints. Colours are numbers with red in
// the low byte; brush and pen styles and the pen mode are the suite's ordinals, the copy mode a raster
// operation of the brush, the source and the destination.
struct TCanvasSurface {
  // Not owned: whoever paints sets it, and it must be active whenever a script draws.
  QPainter* painter = nullptr;
  // The control being painted; once it is gone the canvas is too.
  QPointer<QObject> owner;
  // QPainter has no current position of its own, so it is kept here for LineTo.
  QPoint pen_position;
  // Read by CopyRect alone; the other drawing methods follow the pen mode.
  int copy_mode = kSourceCopy;
  int text_flags = 0;
  // Never drops below 0, since Unlock() stops there.
  int lock_count = 0;
};
using TCanvasRef = std::shared_ptr<TCanvasSurface>;

// The two functions convert between Qt colours and the numbers of scripts; alpha is not carried
// either way.
QColor ColorOf(int color);
int ColorNumber(const QColor& color);

// A font, as the standard font object of scripts: a view of the font of a canvas or a control.
class TKavFont : public TAutomationObject {
  Q_OBJECT
  Q_PROPERTY(QString Name READ Get_Name WRITE Set_Name)
  Q_PROPERTY(int Size READ Get_Size WRITE Set_Size)
  Q_PROPERTY(bool Bold READ Get_Bold WRITE Set_Bold)
  Q_PROPERTY(bool Italic READ Get_Italic WRITE Set_Italic)
  Q_PROPERTY(bool Underline READ Get_Underline WRITE Set_Underline)
  Q_PROPERTY(bool Strikethrough READ Get_Strikethrough WRITE Set_Strikethrough)

 public:
  // `read` and `write` are called only while `owner` lives.
  TKavFont(QObject* owner, std::function<QFont()> read, std::function<void(const QFont&)> write);

  Q_INVOKABLE QString Get_Name() const;
  Q_INVOKABLE void Set_Name(const QString& name);
  Q_INVOKABLE int Get_Size() const;
  Q_INVOKABLE void Set_Size(int size);
  Q_INVOKABLE bool Get_Bold() const;
  Q_INVOKABLE void Set_Bold(bool on);
  Q_INVOKABLE bool Get_Italic() const;
  Q_INVOKABLE void Set_Italic(bool on);
  Q_INVOKABLE bool Get_Underline() const;
  Q_INVOKABLE void Set_Underline(bool on);
  Q_INVOKABLE bool Get_Strikethrough() const;
  Q_INVOKABLE void Set_Strikethrough(bool on);

 private:
  // Raises the warning when the owner is gone, so getters and setters need no check of their own.
  QFont Font() const;
  // `change` gets a copy of the current font; the copy is written back when it returns.
  void Change(const std::function<void(QFont&)>& change);

  // Clears itself when the owner is destroyed, which is how a font kept by a script notices.
  QPointer<QObject> owner_;
  std::function<QFont()> read_;
  std::function<void(const QFont&)> write_;
};

// A rectangle as a plain value. It keeps the four edges as the script wrote them, and a canvas or
// grid does not follow later changes to it.
class TKavRect : public TAutomationObject {
  Q_OBJECT
  Q_PROPERTY(int Left READ Get_Left WRITE Set_Left)
  Q_PROPERTY(int Top READ Get_Top WRITE Set_Top)
  Q_PROPERTY(int Right READ Get_Right WRITE Set_Right)
  Q_PROPERTY(int Bottom READ Get_Bottom WRITE Set_Bottom)

 public:
  // The default has all edges at 0, for which Rect() gives an empty rectangle.
  explicit TKavRect(QRect rect = {0, 0, 0, 0}) { Set(rect); }

  Q_INVOKABLE int Get_Left() const { return left_; }
  // The edges are not put in order or checked against each other, so right may end up left of
  // left; Rect() then has a negative width.
  Q_INVOKABLE void Set_Left(int value) { left_ = value; }
  Q_INVOKABLE int Get_Top() const { return top_; }
  Q_INVOKABLE void Set_Top(int value) { top_ = value; }
  Q_INVOKABLE int Get_Right() const { return right_; }
  Q_INVOKABLE void Set_Right(int value) { right_ = value; }
  Q_INVOKABLE int Get_Bottom() const { return bottom_; }
  Q_INVOKABLE void Set_Bottom(int value) { bottom_ = value; }

  // Right and bottom lie just outside, as the suite counts them.
  QRect Rect() const { return QRect(QPoint(left_, top_), QPoint(right_ - 1, bottom_ - 1)); }
  // Takes a Qt rectangle and moves its right and bottom just outside, the reverse of Rect().
  void Set(const QRect& rect);

 private:
  int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
};

// A point as a plain value, detached from the canvas that returned it.
class TKavPoint : public TAutomationObject {
  Q_OBJECT
  Q_PROPERTY(int X READ Get_X WRITE Set_X)
  Q_PROPERTY(int Y READ Get_Y WRITE Set_Y)

 public:
  explicit TKavPoint(QPoint point = {}) : point_(point) {}

  Q_INVOKABLE int Get_X() const { return point_.x(); }
  Q_INVOKABLE void Set_X(int value) { point_.setX(value); }
  Q_INVOKABLE int Get_Y() const { return point_.y(); }
  Q_INVOKABLE void Set_Y(int value) { point_.setY(value); }

 private:
  QPoint point_;
};

// The brush of a canvas.
class TKavBrush : public TAutomationObject {
  Q_OBJECT
  Q_PROPERTY(int Color READ Get_Color WRITE Set_Color)
  Q_PROPERTY(int Style READ Get_Style WRITE Set_Style)
  Q_PROPERTY(int Handle READ Get_Handle WRITE Set_Handle)

 public:
  // Holds no brush itself: colour and style are read from and written to the painter each time.
  explicit TKavBrush(TCanvasRef canvas) : canvas_(std::move(canvas)) {}

  Q_INVOKABLE int Get_Color() const;
  Q_INVOKABLE void Set_Color(int color);
  Q_INVOKABLE int Get_Style() const;
  Q_INVOKABLE void Set_Style(int style);
  // There are no handles here: reading gives 0 and writing changes nothing.
  Q_INVOKABLE int Get_Handle() const { return 0; }
  // Accepted so that scripts that assign a handle keep running.
  Q_INVOKABLE void Set_Handle(int) {}

 private:
  TCanvasRef canvas_;
};

// The pen of a canvas.
class TKavPen : public TAutomationObject {
  Q_OBJECT
  Q_PROPERTY(int Color READ Get_Color WRITE Set_Color)
  Q_PROPERTY(int Mode READ Get_Mode WRITE Set_Mode)
  Q_PROPERTY(int Style READ Get_Style WRITE Set_Style)
  Q_PROPERTY(int Width READ Get_Width WRITE Set_Width)
  Q_PROPERTY(int Handle READ Get_Handle WRITE Set_Handle)

 public:
  explicit TKavPen(TCanvasRef canvas) : canvas_(std::move(canvas)) {}

  Q_INVOKABLE int Get_Color() const;
  Q_INVOKABLE void Set_Color(int color);
  // Answered from the member without asking the painter, so it works even after painting has
  // ended.
  Q_INVOKABLE int Get_Mode() const { return mode_; }
  Q_INVOKABLE void Set_Mode(int mode);
  Q_INVOKABLE int Get_Style() const;
  Q_INVOKABLE void Set_Style(int style);
  Q_INVOKABLE int Get_Width() const;
  Q_INVOKABLE void Set_Width(int width);
  Q_INVOKABLE int Get_Handle() const { return 0; }
  Q_INVOKABLE void Set_Handle(int) {}

 private:
  TCanvasRef canvas_;
  // Entry 4 of the pen mode table is SourceOver, the mode a new painter starts with, so the value
  // is right before any mode is set.
  int mode_ = 4;  // pmCopy
};

// The canvas object that scripts hold. Coordinates follow the suite's habit that right and bottom
// lie outside the shape, and the methods translate this to what each Qt call expects.
class TKavCanvas : public TAutomationObject {
  Q_OBJECT
  Q_PROPERTY(QObject* Brush READ Get_Brush)
  Q_PROPERTY(QObject* Pen READ Get_Pen)
  Q_PROPERTY(int CopyMode READ Get_CopyMode WRITE Set_CopyMode)
  Q_PROPERTY(int TextFlags READ Get_TextFlags WRITE Set_TextFlags)
  Q_PROPERTY(int CanvasOrientation READ Get_CanvasOrientation)
  Q_PROPERTY(int LockCount READ Get_LockCount)
  Q_PROPERTY(int Handle READ Get_Handle WRITE Set_Handle)
  Q_PROPERTY(QJSValue Font READ Get_Font)
  Q_PROPERTY(QJSValue PenPos READ Get_PenPos)
  Q_PROPERTY(QJSValue ClipRect READ Get_ClipRect)

 public:
  explicit TKavCanvas(TCanvasRef canvas);

  // Brush and pen are the same objects on each call, whereas Font, PenPos and ClipRect build a new
  // object each time they are read.
  Q_INVOKABLE QObject* Get_Brush() const { return brush_; }
  Q_INVOKABLE QObject* Get_Pen() const { return pen_; }
  Q_INVOKABLE QJSValue Get_Font();
  Q_INVOKABLE int Get_CopyMode() const { return canvas_->copy_mode; }
  // Stored without a check; CopyRect compares the whole number with kSourceCopy and otherwise uses
  // only its third byte.
  Q_INVOKABLE void Set_CopyMode(int mode) { canvas_->copy_mode = mode; }
  Q_INVOKABLE int Get_TextFlags() const { return canvas_->text_flags; }
  Q_INVOKABLE void Set_TextFlags(int flags) { canvas_->text_flags = flags; }
  Q_INVOKABLE int Get_Pixels(int x, int y);
  Q_INVOKABLE void Set_Pixels(int x, int y, int color);
  Q_INVOKABLE QJSValue Get_PenPos();
  Q_INVOKABLE int Get_CanvasOrientation() const { return 0; }
  Q_INVOKABLE int Get_LockCount() const { return canvas_->lock_count; }
  Q_INVOKABLE int Get_Handle() const { return 0; }
  Q_INVOKABLE void Set_Handle(int) {}
  Q_INVOKABLE QJSValue Get_ClipRect();
  // An Unlock without a Lock is harmless: the count stays at 0.
  Q_INVOKABLE void Unlock() { canvas_->lock_count = std::max(0, canvas_->lock_count - 1); }
  Q_INVOKABLE bool TryLock();
  Q_INVOKABLE void Lock() { ++canvas_->lock_count; }
  Q_INVOKABLE int TextWidth(const QString& text);
  Q_INVOKABLE void TextRect(QObject* rect, int x, int y, const QString& text);
  Q_INVOKABLE void TextOut(int x, int y, const QString& text);
  Q_INVOKABLE int TextHeight(const QString& text);
  Q_INVOKABLE void RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
  // Does nothing: drawing goes straight to the painter, so there is nothing to bring up to date.
  Q_INVOKABLE void Refresh() {}
  Q_INVOKABLE void Rectangle(int x1, int y1, int x2, int y2);
  Q_INVOKABLE void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  Q_INVOKABLE void MoveTo(int x, int y);
  Q_INVOKABLE void LineTo(int x, int y);
  Q_INVOKABLE bool HandleAllocated() const;
  Q_INVOKABLE void FrameRect(QObject* rect);
  Q_INVOKABLE void FloodFill(int x, int y, int color, int fill_style);
  Q_INVOKABLE void FillRect(QObject* rect);
  Q_INVOKABLE void Ellipse(int x1, int y1, int x2, int y2);
  Q_INVOKABLE void DrawFocusRect(QObject* rect);
  Q_INVOKABLE void CopyRect(QObject* destination, QObject* source_canvas, QObject* source);
  Q_INVOKABLE void Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  Q_INVOKABLE void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);

  // Public because TKavGraphUtil::GradientFill paints on a canvas given to it. The reference is
  // good only for the current paint, so it must not be kept.
  QPainter& Painter() const;

 private:
  enum class ArcKind { kArc, kChord, kPie };
  // Shared by Arc, Chord and Pie, which differ only in the Qt call at the end.
  void DrawArc(ArcKind kind, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  // The image being painted on, or null when the device is something else; raises the warning when
  // there is no active painter.
  QImage* Image() const;

  // Must stay ahead of brush_ and pen_, whose initialisers use it.
  TCanvasRef canvas_;
  // Owned as a QObject child of the canvas, like pen_, so neither is deleted by hand.
  TKavBrush* brush_;
  TKavPen* pen_;
};

// Colours and gradients for scripts.
class TKavGraphUtil : public TAutomationObject {
  Q_OBJECT

 public:
  // Luminance is counted in 240ths of the full lightness: 120 turns black into a middle grey.
  Q_INVOKABLE int HighlightColor(int color, int luminance);
  Q_INVOKABLE int ShadowColor(int color, int luminance);
  // `start` and `end` are colour numbers; `direction` is 0 for left to right.
  Q_INVOKABLE void GradientFill(QObject* canvas, int start, int end, QObject* rect, int direction);
  Q_INVOKABLE QString ColorToWebName(int color);
  Q_INVOKABLE int WebNameToColor(const QString& name);
  Q_INVOKABLE int WebColorToColor(const QString& text);
  // Starts at 0, 0; with NewRect it gives scripts the objects that the drawing methods take.
  Q_INVOKABLE QJSValue NewPoint();
  Q_INVOKABLE QJSValue NewRect();
};

// The rectangle of a script's rectangle object; anything else is refused.
QRect ScriptRect(QObject* rect);
